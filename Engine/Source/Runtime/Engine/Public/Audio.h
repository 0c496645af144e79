// Shared audio definitions: the duration of a sound that loops indefinitely,
// and the wave instance, one wave's share of a parsed active sound.
//
// Models the engine's Audio.h as far as the sound graph needs it. The wave
// instance is a record of what a parse asked for (which wave, at what
// volume, from where); nothing is mixed or heard.
#pragma once

#include "CoreMinimal.h"

class USoundWave;
struct FActiveSound;

/** The duration the engine gives a sound that loops indefinitely, in seconds. */
inline constexpr float INDEFINITELY_LOOPING_DURATION = 10000.0f;

/**
 * One wave playing for an active sound, made by the first parse that reaches
 * it and kept by the active sound (found again by WaveInstanceHash). Each
 * parse rewrites the values it asks for.
 */
struct ENGINE_API FWaveInstance
{
	FWaveInstance(USoundWave* InWaveData, FActiveSound& InActiveSound, UPTRINT InWaveInstanceHash);

	/** True once a wave that does not loop has played its whole duration. */
	bool IsFinished() const;

	/** The wave played; kept alive by the sound that holds it. */
	USoundWave* WaveData = nullptr;

	/** The active sound this instance belongs to. */
	FActiveSound* ActiveSound = nullptr;

	/** The path through the sound graph that leads to this wave. */
	UPTRINT WaveInstanceHash = 0;

	/** The volume the last parse asked for (the product of the graph's multipliers). */
	float Volume = 1.0f;

	float Pitch = 1.0f;

	/** Seconds into the wave where it started. */
	float StartTime = 0.0f;

	bool bIsLooping = false;

	/** The active sound's playback time when the instance was made. */
	double ActiveSoundTimeAtStart = 0.0;

	/** How many parses have asked for this wave. */
	int32 ParseCount = 0;
};
