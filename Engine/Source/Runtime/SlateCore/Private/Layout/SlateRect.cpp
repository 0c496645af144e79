/*
 * Intersects rectangles; a disjoint pair gives one fixed inverted rectangle, whatever the distance
 * between them.
 */
#include "Layout/SlateRect.h"

FSlateRect FSlateRect::IntersectionWith(const FSlateRect& Other) const
{
	const FSlateRect Overlap(FMath::Max(Left, Other.Left), FMath::Max(Top, Other.Top), FMath::Min(Right, Other.Right),
							 FMath::Min(Bottom, Other.Bottom));
	return Overlap.IsValid() ? Overlap : FSlateRect(0.0f, 0.0f, -1.0f, -1.0f);
}
