/*
 * Registers montages and their slot tracks with reflection, and tells whether a montage has a
 * track for a given slot.
 */
#include "Animation/AnimMontage.h"

IMPLEMENT_USTRUCT(FSlotAnimationTrack, "/Script/Engine")
{
	Builder.Property(TEXT("SlotName"), &FSlotAnimationTrack::SlotName, CPF_Edit);
}

IMPLEMENT_UCLASS(UAnimMontage, "/Script/Engine")
{
	Builder.Property(TEXT("BlendIn"), &UAnimMontage::BlendIn, CPF_Edit);
	Builder.Property(TEXT("BlendOut"), &UAnimMontage::BlendOut, CPF_Edit);
	Builder.Property(TEXT("SlotAnimTracks"), &UAnimMontage::SlotAnimTracks);
	Builder.Property(TEXT("TimeStretchCurve"), &UAnimMontage::TimeStretchCurve, CPF_Edit);
}

// Compares the name with each track in turn; a montage without tracks has no valid slot.
bool UAnimMontage::IsValidSlot(FName SlotName) const
{
	for (const FSlotAnimationTrack& Track : SlotAnimTracks)
	{
		if (Track.SlotName == SlotName)
		{
			return true;
		}
	}
	return false;
}
