/*
 * Draws rich text one character at a time, so that each can be hidden, shown or faded in by
 * itself. The decorator turns supported markup runs into character runs, keeps a reference to them
 * and numbers their characters in one sequence across runs. The UObject wrapper finds a character
 * by that number and writes its state, which the next paint turns into tint channels: phase,
 * noise, reveal progress and visibility. Painting in turn records how far down the text reaches,
 * and StartCharacterAnimation collects those heights. Runs must be cleared before the text is
 * parsed again, or the numbering would carry on from the old ones.
 */
#include "KW_AnimCharColorDecorator.h"

#include "Components/RichTextBlock.h"
#include "Framework/Text/ShapedTextCache.h"
#include "Layout/Geometry.h"
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"

IMPLEMENT_UCLASS(UKW_AnimCharColorDecorator, "/Script/KW_AnimText") {}

namespace
{
/** Every run gets the same noise sequence: the shared generator is re-seeded with this for each. */
constexpr int32 NoiseSeed = 1029384756;
} // namespace

// CharIndexOffset places the run in the decorator's numbering, while RangeBegin is its start in
// the model text; the two differ as soon as other text lies between runs. The outline and shadow
// alphas are taken from the style here, so a later style change does not reach them.
FKW_AnimCharRun::FKW_AnimCharRun(const FRunInfo& InRunInfo, const TSharedRef<const FString>& InText,
								 const FTextBlockStyle& InStyle, const FTextRange& InRange, int32 InCharIndexOffset)
	: FSlateTextRun(InRunInfo, InText, InStyle, InRange), CharIndexOffset(InCharIndexOffset),
	  RangeBegin(InRange.BeginIndex), OutlineAlpha(InStyle.Font.OutlineSettings.OutlineColor.A),
	  ShadowAlpha(InStyle.ShadowColorAndOpacity.A)
{
	FMath::SRandInit(NoiseSeed);
	Chars.Reserve(InRange.Len());
	for (int32 Index = 0; Index < InRange.Len(); ++Index)
	{
		FKW_AnimCharState& State = Chars.AddDefaulted_GetRef();
		// Phase climbs from 0.1 at index 0 to 0.982 at index 49 and starts again at 0.1 at index
		// 50.
		State.Phase = 0.1f + 0.018f * static_cast<float>(Index % 50);
		State.Noise = 0.1f + 0.9f * FMath::SRand();
	}
}

// Also ends running fades: with a duration of zero OnPaint takes the stored Reveal and not a
// time-based value. MaxYAnimated starts over, while MaxYPainted keeps its value.
void FKW_AnimCharRun::SetAllCharacters(float InVisibility)
{
	for (FKW_AnimCharState& State : Chars)
	{
		State.Visibility = InVisibility;
		State.AnimDuration = 0.0f;
		State.AnimStartTime = 0.0;
	}
	MaxYAnimated = 0.0f;
}

