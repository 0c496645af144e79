/*
 * Gives scripts and game code static access to players, world objects, level travel and save
 * slots. World queries resolve a context object to its world and answer null, zero or an empty
 * list if there is none. A save is serialised into a framed buffer and handed to the platform's
 * save system; loading reads the buffer, checks the frame and only then builds the object.
 * Asynchronous saves serialise before returning and leave only the writing to the save system,
 * using buffers and answers from pools that several threads release into.
 */
#include "Kismet/GameplayStatics.h"

#include "Async/Async.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/AudioComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SaveGame.h"
#include "SaveGame/SaveGameFrame.h"
#include "SaveGameSystem.h"
#include "Serialization/TaggedPropertySerialization.h"

#include <atomic>
#include <mutex>

namespace
{
/**
 * Loads the object of a save whose frame is whole and undamaged, straight
 * from its bytes; null otherwise, with the fault in OutFailure when given.
 */
USaveGame* LoadFramedSaveGame(const TArray<uint8>& SaveData, FString* OutFailure = nullptr)
{
	// A view into SaveData, not a copy, so the bytes must stay in place until the object is
	// loaded.
	TArrayView<const uint8> Body;
	// The frame is checked before any of the body is parsed, so damaged bytes do not reach the
	// property serializer.
	if (!UE::Engine::Private::OpenSaveGameFrame(SaveData, Body))
	{
		if (OutFailure != nullptr)
		{
			*OutFailure = UE::Engine::Private::DescribeSaveGameFrameFault(SaveData);
		}
		return nullptr;
	}
	USaveGame* const Loaded = Cast<USaveGame>(FTaggedPropertySerializer::LoadObject(Body, USaveGame::StaticClass()));
	// Reached when the frame is sound but the body gives no object, or one that is not a
	// USaveGame.
	if (Loaded == nullptr && OutFailure != nullptr)
	{
		*OutFailure = TEXT("its contents are not a save object");
	}
	return Loaded;
}

/**
 * Objects an asynchronous save hands to other threads, each taken again once
 * every other holder has let it go, so that it keeps its storage between saves.
 */
template <typename T>
struct TKeptSaveObjects
{
	/** A kept object no one else holds, or a new one kept from now on. */
	TSharedRef<T> Take()
	{
		// Covers the search and the copy of the reference, so two callers cannot both take the
		// same free object.
		std::lock_guard Lock(Mutex);
		for (const TSharedRef<T>& Object : Kept)
		{
			// A count of one means only Kept holds the object. It cannot rise behind this check,
			// because new references to a free object come only from here, under the lock.
			if (Object.IsUnique())
			{
				// The last holder's use of the object comes before its release of it.
				std::atomic_thread_fence(std::memory_order_acquire);
				return Object;
			}
		}
		// Reached when all kept objects are in use. Kept never shrinks, so it holds as many
		// objects as were needed at once: three overlapping saves leave three buffers.
		return Kept.Add_GetRef(MakeShared<T>());
	}

	// Guards Kept alone; the contents of a taken object belong to whoever took it.
	std::mutex Mutex;
	TArray<TSharedRef<T>> Kept;
};

/** The buffers asynchronous saves are serialised into: a save of a size met before grows no buffer. */
TSharedRef<TArray<uint8>> TakeAsyncSaveBuffer()
{
	// Never destroyed: a game instance shut down while statics are torn down still saves.
	static TKeptSaveObjects<TArray<uint8>>& Buffers = *new TKeptSaveObjects<TArray<uint8>>;
	return Buffers.Take();
}

/** What the game thread's answer to an asynchronous save carries. */
struct FAsyncSaveAnswer
{
	FString SlotName;
	int32 UserIndex = 0;
	FAsyncSaveGameToSlotDelegate SavedDelegate;
};

/** An answer whose slot name keeps its storage from the saves before. */
TSharedRef<FAsyncSaveAnswer> TakeAsyncSaveAnswer()
{
	// Allocated and never deleted, like the buffers, as an answer may still be held elsewhere when
	// statics are destroyed.
	static TKeptSaveObjects<FAsyncSaveAnswer>& Answers = *new TKeptSaveObjects<FAsyncSaveAnswer>;
	return Answers.Take();
}
} // namespace
#include "Sound/SoundAttenuation.h"
#include "Sound/SoundBase.h"
#include "Sound/SoundConcurrency.h"

