// The sequence asset that levels play.
//
// Models the engine's ULevelSequence as the owner of one movie scene.
// Leaves out bindings to level actors, director blueprints and meta data.
#pragma once

#include "CoreMinimal.h"
#include "MovieSceneSequence.h"

class UMovieScene;

UCLASS(BlueprintType)
class LEVELSEQUENCE_API ULevelSequence : public UMovieSceneSequence
{
	DECLARE_UCLASS(ULevelSequence, UMovieSceneSequence)
public:
	/** Creates the sequence's (empty) movie scene inside it, replacing any earlier one. */
	void Initialize();

	UMovieScene* GetMovieScene() const override { return MovieScene; }

	UPROPERTY()
	UMovieScene* MovieScene = nullptr;
};
