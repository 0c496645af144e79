#pragma once

#include "CoreMinimal.h"
#include "Sound/SoundNode.h"

/**
 * A sound-cue node that plays its inputs one after another: input i starts
 * when the inputs before it have played their whole durations (an empty
 * slot lasts 0), at InputVolume[i], fading in over the first 1/60 s of its
 * segment and out over the last 1/60 s. After its end an input is still
 * parsed, at volume 0. A looping input lasts the indefinitely-looping
 * duration, holding every later input back and keeping the sound alive.
 * SegmentDelays holds the running total of the durations (entry i: the cue
 * time at which input i ends); every new active sound rebuilds it at its
 * first parse, to the same values. Parses where the engine parses cues.
 */
UCLASS(HideCategories = Object, EditInlineNew, meta = (DisplayName = "KW Delay Concatenator"))
class KW_UTILS_API UKW_SoundNodeDelayConcatenator : public USoundNode
{
	DECLARE_UCLASS(UKW_SoundNodeDelayConcatenator, USoundNode)
public:
	~UKW_SoundNodeDelayConcatenator() override;

	/** The sum of the inputs' durations. */
	float GetDuration() const override;
	bool HasConcatenatorNode() const override { return true; }
	void ParseNodes(FAudioDevice* AudioDevice, const UPTRINT NodeWaveInstanceHash, FActiveSound& ActiveSound,
					const FSoundParseParameters& ParseParams, TArray<FWaveInstance*>& WaveInstances) override;
	int32 GetMaxChildNodes() const override { return 32; }
	int32 GetNumSounds(const UPTRINT NodeWaveInstanceHash, FActiveSound& ActiveSound) const override { return 1; }
	/** Two inputs. */
	void CreateStartingConnectors() override;
	/** The new input gets volume 1.0 and, as its segment delay, the duration of the node in its slot (0 when empty). */
	void InsertChildNode(int32 Index) override;
	void RemoveChildNode(int32 Index) override;

	const TArray<float>& GetInputVolumes() const { return InputVolume; }
	const TArray<float>& GetSegmentDelays() const { return SegmentDelays; }

private:
	/** One volume per input. */
	UPROPERTY(EditAnywhere, EditFixedSize)
	TArray<float> InputVolume;

	/** Cue time (s) at which each input ends and the next starts; rebuilt at play time. */
	UPROPERTY(VisibleAnywhere, EditFixedSize)
	TArray<float> SegmentDelays;
};
