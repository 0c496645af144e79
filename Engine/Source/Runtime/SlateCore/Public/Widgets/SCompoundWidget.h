// SCompoundWidget: a widget built of one child (ChildSlot), as the engine's.
// It tints what it holds by its colour-and-opacity and may set the
// foreground colour its content resolves FSlateColor::UseForeground with.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateColor.h"
#include "Widgets/SWidget.h"

class SLATECORE_API SCompoundWidget : public SWidget
{
public:
	FChildren* GetChildren() override { return &ChildSlot; }

	/** Multiplied into the widget style's tint for everything this widget holds. */
	void SetColorAndOpacity(const FLinearColor& InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	const FLinearColor& GetColorAndOpacity() const { return ColorAndOpacity; }
	/** The foreground colour of the content; UseForeground keeps the parent's. */
	void SetForegroundColor(const FSlateColor& InForegroundColor) { ForegroundColor = InForegroundColor; }
	const FSlateColor& GetForegroundColor() const { return ForegroundColor; }

	/** The content. */
	FSimpleSlot ChildSlot;

protected:
	SCompoundWidget() = default;

	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
				  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
				  bool bParentEnabled) const override;
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	FLinearColor ColorAndOpacity = FLinearColor::White;
	FSlateColor ForegroundColor = FSlateColor::UseForeground();
};
