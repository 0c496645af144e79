// An animation notify state that plays a Niagara system over its span.
//
// Models the engine's UAnimNotifyState_TimedNiagaraEffect: NotifyBegin
// spawns through the virtual SpawnEffect, attached to the socket, and tags
// the effect with the notify's name so that NotifyEnd (and GetSpawnedEffect)
// find it again among the mesh's children; NotifyEnd deactivates it, or
// destroys it with bDestroyAtEnd. Both raise the state's script events.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class UFXSystemComponent;
class UMeshComponent;
class UNiagaraSystem;

UCLASS(Blueprintable, meta = (DisplayName = "Timed Niagara Effect"))
class NIAGARA_API UAnimNotifyState_TimedNiagaraEffect : public UAnimNotifyState
{
	DECLARE_UCLASS(UAnimNotifyState_TimedNiagaraEffect, UAnimNotifyState)
public:
	/** The effect this notify spawned on MeshComp and has not ended yet; null when none. */
	UFUNCTION(BlueprintCallable)
	UFXSystemComponent* GetSpawnedEffect(UMeshComponent* MeshComp);

	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) override;
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	/** The system played; none: nothing spawns. */
	UPROPERTY(EditAnywhere)
	UNiagaraSystem* Template = nullptr;

	UPROPERTY(EditAnywhere)
	FName SocketName;

	/** Offset from the socket, in its space (cm). */
	UPROPERTY(EditAnywhere)
	FVector LocationOffset = FVector::ZeroVector;

	UPROPERTY(EditAnywhere)
	FRotator RotationOffset = FRotator::ZeroRotator;

	/** Destroy the effect at the end of the span instead of letting it finish. */
	UPROPERTY(EditAnywhere)
	bool bDestroyAtEnd = false;

protected:
	/** The effect attached to MeshComp's socket; null without a template or mesh. */
	virtual UFXSystemComponent* SpawnEffect(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation);

	/** The tag that marks this notify's effects: the notify's name. */
	FName GetSpawnedComponentTag() const { return GetFName(); }
};
