/*
 * Registers the sub-section's SubSequence property and its accessors for Blueprint; the getter is
 * also marked pure, the setter is not.
 */
#include "Sections/MovieSceneSubSection.h"

#include "MovieSceneSequence.h"
#include "UObject/ReflectionBuilder.h"

IMPLEMENT_UCLASS(UMovieSceneSubSection, "/Script/MovieScene")
{
	Builder.Function(TEXT("GetSequence"), &UMovieSceneSubSection::GetSequence,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("SetSequence"), &UMovieSceneSubSection::SetSequence, FUNC_BlueprintCallable,
					 {TEXT("Sequence")});
	Builder.Property(TEXT("SubSequence"), &UMovieSceneSubSection::SubSequence);
}
