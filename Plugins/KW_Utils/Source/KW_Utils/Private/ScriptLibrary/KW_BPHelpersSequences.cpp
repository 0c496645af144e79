// UKW_BPHelpers: sequencer jumps and the latent-action functions.
#include "KW_BPHelpers.h"

#include "ActiveSound.h"
#include "AudioDevice.h"
#include "AudioThread.h"
#include "Components/AudioComponent.h"
#include "KW_SoundNodeDelayConcatenator.h"
#include "KW_TimerHelpers.h"
#include "LevelSequence.h"
#include "LevelSequencePlayer.h"
#include "MovieScene.h"
#include "Sections/MovieSceneSubSection.h"
#include "Sound/SoundCue.h"
#include "Sound/SoundNodeWavePlayer.h"
#include "Sound/SoundWave.h"
#include "Tracks/MovieSceneSubTrack.h"

#include <atomic>

namespace
{
/** Frame Frame of Scene's tick resolution on its display rate. */
FFrameTime TicksToDisplayFrames(const UMovieScene& Scene, FFrameTime Frame)
{
	return ConvertFrameTime(Frame, Scene.GetTickResolution(), Scene.GetDisplayRate());
}

/**
 * Where a sub-section's sequence has the marked frame Label, on the sub-scene's
 * display rate: the section's inclusive start plus the marked frame, both
 * converted with the sub-scene's own rates. False when the section plays no
 * sequence with a scene, lacks the label or has no start.
 */
bool FindMarkedFrameInSection(const UMovieSceneSection* Section, const FString& Label, FFrameTime& OutPosition)
{
	const UMovieSceneSubSection* const SubSection = Cast<UMovieSceneSubSection>(Section);
	const UMovieSceneSequence* const SubSequence = SubSection != nullptr ? SubSection->GetSequence() : nullptr;
	const UMovieScene* const SubScene = SubSequence != nullptr ? SubSequence->GetMovieScene() : nullptr;
	if (SubScene == nullptr)
	{
		return false;
	}
	const int32 MarkedIndex = SubScene->FindMarkedFrameByLabel(Label);
	const TRangeBound<FFrameNumber> Lower = SubSection->GetRange().GetLowerBound();
	// A section without a start cannot place the frame; the engine would stop on it.
	if (MarkedIndex == INDEX_NONE || Lower.IsOpen())
	{
		return false;
	}
	const FFrameNumber Start = Lower.IsExclusive() ? Lower.GetValue() + 1 : Lower.GetValue();
	const FFrameNumber Mark = SubScene->GetMarkedFrames()[MarkedIndex].FrameNumber;
	OutPosition = TicksToDisplayFrames(*SubScene, Start) + TicksToDisplayFrames(*SubScene, Mark);
	return true;
}
} // namespace

void UKW_BPHelpers::JumpToMarkedFrameRecursively(ULevelSequencePlayer* SequencePlayer, FString MarkedFrameLabel,
												 EUpdatePositionMethod Method)
{
	const ULevelSequence* const Sequence =
		SequencePlayer != nullptr ? Cast<ULevelSequence>(SequencePlayer->GetSequence()) : nullptr;
	const UMovieScene* const Scene = Sequence != nullptr ? Sequence->GetMovieScene() : nullptr;
	if (Scene == nullptr)
	{
		return;
	}
	const int32 MarkedIndex = Scene->FindMarkedFrameByLabel(MarkedFrameLabel);
	if (MarkedIndex != INDEX_NONE)
	{
		SequencePlayer->SetPlaybackPosition(FMovieSceneSequencePlaybackParams(
			TicksToDisplayFrames(*Scene, Scene->GetMarkedFrames()[MarkedIndex].FrameNumber), Method));
		return;
	}
	const UMovieSceneTrack* const SubTrack = Scene->FindMasterTrack(UMovieSceneSubTrack::StaticClass());
	if (SubTrack == nullptr)
	{
		return;
	}
	// A copy: the player may change the track's sections while it moves.
	const TArray<UMovieSceneSection*> Sections = SubTrack->GetAllSections();
	for (const UMovieSceneSection* const Section : Sections)
	{
		FFrameTime Position;
		if (FindMarkedFrameInSection(Section, MarkedFrameLabel, Position))
		{
			SequencePlayer->SetPlaybackPosition(FMovieSceneSequencePlaybackParams(Position, Method));
			return;
		}
	}
}

float UKW_BPHelpers::GetAudioPlaybackTime(UAudioComponent* Component)
{
	FAudioDevice* const Device = Component != nullptr ? Component->GetAudioDevice() : nullptr;
	if (Device == nullptr)
	{
		return 0.f;
	}
	// Read where the active sounds live. With an audio thread the command would be queued,
	// so the call waits for it to have run; without one it runs here and now.
	std::atomic<float> PlaybackTime = 0.f;
	std::atomic<bool> bDone = false;
	FAudioThread::RunCommandOnAudioThread(
		[Device, ComponentID = Component->GetAudioComponentID(), &PlaybackTime, &bDone]
		{
			if (const FActiveSound* const ActiveSound = Device->FindActiveSound(ComponentID))
			{
				PlaybackTime = float(ActiveSound->PlaybackTime);
			}
			bDone = true;
			bDone.notify_one();
		});
	bDone.wait(false);
	return PlaybackTime;
}

TArray<USoundWave*> UKW_BPHelpers::GetWavesFromKWConcatenator(USoundCue* Cue)
{
	TArray<USoundWave*> Waves;
	if (Cue == nullptr)
	{
		return Waves;
	}
	TArray<UKW_SoundNodeDelayConcatenator*> Concatenators;
	Cue->RecursiveFindNode<UKW_SoundNodeDelayConcatenator>(Cue->FirstNode, Concatenators);
	if (Concatenators.IsEmpty())
	{
		return Waves;
	}
	for (USoundNode* const Input : Concatenators[0]->ChildNodes)
	{
		if (const USoundNodeWavePlayer* const Player = Cast<USoundNodeWavePlayer>(Input))
		{
			Waves.Add(Player->GetSoundWave());
		}
	}
	return Waves;
}

void UKW_BPHelpers::CancelAllCancellableLatentActions(UObject* Target)
{
	UKW_TimerHelpers::CancelAllCancellableLatentActions(Target);
}

void UKW_BPHelpers::CancelAllLatentActions(UObject* Target)
{
	UKW_TimerHelpers::CancelAllLatentActions(Target);
}

void UKW_BPHelpers::StopTimelinesAndDelays(AActor* Target)
{
	UKW_TimerHelpers::StopTimelinesAndDelays(Target);
}
