/*
 * Registers the section class without reflected properties; its range is not registered.
 */
#include "MovieSceneSection.h"

#include "UObject/ReflectionBuilder.h"

IMPLEMENT_UCLASS(UMovieSceneSection, "/Script/MovieScene") {}
