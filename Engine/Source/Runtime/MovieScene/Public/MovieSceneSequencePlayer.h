// A player of one sequence, and the playback-position request it accepts.
//
// Models the engine's UMovieSceneSequencePlayer as far as its sequence and
// SetPlaybackPosition go. Stand-in: a request is recorded, in order, for
// MovieSceneTestHooks to read, and nothing is evaluated. Leaves out play,
// pause, looping, the tick manager and bound objects.
#pragma once

#include "CoreMinimal.h"
#include "Misc/FrameTime.h"
#include "UObject/Object.h"

class UMovieSceneSequence;

/** How a playback-position change moves the sequence. */
UENUM(BlueprintType)
enum class EUpdatePositionMethod : uint8
{
	/** Plays from the current position to the new one, firing what lies between. */
	Play,
	/** Moves straight to the new position. */
	Jump,
	/** Moves to the new position as an editor scrub does. */
	Scrub,
};

/** Which field of the playback parameters gives the position. */
UENUM(BlueprintType)
enum class EMovieScenePositionType : uint8
{
	Frame,
	Time,
	MarkedFrame,
};

/** A playback-position request: the position in one of three forms and how to get there. */
USTRUCT(BlueprintType)
struct MOVIESCENE_API FMovieSceneSequencePlaybackParams
{
	DECLARE_USTRUCT(FMovieSceneSequencePlaybackParams)

	FMovieSceneSequencePlaybackParams() = default;
	FMovieSceneSequencePlaybackParams(FFrameTime InFrame, EUpdatePositionMethod InUpdateMethod)
		: Frame(InFrame), PositionType(EMovieScenePositionType::Frame), UpdateMethod(InUpdateMethod)
	{
	}

	/** The position in frames of the sequence's display rate, for PositionType Frame. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FFrameTime Frame;

	/** The position in seconds, for PositionType Time. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Time = 0.f;

	/** The label of the marked frame to move to, for PositionType MarkedFrame. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString MarkedFrame;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EMovieScenePositionType PositionType = EMovieScenePositionType::Frame;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EUpdatePositionMethod UpdateMethod = EUpdatePositionMethod::Jump;
};

UCLASS(BlueprintType)
class MOVIESCENE_API UMovieSceneSequencePlayer : public UObject
{
	DECLARE_UCLASS(UMovieSceneSequencePlayer, UObject)
public:
	/** The sequence this player plays; null before Initialize. */
	UFUNCTION(BlueprintCallable)
	UMovieSceneSequence* GetSequence() const { return Sequence; }

	/** Moves the playback position as PlaybackParams asks. */
	UFUNCTION(BlueprintCallable)
	void SetPlaybackPosition(FMovieSceneSequencePlaybackParams PlaybackParams);

	/** Makes InSequence the sequence this player plays. */
	void Initialize(UMovieSceneSequence* InSequence) { Sequence = InSequence; }

private:
	friend struct FMovieSceneTestHooks;

	UPROPERTY()
	UMovieSceneSequence* Sequence = nullptr;

	/** Every playback-position request, oldest first. */
	TArray<FMovieSceneSequencePlaybackParams> PlaybackPositionRequests;
};
