#pragma once

#include "AnimNotifyState_TimedNiagaraEffect.h"
#include "CoreMinimal.h"

class UNiagaraSystem;

/**
 * The game's timed Niagara notify: the script may choose the system per
 * mesh (GetTemplateOverride, used for the spawn only), and the effect gets
 * the effect flag (4 first-person, plus 8 left-handed) in element 0 of its
 * default custom primitive data when it begins.
 */
UCLASS(meta = (DisplayName = "HV Timed Niagara Effect"))
class WRENHOLLOW_API UHV_AnimNotifyState_TimedNiagaraEffect : public UAnimNotifyState_TimedNiagaraEffect
{
	DECLARE_UCLASS(UHV_AnimNotifyState_TimedNiagaraEffect, UAnimNotifyState_TimedNiagaraEffect)
public:
	/** Template = NewTemplate. */
	UFUNCTION(BlueprintCallable)
	void SetTemplate(UNiagaraSystem* NewTemplate) const;

	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) override;
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bForceFirstPerson = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bForceLeftHand = false;

protected:
	/** The script's system for MeshComp; none keeps Template. */
	UFUNCTION(BlueprintImplementableEvent, BlueprintPure)
	UNiagaraSystem* GetTemplateOverride(USkeletalMeshComponent* MeshComp) const;

	UFXSystemComponent* SpawnEffect(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;
};
