// SBox: one child in a box whose width and height can be fixed (overrides)
// or bounded (minimum and maximum desired sizes), the child aligned inside.
#pragma once

#include "CoreMinimal.h"
#include "Types/SlateStructs.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SLATE_API SBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SBox) : _HAlign(HAlign_Fill), _VAlign(VAlign_Fill) {}
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	/** The box's width whatever its content wants. */
	SLATE_ARGUMENT(FOptionalSize, WidthOverride)
	SLATE_ARGUMENT(FOptionalSize, HeightOverride)
	SLATE_ARGUMENT(FOptionalSize, MinDesiredWidth)
	SLATE_ARGUMENT(FOptionalSize, MinDesiredHeight)
	SLATE_ARGUMENT(FOptionalSize, MaxDesiredWidth)
	SLATE_ARGUMENT(FOptionalSize, MaxDesiredHeight)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SBox() = default;
	void Construct(const FArguments& InArgs);

	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	void SetHAlign(EHorizontalAlignment HAlign) { ChildSlot.HAlign(HAlign); }
	void SetVAlign(EVerticalAlignment VAlign) { ChildSlot.VAlign(VAlign); }
	void SetWidthOverride(FOptionalSize InWidthOverride) { WidthOverride = InWidthOverride; }
	void SetHeightOverride(FOptionalSize InHeightOverride) { HeightOverride = InHeightOverride; }
	void SetMinDesiredWidth(FOptionalSize InMinDesiredWidth) { MinDesiredWidth = InMinDesiredWidth; }
	void SetMinDesiredHeight(FOptionalSize InMinDesiredHeight) { MinDesiredHeight = InMinDesiredHeight; }
	void SetMaxDesiredWidth(FOptionalSize InMaxDesiredWidth) { MaxDesiredWidth = InMaxDesiredWidth; }
	void SetMaxDesiredHeight(FOptionalSize InMaxDesiredHeight) { MaxDesiredHeight = InMaxDesiredHeight; }

	FOptionalSize GetWidthOverride() const { return WidthOverride; }
	FOptionalSize GetHeightOverride() const { return HeightOverride; }
	FOptionalSize GetMinDesiredWidth() const { return MinDesiredWidth; }
	FOptionalSize GetMinDesiredHeight() const { return MinDesiredHeight; }
	FOptionalSize GetMaxDesiredWidth() const { return MaxDesiredWidth; }
	FOptionalSize GetMaxDesiredHeight() const { return MaxDesiredHeight; }

protected:
	/** The overrides when set; else the content's size within the minimum and maximum. A collapsed content gives zero.
	 */
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

private:
	static float BoundDesired(float ContentSize, FOptionalSize Minimum, FOptionalSize Maximum);

	FOptionalSize WidthOverride;
	FOptionalSize HeightOverride;
	FOptionalSize MinDesiredWidth;
	FOptionalSize MinDesiredHeight;
	FOptionalSize MaxDesiredWidth;
	FOptionalSize MaxDesiredHeight;
};