// The name lists follow the order of each function's parameters and must change with them. The
// in-memory, asynchronous and explaining save functions are not registered, so they are for C++
// callers.
IMPLEMENT_UCLASS(UGameplayStatics, "/Script/Engine")
{
	Builder.Function(TEXT("GetPlayerController"), &UGameplayStatics::GetPlayerController, FUNC_BlueprintPure,
					 {TEXT("WorldContextObject"), TEXT("PlayerIndex")});
	Builder.Function(TEXT("GetPlayerPawn"), &UGameplayStatics::GetPlayerPawn, FUNC_BlueprintPure,
					 {TEXT("WorldContextObject"), TEXT("PlayerIndex")});
	Builder.Function(TEXT("GetPlayerCharacter"), &UGameplayStatics::GetPlayerCharacter, FUNC_BlueprintPure,
					 {TEXT("WorldContextObject"), TEXT("PlayerIndex")});
	Builder.Function(TEXT("GetPlayerCameraManager"), &UGameplayStatics::GetPlayerCameraManager, FUNC_BlueprintPure,
					 {TEXT("WorldContextObject"), TEXT("PlayerIndex")});
	Builder.Function(TEXT("GetGameInstance"), &UGameplayStatics::GetGameInstance, FUNC_BlueprintPure,
					 {TEXT("WorldContextObject")});
	Builder.Function(TEXT("GetGameMode"), &UGameplayStatics::GetGameMode, FUNC_BlueprintPure,
					 {TEXT("WorldContextObject")});
	Builder.Function(TEXT("GetGameState"), &UGameplayStatics::GetGameState, FUNC_BlueprintPure,
					 {TEXT("WorldContextObject")});
	Builder.Function(TEXT("GetActorOfClass"), &UGameplayStatics::GetActorOfClass, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("ActorClass")});
	Builder.Function(TEXT("GetAllActorsOfClass"), &UGameplayStatics::GetAllActorsOfClass, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("ActorClass"), TEXT("OutActors")});
	Builder.Function(TEXT("GetRealTimeSeconds"), &UGameplayStatics::GetRealTimeSeconds, FUNC_BlueprintPure,
					 {TEXT("WorldContextObject")});
	Builder.Function(TEXT("OpenLevel"), &UGameplayStatics::OpenLevel, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("LevelName"), TEXT("bAbsolute"), TEXT("Options")});
	Builder.Function(TEXT("SaveGameToSlot"), &UGameplayStatics::SaveGameToSlot, FUNC_BlueprintCallable,
					 {TEXT("SaveGameObject"), TEXT("SlotName"), TEXT("UserIndex")});
	Builder.Function(TEXT("LoadGameFromSlot"), &UGameplayStatics::LoadGameFromSlot, FUNC_BlueprintCallable,
					 {TEXT("SlotName"), TEXT("UserIndex")});
	Builder.Function(TEXT("DoesSaveGameExist"), &UGameplayStatics::DoesSaveGameExist, FUNC_BlueprintCallable,
					 {TEXT("SlotName"), TEXT("UserIndex")});
	Builder.Function(TEXT("DeleteGameInSlot"), &UGameplayStatics::DeleteGameInSlot, FUNC_BlueprintCallable,
					 {TEXT("SlotName"), TEXT("UserIndex")});
	Builder.Function(TEXT("SpawnSoundAttached"), &UGameplayStatics::SpawnSoundAttached, FUNC_BlueprintCallable,
					 {TEXT("Sound"), TEXT("AttachToComponent"), TEXT("AttachPointName"), TEXT("Location"),
					  TEXT("Rotation"), TEXT("LocationType"), TEXT("bStopWhenAttachedToDestroyed"),
					  TEXT("VolumeMultiplier"), TEXT("PitchMultiplier"), TEXT("StartTime"), TEXT("AttenuationSettings"),
					  TEXT("ConcurrencySettings"), TEXT("bAutoDestroy")});
	Builder.Function(TEXT("SpawnSoundAtLocation"), &UGameplayStatics::SpawnSoundAtLocation, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("Sound"), TEXT("Location"), TEXT("Rotation"),
					  TEXT("VolumeMultiplier"), TEXT("PitchMultiplier"), TEXT("StartTime"), TEXT("AttenuationSettings"),
					  TEXT("ConcurrencySettings"), TEXT("bAutoDestroy")});
	Builder.Function(TEXT("PlaySoundAtLocation"), &UGameplayStatics::PlaySoundAtLocation, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("Sound"), TEXT("Location"), TEXT("Rotation"),
					  TEXT("VolumeMultiplier"), TEXT("PitchMultiplier"), TEXT("StartTime"), TEXT("AttenuationSettings"),
					  TEXT("ConcurrencySettings"), TEXT("OwningActor")});
}

