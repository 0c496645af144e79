/*
 * Registers the two test classes with the reflection system and builds small sounds for the tests.
 * A wave from MakeWave goes into a player from MakeWavePlayer, and that player, alone or under
 * other nodes, becomes the first node of a cue from MakeCue.
 */
#include "AudioTestTypes.h"

#include "Sound/SoundCue.h"
#include "Sound/SoundNodeWavePlayer.h"
#include "Sound/SoundWave.h"

IMPLEMENT_UCLASS(UTestSoundNode, "/Script/EngineTests") {}

IMPLEMENT_UCLASS(UAudioFinishListener, "/Script/EngineTests")
{
	Builder.Function(TEXT("OnFinished"), &UAudioFinishListener::OnFinished);
}

namespace AudioTest
{
USoundWave* MakeWave(float Seconds, bool bLooping)
{
	USoundWave* const Wave = NewObject<USoundWave>();
	Wave->Duration = Seconds;
	Wave->bLooping = bLooping;
	return Wave;
}

USoundNodeWavePlayer* MakeWavePlayer(USoundWave* Wave, bool bLooping)
{
	USoundNodeWavePlayer* const Player = NewObject<USoundNodeWavePlayer>();
	// Wave may be null: the tests use such players to check a node without a sound.
	Player->SetSoundWave(Wave);
	Player->bLooping = bLooping;
	return Player;
}

USoundCue* MakeCue(USoundNode* FirstNode, float VolumeMultiplier)
{
	USoundCue* const Cue = NewObject<USoundCue>();
	Cue->FirstNode = FirstNode;
	Cue->VolumeMultiplier = VolumeMultiplier;
	return Cue;
}
} // namespace AudioTest
