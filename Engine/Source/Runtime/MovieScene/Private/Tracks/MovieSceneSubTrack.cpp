/*
 * Registers the sub-track's section array and creates sub-sections in it, each with the track as
 * its outer.
 */
#include "Tracks/MovieSceneSubTrack.h"

#include "MovieSceneSequence.h"
#include "Sections/MovieSceneSubSection.h"
#include "UObject/ReflectionBuilder.h"

IMPLEMENT_UCLASS(UMovieSceneSubTrack, "/Script/MovieScene")
{
	Builder.Property(TEXT("Sections"), &UMovieSceneSubTrack::Sections);
}

UMovieSceneSubSection* UMovieSceneSubTrack::AddSequence(UMovieSceneSequence* Sequence, FFrameNumber StartTime,
														int32 Duration)
{
	UMovieSceneSubSection* const Section = NewObject<UMovieSceneSubSection>(this);
	Section->SetSequence(Sequence);
	// The lower bound is inclusive and the upper exclusive: start 480 with duration 240 covers
	// ticks 480 to 719.
	Section->SetRange(TRange<FFrameNumber>(StartTime, StartTime + Duration));
	Sections.Add(Section);
	return Section;
}
