/*
 * Registers the sequence class and its movie scene property, and creates the scene the sequence
 * owns.
 */
#include "LevelSequence.h"

#include "MovieScene.h"
#include "UObject/ReflectionBuilder.h"

IMPLEMENT_UCLASS(ULevelSequence, "/Script/LevelSequence")
{
	// Garbage collection follows reflected properties, so this entry keeps the scene alive with
	// its sequence.
	Builder.Property(TEXT("MovieScene"), &ULevelSequence::MovieScene);
}

void ULevelSequence::Initialize()
{
	MovieScene = NewObject<UMovieScene>(this, NAME_None, RF_Transactional);
}
