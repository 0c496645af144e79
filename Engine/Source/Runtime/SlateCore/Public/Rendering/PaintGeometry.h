// FPaintGeometry: where a draw element goes, as its widget's geometry hands
// it out (FGeometry::ToPaintGeometry): the absolute layout position, the
// absolute size and scale, and the render transform of the local rectangle.
#pragma once

#include "CoreMinimal.h"
#include "Rendering/SlateLayoutTransform.h"
#include "Rendering/SlateRenderTransform.h"

struct SLATECORE_API FPaintGeometry
{
	/** Top left in absolute (window) space, from the layout transforms alone. */
	FVector2D DrawPosition = FVector2D::ZeroVector;
	/** Size in absolute space: the local size times DrawScale. */
	FVector2D DrawSize = FVector2D::ZeroVector;
	/** Accumulated layout scale. */
	float DrawScale = 1.0f;

	FPaintGeometry() = default;
	FPaintGeometry(const FSlateLayoutTransform& AccumulatedLayoutTransform,
				   const FSlateRenderTransform& InAccumulatedRenderTransform, const FVector2D& InLocalSize,
				   bool bInHasRenderTransform)
		: DrawPosition(AccumulatedLayoutTransform.GetTranslation()),
		  DrawSize(AccumulatedLayoutTransform.TransformVector(InLocalSize)),
		  DrawScale(AccumulatedLayoutTransform.GetScale()), LocalSize(InLocalSize),
		  AccumulatedRenderTransform(InAccumulatedRenderTransform), bHasRenderTransform(bInHasRenderTransform)
	{
	}

	const FVector2D& GetLocalSize() const { return LocalSize; }
	/** Maps the local rectangle (0,0)-(LocalSize) to where it is drawn. */
	const FSlateRenderTransform& GetAccumulatedRenderTransform() const { return AccumulatedRenderTransform; }
	/** Whether a widget's render transform (not only layout) took part. */
	bool HasRenderTransform() const { return bHasRenderTransform; }
	/** Where the local top left is drawn, render transforms included. */
	FVector2D GetRenderedPosition() const { return AccumulatedRenderTransform.TransformPoint(FVector2D::ZeroVector); }

private:
	FVector2D LocalSize = FVector2D::ZeroVector;
	FSlateRenderTransform AccumulatedRenderTransform;
	bool bHasRenderTransform = false;
};
