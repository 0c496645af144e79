// A sequence asset: whatever owns a movie scene.
//
// Models the engine's abstract UMovieSceneSequence. Leaves out object
// binding, spawnables and the compiled evaluation data.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UMovieScene;

UCLASS(Abstract)
class MOVIESCENE_API UMovieSceneSequence : public UObject
{
	DECLARE_UCLASS(UMovieSceneSequence, UObject)
public:
	/** The sequence's movie scene; null for a sequence that has none yet. */
	virtual UMovieScene* GetMovieScene() const { return nullptr; }
};
