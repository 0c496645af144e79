#include "KW_SoundNodeDelayConcatenator.h"

#include "ActiveSound.h"
#include "Sound/SoundNodeWavePlayer.h"

IMPLEMENT_UCLASS(UKW_SoundNodeDelayConcatenator, "/Script/KW_Utils")
{
	Builder.ClassFlags(CLASS_EditInlineNew);
	Builder.Property(TEXT("InputVolume"), &UKW_SoundNodeDelayConcatenator::InputVolume,
					 CPF_Edit | CPF_EditFixedSize | CPF_NativeAccessSpecifierPrivate);
	Builder.Property(TEXT("SegmentDelays"), &UKW_SoundNodeDelayConcatenator::SegmentDelays,
					 CPF_Edit | CPF_EditConst | CPF_EditFixedSize | CPF_NativeAccessSpecifierPrivate);
}

namespace
{
/** Volume change per second at a segment's edges: a fade lasts 1/60 s. */
constexpr float FadeSpeed = 60.0f;

/** The node's payload size: the engine's payload mechanism carries the first-parse flag for it. */
constexpr int32 PayloadSize = 8;
} // namespace

UKW_SoundNodeDelayConcatenator::~UKW_SoundNodeDelayConcatenator() = default;

float UKW_SoundNodeDelayConcatenator::GetDuration() const
{
	float Total = 0.0f;
	for (const USoundNode* const Input : ChildNodes)
	{
		Total += Input != nullptr ? Input->GetDuration() : 0.0f;
	}
	return Total;
}

void UKW_SoundNodeDelayConcatenator::ParseNodes(FAudioDevice* AudioDevice, const UPTRINT NodeWaveInstanceHash,
												FActiveSound& ActiveSound, const FSoundParseParameters& ParseParams,
												TArray<FWaveInstance*>& WaveInstances)
{
	FSoundNodePayload& Payload = ActiveSound.FindOrAddNodePayload(NodeWaveInstanceHash, PayloadSize);
	// Inputs changed behind the node's back (not through Insert/RemoveChildNode) are counted again too.
	if (Payload.bRequiresInitialization || SegmentDelays.Num() != ChildNodes.Num())
	{
		SegmentDelays.Empty(ChildNodes.Num());
		float Total = 0.0f;
		for (const USoundNode* const Input : ChildNodes)
		{
			Total += Input != nullptr ? Input->GetDuration() : 0.0f;
			SegmentDelays.Add(Total);
		}
		PrimeChildWavePlayers(true);
		Payload.bRequiresInitialization = false;
	}

	const float Time = ActiveSound.PlaybackTime;
	for (int32 Index = 0; Index < ChildNodes.Num(); ++Index)
	{
		USoundNode* const Input = ChildNodes[Index];
		if (Input == nullptr)
		{
			continue;
		}
		const float Start = Index > 0 ? SegmentDelays[Index - 1] : 0.0f;
		const float End = SegmentDelays[Index];
		if (Start <= Time)
		{
			const float FadeOut = FMath::Clamp((End - Time) * FadeSpeed, 0.0f, 1.0f);
			const float FadeIn = FMath::Clamp((Time - Start) * FadeSpeed, 0.0f, 1.0f);
			// An asset whose volumes fell out of step with its inputs plays the missing ones at full volume.
			const float Volume = InputVolume.IsValidIndex(Index) ? InputVolume[Index] : 1.0f;
			FSoundParseParameters InputParams = ParseParams;
			InputParams.VolumeMultiplier = ParseParams.VolumeMultiplier * Volume * FadeOut * FadeIn;
			InputParams.StartTime = 0.0f;
			Input->ParseNodes(AudioDevice, GetNodeWaveInstanceHash(NodeWaveInstanceHash, Input, Index), ActiveSound,
							  InputParams, WaveInstances);
		}
		const USoundNodeWavePlayer* const WavePlayer = Cast<USoundNodeWavePlayer>(Input);
		if (WavePlayer != nullptr && WavePlayer->bLooping)
		{
			ActiveSound.bFinished = false;
		}
	}
}

void UKW_SoundNodeDelayConcatenator::CreateStartingConnectors()
{
	InsertChildNode(ChildNodes.Num());
	InsertChildNode(ChildNodes.Num());
}

void UKW_SoundNodeDelayConcatenator::InsertChildNode(int32 Index)
{
	const int32 InputsBefore = ChildNodes.Num();
	Super::InsertChildNode(Index);
	if (ChildNodes.Num() == InputsBefore)
	{
		// The node is full: no slot, so no volume or delay either, keeping the three lists in step.
		return;
	}
	const USoundNode* const Input = ChildNodes[Index];
	InputVolume.Insert(1.0f, FMath::Min(Index, InputVolume.Num()));
	SegmentDelays.Insert(Input != nullptr ? Input->GetDuration() : 0.0f, FMath::Min(Index, SegmentDelays.Num()));
}

void UKW_SoundNodeDelayConcatenator::RemoveChildNode(int32 Index)
{
	Super::RemoveChildNode(Index);
	if (InputVolume.IsValidIndex(Index))
	{
		InputVolume.RemoveAt(Index);
	}
	if (SegmentDelays.IsValidIndex(Index))
	{
		SegmentDelays.RemoveAt(Index);
	}
}
