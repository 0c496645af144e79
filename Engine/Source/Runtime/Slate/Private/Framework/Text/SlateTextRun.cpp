#include "Framework/Text/SlateTextRun.h"

#include "Fonts/FontMeasure.h"
#include "Framework/Text/DefaultLayoutBlock.h"
#include "Rendering/DrawElements.h"
#include "Rendering/SlateRenderer.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"
#include "Widgets/SWidget.h"

TSharedRef<FSlateTextRun> FSlateTextRun::Create(const FRunInfo& InRunInfo, const TSharedRef<const FString>& InText,
												const FTextBlockStyle& Style)
{
	return MakeShared<FSlateTextRun>(InRunInfo, InText, Style, FTextRange(0, InText->Len()));
}

TSharedRef<FSlateTextRun> FSlateTextRun::Create(const FRunInfo& InRunInfo, const TSharedRef<const FString>& InText,
												const FTextBlockStyle& Style, const FTextRange& InRange)
{
	return MakeShared<FSlateTextRun>(InRunInfo, InText, Style, InRange);
}

FSlateTextRun::FSlateTextRun(const FRunInfo& InRunInfo, const TSharedRef<const FString>& InText,
							 const FTextBlockStyle& InStyle, const FTextRange& InRange)
	: RunInfo(InRunInfo), Text(InText), Style(InStyle), Range(InRange)
{
}

int16 FSlateTextRun::GetBaseLine(float Scale) const
{
	const TSharedRef<FSlateFontMeasure>& FontMeasure = FSlateRenderer::Get().GetFontMeasureService();
	return static_cast<int16>(FontMeasure->GetBaseline(Style.Font, Scale) -
							  FMath::Min(0.0f, Style.ShadowOffset.Y * Scale));
}

int16 FSlateTextRun::GetMaxHeight(float Scale) const
{
	const TSharedRef<FSlateFontMeasure>& FontMeasure = FSlateRenderer::Get().GetFontMeasureService();
	return static_cast<int16>(FontMeasure->GetMaxCharacterHeight(Style.Font, Scale) +
							  FMath::Abs(Style.ShadowOffset.Y * Scale));
}

FVector2D FSlateTextRun::Measure(int32 StartIndex, int32 EndIndex, float Scale,
								 const FRunTextContext& TextContext) const
{
	if (EndIndex <= StartIndex)
	{
		return FVector2D(0.0f, GetMaxHeight(Scale));
	}
	// The shadow widens only the run's last piece; it always deepens the line.
	const FVector2D ShadowOffsetToApply(EndIndex == Range.EndIndex ? FMath::Abs(Style.ShadowOffset.X * Scale) : 0.0f,
										FMath::Abs(Style.ShadowOffset.Y * Scale));
	return ShapedTextCacheUtil::MeasureShapedText(TextContext.ShapedTextCache, GetLineKey(Scale, TextContext),
												  FTextRange(StartIndex, EndIndex), **Text) +
		   ShadowOffsetToApply;
}

const FCachedShapedTextKey& FSlateTextRun::GetLineKey(float Scale, const FShapedTextContext& TextContext) const
{
	// The whole line is the shaping key, so that text spanning runs is shaped as a whole.
	if (!LineKey.IsSet() || LineKey->Scale != Scale || !(LineKey->TextContext == TextContext) ||
		LineKey->TextRange.EndIndex != Text->Len() || LineKey->FontInfo != Style.Font)
	{
		LineKey.Emplace(FTextRange(0, Text->Len()), Scale, FShapedTextContext(TextContext), Style.Font);
	}
	return LineKey.GetValue();
}

int8 FSlateTextRun::GetKerning(int32 CurrentIndex, float Scale, const FRunTextContext& TextContext) const
{
	// Shaping folds kerning into the advances.
	return 0;
}

TSharedRef<ILayoutBlock> FSlateTextRun::CreateBlock(int32 StartIndex, int32 EndIndex, FVector2D Size,
													const FLayoutBlockTextContext& TextContext)
{
	return FDefaultLayoutBlock::Create(AsShared(), FTextRange(StartIndex, EndIndex), Size, TextContext);
}

void FSlateTextRun::Move(const TSharedRef<FString>& NewText, const FTextRange& NewRange)
{
	Text = NewText;
	Range = NewRange;
}

TSharedRef<IRun> FSlateTextRun::Clone() const
{
	return MakeShared<FSlateTextRun>(RunInfo, Text, Style, Range);
}

void FSlateTextRun::AppendTextTo(FString& AppendToText) const
{
	AppendToText.Append(**Text + Range.BeginIndex, Range.Len());
}

