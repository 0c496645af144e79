// An animation notify that spawns a Niagara system once, at a socket of the
// animated mesh.
//
// Models the engine's UAnimNotify_PlayNiagaraEffect: Notify keeps what the
// virtual SpawnEffect spawned (GetSpawnedEffect) and raises Received_Notify.
// An attached effect follows the socket with the offsets as its relative
// placement; a free one is placed at the socket's world transform moved by
// the offsets. Either way its scale is Scale.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UFXSystemComponent;
class UNiagaraSystem;

UCLASS(Const, HideCategories = Object, CollapseCategories, meta = (DisplayName = "Play Niagara Particle Effect"))
class NIAGARA_API UAnimNotify_PlayNiagaraEffect : public UAnimNotify
{
	DECLARE_UCLASS(UAnimNotify_PlayNiagaraEffect, UAnimNotify)
public:
	/** The effect the last Notify spawned; null when it spawned none or the effect is gone. */
	UFUNCTION(BlueprintCallable)
	UFXSystemComponent* GetSpawnedEffect();

	/** Spawns the effect for MeshComp, keeps it, then raises Received_Notify. */
	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	/** The system spawned; none: nothing spawns. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UNiagaraSystem* Template = nullptr;

	/** Offset from the socket, in its space (cm). */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FVector LocationOffset = FVector::ZeroVector;

	/** Rotation relative to the socket. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FRotator RotationOffset = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FVector Scale = FVector(1.0f, 1.0f, 1.0f);

	/** The effect follows the socket (true) or stays where it was spawned. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool Attached = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName SocketName;

protected:
	/** The effect for MeshComp: attached or placed as the class comment says; null without a template or mesh. */
	virtual UFXSystemComponent* SpawnEffect(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation);

private:
	TWeakObjectPtr<UFXSystemComponent> SpawnedEffect;
};
