/*
 * Decides each frame where a player's camera is and looks. SetViewTarget either cuts to an actor
 * or stores it as pending with blend settings. UpdateCamera then repairs lost targets, refreshes
 * both views, mixes them while a blend runs, advances the shakes, and publishes the result in the
 * cached view and the manager's own transform. Active shakes are held in a reflected array, which
 * keeps them alive between updates.
 */
#include "Camera/PlayerCameraManager.h"

#include "Camera/CameraShakeSourceComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

IMPLEMENT_UENUM(EViewTargetBlendFunction, "/Script/Engine")
{
	Builder.Entry(TEXT("VTBlend_Linear"), VTBlend_Linear);
	Builder.Entry(TEXT("VTBlend_Cubic"), VTBlend_Cubic);
	Builder.Entry(TEXT("VTBlend_EaseIn"), VTBlend_EaseIn);
	Builder.Entry(TEXT("VTBlend_EaseOut"), VTBlend_EaseOut);
	Builder.Entry(TEXT("VTBlend_EaseInOut"), VTBlend_EaseInOut);
}

IMPLEMENT_USTRUCT(FViewTargetTransitionParams, "/Script/Engine")
{
	Builder.Property(TEXT("BlendTime"), &FViewTargetTransitionParams::BlendTime, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("BlendFunction"), &FViewTargetTransitionParams::BlendFunction,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("BlendExp"), &FViewTargetTransitionParams::BlendExp, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bLockOutgoing"), &FViewTargetTransitionParams::bLockOutgoing,
					 CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_USTRUCT(FTViewTarget, "/Script/Engine")
{
	Builder.Property(TEXT("Target"), &FTViewTarget::Target, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("POV"), &FTViewTarget::POV, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_UCLASS(APlayerCameraManager, "/Script/Engine")
{
	using ThisClass = APlayerCameraManager;
	Builder.ClassFlags(CLASS_NotPlaceable | CLASS_Transient);
	Builder.Function(TEXT("SetViewTarget"), &ThisClass::SetViewTarget, FUNC_BlueprintCallable,
					 {TEXT("NewViewTarget"), TEXT("TransitionParams")});
	Builder.Function(TEXT("GetViewTarget"), &ThisClass::GetViewTarget, FUNC_BlueprintCallable);
	Builder.Function(TEXT("StartCameraShake"), &ThisClass::StartCameraShake, FUNC_BlueprintCallable,
					 {TEXT("ShakeClass"), TEXT("Scale"), TEXT("PlaySpace"), TEXT("UserPlaySpaceRot")});
	Builder.Function(
		TEXT("StartCameraShakeFromSource"), &ThisClass::StartCameraShakeFromSource, FUNC_BlueprintCallable,
		{TEXT("ShakeClass"), TEXT("SourceComponent"), TEXT("Scale"), TEXT("PlaySpace"), TEXT("UserPlaySpaceRot")});
	Builder.Function(TEXT("StopAllCameraShakes"), &ThisClass::StopAllCameraShakes, FUNC_BlueprintCallable,
					 {TEXT("bImmediately")});
	Builder.Function(TEXT("GetCameraLocation"), &ThisClass::GetCameraLocation, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetCameraRotation"), &ThisClass::GetCameraRotation, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetOwningPlayerController"), &ThisClass::GetOwningPlayerController, FUNC_BlueprintCallable);
	Builder.Property(TEXT("PCOwner"), &ThisClass::PCOwner);
	Builder.Property(TEXT("TransformComponent"), &ThisClass::TransformComponent);
	Builder.Property(TEXT("ViewTarget"), &ThisClass::ViewTarget);
	Builder.Property(TEXT("PendingViewTarget"), &ThisClass::PendingViewTarget);
	Builder.Property(TEXT("BlendParams"), &ThisClass::BlendParams);
	Builder.Property(TEXT("ActiveShakes"), &ThisClass::ActiveShakes, CPF_Transient);
	Builder.Property(TEXT("DefaultFOV"), &ThisClass::DefaultFOV, CPF_Edit);
}

// Maps elapsed blend time, as a fraction, to a weight between the two views. For example, cubic at
// 0.25 gives 0.0625 * 2.5 = 0.15625, a slower start than linear.
float FViewTargetTransitionParams::GetBlendAlpha(float TimePct) const
{
	// Keeps the curves within their intended range if the caller's fraction falls outside 0 to 1.
	const float T = FMath::Clamp(TimePct, 0.0f, 1.0f);
	switch (BlendFunction.GetValue())
	{
		case VTBlend_Cubic:
			return T * T * (3.0f - 2.0f * T);
		case VTBlend_EaseIn:
			return FMath::InterpEaseIn(0.0f, 1.0f, T, BlendExp);
		case VTBlend_EaseOut:
			return FMath::InterpEaseOut(0.0f, 1.0f, T, BlendExp);
		case VTBlend_EaseInOut:
			return FMath::InterpEaseInOut(0.0f, 1.0f, T, BlendExp);
		case VTBlend_Linear:
		default:
			return T;
	}
}

APlayerCameraManager::APlayerCameraManager()
{
	static const FName NAME_TransformComponent0(TEXT("TransformComponent0"));
	// The manager needs a root component because UpdateCamera moves the actor to the computed
	// view.
	TransformComponent = CreateDefaultSubobject<USceneComponent>(NAME_TransformComponent0);
	RootComponent = TransformComponent;
	bHidden = true;
}

void APlayerCameraManager::InitializeFor(APlayerController* PC)
{
	// Set before SetViewTarget, which falls back to PCOwner when given null.
	PCOwner = PC;
	SetOwner(PC);
	SetViewTarget(PC);
}

// Starts a blend or cuts at once. Null means the owning controller. A new blend replaces the
// pending one and restarts the timer, still leaving from the current ViewTarget.
void APlayerCameraManager::SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams)
{
	AActor* const Target = NewViewTarget != nullptr ? NewViewTarget : PCOwner;
	// A blend needs a positive time, a current target to leave and a different one to reach.
	// Asking for the current target during a blend falls through and cancels it.
	if (TransitionParams.BlendTime > 0.0f && ViewTarget.Target != nullptr && Target != ViewTarget.Target)
	{
		PendingViewTarget.Target = Target;
		BlendParams = TransitionParams;
		BlendTimeToGo = TransitionParams.BlendTime;
		return;
	}
	ViewTarget.Target = Target;
	PendingViewTarget.Target = nullptr;
	BlendTimeToGo = 0.0f;
}

// Refreshes one target's view. With no target, the last location and rotation are kept and only
// the field of view is reset.
void APlayerCameraManager::UpdateViewTarget(FTViewTarget& OutVT, float DeltaTime)
{
	const AActor* const Target = OutVT.Target;
	OutVT.POV.FOV = DefaultFOV;
	if (Target == nullptr)
	{
		return;
	}
	OutVT.POV.Location = Target->GetActorLocation();
	// For the player's own controller or pawn, the control rotation is used, so the camera follows
	// the aim rather than the body's facing.
	const bool bOwnView = PCOwner != nullptr && (Target == PCOwner || Target == PCOwner->GetPawn());
	OutVT.POV.Rotation = bOwnView ? PCOwner->GetControlRotation() : Target->GetActorRotation();
}

// Prefers a valid pawn, then the controller; the result is null when there is no owner.
AActor* APlayerCameraManager::FallbackViewTarget() const
{
	APawn* const Pawn = PCOwner != nullptr ? PCOwner->GetPawn() : nullptr;
	return IsValid(Pawn) ? static_cast<AActor*>(Pawn) : PCOwner;
}

void APlayerCameraManager::UpdateCamera(float DeltaTime)
{
	// Covers both a missing target and one being destroyed, before its transform is read.
	if (!IsValid(ViewTarget.Target))
	{
		ViewTarget.Target = FallbackViewTarget();
	}
	// Unlike above, null here simply means no blend is running, so only a dying target is
	// replaced.
	if (PendingViewTarget.Target != nullptr && PendingViewTarget.Target->IsPendingKill())
	{
		PendingViewTarget.Target = FallbackViewTarget();
	}
	UpdateViewTarget(ViewTarget, DeltaTime);
	// Also supplies the field of view during a blend; both views were given DefaultFOV, so it
	// needs no mixing.
	FMinimalViewInfo POV = ViewTarget.POV;
	if (PendingViewTarget.Target != nullptr)
	{
		UpdateViewTarget(PendingViewTarget, DeltaTime);
		BlendTimeToGo -= DeltaTime;
		if (BlendTimeToGo <= 0.0f)
		{
			// Copies the target together with its freshly updated view, so the last blend frame
			// lands exactly on the new target.
			ViewTarget = PendingViewTarget;
			PendingViewTarget.Target = nullptr;
			BlendTimeToGo = 0.0f;
			POV = ViewTarget.POV;
		}
		else
		{
			// BlendTime is above zero here because SetViewTarget stores a pending target only in
			// that case. With 2 s in total and 0.5 s left, the fraction is 0.75.
			const float Alpha = BlendParams.GetBlendAlpha(1.0f - BlendTimeToGo / BlendParams.BlendTime);
			POV.Location = FMath::Lerp(ViewTarget.POV.Location, PendingViewTarget.POV.Location, Alpha);
			// Quaternions turn along the shorter arc: yaw 170 to -170 crosses 180 instead of
			// swinging back through 0.
			POV.Rotation =
				FQuat::Slerp(FQuat(ViewTarget.POV.Rotation), FQuat(PendingViewTarget.POV.Rotation), Alpha).Rotator();
		}
	}
	UpdateShakes(DeltaTime);
	CameraCachePOV = POV;
	SetActorLocationAndRotation(POV.Location, POV.Rotation);
}

UCameraShakeBase* APlayerCameraManager::StartCameraShake(TSubclassOf<UCameraShakeBase> ShakeClass, float Scale,
														 ECameraShakePlaySpace PlaySpace, FRotator UserPlaySpaceRot)
{
	return StartShake(ShakeClass, nullptr, Scale, PlaySpace, UserPlaySpaceRot);
}

UCameraShakeBase* APlayerCameraManager::StartCameraShakeFromSource(TSubclassOf<UCameraShakeBase> ShakeClass,
																   UCameraShakeSourceComponent* SourceComponent,
																   float Scale, ECameraShakePlaySpace PlaySpace,
																   FRotator UserPlaySpaceRot)
{
	return StartShake(ShakeClass, SourceComponent, Scale, PlaySpace, UserPlaySpaceRot);
}

// Shared by both public start methods; Source is null when the shake was not started from a
// component. Returns null for a missing or abstract class, which cannot be instantiated.
UCameraShakeBase* APlayerCameraManager::StartShake(TSubclassOf<UCameraShakeBase> ShakeClass,
												   UCameraShakeSourceComponent* Source, float Scale,
												   ECameraShakePlaySpace PlaySpace, FRotator UserPlaySpaceRot)
{
	UClass* const Class = ShakeClass.Get();
	if (Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	UCameraShakeBase* const Shake = NewObject<UCameraShakeBase>(this, Class);
	Shake->SourceComponent = Source;
	Shake->StartShake(this, Scale, PlaySpace, UserPlaySpaceRot);
	// The array is what UpdateShakes walks and what keeps the new object referenced.
	ActiveShakes.Add(Shake);
	return Shake;
}

// Marks the shakes as finished but leaves them in the array; the next UpdateShakes removes them.
void APlayerCameraManager::StopAllCameraShakes(bool bImmediately)
{
	for (UCameraShakeBase* Shake : ActiveShakes)
	{
		Shake->StopShake(bImmediately);
	}
}

void APlayerCameraManager::UpdateShakes(float DeltaTime)
{
	// Removal runs before the update, so a shake that finishes this frame stays listed until the
	// next one.
	ActiveShakes.RemoveAll([](const UCameraShakeBase* Shake) { return Shake == nullptr || Shake->IsFinished(); });
	for (UCameraShakeBase* Shake : ActiveShakes)
	{
		Shake->UpdateShake(DeltaTime);
	}
}
