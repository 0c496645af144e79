/*
 * Follows one play of a montage through a position and a blend value. Play blends towards 1, Stop
 * towards 0, and Advance moves both and stops the instance at its end.
 */
#include "Animation/AnimMontageInstance.h"

#include "Animation/AnimMontage.h"

namespace
{
// Takes the time and shape of Source for the next blend of Target.
void TakeBlendShape(FAlphaBlend& Target, const FAlphaBlend& Source)
{
	Target.SetBlendTime(Source.GetBlendTime());
	Target.SetBlendOption(Source.GetBlendOption());
	Target.SetCustomCurve(Source.GetCustomCurve());
}
} // namespace

FAnimMontageInstance::FAnimMontageInstance(UAnimMontage* InMontage) : Montage(InMontage), Blend(0.0f)
{
	// The blend rests at 0, so Play fades in from there.
	Blend.SetValueRange(0.0f, 0.0f);
}

void FAnimMontageInstance::Play(float InPlayRate)
{
	PlayRate = InPlayRate;
	Position = 0.0f;
	bPlaying = true;
	bInterrupted = false;
	if (Montage != nullptr)
	{
		TakeBlendShape(Blend, Montage->BlendIn);
	}
	Blend.SetDesiredValue(1.0f);
}

void FAnimMontageInstance::Stop(const FAlphaBlend& InBlendOut, bool bInterrupt)
{
	// A second stop must not start the blend-out over again.
	if (IsStopped())
	{
		return;
	}
	bPlaying = false;
	bInterrupted = bInterrupt;
	TakeBlendShape(Blend, InBlendOut);
	Blend.SetDesiredValue(0.0f);
}

void FAnimMontageInstance::Advance(float DeltaSeconds)
{
	// The blend moves even after a stop, so the fade-out completes while the position stands
	// still.
	Blend.Update(DeltaSeconds);
	if (!bPlaying || Montage == nullptr)
	{
		return;
	}
	const float Length = Montage->GetPlayLength();
	Position = FMath::Clamp(Position + DeltaSeconds * PlayRate * Montage->RateScale, 0.0f, Length);
	// The sign of the combined rate decides which end counts: the full length forwards, 0
	// backwards.
	const bool bAtEnd = PlayRate * Montage->RateScale >= 0.0f ? Position >= Length : Position <= 0.0f;
	if (bAtEnd)
	{
		Stop(Montage->BlendOut, false);
	}
}
