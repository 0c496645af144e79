/*
 * Registers the marked frame's number and label with reflection, both as editable properties.
 */
#include "MovieSceneMarkedFrame.h"

#include "UObject/ReflectionBuilder.h"

IMPLEMENT_USTRUCT(FMovieSceneMarkedFrame, "/Script/MovieScene")
{
	Builder.Property(TEXT("FrameNumber"), &FMovieSceneMarkedFrame::FrameNumber, CPF_Edit);
	Builder.Property(TEXT("Label"), &FMovieSceneMarkedFrame::Label, CPF_Edit);
}
