/*
 * Lays out and paints a widget with a single child slot. Desired size comes from the child,
 * arranging fits the child into the allotted room by the slot's alignment, and painting arranges
 * again before handing the child a tinted style. The child's cached desired size has to be current
 * before arranging, which SWidget::SlatePrepass ensures by visiting children first.
 */
#include "Widgets/SCompoundWidget.h"

#include "Layout/ArrangedChildren.h"
#include "Layout/LayoutUtils.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"

int32 SCompoundWidget::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry,
							   const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId,
							   const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren ArrangedChildren(EVisibility::Visible);
	ArrangeChildren(AllottedGeometry, ArrangedChildren);
	if (ArrangedChildren.Num() == 0)
	{
		return LayerId;
	}

	// Copied because the caller's style is const; the tint and foreground reach only this content.
	FWidgetStyle CompoundedWidgetStyle(InWidgetStyle);
	CompoundedWidgetStyle.BlendColorAndOpacityTint(ColorAndOpacity).SetForegroundColor(ForegroundColor);
	const FArrangedWidget& Content = ArrangedChildren[0];
	return Content.Widget->Paint(Args, Content.Geometry, MyCullingRect, OutDrawElements, LayerId + 1,
								 CompoundedWidgetStyle, ShouldBeEnabled(bParentEnabled));
}

FVector2D SCompoundWidget::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	const TSharedRef<SWidget>& Content = ChildSlot.GetWidget();
	// Only collapsed content gives up its space; hidden content still counts.
	return Content->GetVisibility() != EVisibility::Collapsed ? Content->GetDesiredSize() : FVector2D::ZeroVector;
}

void SCompoundWidget::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const TSharedRef<SWidget>& Content = ChildSlot.GetWidget();
	const FVector2D& Room = AllottedGeometry.GetLocalSize();
	const FVector2D& Desired = Content->GetDesiredSize();
	// Each axis is aligned on its own, so one can fill while the other centres.
	const FAlignmentArrangeResult X = AlignChild(Room.X, Desired.X, ChildSlot.GetHorizontalAlignment());
	const FAlignmentArrangeResult Y = AlignChild(Room.Y, Desired.Y, ChildSlot.GetVerticalAlignment());
	ArrangedChildren.AddWidget(
		AllottedGeometry.MakeChild(Content, FVector2D(X.Offset, Y.Offset), FVector2D(X.Size, Y.Size)));
}
