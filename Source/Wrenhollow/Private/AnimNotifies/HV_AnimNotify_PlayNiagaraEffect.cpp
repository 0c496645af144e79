/*
 * Spawns a one-shot Niagara effect that a script can alter for a given mesh and animation, then
 * sets up how the spawned component renders. The base Notify calls SpawnEffect, which applies
 * either a full override (system, offset, rotation and scale) or a plain template override, and
 * restores the notify's own values afterwards. Notify then writes the material flag and the custom
 * depth settings to the component that was spawned.
 */
#include "AnimNotifies/HV_AnimNotify_PlayNiagaraEffect.h"

#include "AnimNotifies/HV_EffectFlag.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "FXSystemComponent.h"
#include "NiagaraSystem.h"
#include "Templates/UnrealTemplate.h"

IMPLEMENT_UCLASS(UHV_AnimNotify_PlayNiagaraEffect, "/Script/Wrenhollow")
{
	using ThisClass = UHV_AnimNotify_PlayNiagaraEffect;
	constexpr EFunctionFlags ScriptOnly = FUNC_BlueprintImplementableEvent | FUNC_Const;
	// The names of both events must match the strings that GetEffectOverride and
	// GetTemplateOverride pass to ProcessImplementableEvent.
	Builder.Event<FHV_MeleeFXOverride(USkeletalMeshComponent*, UAnimSequenceBase*)>(
		TEXT("GetEffectOverride"), ScriptOnly, {TEXT("MeshComp"), TEXT("Animation")});
	Builder.Event<UNiagaraSystem*(USkeletalMeshComponent*, UAnimSequenceBase*)>(TEXT("GetTemplateOverride"), ScriptOnly,
																				{TEXT("MeshComp"), TEXT("Animation")});
	Builder.Property(TEXT("bForceFirstPerson"), &ThisClass::bForceFirstPerson,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bForceLeftHand"), &ThisClass::bForceLeftHand,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bWriteToCustomDepth"), &ThisClass::bWriteToCustomDepth,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("CustomDepthMask"), &ThisClass::CustomDepthMask,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Function(TEXT("SetTemplate"), &ThisClass::SetTemplate, FUNC_BlueprintCallable | FUNC_Protected,
					 {TEXT("NewTemplate")});
}

FHV_MeleeFXOverride UHV_AnimNotify_PlayNiagaraEffect::GetEffectOverride(USkeletalMeshComponent* MeshComp,
																		UAnimSequenceBase* Animation) const
{
	return ProcessImplementableEvent<FHV_MeleeFXOverride, USkeletalMeshComponent*, UAnimSequenceBase*>(
		this, TEXT("GetEffectOverride"), FHV_MeleeFXOverride(), MeshComp, Animation);
}

UNiagaraSystem* UHV_AnimNotify_PlayNiagaraEffect::GetTemplateOverride(USkeletalMeshComponent* MeshComp,
																	  UAnimSequenceBase* Animation) const
{
	return ProcessImplementableEvent<UNiagaraSystem*, USkeletalMeshComponent*, UAnimSequenceBase*>(
		this, TEXT("GetTemplateOverride"), nullptr, MeshComp, Animation);
}

// Unlike the guarded changes in SpawnEffect, this one lasts: it writes through const to the notify
// object, so later spawns from it use NewTemplate.
void UHV_AnimNotify_PlayNiagaraEffect::SetTemplate(UNiagaraSystem* NewTemplate) const
{
	const_cast<ThisClass*>(this)->Template = NewTemplate;
}

void UHV_AnimNotify_PlayNiagaraEffect::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	Super::Notify(MeshComp, Animation);
	// Valid only after the Super call, which spawns the effect and keeps it for GetSpawnedEffect.
	// If nothing was spawned there is nothing to set up.
	if (UFXSystemComponent* const Effect = GetSpawnedEffect())
	{
		HV_EffectFlag::Write(Effect, MeshComp, bForceFirstPerson, bForceLeftHand);
		// Written for false as well as true, so the notify's setting replaces whatever the
		// component had.
		Effect->SetRenderCustomDepth(bWriteToCustomDepth);
		Effect->SetCustomDepthStencilWriteMask(CustomDepthMask);
	}
}

UFXSystemComponent* UHV_AnimNotify_PlayNiagaraEffect::SpawnEffect(USkeletalMeshComponent* MeshComp,
																  UAnimSequenceBase* Animation)
{
	// The full override is asked for first and wins: when it is enabled, GetTemplateOverride is
	// not called at all.
	const FHV_MeleeFXOverride Override = GetEffectOverride(MeshComp, Animation);
	if (Override.bEnabled)
	{
		// Every change is for this spawn only: the guards put the notify's own values back.
		TGuardValue<UNiagaraSystem*> KeepTemplate(Template, Template);
		// Each guard is given the current value, so it changes nothing yet and only remembers what
		// to put back.
		TGuardValue<FVector> KeepLocation(LocationOffset, LocationOffset);
		TGuardValue<FRotator> KeepRotation(RotationOffset, RotationOffset);
		TGuardValue<FVector> KeepScale(Scale, Scale);
		// An enabled override without a system keeps the notify's Template and changes only the
		// placement.
		if (Override.FXOverride != nullptr)
		{
			Template = Override.FXOverride;
		}
		LocationOffset += Override.FXOffset.GetTranslation();
		const FRotator Turn = Override.FXOffset.Rotator();
		// Angles are added axis by axis rather than composed as rotations: a yaw of 30 with an
		// override yaw of 45 gives 75.
		RotationOffset =
			FRotator(RotationOffset.Pitch + Turn.Pitch, RotationOffset.Yaw + Turn.Yaw, RotationOffset.Roll + Turn.Roll);
		// Scale multiplies per axis, so (2, 2, 2) with an override of (0.5, 1, 1) becomes (1, 2,
		// 2). An override scale of 1 leaves it unchanged.
		Scale *= Override.FXOffset.GetScale3D();
		return Super::SpawnEffect(MeshComp, Animation);
	}
	UNiagaraSystem* const TemplateOverride = GetTemplateOverride(MeshComp, Animation);
	if (TemplateOverride == nullptr)
	{
		return Super::SpawnEffect(MeshComp, Animation);
	}
	// The guard lives until the base class has spawned from the override, then restores Template.
	TGuardValue<UNiagaraSystem*> KeepTemplate(Template, TemplateOverride);
	return Super::SpawnEffect(MeshComp, Animation);
}
