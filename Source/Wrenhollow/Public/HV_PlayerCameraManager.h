#pragma once

#include "Camera/PlayerCameraManager.h"
#include "CoreMinimal.h"

/**
 * Native base of the game's camera manager: raises BP_OnSetViewTarget after
 * every view-target change, and starts no camera shake while the console
 * variable hv.DisableScreenShake is true (read at every start; running
 * shakes play out).
 */
UCLASS(NotPlaceable, Transient)
class WRENHOLLOW_API AHV_PlayerCameraManager : public APlayerCameraManager
{
	DECLARE_UCLASS(AHV_PlayerCameraManager, APlayerCameraManager)
public:
	void SetViewTarget(AActor* NewTarget,
					   FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams()) override;
	UCameraShakeBase* StartCameraShake(TSubclassOf<UCameraShakeBase> ShakeClass, float Scale,
									   ECameraShakePlaySpace PlaySpace, FRotator UserPlaySpaceRot) override;
	UCameraShakeBase* StartCameraShakeFromSource(TSubclassOf<UCameraShakeBase> ShakeClass,
												 UCameraShakeSourceComponent* SourceComponent, float Scale,
												 ECameraShakePlaySpace PlaySpace, FRotator UserPlaySpaceRot) override;

protected:
	/** The view target has just changed to NewViewTarget (as passed: none stays none). */
	UFUNCTION(BlueprintImplementableEvent)
	void BP_OnSetViewTarget(AActor* NewViewTarget);
};