namespace
{
// Logs and returns null when the object leads to no world, so callers only need a null check.
UWorld* WorldOf(const UObject* WorldContextObject)
{
	return GEngine != nullptr
			   ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull)
			   : nullptr;
}
} // namespace

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	const UWorld* const World = WorldOf(WorldContextObject);
	// IsValidIndex also turns away negative numbers. PlayerIndex is a position in the world's
	// controller list, not a lasting player id.
	if (World == nullptr || !World->GetPlayerControllers().IsValidIndex(PlayerIndex))
	{
		return nullptr;
	}
	return World->GetPlayerControllers()[PlayerIndex];
}

APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
	const APlayerController* const Controller = GetPlayerController(WorldContextObject, PlayerIndex);
	return Controller != nullptr ? Controller->GetPawn() : nullptr;
}

ACharacter* UGameplayStatics::GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
	// Null also when the player has a pawn that is not an ACharacter.
	return Cast<ACharacter>(GetPlayerPawn(WorldContextObject, PlayerIndex));
}

APlayerCameraManager* UGameplayStatics::GetPlayerCameraManager(const UObject* WorldContextObject, int32 PlayerIndex)
{
	const APlayerController* const Controller = GetPlayerController(WorldContextObject, PlayerIndex);
	return Controller != nullptr ? Controller->PlayerCameraManager : nullptr;
}

UGameInstance* UGameplayStatics::GetGameInstance(const UObject* WorldContextObject)
{
	const UWorld* const World = WorldOf(WorldContextObject);
	return World != nullptr ? World->GetGameInstance() : nullptr;
}

// Null on network clients as well, since the game mode exists only on the authority; GetGameState
// is the one to use there.
AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
	const UWorld* const World = WorldOf(WorldContextObject);
	return World != nullptr ? World->GetAuthGameMode() : nullptr;
}

AGameStateBase* UGameplayStatics::GetGameState(const UObject* WorldContextObject)
{
	const UWorld* const World = WorldOf(WorldContextObject);
	return World != nullptr ? World->GetGameState() : nullptr;
}

AActor* UGameplayStatics::GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass)
{
	const UWorld* const World = WorldOf(WorldContextObject);
	if (World == nullptr || ActorClass.Get() == nullptr)
	{
		return nullptr;
	}
	// Stops at the first match, so which actor is returned follows iteration order; with several
	// of the class, callers should not depend on a particular one.
	TActorIterator<AActor> It(World, ActorClass.Get());
	return It ? *It : nullptr;
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
										   TArray<AActor*>& OutActors)
{
	// Emptied before the checks, so a failed call leaves no actors of an earlier one behind.
	OutActors.Reset();
	const UWorld* const World = WorldOf(WorldContextObject);
	if (World == nullptr || ActorClass.Get() == nullptr)
	{
		return;
	}
	for (TActorIterator<AActor> It(World, ActorClass.Get()); It; ++It)
	{
		OutActors.Add(*It);
	}
}

float UGameplayStatics::GetRealTimeSeconds(const UObject* WorldContextObject)
{
	const UWorld* const World = WorldOf(WorldContextObject);
	return World != nullptr ? World->GetRealTimeSeconds() : 0.0f;
}

// Only notes the destination in the world context; the current level is still in place when this
// returns. A second call before the travel happens replaces the first.
void UGameplayStatics::OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute, FString Options)
{
	const UWorld* const World = WorldOf(WorldContextObject);
	FWorldContext* const Context =
		World != nullptr && GEngine != nullptr ? GEngine->GetWorldContextFromWorld(World) : nullptr;
	if (Context == nullptr)
	{
		return;
	}
	// Options follow the name after a question mark: Arena with "listen" becomes Arena?listen.
	Context->TravelURL = Options.IsEmpty() ? LevelName.ToString() : LevelName.ToString() + TEXT("?") + Options;
	Context->TravelType = bAbsolute ? TRAVEL_Absolute : TRAVEL_Relative;
}

bool UGameplayStatics::SaveGameToMemory(USaveGame* SaveGameObject, TArray<uint8>& OutSaveData)
{
	// The body is serialised straight into the buffer that is written,
	// behind room for the header, which is filled once the body is known.
	UE::Engine::Private::BeginSaveGameFrame(OutSaveData);
	// A null object or a failed serialisation leaves the array empty, so a half-written frame
	// cannot be mistaken for a save. Reset keeps the allocation, which matters for the pooled
	// buffers of asynchronous saves.
	if (SaveGameObject == nullptr || !FTaggedPropertySerializer::SaveObject(SaveGameObject, OutSaveData))
	{
		OutSaveData.Reset();
		return false;
	}
	// Has to come after SaveObject, because the header depends on the finished body.
	UE::Engine::Private::FinishSaveGameFrame(OutSaveData);
	return true;
}

