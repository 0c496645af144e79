// A section that plays another sequence inside its range.
//
// Models the engine's UMovieSceneSubSection as far as its sequence goes.
// Leaves out the section parameters (start offset, time scale, hierarchical
// bias), which marked-frame jumps do not read.
#pragma once

#include "CoreMinimal.h"
#include "MovieSceneSection.h"

class UMovieSceneSequence;

UCLASS()
class MOVIESCENE_API UMovieSceneSubSection : public UMovieSceneSection
{
	DECLARE_UCLASS(UMovieSceneSubSection, UMovieSceneSection)
public:
	/** The sequence played by this section; null when none is set. */
	UFUNCTION(BlueprintPure)
	UMovieSceneSequence* GetSequence() const { return SubSequence; }

	UFUNCTION(BlueprintCallable)
	void SetSequence(UMovieSceneSequence* Sequence) { SubSequence = Sequence; }

private:
	UPROPERTY()
	UMovieSceneSequence* SubSequence = nullptr;
};
