/*
 * Camera manager that passes view target changes on to a Blueprint event and refuses camera shakes
 * while the screen shake console variable is set. Both ways of starting a shake test that variable
 * before handing over to the engine.
 */
#include "HV_PlayerCameraManager.h"

#include "HV_ConsoleVariables.h"

IMPLEMENT_UCLASS(AHV_PlayerCameraManager, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_NotPlaceable | CLASS_Transient);
	Builder.Event<void(AActor*)>(TEXT("BP_OnSetViewTarget"), FUNC_BlueprintImplementableEvent, {TEXT("NewViewTarget")});
}

void AHV_PlayerCameraManager::SetViewTarget(AActor* NewTarget, FViewTargetTransitionParams TransitionParams)
{
	Super::SetViewTarget(NewTarget, TransitionParams);
	// Raised after the engine's own call, so the Blueprint handler runs once the base class has
	// dealt with the change. It gets the actor as requested by the caller.
	BP_OnSetViewTarget(NewTarget);
}

void AHV_PlayerCameraManager::BP_OnSetViewTarget(AActor* NewViewTarget)
{
	// The event is found by its text name, which must match the one given to Builder.Event.
	ProcessImplementableEvent<void, AActor*>(this, TEXT("BP_OnSetViewTarget"), NewViewTarget);
}

UCameraShakeBase* AHV_PlayerCameraManager::StartCameraShake(TSubclassOf<UCameraShakeBase> ShakeClass, float Scale,
															ECameraShakePlaySpace PlaySpace, FRotator UserPlaySpaceRot)
{
	// Tested per request, so setting the variable blocks new shakes but doesn't stop one already
	// running. Callers must accept null.
	if (CVarDisableScreenShake.GetValueOnGameThread())
	{
		return nullptr;
	}
	return Super::StartCameraShake(ShakeClass, Scale, PlaySpace, UserPlaySpaceRot);
}

UCameraShakeBase* AHV_PlayerCameraManager::StartCameraShakeFromSource(TSubclassOf<UCameraShakeBase> ShakeClass,
																	  UCameraShakeSourceComponent* SourceComponent,
																	  float Scale, ECameraShakePlaySpace PlaySpace,
																	  FRotator UserPlaySpaceRot)
{
	if (CVarDisableScreenShake.GetValueOnGameThread())
	{
		return nullptr;
	}
	return Super::StartCameraShakeFromSource(ShakeClass, SourceComponent, Scale, PlaySpace, UserPlaySpaceRot);
}