// Null for a damaged frame as well as for contents of another kind; the cause is not reported
// here.
USaveGame* UGameplayStatics::LoadGameFromMemory(const TArray<uint8>& InSaveData)
{
	return LoadFramedSaveGame(InSaveData);
}

bool UGameplayStatics::SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, const int32 UserIndex)
{
	TArray<uint8> Data;
	// The slot is touched only if serialisation succeeded, so a failure there leaves an earlier
	// save as it was.
	return SaveGameToMemory(SaveGameObject, Data) && ISaveGameSystem::Get().SaveGame(false, *SlotName, UserIndex, Data);
}

// The object is serialised before this returns, so the caller may change it at once without
// affecting the save. The delegate is answered once: inside this call if serialisation fails,
// otherwise from a later game thread task.
void UGameplayStatics::AsyncSaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, const int32 UserIndex,
										   FAsyncSaveGameToSlotDelegate SavedDelegate)
{
	TSharedRef<TArray<uint8>> Data = TakeAsyncSaveBuffer();
	// On failure the buffer returns to the pool simply because Data goes out of scope.
	if (!SaveGameToMemory(SaveGameObject, Data.Get()))
	{
		SavedDelegate.ExecuteIfBound(SlotName, UserIndex, false);
		return;
	}
	const TSharedRef<FAsyncSaveAnswer> Answer = TakeAsyncSaveAnswer();
	// The answer may come from an earlier save, so all three fields must be set anew before it is
	// handed on.
	Answer->SlotName = SlotName;
	Answer->UserIndex = UserIndex;
	Answer->SavedDelegate = MoveTemp(SavedDelegate);
	// The captured reference keeps the answer out of the pool until both callbacks are gone, so
	// overlapping saves cannot overwrite each other's slot name or delegate.
	ISaveGameSystem::Get().SaveGameAsync(
		*SlotName, UserIndex, Data,
		[Answer](bool bSuccess)
		{
			// The completion may arrive on another thread; the task brings the delegate back to
			// the game thread, where game objects may be used.
			AsyncTask(ENamedThreads::GameThread,
					  [Answer, bSuccess]()
					  {
						  Answer->SavedDelegate.ExecuteIfBound(Answer->SlotName, Answer->UserIndex, bSuccess);
						  // What the delegate is bound to is let go once it has answered, not when the answer is next taken.
						  Answer->SavedDelegate.Unbind();
					  });
		});
}

USaveGame* UGameplayStatics::LoadGameFromSlot(const FString& SlotName, const int32 UserIndex)
{
	TArray<uint8> Data;
	// Null covers a failed read, a damaged frame and foreign contents alike;
	// LoadGameFromSlotOrExplain tells them apart.
	return ISaveGameSystem::Get().LoadGame(false, *SlotName, UserIndex, Data) ? LoadFramedSaveGame(Data) : nullptr;
}

USaveGame* UGameplayStatics::LoadGameFromSlotOrExplain(const FString& SlotName, const int32 UserIndex,
													 FString& OutFailure)
{
	// Cleared first, so an empty text after a successful load is not left over from an earlier
	// failure.
	OutFailure.Empty();
	TArray<uint8> Data;
	if (!ISaveGameSystem::Get().LoadGame(false, *SlotName, UserIndex, Data))
	{
		// Asked only once the read has failed, to tell a slot that is absent from one that is
		// there but cannot be read.
		OutFailure = ISaveGameSystem::Get().DoesSaveGameExist(*SlotName, UserIndex)
						 ? TEXT("not a regular file, or unreadable")
						 : TEXT("missing");
		return nullptr;
	}
	return LoadFramedSaveGame(Data, &OutFailure);
}

// Looks only for the slot and does not open the save, so true is no promise that LoadGameFromSlot
// will succeed.
bool UGameplayStatics::DoesSaveGameExist(const FString& SlotName, const int32 UserIndex)
{
	return ISaveGameSystem::Get().DoesSaveGameExist(*SlotName, UserIndex);
}

bool UGameplayStatics::DeleteGameInSlot(const FString& SlotName, const int32 UserIndex)
{
	return ISaveGameSystem::Get().DeleteGame(false, *SlotName, UserIndex);
}
