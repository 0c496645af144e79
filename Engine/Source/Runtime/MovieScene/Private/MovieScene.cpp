/*
 * Registers the scene's stored properties and implements its searches and additions. Both searches
 * walk their array from the front, so among duplicates the one added first wins. A new master
 * track gets the scene as its outer and goes to the end of MasterTracks.
 */
#include "MovieScene.h"

#include "MovieSceneTrack.h"
#include "UObject/ReflectionBuilder.h"

IMPLEMENT_UCLASS(UMovieScene, "/Script/MovieScene")
{
	Builder.Property(TEXT("MasterTracks"), &UMovieScene::MasterTracks);
	Builder.Property(TEXT("MarkedFrames"), &UMovieScene::MarkedFrames);
	Builder.Property(TEXT("TickResolution"), &UMovieScene::TickResolution);
	Builder.Property(TEXT("DisplayRate"), &UMovieScene::DisplayRate);
}

int32 UMovieScene::AddMarkedFrame(const FMovieSceneMarkedFrame& MarkedFrame)
{
	return MarkedFrames.Add(MarkedFrame);
}

int32 UMovieScene::FindMarkedFrameByLabel(const FString& InLabel) const
{
	return MarkedFrames.IndexOfByPredicate([&InLabel](const FMovieSceneMarkedFrame& MarkedFrame)
										   { return MarkedFrame.Label == InLabel; });
}

UMovieSceneTrack* UMovieScene::FindMasterTrack(TSubclassOf<UMovieSceneTrack> TrackClass) const
{
	for (UMovieSceneTrack* const Track : MasterTracks)
	{
		// Null entries are skipped, and a null TrackClass matches nothing because a live track has
		// a class.
		if (Track != nullptr && Track->GetClass() == TrackClass.Get())
		{
			return Track;
		}
	}
	return nullptr;
}

UMovieSceneTrack* UMovieScene::AddMasterTrack(TSubclassOf<UMovieSceneTrack> TrackClass)
{
	if (TrackClass.Get() == nullptr)
	{
		return nullptr;
	}
	UMovieSceneTrack* const Track = NewObject<UMovieSceneTrack>(this, TrackClass.Get());
	// An abstract class yields no object, and then nothing is appended.
	if (Track != nullptr)
	{
		MasterTracks.Add(Track);
	}
	return Track;
}
