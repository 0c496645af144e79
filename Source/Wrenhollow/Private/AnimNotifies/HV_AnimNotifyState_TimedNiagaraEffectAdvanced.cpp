/*
 * Adds the material flag to the engine's advanced timed Niagara notify state: the base class
 * spawns the effect in NotifyBegin, and the flag is then written from the two editable booleans
 * and the mesh's owner.
 */
#include "AnimNotifies/HV_AnimNotifyState_TimedNiagaraEffectAdvanced.h"

#include "AnimNotifies/HV_EffectFlag.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "FXSystemComponent.h"

IMPLEMENT_UCLASS(UHV_AnimNotifyState_TimedNiagaraEffectAdvanced, "/Script/Wrenhollow")
{
	using ThisClass = UHV_AnimNotifyState_TimedNiagaraEffectAdvanced;
	Builder.Property(TEXT("bForceFirstPerson"), &ThisClass::bForceFirstPerson,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bForceLeftHand"), &ThisClass::bForceLeftHand,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

void UHV_AnimNotifyState_TimedNiagaraEffectAdvanced::NotifyBegin(USkeletalMeshComponent* MeshComp,
																 UAnimSequenceBase* Animation, float TotalDuration)
{
	Super::NotifyBegin(MeshComp, Animation, TotalDuration);
	// Needs the effect that the Super call has just spawned. With both booleans set the value
	// written is 4 + 8 = 12.
	HV_EffectFlag::Write(GetSpawnedEffect(MeshComp), MeshComp, bForceFirstPerson, bForceLeftHand);
}

void UHV_AnimNotifyState_TimedNiagaraEffectAdvanced::NotifyEnd(USkeletalMeshComponent* MeshComp,
															   UAnimSequenceBase* Animation)
{
	Super::NotifyEnd(MeshComp, Animation);
}
