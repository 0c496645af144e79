#include "Kismet/GameplayStatics.h"

#include "Async/Async.h"
#include "GameFramework/SaveGame.h"
#include "SaveGameSystem.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "Serialization/TaggedPropertySerialization.h"

namespace
{
// The save-game header in front of the object's tagged properties: magic,
// file version and the size of the body, so that a file cut short is
// refused before the body is read.
constexpr uint32 SaveGameMagic = 0x53415647; // "GVAS"
constexpr int32 SaveGameFileVersion = 1;
constexpr int32 SaveGameHeaderSize = int32(sizeof(uint32) + sizeof(int32) + sizeof(int64));
} // namespace

IMPLEMENT_UCLASS(UGameplayStatics, "/Script/Engine")
{
	Builder.Function(TEXT("SaveGameToSlot"), &UGameplayStatics::SaveGameToSlot, FUNC_BlueprintCallable,
					 {TEXT("SaveGameObject"), TEXT("SlotName"), TEXT("UserIndex")});
	Builder.Function(TEXT("LoadGameFromSlot"), &UGameplayStatics::LoadGameFromSlot, FUNC_BlueprintCallable,
					 {TEXT("SlotName"), TEXT("UserIndex")});
	Builder.Function(TEXT("DoesSaveGameExist"), &UGameplayStatics::DoesSaveGameExist, FUNC_BlueprintCallable,
					 {TEXT("SlotName"), TEXT("UserIndex")});
	Builder.Function(TEXT("DeleteGameInSlot"), &UGameplayStatics::DeleteGameInSlot, FUNC_BlueprintCallable,
					 {TEXT("SlotName"), TEXT("UserIndex")});
}

bool UGameplayStatics::SaveGameToMemory(USaveGame* SaveGameObject, TArray<uint8>& OutSaveData)
{
	OutSaveData.Reset();
	TArray<uint8> Body;
	if (SaveGameObject == nullptr || !FTaggedPropertySerializer::SaveObject(SaveGameObject, Body))
	{
		return false;
	}
	OutSaveData.Reserve(SaveGameHeaderSize + Body.Num());
	FMemoryWriter Writer(OutSaveData);
	uint32 Magic = SaveGameMagic;
	int32 FileVersion = SaveGameFileVersion;
	int64 BodySize = Body.Num();
	Writer << Magic;
	Writer << FileVersion;
	Writer << BodySize;
	Writer.Serialize(Body.GetData(), Body.Num());
	return !Writer.IsError();
}

USaveGame* UGameplayStatics::LoadGameFromMemory(const TArray<uint8>& InSaveData)
{
	if (InSaveData.Num() < SaveGameHeaderSize)
	{
		return nullptr;
	}
	FMemoryReader Reader(InSaveData);
	uint32 Magic = 0;
	int32 FileVersion = 0;
	int64 BodySize = 0;
	Reader << Magic;
	Reader << FileVersion;
	Reader << BodySize;
	if (Reader.IsError() || Magic != SaveGameMagic || FileVersion != SaveGameFileVersion ||
		BodySize != int64(InSaveData.Num() - SaveGameHeaderSize))
	{
		return nullptr;
	}
	const TArray<uint8> Body(InSaveData.GetData() + SaveGameHeaderSize, int32(BodySize));
	return Cast<USaveGame>(FTaggedPropertySerializer::LoadObject(Body, USaveGame::StaticClass()));
}

bool UGameplayStatics::SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, const int32 UserIndex)
{
	TArray<uint8> Data;
	return SaveGameToMemory(SaveGameObject, Data) && ISaveGameSystem::Get().SaveGame(false, *SlotName, UserIndex, Data);
}

void UGameplayStatics::AsyncSaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, const int32 UserIndex,
										   FAsyncSaveGameToSlotDelegate SavedDelegate)
{
	TSharedRef<TArray<uint8>> Data = MakeShared<TArray<uint8>>();
	if (!SaveGameToMemory(SaveGameObject, Data.Get()))
	{
		SavedDelegate.ExecuteIfBound(SlotName, UserIndex, false);
		return;
	}
	ISaveGameSystem::Get().SaveGameAsync(
		*SlotName, UserIndex, Data,
		[SlotName, UserIndex, SavedDelegate = MoveTemp(SavedDelegate)](bool bSuccess) mutable
		{
			AsyncTask(ENamedThreads::GameThread,
					  [SlotName, UserIndex, bSuccess, SavedDelegate = MoveTemp(SavedDelegate)]()
					  { SavedDelegate.ExecuteIfBound(SlotName, UserIndex, bSuccess); });
		});
}

USaveGame* UGameplayStatics::LoadGameFromSlot(const FString& SlotName, const int32 UserIndex)
{
	TArray<uint8> Data;
	if (!ISaveGameSystem::Get().LoadGame(false, *SlotName, UserIndex, Data))
	{
		return nullptr;
	}
	return LoadGameFromMemory(Data);
}

bool UGameplayStatics::DoesSaveGameExist(const FString& SlotName, const int32 UserIndex)
{
	return ISaveGameSystem::Get().DoesSaveGameExist(*SlotName, UserIndex);
}

bool UGameplayStatics::DeleteGameInSlot(const FString& SlotName, const int32 UserIndex)
{
	return ISaveGameSystem::Get().DeleteGame(false, *SlotName, UserIndex);
}
