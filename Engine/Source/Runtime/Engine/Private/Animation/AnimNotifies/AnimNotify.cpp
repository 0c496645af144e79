/*
 * Passes a notify from native code on to a Blueprint event: Notify calls Received_Notify, which
 * finds the event by name.
 */
#include "Animation/AnimNotifies/AnimNotify.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"

IMPLEMENT_UCLASS(UAnimNotify, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract | CLASS_Const | CLASS_EditInlineNew);
	// The name and signature must agree with those used in Received_Notify.
	Builder.Event<bool(USkeletalMeshComponent*, UAnimSequenceBase*)>(
		TEXT("Received_Notify"), FUNC_BlueprintImplementableEvent | FUNC_Const, {TEXT("MeshComp"), TEXT("Animation")});
}

void UAnimNotify::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	// The event's bool result is dropped here.
	Received_Notify(MeshComp, Animation);
}

bool UAnimNotify::Received_Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const
{
	// Static, so the name is built once, on the first call.
	static const FName NAME_Received_Notify(TEXT("Received_Notify"));
	return ProcessImplementableEvent<bool, USkeletalMeshComponent*, UAnimSequenceBase*>(this, NAME_Received_Notify,
																						false, MeshComp, Animation);
}
