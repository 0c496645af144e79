/*
 * Wraps one child and replaces or bounds the size it asks for, separately for width and height.
 */
#include "Widgets/Layout/SBox.h"

void SBox::Construct(const FArguments& InArgs)
{
	WidthOverride = InArgs._WidthOverride;
	HeightOverride = InArgs._HeightOverride;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	MinDesiredHeight = InArgs._MinDesiredHeight;
	MaxDesiredWidth = InArgs._MaxDesiredWidth;
	MaxDesiredHeight = InArgs._MaxDesiredHeight;
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign)[InArgs._Content.Widget];
}

float SBox::BoundDesired(float ContentSize, FOptionalSize Minimum, FOptionalSize Maximum)
{
	float Size = ContentSize;
	if (Minimum.IsSet())
	{
		Size = FMath::Max(Size, Minimum.Get());
	}
	// The maximum is applied last and wins over a larger minimum: content 50 with minimum 100 and
	// maximum 80 gives 80.
	if (Maximum.IsSet())
	{
		Size = FMath::Min(Size, Maximum.Get());
	}
	return Size;
}

FVector2D SBox::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	const TSharedRef<SWidget>& Content = ChildSlot.GetWidget();
	// Collapsed content takes no room, even when an override is set.
	if (Content->GetVisibility() == EVisibility::Collapsed)
	{
		return FVector2D::ZeroVector;
	}
	const FVector2D ContentSize = Content->GetDesiredSize();
	// An override bypasses the minimum and maximum as well as the content's size.
	return FVector2D(WidthOverride.IsSet() ? WidthOverride.Get()
										   : BoundDesired(ContentSize.X, MinDesiredWidth, MaxDesiredWidth),
					 HeightOverride.IsSet() ? HeightOverride.Get()
											: BoundDesired(ContentSize.Y, MinDesiredHeight, MaxDesiredHeight));
}
