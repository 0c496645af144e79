// An event an animation fires over a span of its timeline: a begin and an end.
//
// Models the engine's UAnimNotifyState: NotifyBegin and NotifyEnd, which by
// default raise the script events Received_NotifyBegin and
// Received_NotifyEnd. Leaves out the per-frame NotifyTick.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UAnimSequenceBase;
class USkeletalMeshComponent;

UCLASS(Abstract, Blueprintable, Const, EditInlineNew)
class ENGINE_API UAnimNotifyState : public UObject
{
	DECLARE_UCLASS(UAnimNotifyState, UObject)
public:
	/** The span starts; TotalDuration is its length in seconds. */
	virtual void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration);

	/** The span ends. */
	virtual void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation);

	UFUNCTION(BlueprintImplementableEvent)
	bool Received_NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
							  float TotalDuration) const;

	UFUNCTION(BlueprintImplementableEvent)
	bool Received_NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const;
};
