// One section of a movie-scene track: a range of frames on the owning
// scene's tick resolution.
//
// Models the engine's UMovieSceneSection as far as its range goes. Leaves out
// easing, blending, row indices, pre- and post-roll and evaluation.
#pragma once

#include "CoreMinimal.h"
#include "Math/Range.h"
#include "Misc/FrameNumber.h"
#include "UObject/Object.h"

UCLASS()
class MOVIESCENE_API UMovieSceneSection : public UObject
{
	DECLARE_UCLASS(UMovieSceneSection, UObject)
public:
	/** The frames the section covers, in ticks; unbounded at both ends until set. */
	TRange<FFrameNumber> GetRange() const { return SectionRange; }
	void SetRange(const TRange<FFrameNumber>& NewRange) { SectionRange = NewRange; }

private:
	TRange<FFrameNumber> SectionRange = TRange<FFrameNumber>::All();
};
