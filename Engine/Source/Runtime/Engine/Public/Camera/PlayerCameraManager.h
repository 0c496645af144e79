// The camera manager of a player controller: spawned by it, and updated in
// the frame's camera slot (also while paused). This is the frame hook; view
// targets, camera location and rotation and shakes are added by the camera
// work on the same class.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class APlayerController;
class USceneComponent;

UCLASS(NotPlaceable)
class ENGINE_API APlayerCameraManager : public AActor
{
	DECLARE_UCLASS(APlayerCameraManager, AActor)
public:
	/** Binds the manager to its controller. */
	virtual void InitializeFor(APlayerController* PC);

	/** The frame's camera update; DeltaTime is the frame's dilated step. */
	virtual void UpdateCamera(float DeltaTime);

	UFUNCTION(BlueprintCallable)
	APlayerController* GetOwningPlayerController() const { return PCOwner; }

	APlayerCameraManager();

	/** The controller that owns the manager. */
	UPROPERTY()
	APlayerController* PCOwner = nullptr;

	/** The manager's root; it follows the camera. */
	UPROPERTY()
	USceneComponent* TransformComponent = nullptr;
};
