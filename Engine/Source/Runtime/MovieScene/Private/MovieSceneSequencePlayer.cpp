/*
 * Registers the playback enums, the parameter struct and the player class with reflection, and
 * records playback-position requests. A request is appended as it arrives: no position is resolved
 * and no sequence is required, so repeated requests stay as separate entries.
 */
#include "MovieSceneSequencePlayer.h"

#include "MovieSceneSequence.h"
#include "UObject/ReflectionBuilder.h"

IMPLEMENT_UENUM(EUpdatePositionMethod, "/Script/MovieScene")
{
	Builder.Entry(TEXT("Play"), EUpdatePositionMethod::Play);
	Builder.Entry(TEXT("Jump"), EUpdatePositionMethod::Jump);
	Builder.Entry(TEXT("Scrub"), EUpdatePositionMethod::Scrub);
}

IMPLEMENT_UENUM(EMovieScenePositionType, "/Script/MovieScene")
{
	Builder.Entry(TEXT("Frame"), EMovieScenePositionType::Frame);
	Builder.Entry(TEXT("Time"), EMovieScenePositionType::Time);
	Builder.Entry(TEXT("MarkedFrame"), EMovieScenePositionType::MarkedFrame);
}

IMPLEMENT_USTRUCT(FMovieSceneSequencePlaybackParams, "/Script/MovieScene")
{
	// Mirrors the EditAnywhere and BlueprintReadWrite specifiers in the header, so the two need
	// changing together.
	constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible;
	Builder.Property(TEXT("Frame"), &FMovieSceneSequencePlaybackParams::Frame, Editable);
	Builder.Property(TEXT("Time"), &FMovieSceneSequencePlaybackParams::Time, Editable);
	Builder.Property(TEXT("MarkedFrame"), &FMovieSceneSequencePlaybackParams::MarkedFrame, Editable);
	Builder.Property(TEXT("PositionType"), &FMovieSceneSequencePlaybackParams::PositionType, Editable);
	Builder.Property(TEXT("UpdateMethod"), &FMovieSceneSequencePlaybackParams::UpdateMethod, Editable);
}

IMPLEMENT_UCLASS(UMovieSceneSequencePlayer, "/Script/MovieScene")
{
	Builder.Function(TEXT("GetSequence"), &UMovieSceneSequencePlayer::GetSequence, FUNC_BlueprintCallable);
	// The parameter name is passed as text because a member function pointer carries types but no
	// names.
	Builder.Function(TEXT("SetPlaybackPosition"), &UMovieSceneSequencePlayer::SetPlaybackPosition,
					 FUNC_BlueprintCallable, {TEXT("PlaybackParams")});
	Builder.Property(TEXT("Sequence"), &UMovieSceneSequencePlayer::Sequence);
}

void UMovieSceneSequencePlayer::SetPlaybackPosition(FMovieSceneSequencePlaybackParams PlaybackParams)
{
	// The parameter is already the caller's copy, so moving it avoids copying the label string a
	// second time.
	PlaybackPositionRequests.Add(MoveTemp(PlaybackParams));
}
