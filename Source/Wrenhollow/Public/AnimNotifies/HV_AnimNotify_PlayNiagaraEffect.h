#pragma once

#include "AnimNotify_PlayNiagaraEffect.h"
#include "AnimNotifies/HV_MeleeFXOverride.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class UNiagaraSystem;

/**
 * The game's Niagara notify. Scripts may change one spawn (GetEffectOverride:
 * another system, an added placement and scale; else GetTemplateOverride:
 * another system); whatever the notify changes for a spawn is put back
 * before SpawnEffect returns. The spawned effect gets the effect flag in
 * element 0 of its default custom primitive data (4 when first-person, that
 * is forced or on player 0's pawn, plus 8 when left-handed) and the custom
 * depth settings below.
 */
UCLASS(meta = (DisplayName = "HV Play Niagara Effect"))
class WRENHOLLOW_API UHV_AnimNotify_PlayNiagaraEffect : public UAnimNotify_PlayNiagaraEffect
{
	DECLARE_UCLASS(UHV_AnimNotify_PlayNiagaraEffect, UAnimNotify_PlayNiagaraEffect)
public:
	/** The script's change to this spawn; disabled without one. */
	UFUNCTION(BlueprintImplementableEvent)
	FHV_MeleeFXOverride GetEffectOverride(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const;

	/** The script's system for this spawn; none keeps Template. */
	UFUNCTION(BlueprintImplementableEvent)
	UNiagaraSystem* GetTemplateOverride(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const;

	/** Spawns through the base, then writes the effect flag and custom depth settings on the effect. */
	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	/** Treat the effect as first-person even off the player's pawn. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bForceFirstPerson = false;

	/** Mark the effect as left-handed. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bForceLeftHand = false;

	/** The spawned effect renders custom depth. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bWriteToCustomDepth = false;

	/** The stencil write mask of the spawned effect. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	ERendererStencilMask CustomDepthMask = ERendererStencilMask::ERSM_Default;

protected:
	/** Template = NewTemplate. */
	UFUNCTION(BlueprintCallable)
	void SetTemplate(UNiagaraSystem* NewTemplate) const;

	UFXSystemComponent* SpawnEffect(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;
};
