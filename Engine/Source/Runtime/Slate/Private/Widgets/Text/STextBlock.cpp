/*
 * Draws a plain string as a single text element, with no wrapping or layout cache. Measuring and
 * painting use the same string and GetFont, so the size asked for matches what is drawn.
 */
#include "Widgets/Text/STextBlock.h"

#include "Fonts/FontMeasure.h"
#include "Rendering/DrawElements.h"
#include "Rendering/SlateRenderer.h"
#include "Styling/WidgetStyle.h"

void STextBlock::Construct(const FArguments& InArgs)
{
	Text = InArgs._Text;
	// A missing style falls back to the default; either way the widget keeps its own copy.
	TextStyle = InArgs._TextStyle != nullptr ? *InArgs._TextStyle : FTextBlockStyle::GetDefault();
	Font = InArgs._Font;
	ColorAndOpacity = InArgs._ColorAndOpacity;
}

int32 STextBlock::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
						  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
						  bool bParentEnabled) const
{
	const ESlateDrawEffect DrawEffects =
		ShouldBeEnabled(bParentEnabled) ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect;
	// The inherited tint multiplies the text's own colour, so a faded parent fades its text too.
	const FLinearColor Tint = InWidgetStyle.GetColorAndOpacityTint() * GetColorAndOpacity().GetColor(InWidgetStyle);
	FSlateDrawElement::MakeText(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), Text.ToString(),
								GetFont(), DrawEffects, Tint);
	return LayerId;
}

FVector2D STextBlock::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	return FSlateRenderer::Get().GetFontMeasureService()->Measure(Text.ToString(), GetFont());
}
