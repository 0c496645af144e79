// A master track whose sections play other sequences.
//
// Models the engine's UMovieSceneSubTrack: its sections in order and the
// creation of a sub-section for a sequence. The engine's shot track derives
// from it; a search for this exact class does not find such subclasses.
// Leaves out row packing and the editor's display name.
#pragma once

#include "CoreMinimal.h"
#include "Misc/FrameNumber.h"
#include "MovieSceneTrack.h"

class UMovieSceneSequence;
class UMovieSceneSubSection;

UCLASS()
class MOVIESCENE_API UMovieSceneSubTrack : public UMovieSceneTrack
{
	DECLARE_UCLASS(UMovieSceneSubTrack, UMovieSceneTrack)
public:
	/**
	 * Appends a sub-section playing Sequence over [StartTime, StartTime + Duration) ticks
	 * and returns it.
	 */
	UMovieSceneSubSection* AddSequence(UMovieSceneSequence* Sequence, FFrameNumber StartTime, int32 Duration);

	const TArray<UMovieSceneSection*>& GetAllSections() const override { return Sections; }
	void AddSection(UMovieSceneSection& Section) override { Sections.Add(&Section); }

private:
	UPROPERTY()
	TArray<UMovieSceneSection*> Sections;
};
