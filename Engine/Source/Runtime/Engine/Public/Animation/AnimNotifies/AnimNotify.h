// An event an animation fires at one moment of its timeline.
//
// Models the engine's UAnimNotify: Notify, which by default raises the
// script event Received_Notify. Leaves out the notify's editor colour and
// trigger settings.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UAnimSequenceBase;
class USkeletalMeshComponent;

UCLASS(Abstract, Blueprintable, Const, EditInlineNew)
class ENGINE_API UAnimNotify : public UObject
{
	DECLARE_UCLASS(UAnimNotify, UObject)
public:
	/** Fired by the animation on MeshComp; raises Received_Notify. */
	virtual void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation);

	/** The script's handling of the notify; false without one. */
	UFUNCTION(BlueprintImplementableEvent)
	bool Received_Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const;
};
