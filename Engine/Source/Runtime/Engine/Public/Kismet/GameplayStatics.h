// Script-callable access to the running game: the player, the framework
// objects of a world, slot saving and level travel. Every function takes a
// world-context object first and answers null, 0 or false when that object
// has no world.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/EngineTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"

class AActor;
class ACharacter;
class AGameModeBase;
class AGameStateBase;
class APawn;
class APlayerCameraManager;
class APlayerController;
class UAudioComponent;
class USceneComponent;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;
class UGameInstance;

class USaveGame;

/** Reports the end of an asynchronous slot save: slot name, user index, whether the file was written. */
DECLARE_DELEGATE_ThreeParams(FAsyncSaveGameToSlotDelegate, const FString&, const int32, bool);

UCLASS()
class ENGINE_API UGameplayStatics : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UGameplayStatics, UBlueprintFunctionLibrary)
public:
	// Players and framework objects.
	/** The world's player controller of that index (join order), or null. */
	UFUNCTION(BlueprintPure)
	static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
	UFUNCTION(BlueprintPure)
	static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);
	/** That player's pawn when it is a character, else null. */
	UFUNCTION(BlueprintPure)
	static ACharacter* GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
	UFUNCTION(BlueprintPure)
	static APlayerCameraManager* GetPlayerCameraManager(const UObject* WorldContextObject, int32 PlayerIndex);
	UFUNCTION(BlueprintPure)
	static UGameInstance* GetGameInstance(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure)
	static AGameModeBase* GetGameMode(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure)
	static AGameStateBase* GetGameState(const UObject* WorldContextObject);
	/** The first live actor of the class in spawn order, or null. */
	UFUNCTION(BlueprintCallable)
	static AActor* GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass);
	/** Every live actor of the class, in spawn order (OutActors is emptied first). */
	UFUNCTION(BlueprintCallable)
	static void GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
									TArray<AActor*>& OutActors);
	UFUNCTION(BlueprintPure)
	static float GetRealTimeSeconds(const UObject* WorldContextObject);

	// Slot saving. Slot names become files through ISaveGameSystem (see
	// SaveGameSystem.h); the body is a save-game header (with a check of
	// everything after it) and the object's tagged properties. A file that
	// fails the check is refused like a malformed one.

	/** Writes SaveGameObject to the slot; returns once it is on disk. False for a null object or a failed write. */
	UFUNCTION(BlueprintCallable)
	static bool SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, const int32 UserIndex);

	/**
	 * Serialises SaveGameObject now, on the calling thread, and writes it on a
	 * worker (after every write to the same file started before). SavedDelegate
	 * then runs on the game thread with the outcome. When the object cannot be
	 * serialised the delegate runs at once, on the calling thread, with false.
	 */
	static void AsyncSaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, const int32 UserIndex,
									FAsyncSaveGameToSlotDelegate SavedDelegate = FAsyncSaveGameToSlotDelegate());

	/** A new object of the class recorded in the slot, or null when the file is missing, unreadable or corrupt. */
	UFUNCTION(BlueprintCallable)
	static USaveGame* LoadGameFromSlot(const FString& SlotName, const int32 UserIndex);

	/**
	 * LoadGameFromSlot, and why it gave nothing: OutFailure is "missing" for a
	 * slot without a file, else the fault ("cut short or lengthened", "its
	 * check does not match its contents", ...); empty when the save loaded.
	 * Native only.
	 */
	static USaveGame* LoadGameFromSlotOrExplain(const FString& SlotName, const int32 UserIndex, FString& OutFailure);

	UFUNCTION(BlueprintCallable)
	static bool DoesSaveGameExist(const FString& SlotName, const int32 UserIndex);

	/** Removes the slot's file; true when no file remains. */
	UFUNCTION(BlueprintCallable)
	static bool DeleteGameInSlot(const FString& SlotName, const int32 UserIndex);

	// Level travel.

	/**
	 * Asks the engine to travel to LevelName ("?"-joined with Options when
	 * given): records the request on the context's world context, which the
	 * engine's travel step opens at the end of the frame.
	 */
	UFUNCTION(BlueprintCallable)
	static void OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute = true,
						  FString Options = FString());

	/** The bytes a slot file holds for SaveGameObject; false (OutSaveData emptied) for a null object. */
	static bool SaveGameToMemory(USaveGame* SaveGameObject, TArray<uint8>& OutSaveData);

	/**
	 * The object of InSaveData, or null for any bytes that are not a whole,
	 * undamaged save of a save-game class (truncated, lengthened or changed in any byte).
	 */
	static USaveGame* LoadGameFromMemory(const TArray<uint8>& InSaveData);

	/**
	 * Plays Sound attached to AttachToComponent at the socket AttachPointName,
	 * Location and Rotation being an offset from it (a world position for
	 * KeepWorldPosition), through a component the audio device makes. Null
	 * without a sound or component, or when no component could be made. Every
	 * call is recorded (AudioDeviceTestHooks.h).
	 */
	UFUNCTION(BlueprintCallable)
	static UAudioComponent*
	SpawnSoundAttached(USoundBase* Sound, USceneComponent* AttachToComponent, FName AttachPointName = NAME_None,
					   FVector Location = FVector::ZeroVector, FRotator Rotation = FRotator::ZeroRotator,
					   EAttachLocation::Type LocationType = EAttachLocation::KeepRelativeOffset,
					   bool bStopWhenAttachedToDestroyed = false, float VolumeMultiplier = 1.0f,
					   float PitchMultiplier = 1.0f, float StartTime = 0.0f,
					   USoundAttenuation* AttenuationSettings = nullptr,
					   USoundConcurrency* ConcurrencySettings = nullptr, bool bAutoDestroy = true);

	/** Plays Sound at a world location through a new component. Null without a sound, a world or audio; recorded. */
	UFUNCTION(BlueprintCallable)
	static UAudioComponent* SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
												 FRotator Rotation = FRotator::ZeroRotator,
												 float VolumeMultiplier = 1.0f, float PitchMultiplier = 1.0f,
												 float StartTime = 0.0f,
												 USoundAttenuation* AttenuationSettings = nullptr,
												 USoundConcurrency* ConcurrencySettings = nullptr,
												 bool bAutoDestroy = true);

	/** Plays Sound once at a world location without a component ("fire and forget"); recorded. */
	UFUNCTION(BlueprintCallable)
	static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
									FRotator Rotation, float VolumeMultiplier = 1.0f, float PitchMultiplier = 1.0f,
									float StartTime = 0.0f, USoundAttenuation* AttenuationSettings = nullptr,
									USoundConcurrency* ConcurrencySettings = nullptr, AActor* OwningActor = nullptr);
};
