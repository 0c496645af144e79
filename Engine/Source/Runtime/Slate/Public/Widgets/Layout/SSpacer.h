// SSpacer: empty room of a given size; draws nothing.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

// Hands one stored size, set at construction or later through SetSize, to layout as its desired
// size.
class SLATE_API SSpacer : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SSpacer) : _Size(FVector2D::ZeroVector) {}
	SLATE_ARGUMENT(FVector2D, Size)
	SLATE_END_ARGS()

	SSpacer() = default;
	void Construct(const FArguments& InArgs) { SpacerSize = InArgs._Size; }

	const FVector2D& GetSize() const { return SpacerSize; }
	// Only stores the value; layout sees it when the desired size is next computed.
	void SetSize(const FVector2D& InSize) { SpacerSize = InSize; }

protected:
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
				  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
				  bool bParentEnabled) const override
	{
		// Handing LayerId back unchanged tells the caller that no layer was used up here.
		return LayerId;
	}
	// The multiplier is ignored: a size of (10, 4) is reported as (10, 4) at any layout scale.
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override { return SpacerSize; }

private:
	FVector2D SpacerSize = FVector2D::ZeroVector;
};
