// The widget behind SNullWidget::NullWidget: no size, draws nothing.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SLeafWidget.h"

// Takes part in layout and painting as an empty leaf: whatever it is given, it asks for zero size
// and appends no elements.
class SLATECORE_API SNullWidgetContent : public SLeafWidget
{
protected:
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
				  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
				  bool bParentEnabled) const override
	{
		// The incoming layer goes back unchanged, so it uses no layer.
		return LayerId;
	}
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override { return FVector2D::ZeroVector; }
};
