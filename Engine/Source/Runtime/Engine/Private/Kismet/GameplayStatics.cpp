#include "Kismet/GameplayStatics.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/AudioComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Sound/SoundBase.h"

IMPLEMENT_UCLASS(UGameplayStatics, "/Script/Engine")
{
	Builder.Function(TEXT("GetPlayerController"), &UGameplayStatics::GetPlayerController, FUNC_BlueprintPure,
					 {TEXT("WorldContextObject"), TEXT("PlayerIndex")});
	Builder.Function(TEXT("GetPlayerPawn"), &UGameplayStatics::GetPlayerPawn, FUNC_BlueprintPure,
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
	Builder.Function(TEXT("SpawnSoundAttached"), &UGameplayStatics::SpawnSoundAttached, FUNC_BlueprintCallable,
					 {TEXT("Sound"), TEXT("AttachToComponent"), TEXT("AttachPointName"), TEXT("Location"),
					  TEXT("Rotation"), TEXT("LocationType"), TEXT("bStopWhenAttachedToDestroyed"),
					  TEXT("VolumeMultiplier"), TEXT("PitchMultiplier"), TEXT("StartTime"), TEXT("bAutoDestroy")});
	Builder.Function(TEXT("SpawnSoundAtLocation"), &UGameplayStatics::SpawnSoundAtLocation, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("Sound"), TEXT("Location"), TEXT("Rotation"),
					  TEXT("VolumeMultiplier"), TEXT("PitchMultiplier"), TEXT("StartTime"), TEXT("bAutoDestroy")});
}

namespace
{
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
	TActorIterator<AActor> It(World, ActorClass.Get());
	return It ? *It : nullptr;
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
										   TArray<AActor*>& OutActors)
{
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
