/*
 * Passes the begin and end of a notify state on to two Blueprint events. NotifyBegin and NotifyEnd
 * are the native entry points; each calls its Received_ method, which runs the event found by
 * name. No state is kept between the two calls.
 */
#include "Animation/AnimNotifies/AnimNotifyState.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"

IMPLEMENT_UCLASS(UAnimNotifyState, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract | CLASS_Const | CLASS_EditInlineNew);
	// This signature, the name and the template arguments in Received_NotifyBegin describe the
	// same event and have to change together.
	Builder.Event<bool(USkeletalMeshComponent*, UAnimSequenceBase*, float)>(
		TEXT("Received_NotifyBegin"), FUNC_BlueprintImplementableEvent | FUNC_Const,
		{TEXT("MeshComp"), TEXT("Animation"), TEXT("TotalDuration")});
	Builder.Event<bool(USkeletalMeshComponent*, UAnimSequenceBase*)>(TEXT("Received_NotifyEnd"),
																	 FUNC_BlueprintImplementableEvent | FUNC_Const,
																	 {TEXT("MeshComp"), TEXT("Animation")});
}

void UAnimNotifyState::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration)
{
	// The event's result is not used, so it cannot affect the caller.
	Received_NotifyBegin(MeshComp, Animation, TotalDuration);
}

void UAnimNotifyState::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	// The end event gets no duration, unlike the begin event.
	Received_NotifyEnd(MeshComp, Animation);
}

bool UAnimNotifyState::Received_NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
											float TotalDuration) const
{
	static const FName NAME_Received_NotifyBegin(TEXT("Received_NotifyBegin"));
	return ProcessImplementableEvent<bool, USkeletalMeshComponent*, UAnimSequenceBase*, float>(
		this, NAME_Received_NotifyBegin, false, MeshComp, Animation, TotalDuration);
}

bool UAnimNotifyState::Received_NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const
{
	// Must equal the name registered for the end event above.
	static const FName NAME_Received_NotifyEnd(TEXT("Received_NotifyEnd"));
	return ProcessImplementableEvent<bool, USkeletalMeshComponent*, UAnimSequenceBase*>(this, NAME_Received_NotifyEnd,
																						false, MeshComp, Animation);
}
