// A track of a movie scene: an ordered list of sections.
//
// Models the engine's UMovieSceneTrack as a section container. Leaves out
// evaluation templates, rows, blending and the editor's display data.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UMovieSceneSection;

UCLASS(Abstract)
class MOVIESCENE_API UMovieSceneTrack : public UObject
{
	DECLARE_UCLASS(UMovieSceneTrack, UObject)
public:
	/** The track's sections in their order; none unless a track kind keeps some. */
	virtual const TArray<UMovieSceneSection*>& GetAllSections() const;

	/** Appends Section (which the track then keeps alive); kinds without sections ignore it. */
	virtual void AddSection(UMovieSceneSection& Section) {}
};
