/*
 * Registers the abstract track base and supplies its empty section list.
 */
#include "MovieSceneTrack.h"

#include "MovieSceneSection.h"
#include "UObject/ReflectionBuilder.h"

IMPLEMENT_UCLASS(UMovieSceneTrack, "/Script/MovieScene")
{
	Builder.ClassFlags(CLASS_Abstract);
}

const TArray<UMovieSceneSection*>& UMovieSceneTrack::GetAllSections() const
{
	// Static because the method returns a reference: a local array would be gone by the time the
	// caller read it.
	static const TArray<UMovieSceneSection*> NoSections;
	return NoSections;
}