// Paints the characters of one block, which may be just part of the run when a line wraps.
// Although const, it updates the run's two height marks for StartCharacterAnimation to read. The
// returned layer is the last one used, so later elements land on top.
int32 FKW_AnimCharRun::OnPaint(const FPaintArgs& Args, const FTextLayout::FLineView& Line,
							   const TSharedRef<ILayoutBlock>& Block, const FTextBlockStyle& DefaultStyle,
							   const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
							   FSlateWindowElementList& OutDrawElements, int32 LayerId,
							   const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const ESlateDrawEffect DrawEffects = bParentEnabled ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect;
	const bool bDrawShadow = ShouldDrawShadow();
	const float Scale = AllottedGeometry.Scale;
	const float InverseScale = 1.0f / Scale;
	FVector2D ShadowDrawOffset;
	FVector2D TextDrawOffset;
	GetDrawOffsets(Scale, ShadowDrawOffset, TextDrawOffset);

	const FLayoutBlockTextContext& BlockTextContext = Block->GetTextContext();
	const FTextRange BlockRange = Block->GetTextRange();
	const FVector2D BlockLocation = Block->GetLocationOffset();
	const FVector2D LocalSize = Block->GetSize() * InverseScale;
	// The key covers the whole line and each character is requested as a sub-range of it, so
	// glyphs come from the line's shaping and not from characters shaped alone.
	const FCachedShapedTextKey TextKey(Line.Range, Scale, BlockTextContext, Style.Font);
	FSlateFontInfo ShadowFont;
	const bool bShadowNeedsOwnFont = bDrawShadow && MakeShadowFont(ShadowFont);
	const FCachedShapedTextKey ShadowKey(Line.Range, Scale, BlockTextContext, ShadowFont);

	// Start times are taken from FPlatformTime::Seconds, so the paint time has to run on that same
	// clock for the fade to be right.
	const double Now = Args.GetCurrentTime();
	const float TintAlpha = InWidgetStyle.GetColorAndOpacityTint().A;
	// Counted in scaled units like the block location; InverseScale is applied once, to the
	// finished sum.
	float Pen = 0.0f;
	for (int32 CharIndex = BlockRange.BeginIndex; CharIndex < BlockRange.EndIndex; ++CharIndex)
	{
		const FKW_AnimCharState& State = Chars[CharIndex - RangeBegin];
		const bool bFadingIn = State.AnimDuration > 0.0f;
		// Progress runs from 0.1 to 1.0. With a duration of 0.5 s, 0.25 s after the start gives
		// 0.5 * 0.9 + 0.1 = 0.55. Once the time is up the clamp holds it at 1.0, as painting does
		// not clear the duration.
		const float Blue =
			bFadingIn ? FMath::Clamp(static_cast<float>((Now - State.AnimStartTime) / State.AnimDuration) * 0.9f + 0.1f,
									 0.1f, 1.0f)
					  : State.Reveal;
		const FLinearColor TextTint(State.Phase, State.Noise, Blue, State.Visibility * TintAlpha);
		const FLinearColor OutlineTint(State.Phase, State.Noise, Blue, State.Visibility * OutlineAlpha * TintAlpha);
		const FLinearColor ShadowTint(State.Phase, 0.0f, Blue, State.Visibility * ShadowAlpha * TintAlpha);

		const FTextRange CharRange(CharIndex, CharIndex + 1);
		const FShapedGlyphSequenceRef Shaped = ShapedTextCacheUtil::GetShapedTextSubSequence(
			BlockTextContext.ShapedTextCache, TextKey, CharRange, **Text, BlockTextContext.TextDirection);
		// The shadow takes the lower of the two layers, so the character covers its own shadow.
		if (bDrawShadow)
		{
			const FShapedGlyphSequenceRef ShadowShaped =
				bShadowNeedsOwnFont
					? ShapedTextCacheUtil::GetShapedTextSubSequence(BlockTextContext.ShapedTextCache, ShadowKey,
																	CharRange, **Text, BlockTextContext.TextDirection)
					: Shaped;
			FSlateDrawElement::MakeShapedText(
				OutDrawElements, ++LayerId,
				AllottedGeometry.ToPaintGeometry(
					LocalSize,
					FSlateLayoutTransform((BlockLocation + ShadowDrawOffset + FVector2D(Pen, 0.0f)) * InverseScale)),
				ShadowShaped, DrawEffects, ShadowTint, ShadowTint);
		}
		FSlateDrawElement::MakeShapedText(
			OutDrawElements, ++LayerId,
			AllottedGeometry.ToPaintGeometry(
				LocalSize,
				FSlateLayoutTransform((BlockLocation + TextDrawOffset + FVector2D(Pen, 0.0f)) * InverseScale)),
			Shaped, DrawEffects, TextTint, OutlineTint);
		// Hidden characters advance the pen too, so the text does not shift while it is being
		// revealed.
		Pen += static_cast<float>(Shaped->GetMeasuredWidth());

		const float LineY = BlockLocation.Y + TextDrawOffset.Y;
		// A fade that has ended still counts, because its duration stays set until
		// SetAllCharacters. MaxYPainted below includes hidden characters as well.
		if (bFadingIn)
		{
			MaxYAnimated = FMath::Max(MaxYAnimated, LineY);
		}
		MaxYPainted = FMath::Max(MaxYPainted, LineY);
	}
	return LayerId;
}

// The text block uses this same test to decide which layout blocks consist of numbered characters.
// Both sides must agree, or its printed count would point at the wrong character.
bool FKW_AnimCharTextDecorator::IsPrintedRunName(const FString& Name)
{
	return Name.Equals(TEXT("text"), ESearchCase::IgnoreCase) || Name.Equals(TEXT("t"), ESearchCase::IgnoreCase) ||
		   Name.Equals(TEXT("Pause"), ESearchCase::IgnoreCase);
}

bool FKW_AnimCharTextDecorator::Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const
{
	return IsPrintedRunName(RunParseResult.Name);
}

