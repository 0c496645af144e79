/*
 * Tracks the lifetime of one camera shake. StartShake stores the play settings and restarts the
 * clock, UpdateShake advances it, and either an elapsed duration or StopShake marks the shake
 * finished. The camera manager drives these calls and drops finished shakes.
 */
#include "Camera/CameraShakeBase.h"

#include "Camera/CameraShakeSourceComponent.h"
#include "Camera/PlayerCameraManager.h"

IMPLEMENT_UCLASS(UCameraShakeBase, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract | CLASS_EditInlineNew);
	Builder.Function(TEXT("StopShake"), &UCameraShakeBase::StopShake, FUNC_BlueprintCallable, {TEXT("bImmediately")});
	Builder.Function(TEXT("IsFinished"), &UCameraShakeBase::IsFinished, FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Property(TEXT("Duration"), &UCameraShakeBase::Duration, CPF_Edit);
	Builder.Property(TEXT("ShakeScale"), &UCameraShakeBase::ShakeScale, CPF_Transient | CPF_BlueprintVisible);
	Builder.Property(TEXT("PlaySpace"), &UCameraShakeBase::PlaySpace, CPF_Transient);
	Builder.Property(TEXT("UserPlaySpaceRotation"), &UCameraShakeBase::UserPlaySpaceRotation, CPF_Transient);
	Builder.Property(TEXT("SourceComponent"), &UCameraShakeBase::SourceComponent, CPF_Transient);
	Builder.Property(TEXT("CameraManager"), &UCameraShakeBase::CameraManager, CPF_Transient);
}

void UCameraShakeBase::StartShake(APlayerCameraManager* Camera, float Scale, ECameraShakePlaySpace InPlaySpace,
								  FRotator UserPlaySpaceRot)
{
	CameraManager = Camera;
	ShakeScale = Scale;
	PlaySpace = InPlaySpace;
	UserPlaySpaceRotation = UserPlaySpaceRot;
	// Clearing the clock and the flag lets the same object be started again.
	ElapsedTime = 0.0f;
	bFinished = false;
}

void UCameraShakeBase::UpdateShake(float DeltaTime)
{
	if (bFinished)
	{
		return;
	}
	ElapsedTime += DeltaTime;
	// A duration of zero or less runs until stopped. With 0.5 and steps of 0.2, the third update
	// reaches 0.6 and finishes.
	bFinished = Duration > 0.0f && ElapsedTime >= Duration;
}

void UCameraShakeBase::StopShake(bool bImmediately)
{
	// Further updates now return early, and the camera manager removes the shake on its next
	// update.
	bFinished = true;
}
