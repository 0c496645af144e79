// libFuzzer target for the slot loader: any bytes must give a save or null,
// never a crash or a read outside the buffer. Each input goes through the
// whole slot-file frame, then once more with what follows the frame's header
// framed anew (the size and check of what it now holds), so that mutations
// which break the header's size or check still reach the property reader.
//
// With WH_FUZZ_SEED_DIR set, start-up first writes saves of every property
// kind to that folder through the slot writer, as the seed corpus.
#include "GameFramework/SaveGame.h"
#include "Kismet/GameplayStatics.h"
#include "SaveGame/SaveGameFrame.h"
#include "SaveGameTestTypes.h"
#include "UObject/UObjectGlobals.h"

#include <cstdlib>

namespace
{
using UE::Engine::Private::SaveGameFrameHeaderSize;
constexpr int32 InputsBetweenCollections = 256;

void WriteSeeds(const FString& Folder)
{
	const TArray<int32> PayloadSizes = {0, 1, 5, 40};
	for (int32 Index = 0; Index < PayloadSizes.Num(); ++Index)
	{
		USaveGameTestObject* const Save = NewObject<USaveGameTestObject>();
		Save->FillForGeneration(Index, PayloadSizes[Index]);
		Save->Flags.Add(TEXT("Seen"));
		Save->Records.Add(FGuid(1, 2, 3, Index), FSaveGameTestRecord{true, 1.5f, TEXT("Record")});
		Save->Reference = USaveGameTestObject::StaticClass();
		Save->Changed.AddDynamic(Save, &USaveGameTestObject::OnEvent);
		UGameplayStatics::SaveGameToSlot(Save, FString::Printf(TEXT("FULLPATH:%s/Seed%d.sav"), *Folder, Index), 0);
	}
	UOtherSaveGameTestObject* const Other = NewObject<UOtherSaveGameTestObject>();
	Other->Value = 3;
	UGameplayStatics::SaveGameToSlot(Other, FString::Printf(TEXT("FULLPATH:%s/SeedOther.sav"), *Folder), 0);
	CollectGarbage(RF_NoFlags);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	InitUObject();
	if (const char* const SeedFolder = std::getenv("WH_FUZZ_SEED_DIR"))
	{
		WriteSeeds(UTF8_TO_TCHAR(SeedFolder));
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	static int32 Inputs = 0;
	const TArray<uint8> Bytes(Data, int32(Size));
	UGameplayStatics::LoadGameFromMemory(Bytes);
	if (Bytes.Num() > SaveGameFrameHeaderSize)
	{
		TArray<uint8> Reframed;
		UE::Engine::Private::BeginSaveGameFrame(Reframed);
		Reframed.Append(Bytes.GetData() + SaveGameFrameHeaderSize, Bytes.Num() - SaveGameFrameHeaderSize);
		UE::Engine::Private::FinishSaveGameFrame(Reframed);
		UGameplayStatics::LoadGameFromMemory(Reframed);
	}
	if (++Inputs % InputsBetweenCollections == 0)
	{
		CollectGarbage(RF_NoFlags);
	}
	return 0;
}
