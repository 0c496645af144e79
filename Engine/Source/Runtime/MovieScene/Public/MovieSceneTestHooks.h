// What the stand-in sequence player recorded, for tests only.
#pragma once

#include "CoreMinimal.h"
#include "MovieSceneSequencePlayer.h"

struct MOVIESCENE_API FMovieSceneTestHooks
{
	/** Every SetPlaybackPosition request Player received, oldest first. */
	static const TArray<FMovieSceneSequencePlaybackParams>&
	GetPlaybackPositionRequests(const UMovieSceneSequencePlayer& Player)
	{
		return Player.PlaybackPositionRequests;
	}
};
