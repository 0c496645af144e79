// A skeletal mesh in the world, animated by an animation instance.
//
// Models the engine's USkeletalMeshComponent: the animation instance made
// from AnimClass when the component registers (or the class changes), and
// its update from the component's tick, which bPauseAnims stops and
// VisibilityBasedAnimTickOption limits for a mesh not rendered lately (only
// montages advance with OnlyTickMontagesWhenNotRendered; nothing with
// OnlyTickPoseWhenRendered). Ticks in the editor by default, as the engine's
// does. Leaves out the animation graph and its evaluation (bones keep the
// reference pose), physics bodies, cloth and root motion.
#pragma once

#include "Components/SkinnedMeshComponent.h"
#include "CoreMinimal.h"

class UAnimInstance;

UCLASS(BlueprintType)
class ENGINE_API USkeletalMeshComponent : public USkinnedMeshComponent
{
	DECLARE_UCLASS(USkeletalMeshComponent, USkinnedMeshComponent)
public:
	/** The animation instance; null without an AnimClass or before registration. */
	UFUNCTION(BlueprintCallable)
	UAnimInstance* GetAnimInstance() const { return AnimScriptInstance; }

	/** Uses NewClass from now on: a registered component makes its new instance at once. */
	UFUNCTION(BlueprintCallable)
	void SetAnimInstanceClass(UClass* NewClass);

	/** Runs one animation update of DeltaTime seconds on the instance, as the tick does. */
	void TickAnimation(float DeltaTime);

	USkeletalMeshComponent();

	/** Class of the animation instance made at registration; may be null. */
	UPROPERTY(EditAnywhere)
	TSubclassOf<UAnimInstance> AnimClass;

	UPROPERTY(Transient)
	UAnimInstance* AnimScriptInstance = nullptr;

	/** Stops the animation update while set. */
	UPROPERTY(EditAnywhere)
	bool bPauseAnims = false;

	void OnRegister() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	void InitAnim();
};
