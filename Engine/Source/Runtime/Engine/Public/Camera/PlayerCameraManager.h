// The camera manager of a player controller: spawned by it, and updated in
// the frame's camera slot (also while paused, and by hand through
// UpdateCamera). It keeps the view target (the controller when none is
// given; a target destroyed meanwhile gives way to the controller's pawn,
// else the controller), blends to a new one over the transition's time,
// computes the point of view each update, moves its root to it (the root
// follows the camera), and starts camera shakes: one new instance per start.
//
// The point of view of a target is its location, looking along the owning
// controller's control rotation when the target is that controller or its
// pawn, else along the target's rotation. Left out: camera components and
// actors' own camera hooks, camera modifiers and animations, shakes moving
// the view, letterboxing and fades.
#pragma once

#include "Camera/CameraShakeBase.h"
#include "Camera/CameraTypes.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class APlayerController;
class UCameraShakeSourceComponent;
class USceneComponent;

/** How a view-target blend runs from the old target to the new one. */
UENUM(BlueprintType)
enum EViewTargetBlendFunction : uint8
{
	VTBlend_Linear,
	VTBlend_Cubic,
	VTBlend_EaseIn,
	VTBlend_EaseOut,
	VTBlend_EaseInOut,
};

USTRUCT(BlueprintType)
struct ENGINE_API FViewTargetTransitionParams
{
	DECLARE_USTRUCT(FViewTargetTransitionParams)

	/** The blend's shape at TimePct in [0, 1]. */
	float GetBlendAlpha(float TimePct) const;

	/** Seconds the blend takes; 0 switches at once. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float BlendTime = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TEnumAsByte<EViewTargetBlendFunction> BlendFunction = VTBlend_Cubic;

	/** Exponent of the ease functions. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float BlendExp = 2.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bLockOutgoing = false;
};

/** A view target and its point of view at the last update. */
USTRUCT(BlueprintType)
struct ENGINE_API FTViewTarget
{
	DECLARE_USTRUCT(FTViewTarget)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	AActor* Target = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FMinimalViewInfo POV;
};

UCLASS(NotPlaceable, Transient)
class ENGINE_API APlayerCameraManager : public AActor
{
	DECLARE_UCLASS(APlayerCameraManager, AActor)
public:
	/** Binds the manager to its controller, which is the first view target. */
	virtual void InitializeFor(APlayerController* PC);

	/** The frame's camera update; DeltaTime is the frame's dilated step (or the caller's). */
	virtual void UpdateCamera(float DeltaTime);

	/**
	 * Views NewViewTarget from now on, the owning controller for null. With a
	 * blend time above 0 the view blends there over that time.
	 */
	UFUNCTION(BlueprintCallable)
	virtual void SetViewTarget(AActor* NewViewTarget,
							   FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());

	/** The current view target (the outgoing one during a blend). */
	UFUNCTION(BlueprintCallable)
	AActor* GetViewTarget() const { return ViewTarget.Target; }

	/** A new instance of ShakeClass, started; null for no class. */
	UFUNCTION(BlueprintCallable)
	virtual UCameraShakeBase* StartCameraShake(TSubclassOf<UCameraShakeBase> ShakeClass, float Scale = 1.0f,
											   ECameraShakePlaySpace PlaySpace = ECameraShakePlaySpace::CameraLocal,
											   FRotator UserPlaySpaceRot = FRotator::ZeroRotator);

	/** As StartCameraShake, recording SourceComponent as the shake's source. */
	UFUNCTION(BlueprintCallable)
	virtual UCameraShakeBase*
	StartCameraShakeFromSource(TSubclassOf<UCameraShakeBase> ShakeClass, UCameraShakeSourceComponent* SourceComponent,
							   float Scale = 1.0f, ECameraShakePlaySpace PlaySpace = ECameraShakePlaySpace::CameraLocal,
							   FRotator UserPlaySpaceRot = FRotator::ZeroRotator);

	UFUNCTION(BlueprintCallable)
	void StopAllCameraShakes(bool bImmediately = true);

	/** The camera's location at the last update. */
	UFUNCTION(BlueprintCallable)
	FVector GetCameraLocation() const { return CameraCachePOV.Location; }

	/** The camera's rotation at the last update. */
	UFUNCTION(BlueprintCallable)
	FRotator GetCameraRotation() const { return CameraCachePOV.Rotation; }

	const FMinimalViewInfo& GetCameraCachePOV() const { return CameraCachePOV; }

	UFUNCTION(BlueprintCallable)
	APlayerController* GetOwningPlayerController() const { return PCOwner; }

	APlayerCameraManager();

	/** The controller that owns the manager. */
	UPROPERTY()
	APlayerController* PCOwner = nullptr;

	/** The manager's root; it follows the camera. */
	UPROPERTY()
	USceneComponent* TransformComponent = nullptr;

	UPROPERTY()
	FTViewTarget ViewTarget;

	/** The target being blended to; its Target is null without a blend. */
	UPROPERTY()
	FTViewTarget PendingViewTarget;

	/** Seconds left of the running blend. */
	float BlendTimeToGo = 0.0f;

	UPROPERTY()
	FViewTargetTransitionParams BlendParams;

	/** Shakes playing, oldest first; finished ones leave at the next update. */
	UPROPERTY(Transient)
	TArray<UCameraShakeBase*> ActiveShakes;

	/** Field of view of every point of view. */
	UPROPERTY(EditAnywhere)
	float DefaultFOV = 90.0f;

protected:
	/** Computes Target's point of view into OutVT.POV. */
	virtual void UpdateViewTarget(FTViewTarget& OutVT, float DeltaTime);

private:
	/** What the view falls back to when its target is gone: the controller's pawn, else the controller. */
	AActor* FallbackViewTarget() const;
	UCameraShakeBase* StartShake(TSubclassOf<UCameraShakeBase> ShakeClass, UCameraShakeSourceComponent* Source,
								 float Scale, ECameraShakePlaySpace PlaySpace, FRotator UserPlaySpaceRot);
	void UpdateShakes(float DeltaTime);

	FMinimalViewInfo CameraCachePOV;
};
