// The content of a sequence: its frame rates, marked frames and master
// tracks.
//
// Models the engine's UMovieScene for marked-frame jumps and sub-sequences:
// the tick resolution that frame numbers count in, the display rate that
// playback positions use, the marked frames in their order and the master
// tracks. Leaves out object bindings, folders, playback range, the editor's
// view data and evaluation.
#pragma once

#include "CoreMinimal.h"
#include "Misc/FrameRate.h"
#include "MovieSceneMarkedFrame.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

class UMovieSceneTrack;

UCLASS()
class MOVIESCENE_API UMovieScene : public UObject
{
	DECLARE_UCLASS(UMovieScene, UObject)
public:
	/** The rate frame numbers of sections and marked frames count in (24000 ticks a second by default). */
	FFrameRate GetTickResolution() const { return TickResolution; }
	void SetTickResolutionDirectly(FFrameRate InTickResolution) { TickResolution = InTickResolution; }

	/** The rate playback positions are given in (30 frames a second by default). */
	FFrameRate GetDisplayRate() const { return DisplayRate; }
	void SetDisplayRate(FFrameRate InDisplayRate) { DisplayRate = InDisplayRate; }

	/** The marked frames in the order they were added. */
	const TArray<FMovieSceneMarkedFrame>& GetMarkedFrames() const { return MarkedFrames; }

	/** Appends MarkedFrame; returns its index. */
	int32 AddMarkedFrame(const FMovieSceneMarkedFrame& MarkedFrame);

	/** The index of the first marked frame labelled InLabel (case ignored, as string comparison does), else INDEX_NONE.
	 */
	int32 FindMarkedFrameByLabel(const FString& InLabel) const;

	/** The first master track whose class is exactly TrackClass (subclasses do not count); null when none. */
	UMovieSceneTrack* FindMasterTrack(TSubclassOf<UMovieSceneTrack> TrackClass) const;

	/** Creates a master track of TrackClass inside the scene and appends it; null for a null or abstract class. */
	UMovieSceneTrack* AddMasterTrack(TSubclassOf<UMovieSceneTrack> TrackClass);

	template <typename TTrack>
	TTrack* AddMasterTrack()
	{
		return static_cast<TTrack*>(AddMasterTrack(TTrack::StaticClass()));
	}

	const TArray<UMovieSceneTrack*>& GetMasterTracks() const { return MasterTracks; }

private:
	UPROPERTY()
	TArray<UMovieSceneTrack*> MasterTracks;

	UPROPERTY()
	TArray<FMovieSceneMarkedFrame> MarkedFrames;

	UPROPERTY()
	FFrameRate TickResolution = FFrameRate(24000, 1);

	UPROPERTY()
	FFrameRate DisplayRate = FFrameRate(30, 1);
};
