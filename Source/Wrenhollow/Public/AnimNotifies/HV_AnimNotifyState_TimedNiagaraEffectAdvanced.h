#pragma once

#include "AnimNotifyState_TimedNiagaraEffectAdvanced.h"
#include "CoreMinimal.h"

/** The game's advanced timed Niagara notify: the effect flag written as the effect begins; no template override. */
UCLASS(meta = (DisplayName = "HV Advanced Timed Niagara Effect"))
class WRENHOLLOW_API UHV_AnimNotifyState_TimedNiagaraEffectAdvanced : public UAnimNotifyState_TimedNiagaraEffectAdvanced
{
	DECLARE_UCLASS(UHV_AnimNotifyState_TimedNiagaraEffectAdvanced, UAnimNotifyState_TimedNiagaraEffectAdvanced)
public:
	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) override;
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bForceFirstPerson = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bForceLeftHand = false;
};
