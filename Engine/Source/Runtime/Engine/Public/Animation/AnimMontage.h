// A montage: an animation played on named slots of the animation graph on
// top of the regular animation, with its own blend in and out and an
// optional time-stretch curve.
//
// Models the engine's UAnimMontage and FSlotAnimationTrack with what the game
// reads: the slot names, the blends, the time-stretch curve and the length
// (from UAnimSequenceBase). Leaves out sections, branching points, the
// segments inside each slot track and sync groups.
#pragma once

#include "CoreMinimal.h"
#include "Animation/AlphaBlend.h"
#include "Animation/AnimSequenceBase.h"
#include "Animation/TimeStretchCurve.h"

/** One slot the montage plays on. */
USTRUCT()
struct ENGINE_API FSlotAnimationTrack
{
	DECLARE_USTRUCT(FSlotAnimationTrack)

	FSlotAnimationTrack() = default;
	explicit FSlotAnimationTrack(FName InSlotName) : SlotName(InSlotName) {}

	bool operator==(const FSlotAnimationTrack& Other) const = default;

	UPROPERTY(EditAnywhere)
	FName SlotName = TEXT("DefaultSlot");
};

UCLASS(BlueprintType)
class ENGINE_API UAnimMontage : public UAnimSequenceBase
{
	DECLARE_UCLASS(UAnimMontage, UAnimSequenceBase)
public:
	/** True when one of the slot tracks plays on SlotName. */
	bool IsValidSlot(FName SlotName) const;

	/** Blend used when the montage starts. */
	UPROPERTY(EditAnywhere)
	FAlphaBlend BlendIn;

	/** Blend used when the montage ends by itself or is stopped without a blend of its own. */
	UPROPERTY(EditAnywhere)
	FAlphaBlend BlendOut;

	UPROPERTY()
	TArray<FSlotAnimationTrack> SlotAnimTracks;

	UPROPERTY(EditAnywhere)
	FTimeStretchCurve TimeStretchCurve;
};
