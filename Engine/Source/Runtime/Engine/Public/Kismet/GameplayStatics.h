// Script-callable access to the running game: the player, the framework
// objects of a world, slot saving and level travel. Every function takes a
// world-context object first and answers null, 0 or false when that object
// has no world.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"

class AActor;
class AGameModeBase;
class AGameStateBase;
class APawn;
class APlayerCameraManager;
class APlayerController;
class UAudioComponent;
class USceneComponent;
class USoundBase;
class UGameInstance;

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

	/**
	 * Plays Sound attached to AttachToComponent at the socket AttachPointName,
	 * Location and Rotation being an offset from it (a world position for
	 * KeepWorldPosition). Null without a sound or component. Attenuation and
	 * concurrency settings are left out of this build.
	 */
	UFUNCTION(BlueprintCallable)
	static UAudioComponent* SpawnSoundAttached(USoundBase* Sound, USceneComponent* AttachToComponent,
											   FName AttachPointName, FVector Location, FRotator Rotation,
											   EAttachLocation::Type LocationType, bool bStopWhenAttachedToDestroyed,
											   float VolumeMultiplier, float PitchMultiplier, float StartTime,
											   bool bAutoDestroy);

	/** Plays Sound at a world location. Null without a sound or a world. */
	UFUNCTION(BlueprintCallable)
	static UAudioComponent* SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound,
												 FVector Location, FRotator Rotation, float VolumeMultiplier,
												 float PitchMultiplier, float StartTime, bool bAutoDestroy);
};
