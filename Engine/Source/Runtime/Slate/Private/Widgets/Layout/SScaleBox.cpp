/*
 * Scales its child to the room it is given. The child is laid out at its own desired size and the
 * scale goes into its transform, so its inner layout does not change with the room. Fill is the
 * exception: it resizes the child and applies no scale.
 */
#include "Widgets/Layout/SScaleBox.h"

#include "Layout/ArrangedChildren.h"

void SScaleBox::Construct(const FArguments& InArgs)
{
	Stretch = InArgs._Stretch;
	StretchDirection = InArgs._StretchDirection;
	UserSpecifiedScale = InArgs._UserSpecifiedScale;
	bIgnoreInheritedScale = InArgs._IgnoreInheritedScale;
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign)[InArgs._Content.Widget];
}

float SScaleBox::ComputeContentScale(const FVector2D& AreaSize, float InheritedScale) const
{
	const FVector2D ContentSize = ChildSlot.GetWidget()->GetDesiredSize();
	float Scale = 1.0f;
	// Content with no width or height keeps a scale of 1, which avoids dividing by zero.
	if (ContentSize.X > 0.0f && ContentSize.Y > 0.0f)
	{
		const float ScaleX = AreaSize.X / ContentSize.X;
		const float ScaleY = AreaSize.Y / ContentSize.Y;
		// For content of 100 x 100 in an area of 200 x 100 the ratios are 2 and 1: ScaleToFit
		// takes 1 and shows everything, ScaleToFill takes 2 and overflows vertically.
		switch (Stretch)
		{
			case EStretch::ScaleToFit:
				Scale = FMath::Min(ScaleX, ScaleY);
				break;
			case EStretch::ScaleToFitX:
				Scale = ScaleX;
				break;
			case EStretch::ScaleToFitY:
				Scale = ScaleY;
				break;
			case EStretch::ScaleToFill:
				Scale = FMath::Max(ScaleX, ScaleY);
				break;
			case EStretch::UserSpecified:
				Scale = UserSpecifiedScale;
				break;
			default:
				// None, Fill (which stretches instead of scaling) and the safe zone (none here).
				Scale = 1.0f;
				break;
		}
		// The direction limits whichever scale was chosen, a user-specified one included.
		if (StretchDirection == EStretchDirection::DownOnly)
		{
			Scale = FMath::Min(Scale, 1.0f);
		}
		else if (StretchDirection == EStretchDirection::UpOnly)
		{
			Scale = FMath::Max(Scale, 1.0f);
		}
	}
	// Divides out the scale from above, so a wanted 3 under an inherited 2 becomes 1.5 and is
	// drawn at 3 in total.
	if (bIgnoreInheritedScale && InheritedScale > 0.0f)
	{
		Scale /= InheritedScale;
	}
	return Scale;
}

FVector2D SScaleBox::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	const TSharedRef<SWidget>& Content = ChildSlot.GetWidget();
	if (Content->GetVisibility() == EVisibility::Collapsed)
	{
		return FVector2D::ZeroVector;
	}
	// The other modes depend on the room, which is not known yet, so they ask for the unscaled
	// size.
	const float Scale = Stretch == EStretch::UserSpecified ? UserSpecifiedScale : 1.0f;
	return Content->GetDesiredSize() * Scale;
}

void SScaleBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const TSharedRef<SWidget>& Content = ChildSlot.GetWidget();
	const FVector2D& Room = AllottedGeometry.GetLocalSize();
	if (Stretch == EStretch::Fill)
	{
		// The child gets the whole room as its size, so alignment plays no part.
		ArrangedChildren.AddWidget(AllottedGeometry.MakeChild(Content, FVector2D::ZeroVector, Room));
		return;
	}

	const float Scale = ComputeContentScale(Room, AllottedGeometry.Scale);
	const FVector2D ContentSize = Content->GetDesiredSize();
	const FVector2D ScaledSize = ContentSize * Scale;
	// Aligned by its drawn size; a content larger than the room is placed by alignment all the same.
	const auto Place = [](float RoomSize, float ChildSize, float Fraction)
	{ return (RoomSize - ChildSize) * Fraction; };
	const auto HorizontalFraction = [](EHorizontalAlignment Alignment) {
		return Alignment == HAlign_Left || Alignment == HAlign_Fill ? 0.0f : (Alignment == HAlign_Center ? 0.5f : 1.0f);
	};
	const auto VerticalFraction = [](EVerticalAlignment Alignment)
	{ return Alignment == VAlign_Top || Alignment == VAlign_Fill ? 0.0f : (Alignment == VAlign_Center ? 0.5f : 1.0f); };
	// Centred content 100 wide at scale 3 in a room of 200 is placed at (200 - 300) * 0.5 = -50
	// and overflows equally on both sides. Fill alignment counts as left or top here.
	const FVector2D Offset(Place(Room.X, ScaledSize.X, HorizontalFraction(ChildSlot.GetHorizontalAlignment())),
						   Place(Room.Y, ScaledSize.Y, VerticalFraction(ChildSlot.GetVerticalAlignment())));
	// The size passed is unscaled because the transform already holds the scale; passing
	// ScaledSize would apply it twice.
	ArrangedChildren.AddWidget(AllottedGeometry.MakeChild(Content, ContentSize, FSlateLayoutTransform(Scale, Offset)));
}
