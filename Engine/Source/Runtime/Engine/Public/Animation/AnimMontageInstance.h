// One playing montage of an animation instance: its position, play state and
// blend weight.
//
// Models the engine's FAnimMontageInstance: play, stop with a blend-out
// (interrupted or not), the weight blend and the position advancing with the
// play rate; a montage that reaches its end blends out by itself. Leaves out
// sections, notifies, root motion and sync markers.
#pragma once

#include "CoreMinimal.h"
#include "Animation/AlphaBlend.h"

class UAnimMontage;

struct ENGINE_API FAnimMontageInstance
{
	explicit FAnimMontageInstance(UAnimMontage* InMontage);

	/** Starts at position 0, blending the weight in with the montage's BlendIn. */
	void Play(float InPlayRate = 1.0f);

	/**
	 * Stops playing and blends the weight to 0 over InBlendOut's time and
	 * shape. A montage already blending out keeps its current blend.
	 */
	void Stop(const FAlphaBlend& InBlendOut, bool bInterrupt = true);

	/** Advances the weight blend and, while playing, the position. */
	void Advance(float DeltaSeconds);

	bool IsPlaying() const { return bPlaying; }
	/** True once stopped (blending out or fully out). */
	bool IsStopped() const { return Blend.GetDesiredValue() == 0.0f; }
	/** True while the montage plays or still has weight. */
	bool IsActive() const { return bPlaying || GetWeight() > 0.0f; }
	float GetWeight() const { return Blend.GetBlendedValue(); }
	/** The weight the blend is heading for: 1 while playing, 0 once stopped. */
	float GetDesiredWeight() const { return Blend.GetDesiredValue(); }
	float GetPosition() const { return Position; }
	float GetPlayRate() const { return PlayRate; }
	bool WasInterrupted() const { return bInterrupted; }

	/** The montage played; kept alive by the owning animation instance. */
	UAnimMontage* Montage = nullptr;

private:
	FAlphaBlend Blend;
	float Position = 0.0f;
	float PlayRate = 1.0f;
	bool bPlaying = false;
	bool bInterrupted = false;
};
