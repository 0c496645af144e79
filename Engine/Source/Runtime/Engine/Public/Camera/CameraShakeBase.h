// One playing camera shake: a new instance for every start.
//
// Stand-in for the engine's UCameraShakeBase: an instance records how it was
// started (scale, play space, user rotation, source) and counts the time it
// has played; it moves no camera. Duration 0 or less plays until stopped.
#pragma once

#include "Camera/CameraTypes.h"
#include "CoreMinimal.h"
#include "UObject/Object.h"

class APlayerCameraManager;
class UCameraShakeSourceComponent;

UCLASS(Abstract, Blueprintable, EditInlineNew)
class ENGINE_API UCameraShakeBase : public UObject
{
	DECLARE_UCLASS(UCameraShakeBase, UObject)
public:
	/** Records the start; called by the camera manager right after creating the instance. */
	void StartShake(APlayerCameraManager* Camera, float Scale, ECameraShakePlaySpace InPlaySpace,
					FRotator UserPlaySpaceRot = FRotator::ZeroRotator);

	/** Advances the play time; a timed shake finishes when it passes its duration. */
	void UpdateShake(float DeltaTime);

	/** Stops the shake; it is finished from now on. */
	UFUNCTION(BlueprintCallable)
	void StopShake(bool bImmediately = true);

	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsFinished() const { return bFinished; }

	/** Seconds the shake plays; 0 or less plays until stopped. */
	UPROPERTY(EditAnywhere)
	float Duration = 0.0f;

	/** Strength factor given at the start. */
	UPROPERTY(Transient, BlueprintReadWrite)
	float ShakeScale = 1.0f;

	UPROPERTY(Transient)
	ECameraShakePlaySpace PlaySpace = ECameraShakePlaySpace::CameraLocal;

	UPROPERTY(Transient)
	FRotator UserPlaySpaceRotation = FRotator::ZeroRotator;

	/** The component the shake was started from; null for a direct start. */
	UPROPERTY(Transient)
	UCameraShakeSourceComponent* SourceComponent = nullptr;

	UPROPERTY(Transient)
	APlayerCameraManager* CameraManager = nullptr;

	/** Seconds played so far. */
	float ElapsedTime = 0.0f;

private:
	bool bFinished = false;
};
