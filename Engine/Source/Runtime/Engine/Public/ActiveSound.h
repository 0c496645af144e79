// A sound being played by an audio device, and the parameters a parse of its
// sound graph passes from node to node.
//
// Models the engine's FActiveSound and FSoundParseParameters: playback time,
// the finished flag the parse clears for every part still playing, the wave
// instances the parse made, and the per-node payloads sound nodes keep for
// one active sound. Leaves out attenuation, concurrency groups, envelopes
// and everything the mixer does with the waves.
#pragma once

#include "Audio.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <memory>

class FAudioDevice;
class UAudioComponent;
class USoundBase;
class UWorld;

/** What a parse passes down the sound graph; nodes pass changed copies to their children. */
struct ENGINE_API FSoundParseParameters
{
	/** The product of the volume multipliers on the way from the sound to this node. */
	float VolumeMultiplier = 1.0f;

	float Pitch = 1.0f;

	/** Seconds into the sound where play starts; negative: from the beginning. */
	float StartTime = -1.0f;

	/** A node on the way loops what lies below it. */
	bool bLooping = false;

	float Priority = 1.0f;
};

/** The bytes a sound node keeps for one active sound, and whether it has set them up. */
struct FSoundNodePayload
{
	TArray<uint8> Data;

	/** True until the node clears it at its first parse for this active sound. */
	bool bRequiresInitialization = true;
};

struct ENGINE_API FActiveSound
{
	FActiveSound() = default;
	FActiveSound(const FActiveSound&) = delete;
	FActiveSound& operator=(const FActiveSound&) = delete;

	USoundBase* GetSound() const { return Sound; }
	uint64 GetAudioComponentID() const { return AudioComponentID; }
	FAudioDevice* GetAudioDevice() const { return AudioDevice; }

	/**
	 * The payload of the node reached through NodeWaveInstanceHash, made with
	 * Size zero bytes and bRequiresInitialization set on first request. The
	 * reference stays valid for the active sound's life.
	 */
	FSoundNodePayload& FindOrAddNodePayload(UPTRINT NodeWaveInstanceHash, int32 Size);

	/** The wave instance of that hash, made for Wave on first request. */
	FWaveInstance& FindOrAddWaveInstance(UPTRINT WaveInstanceHash, USoundWave* Wave);

	/** The wave instance of that hash, or null. */
	FWaveInstance* FindWaveInstance(UPTRINT WaveInstanceHash) const;

	/** Every wave instance made so far, in order of creation. */
	const TArray<std::unique_ptr<FWaveInstance>>& GetWaveInstances() const { return WaveInstances; }

	USoundBase* Sound = nullptr;

	/** The id of the component playing the sound; 0 for a sound played without one. */
	uint64 AudioComponentID = 0;

	/** The component told when the sound ends. */
	TWeakObjectPtr<UAudioComponent> AudioComponent;

	FAudioDevice* AudioDevice = nullptr;

	TWeakObjectPtr<UWorld> World;

	/** Seconds the sound has played (it advances while it is not paused); summed in double, as long as it plays. */
	double PlaybackTime = 0.0;

	/** Seconds into the sound where play started. */
	float RequestedStartTime = 0.0f;

	/** Set before each parse; every part of the graph still playing clears it. */
	bool bFinished = false;

	/** Keeps playing while the game is paused. */
	bool bIsUISound = false;

	bool bAllowSpatialization = true;

	float VolumeMultiplier = 1.0f;
	float PitchMultiplier = 1.0f;
	float Priority = 1.0f;

	/** The fade-in the play asked for (recorded; no fade is rendered). */
	float FadeInDuration = 0.0f;
	float FadeVolumeLevel = 1.0f;

	/** Where a sound played without a component is placed. */
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;

	/** How many parses of the graph have run. */
	int32 ParseCount = 0;

	/** The waves the last parse reached, in parse order. */
	TArray<FWaveInstance*> LastParsedWaveInstances;

private:
	TMap<UPTRINT, std::unique_ptr<FSoundNodePayload>> NodePayloads;
	TArray<std::unique_ptr<FWaveInstance>> WaveInstances;
};
