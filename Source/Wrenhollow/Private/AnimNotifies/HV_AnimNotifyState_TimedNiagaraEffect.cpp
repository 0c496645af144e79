/*
 * Spawns a timed Niagara effect whose system a script can replace for each mesh, and marks the
 * spawned component with the material flag. When the state begins, the base class calls
 * SpawnEffect, which asks GetTemplateOverride before it spawns. NotifyBegin then fetches the
 * resulting component and has HV_EffectFlag write the flag into it.
 */
#include "AnimNotifies/HV_AnimNotifyState_TimedNiagaraEffect.h"

#include "AnimNotifies/HV_EffectFlag.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "FXSystemComponent.h"
#include "NiagaraSystem.h"
#include "Templates/UnrealTemplate.h"

IMPLEMENT_UCLASS(UHV_AnimNotifyState_TimedNiagaraEffect, "/Script/Wrenhollow")
{
	using ThisClass = UHV_AnimNotifyState_TimedNiagaraEffect;
	Builder.Function(TEXT("SetTemplate"), &ThisClass::SetTemplate, FUNC_BlueprintCallable, {TEXT("NewTemplate")});
	Builder.Property(TEXT("bForceFirstPerson"), &ThisClass::bForceFirstPerson,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bForceLeftHand"), &ThisClass::bForceLeftHand,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Event<UNiagaraSystem*(USkeletalMeshComponent*)>(TEXT("GetTemplateOverride"),
															FUNC_BlueprintImplementableEvent | FUNC_BlueprintPure |
																FUNC_BlueprintCallable | FUNC_Const | FUNC_Protected,
															{TEXT("MeshComp")});
}

// Changes the notify object itself although it is const, so later spawns from this object use the
// new template, whichever mesh plays the animation.
void UHV_AnimNotifyState_TimedNiagaraEffect::SetTemplate(UNiagaraSystem* NewTemplate) const
{
	const_cast<ThisClass*>(this)->Template = NewTemplate;
}

UNiagaraSystem* UHV_AnimNotifyState_TimedNiagaraEffect::GetTemplateOverride(USkeletalMeshComponent* MeshComp) const
{
	// The nullptr is the fallback result, and SpawnEffect reads null as "no override".
	return ProcessImplementableEvent<UNiagaraSystem*, USkeletalMeshComponent*>(this, TEXT("GetTemplateOverride"),
																			   nullptr, MeshComp);
}

void UHV_AnimNotifyState_TimedNiagaraEffect::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
														 float TotalDuration)
{
	Super::NotifyBegin(MeshComp, Animation, TotalDuration);
	// Has to follow the Super call, which spawns the component that GetSpawnedEffect looks up.
	// Write skips a null effect.
	HV_EffectFlag::Write(GetSpawnedEffect(MeshComp), MeshComp, bForceFirstPerson, bForceLeftHand);
}

void UHV_AnimNotifyState_TimedNiagaraEffect::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	Super::NotifyEnd(MeshComp, Animation);
}

UFXSystemComponent* UHV_AnimNotifyState_TimedNiagaraEffect::SpawnEffect(USkeletalMeshComponent* MeshComp,
																		UAnimSequenceBase* Animation)
{
	UNiagaraSystem* const TemplateOverride = GetTemplateOverride(MeshComp);
	if (TemplateOverride == nullptr)
	{
		return Super::SpawnEffect(MeshComp, Animation);
	}
	// Restores Template on return, after the base class has spawned from it, so one mesh's
	// override does not carry over to the next spawn.
	TGuardValue<UNiagaraSystem*> KeepTemplate(Template, TemplateOverride);
	return Super::SpawnEffect(MeshComp, Animation);
}