void FSlateTextRun::AppendTextTo(FString& AppendToText, const FTextRange& PartialRange) const
{
	const FTextRange Piece = Range.Intersect(PartialRange);
	AppendToText.Append(**Text + Piece.BeginIndex, Piece.Len());
}

const TArray<TSharedRef<SWidget>>& FSlateTextRun::GetChildren()
{
	static const TArray<TSharedRef<SWidget>> NoChildren;
	return NoChildren;
}

bool FSlateTextRun::ShouldDrawShadow() const
{
	return Style.ShadowColorAndOpacity.A > 0.0f && Style.ShadowOffset.SizeSquared() > 0.0f;
}

void FSlateTextRun::GetDrawOffsets(float Scale, FVector2D& OutShadowOffset, FVector2D& OutTextOffset) const
{
	OutShadowOffset = FVector2D(Style.ShadowOffset.X > 0.0f ? Style.ShadowOffset.X * Scale : 0.0f,
								Style.ShadowOffset.Y > 0.0f ? Style.ShadowOffset.Y * Scale : 0.0f);
	OutTextOffset = FVector2D(Style.ShadowOffset.X < 0.0f ? -Style.ShadowOffset.X * Scale : 0.0f,
							  Style.ShadowOffset.Y < 0.0f ? -Style.ShadowOffset.Y * Scale : 0.0f);
}

bool FSlateTextRun::MakeShadowFont(FSlateFontInfo& OutShadowFont) const
{
	if (Style.ShadowColorAndOpacity == Style.Font.OutlineSettings.OutlineColor)
	{
		return false;
	}
	OutShadowFont = Style.Font;
	OutShadowFont.OutlineSettings.OutlineColor = Style.ShadowColorAndOpacity;
	OutShadowFont.OutlineSettings.OutlineMaterial = nullptr;
	if (!OutShadowFont.OutlineSettings.bApplyOutlineToDropShadows)
	{
		OutShadowFont.OutlineSettings.OutlineSize = 0;
	}
	return true;
}

int32 FSlateTextRun::OnPaint(const FPaintArgs& Args, const FTextLayout::FLineView& Line,
							 const TSharedRef<ILayoutBlock>& Block, const FTextBlockStyle& DefaultStyle,
							 const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
							 FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
							 bool bParentEnabled) const
{
	const ESlateDrawEffect DrawEffects = bParentEnabled ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect;
	const FLayoutBlockTextContext& BlockTextContext = Block->GetTextContext();
	const float Scale = AllottedGeometry.Scale;
	// Block places and sizes are in pixels of the layout's scale; paint geometry is local.
	const float InverseScale = Inverse(Scale);
	FVector2D ShadowDrawOffset;
	FVector2D TextDrawOffset;
	GetDrawOffsets(Scale, ShadowDrawOffset, TextDrawOffset);
	const FVector2D LocalSize = TransformVector(InverseScale, Block->GetSize());

	const FShapedGlyphSequenceRef ShapedText = ShapedTextCacheUtil::GetShapedTextSubSequence(
		BlockTextContext.ShapedTextCache, FCachedShapedTextKey(Line.Range, Scale, BlockTextContext, Style.Font),
		Block->GetTextRange(), **Text, BlockTextContext.TextDirection);

	if (ShouldDrawShadow())
	{
		FSlateFontInfo ShadowFont;
		const FShapedGlyphSequenceRef ShadowText =
			MakeShadowFont(ShadowFont) ? ShapedTextCacheUtil::GetShapedTextSubSequence(
											 BlockTextContext.ShapedTextCache,
											 FCachedShapedTextKey(Line.Range, Scale, BlockTextContext, ShadowFont),
											 Block->GetTextRange(), **Text, BlockTextContext.TextDirection)
									   : ShapedText;
		const FLinearColor ShadowTint = InWidgetStyle.GetColorAndOpacityTint() * Style.ShadowColorAndOpacity;
		FSlateDrawElement::MakeShapedText(
			OutDrawElements, ++LayerId,
			AllottedGeometry.ToPaintGeometry(
				LocalSize,
				FSlateLayoutTransform(TransformPoint(InverseScale, Block->GetLocationOffset() + ShadowDrawOffset))),
			ShadowText, DrawEffects, ShadowTint, ShadowTint);
	}

	FSlateDrawElement::MakeShapedText(
		OutDrawElements, ++LayerId,
		AllottedGeometry.ToPaintGeometry(LocalSize, FSlateLayoutTransform(TransformPoint(
														InverseScale, Block->GetLocationOffset() + TextDrawOffset))),
		ShapedText, DrawEffects, InWidgetStyle.GetColorAndOpacityTint() * Style.ColorAndOpacity.GetColor(InWidgetStyle),
		InWidgetStyle.GetColorAndOpacityTint() * Style.Font.OutlineSettings.OutlineColor);
	return LayerId;
}
