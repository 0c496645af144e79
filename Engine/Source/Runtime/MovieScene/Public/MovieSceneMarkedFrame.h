// A labelled frame of a movie scene, the target of marked-frame jumps.
//
// Models the engine's FMovieSceneMarkedFrame: the frame (on the scene's tick
// resolution) and its label. Leaves out the editor's colour and the
// determinism-fence flag.
#pragma once

#include "CoreMinimal.h"
#include "Misc/FrameNumber.h"
#include "UObject/ObjectMacros.h"

USTRUCT(BlueprintType)
struct MOVIESCENE_API FMovieSceneMarkedFrame
{
	DECLARE_USTRUCT(FMovieSceneMarkedFrame)

	FMovieSceneMarkedFrame() = default;
	explicit FMovieSceneMarkedFrame(FFrameNumber InFrameNumber) : FrameNumber(InFrameNumber) {}

	/** The marked frame, in ticks of the owning scene's tick resolution. */
	UPROPERTY(EditAnywhere)
	FFrameNumber FrameNumber;

	UPROPERTY(EditAnywhere)
	FString Label;
};
