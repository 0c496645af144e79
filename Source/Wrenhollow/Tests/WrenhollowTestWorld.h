// A started game with a possessed player pawn and helpers to place collision
// posts, shared by the game module's world tests.
#pragma once

#include "Camera/PlayerCameraManager.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "TestEngine.h"

UCLASS()
class AWrenhollowTestPawn : public APawn
{
	DECLARE_UCLASS(AWrenhollowTestPawn, APawn)
public:
	AWrenhollowTestPawn();

	UPROPERTY()
	UCapsuleComponent* Capsule = nullptr;
};

UCLASS()
class AWrenhollowTestPost : public AActor
{
	DECLARE_UCLASS(AWrenhollowTestPost, AActor)
public:
	AWrenhollowTestPost();

	UPROPERTY()
	UCapsuleComponent* Capsule = nullptr;
};

/** Where the tests' camera looks from: the camera manager's view target. */
UCLASS()
class AWrenhollowTestViewPoint : public AActor
{
	DECLARE_UCLASS(AWrenhollowTestViewPoint, AActor)
public:
	AWrenhollowTestViewPoint();

	UPROPERTY()
	USceneComponent* Point = nullptr;
};

class FWrenhollowTestWorld
{
public:
	FWrenhollowTestWorld();

	/** A post of radius 20 and half height 200 at Location, blocking every channel. */
	AWrenhollowTestPost* SpawnPost(const FVector& Location);

	APlayerController* Controller() const { return World->GetFirstPlayerController(); }
	APlayerCameraManager* Camera() const { return Controller()->PlayerCameraManager; }

	/** Places the camera and turns it by Yaw degrees: the view target moves there and the camera updates. */
	void PlaceCamera(const FVector& Location, float Yaw = 0.f);

	FTestEngine Engine;
	UWorld* World = nullptr;
	AWrenhollowTestPawn* Player = nullptr;
	AWrenhollowTestViewPoint* ViewPoint = nullptr;
};