// Copies the run's content without its tags to the end of the model text and makes a run over that
// piece. With 5 characters already there and 3 of content, the range is 5 to 8. The metadata
// ranges refer to the original text, so they are cut from that one.
TSharedRef<ISlateRun> FKW_AnimCharTextDecorator::Create(const TSharedRef<FTextLayout>& TextLayout,
														const FTextRunParseResults& RunParseResult,
														const FString& OriginalText,
														const TSharedRef<FString>& InOutModelText,
														const ISlateStyle* Style)
{
	FRunInfo RunInfo(RunParseResult.Name);
	for (const auto& Pair : RunParseResult.MetaData)
	{
		RunInfo.MetaData.Add(Pair.Key, OriginalText.Mid(Pair.Value.BeginIndex, Pair.Value.Len()));
	}
	FTextRange ModelRange;
	ModelRange.BeginIndex = InOutModelText->Len();
	InOutModelText->Append(*OriginalText + RunParseResult.ContentRange.BeginIndex, RunParseResult.ContentRange.Len());
	ModelRange.EndIndex = InOutModelText->Len();

	const TSharedRef<FKW_AnimCharRun> Run =
		MakeShared<FKW_AnimCharRun>(RunInfo, InOutModelText, TextStyle, ModelRange, NextCharIndex);
	Runs.Add(Run);
	// Advances by this decorator's own characters alone; text handled by other decorators leaves
	// no gap in the numbering.
	NextCharIndex += RunParseResult.ContentRange.Len();
	return Run;
}

void UKW_AnimCharColorDecorator::BeginDestroy()
{
	TextDecorator.Reset();
	Super::BeginDestroy();
}

// Each call replaces the decorator, so from then on the methods here reach just the runs made by
// the new one. InOwner must not be null.
TSharedPtr<ITextDecorator> UKW_AnimCharColorDecorator::CreateDecorator(URichTextBlock* InOwner)
{
	TextDecorator = MakeShared<FKW_AnimCharTextDecorator>(InOwner->GetCurrentDefaultTextStyle());
	return TextDecorator;
}

void UKW_AnimCharColorDecorator::HideAllCharacters()
{
	if (IsPendingDestruction() || !TextDecorator.IsValid())
	{
		return;
	}
	for (const TSharedRef<FKW_AnimCharRun>& Run : TextDecorator->Runs)
	{
		Run->SetAllCharacters(0.0f);
	}
}

void UKW_AnimCharColorDecorator::ShowAllCharacters()
{
	if (IsPendingDestruction() || !TextDecorator.IsValid())
	{
		return;
	}
	for (const TSharedRef<FKW_AnimCharRun>& Run : TextDecorator->Runs)
	{
		Run->SetAllCharacters(1.0f);
	}
}

// FirstCharIndex has to be the exact number of a run's first character; an index further inside a
// run shows nothing.
void UKW_AnimCharColorDecorator::ShowRunCharacters(int32 FirstCharIndex)
{
	if (IsPendingDestruction() || !TextDecorator.IsValid())
	{
		return;
	}
	for (const TSharedRef<FKW_AnimCharRun>& Run : TextDecorator->Runs)
	{
		if (Run->CharIndexOffset == FirstCharIndex)
		{
			Run->SetAllCharacters(1.0f);
			return;
		}
	}
}

// LateBy moves the start into the past, so a step handled late looks as if it had begun on time.
// With runs of 4 and 3 characters, index 5 falls in the second run, whose offset is 4, and selects
// its character 1. An index outside the runs changes no character but still refreshes the heights.
void UKW_AnimCharColorDecorator::StartCharacterAnimation(int32 CharIndex, float Duration, float LateBy)
{
	if (!TextDecorator.IsValid())
	{
		return;
	}
	const double StartTime = FPlatformTime::Seconds() - LateBy;
	MaxYChar = 0.0f;
	MaxYCharTotal = 0.0f;
	for (const TSharedRef<FKW_AnimCharRun>& Run : TextDecorator->Runs)
	{
		if (CharIndex >= Run->CharIndexOffset && CharIndex < Run->CharIndexOffset + Run->Chars.Num())
		{
			FKW_AnimCharState& State = Run->Chars[CharIndex - Run->CharIndexOffset];
			State.AnimDuration = Duration;
			State.AnimStartTime = StartTime;
			State.Visibility = 1.0f;
		}
		// The loop goes on after the match because the heights are maxima over the runs. They date
		// from the latest paint, so the character started here is not in them yet.
		MaxYChar = FMath::Max(MaxYChar, Run->MaxYAnimated);
		MaxYCharTotal = FMath::Max(MaxYCharTotal, Run->MaxYPainted);
	}
}

void UKW_AnimCharColorDecorator::ClearRuns()
{
	if (!TextDecorator.IsValid())
	{
		return;
	}
	TextDecorator->Runs.Empty();
	// Has to be reset together with the runs, so that the next parse numbers its characters from
	// zero again.
	TextDecorator->NextCharIndex = 0;
}

void UKW_AnimCharColorDecorator::ApplyTextStyle(URichTextBlock* Block)
{
	if (IsPendingDestruction() || !TextDecorator.IsValid() || Block == nullptr)
	{
		return;
	}
	// Used for runs created from now on; the runs already made are not touched here.
	TextDecorator->TextStyle = Block->GetCurrentDefaultTextStyle();
}
