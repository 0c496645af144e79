/*
 * Registers the sequence base class as abstract, so only subclasses are instantiated.
 */
#include "MovieSceneSequence.h"

#include "UObject/ReflectionBuilder.h"

IMPLEMENT_UCLASS(UMovieSceneSequence, "/Script/MovieScene")
{
	Builder.ClassFlags(CLASS_Abstract);
}
