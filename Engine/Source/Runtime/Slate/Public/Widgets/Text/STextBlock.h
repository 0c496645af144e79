// STextBlock: one run of text in one style, as the engine's simple text
// widget. It wants the room the renderer's font measure gives its text on
// one line, and draws the text as a text element in the style's font, tinted
// by the style's colour (or the overriding font and colour) and the parent's
// tint. Left out: wrapping, justification, highlighting and shadows.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

class SLATE_API STextBlock : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(STextBlock) : _TextStyle(&FTextBlockStyle::GetDefault()) {}
	SLATE_ARGUMENT(FText, Text)
	/** The style copied into the widget; the default style when null. */
	SLATE_ARGUMENT(const FTextBlockStyle*, TextStyle)
	/** Overrides the style's font when set. */
	SLATE_ARGUMENT(TOptional<FSlateFontInfo>, Font)
	/** Overrides the style's colour when set. */
	SLATE_ARGUMENT(TOptional<FSlateColor>, ColorAndOpacity)
	SLATE_END_ARGS()

	STextBlock() = default;
	void Construct(const FArguments& InArgs);

	const FText& GetText() const { return Text; }
	void SetText(const FText& InText) { Text = InText; }
	const FSlateFontInfo& GetFont() const { return Font.IsSet() ? Font.GetValue() : TextStyle.Font; }
	const FSlateColor& GetColorAndOpacity() const
	{
		return ColorAndOpacity.IsSet() ? ColorAndOpacity.GetValue() : TextStyle.ColorAndOpacity;
	}

protected:
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
				  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
				  bool bParentEnabled) const override;
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

private:
	FText Text;
	FTextBlockStyle TextStyle;
	TOptional<FSlateFontInfo> Font;
	TOptional<FSlateColor> ColorAndOpacity;
};
