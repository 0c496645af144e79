// FGeometry: the room a widget is given, as the engine's: a local size, the
// accumulated layout transform from local to absolute (window) space, and the
// accumulated render transform, which also carries every ancestor's render
// transform. Children are placed with MakeChild; draw elements take their
// place from ToPaintGeometry.
#pragma once

#include "CoreMinimal.h"
#include "Layout/SlateRect.h"
#include "Rendering/PaintGeometry.h"
#include "Rendering/SlateLayoutTransform.h"
#include "Rendering/SlateRenderTransform.h"

class SWidget;
struct FArrangedWidget;

struct SLATECORE_API FGeometry
{
	/** Size in local units. */
	FVector2D Size = FVector2D::ZeroVector;
	/** Accumulated layout scale from local to absolute units. */
	float Scale = 1.0f;
	/** Top left in absolute space (layout only). */
	FVector2D AbsolutePosition = FVector2D::ZeroVector;
	/** Top left in the parent's local space. */
	FVector2D Position = FVector2D::ZeroVector;

	FGeometry() = default;

	/** The geometry of a window's root: LocalSize placed by LayoutTransform. */
	static FGeometry MakeRoot(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform);
	static FGeometry MakeRoot(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform,
							  const FSlateRenderTransform& RenderTransform);

	/** A child of LocalSize placed in this geometry's local space by LayoutTransform. */
	FGeometry MakeChild(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform) const;
	/** The same, drawn through RenderTransform about Pivot (a fraction of LocalSize). */
	FGeometry MakeChild(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform,
						const FSlateRenderTransform& RenderTransform, const FVector2D& Pivot) const;
	/** A child at ChildOffset of LocalSize, scaled by ChildScale. */
	FGeometry MakeChild(const FVector2D& ChildOffset, const FVector2D& LocalSize, float ChildScale = 1.0f) const;
	/** A widget placed as a child; the widget's own render transform applies. */
	FArrangedWidget MakeChild(const TSharedRef<SWidget>& ChildWidget, const FVector2D& LocalSize,
							  const FSlateLayoutTransform& LayoutTransform) const;
	FArrangedWidget MakeChild(const TSharedRef<SWidget>& ChildWidget, const FVector2D& ChildOffset,
							  const FVector2D& LocalSize, float ChildScale = 1.0f) const;

	/** Where to draw this geometry's own rectangle. */
	FPaintGeometry ToPaintGeometry() const;
	/** Where to draw a rectangle of LocalSize placed in local space by LayoutTransform. */
	FPaintGeometry ToPaintGeometry(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform) const;
	FPaintGeometry ToPaintGeometry(const FVector2D& LocalOffset, const FVector2D& LocalSize,
								   float LocalScale = 1.0f) const;

	/** A local point in absolute space, render transforms included. */
	FVector2D LocalToAbsolute(const FVector2D& LocalPoint) const;
	FVector2D AbsoluteToLocal(const FVector2D& AbsolutePoint) const;

	const FVector2D& GetLocalSize() const { return Size; }
	FVector2D GetAbsolutePosition() const { return AbsolutePosition; }
	FVector2D GetAbsoluteSize() const { return Size * Scale; }
	FSlateLayoutTransform GetAccumulatedLayoutTransform() const
	{
		return FSlateLayoutTransform(Scale, AbsolutePosition);
	}
	const FSlateRenderTransform& GetAccumulatedRenderTransform() const { return AccumulatedRenderTransform; }
	bool HasRenderTransform() const { return bHasRenderTransform; }
	/** The absolute rectangle of layout (render transforms ignored). */
	FSlateRect GetLayoutBoundingRect() const
	{
		return FSlateRect::FromPointAndExtent(AbsolutePosition, GetAbsoluteSize());
	}
	/** The absolute bounding box of the drawn rectangle. */
	FSlateRect GetRenderBoundingRect() const;

	bool operator==(const FGeometry& Other) const;

private:
	FGeometry(const FVector2D& InLocalSize, const FSlateLayoutTransform& InLocalLayoutTransform,
			  const FSlateLayoutTransform& AccumulatedLayout, const FSlateRenderTransform& InAccumulatedRender,
			  bool bInHasRenderTransform);

	FSlateRenderTransform AccumulatedRenderTransform;
	bool bHasRenderTransform = false;
};
