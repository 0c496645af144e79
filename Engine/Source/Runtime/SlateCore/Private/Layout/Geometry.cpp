/*
 * Builds widget geometry down the tree and converts points between local and window space. Each
 * child is derived from its parent by concatenating its own layout transform with the parent's
 * accumulated one, so a geometry needs no link back to its parent. Two chains run side by side:
 * the layout chain holds scale and translation, while the render chain also takes in render
 * transforms. Painting receives both, and point conversion uses the render chain alone.
 */
#include "Layout/Geometry.h"

#include "Layout/ArrangedWidget.h"
#include "Widgets/SWidget.h"

// Of the local transform only the translation is kept, as Position in the parent's space. Scale
// and AbsolutePosition come from the accumulated layout, so they include all ancestors.
FGeometry::FGeometry(const FVector2D& InLocalSize, const FSlateLayoutTransform& InLocalLayoutTransform,
					 const FSlateLayoutTransform& AccumulatedLayout, const FSlateRenderTransform& InAccumulatedRender,
					 bool bInHasRenderTransform)
	: Size(InLocalSize), Scale(AccumulatedLayout.GetScale()), AbsolutePosition(AccumulatedLayout.GetTranslation()),
	  Position(InLocalLayoutTransform.GetTranslation()), AccumulatedRenderTransform(InAccumulatedRender),
	  bHasRenderTransform(bInHasRenderTransform)
{
}

FGeometry FGeometry::MakeRoot(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform)
{
	// A root has no parent, so its local and accumulated layout are the same transform, and the
	// render chain starts as a copy of it.
	return FGeometry(LocalSize, LayoutTransform, LayoutTransform, FSlateRenderTransform(LayoutTransform), false);
}

FGeometry FGeometry::MakeRoot(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform,
							  const FSlateRenderTransform& RenderTransform)
{
	return FGeometry(LocalSize, LayoutTransform, LayoutTransform, RenderTransform, true);
}

FGeometry FGeometry::MakeChild(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform) const
{
	// The left operand applies first: child to parent, then parent to root. With a parent at scale
	// 2 and translation (100, 50), a child at offset (10, 5) starts at (120, 60).
	return FGeometry(LocalSize, LayoutTransform, Concatenate(LayoutTransform, GetAccumulatedLayoutTransform()),
					 Concatenate(LayoutTransform, AccumulatedRenderTransform), bHasRenderTransform);
}

FGeometry FGeometry::MakeChild(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform,
							   const FSlateRenderTransform& RenderTransform, const FVector2D& Pivot) const
{
	// The render transform acts in the child's local space, about the pivot point of its rectangle.
	const FVector2D PivotPoint = LocalSize * Pivot;
	// Moves the pivot to the origin, transforms, then moves it back. For a 100 by 40 child with
	// pivot (0.5, 0.5) the pivot point is (50, 20); scaling by 2 takes corner (0, 0) through (-50,
	// -20) and (-100, -40) to (-50, -20), and the centre stays put.
	const FSlateRenderTransform AboutPivot =
		FSlateRenderTransform(-PivotPoint).Concatenate(RenderTransform).Concatenate(FSlateRenderTransform(PivotPoint));
	// The render transform enters only the render chain, so the layout position and scale of this
	// child and its descendants ignore it.
	return FGeometry(LocalSize, LayoutTransform, Concatenate(LayoutTransform, GetAccumulatedLayoutTransform()),
					 Concatenate(Concatenate(AboutPivot, LayoutTransform), AccumulatedRenderTransform), true);
}

FGeometry FGeometry::MakeChild(const FVector2D& ChildOffset, const FVector2D& LocalSize, float ChildScale) const
{
	return MakeChild(LocalSize, FSlateLayoutTransform(ChildScale, ChildOffset));
}

FArrangedWidget FGeometry::MakeChild(const TSharedRef<SWidget>& ChildWidget, const FVector2D& LocalSize,
									 const FSlateLayoutTransform& LayoutTransform) const
{
	const TOptional<FSlateRenderTransform>& RenderTransform = ChildWidget->GetRenderTransform();
	// An unset transform takes the plain path, which inherits the parent's render transform flag
	// instead of forcing it to true.
	if (RenderTransform.IsSet())
	{
		return FArrangedWidget(ChildWidget, MakeChild(LocalSize, LayoutTransform, RenderTransform.GetValue(),
													  ChildWidget->GetRenderTransformPivot()));
	}
	return FArrangedWidget(ChildWidget, MakeChild(LocalSize, LayoutTransform));
}

FArrangedWidget FGeometry::MakeChild(const TSharedRef<SWidget>& ChildWidget, const FVector2D& ChildOffset,
									 const FVector2D& LocalSize, float ChildScale) const
{
	return MakeChild(ChildWidget, LocalSize, FSlateLayoutTransform(ChildScale, ChildOffset));
}

FPaintGeometry FGeometry::ToPaintGeometry() const
{
	return FPaintGeometry(GetAccumulatedLayoutTransform(), AccumulatedRenderTransform, Size, bHasRenderTransform);
}

FPaintGeometry FGeometry::ToPaintGeometry(const FVector2D& LocalSize,
										  const FSlateLayoutTransform& LayoutTransform) const
{
	return FPaintGeometry(Concatenate(LayoutTransform, GetAccumulatedLayoutTransform()),
						  Concatenate(LayoutTransform, AccumulatedRenderTransform), LocalSize, bHasRenderTransform);
}

FPaintGeometry FGeometry::ToPaintGeometry(const FVector2D& LocalOffset, const FVector2D& LocalSize,
										  float LocalScale) const
{
	return ToPaintGeometry(LocalSize, FSlateLayoutTransform(LocalScale, LocalOffset));
}

FVector2D FGeometry::LocalToAbsolute(const FVector2D& LocalPoint) const
{
	return AccumulatedRenderTransform.TransformPoint(LocalPoint);
}

FVector2D FGeometry::AbsoluteToLocal(const FVector2D& AbsolutePoint) const
{
	// A render matrix with determinant 0 inverts to the identity, so the result is then just the
	// point less the translation.
	return AccumulatedRenderTransform.Inverse().TransformPoint(AbsolutePoint);
}

FSlateRect FGeometry::GetRenderBoundingRect() const
{
	// All four corners are needed, as a rotation can make any of them the extreme. Turning a 100
	// by 40 rectangle by 90 degrees, (x, y) to (-y, x), gives bounds from (-40, 0) to (0, 100).
	const FVector2D Corners[] = {LocalToAbsolute(FVector2D(0.0f, 0.0f)), LocalToAbsolute(FVector2D(Size.X, 0.0f)),
								 LocalToAbsolute(FVector2D(0.0f, Size.Y)), LocalToAbsolute(Size)};
	FSlateRect Bounds(Corners[0], Corners[0]);
	for (const FVector2D& Corner : Corners)
	{
		Bounds.Left = FMath::Min(Bounds.Left, Corner.X);
		Bounds.Top = FMath::Min(Bounds.Top, Corner.Y);
		Bounds.Right = FMath::Max(Bounds.Right, Corner.X);
		Bounds.Bottom = FMath::Max(Bounds.Bottom, Corner.Y);
	}
	return Bounds;
}

bool FGeometry::operator==(const FGeometry& Other) const
{
	return Size == Other.Size && Scale == Other.Scale && AbsolutePosition == Other.AbsolutePosition &&
		   Position == Other.Position && AccumulatedRenderTransform == Other.AccumulatedRenderTransform;
}
