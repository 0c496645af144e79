// FSlateRect: an axis-aligned rectangle in Slate units, given by its edges
// (culling rectangles, bounds of geometry). Left out: the engine's rounding
// and extension helpers.
#pragma once

#include "CoreMinimal.h"

class SLATECORE_API FSlateRect
{
public:
	float Left;
	float Top;
	float Right;
	float Bottom;

	explicit FSlateRect(float InLeft = -1.0f, float InTop = -1.0f, float InRight = -1.0f, float InBottom = -1.0f)
		: Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom)
	{
	}
	FSlateRect(const FVector2D& TopLeft, const FVector2D& BottomRight)
		: Left(TopLeft.X), Top(TopLeft.Y), Right(BottomRight.X), Bottom(BottomRight.Y)
	{
	}
	static FSlateRect FromPointAndExtent(const FVector2D& TopLeft, const FVector2D& Size)
	{
		return FSlateRect(TopLeft, TopLeft + Size);
	}

	/** Right is not left of Left and Bottom not above Top. */
	bool IsValid() const { return Right >= Left && Bottom >= Top; }
	bool IsEmpty() const { return GetSize().X <= 0.0f || GetSize().Y <= 0.0f; }
	FVector2D GetSize() const { return FVector2D(Right - Left, Bottom - Top); }
	FVector2D GetTopLeft() const { return FVector2D(Left, Top); }
	FVector2D GetBottomRight() const { return FVector2D(Right, Bottom); }
	FVector2D GetCenter() const { return FVector2D(Left + Right, Top + Bottom) * 0.5f; }
	bool ContainsPoint(const FVector2D& Point) const
	{
		return Point.X >= Left && Point.X <= Right && Point.Y >= Top && Point.Y <= Bottom;
	}
	/** The common part of both, or an invalid rectangle at the origin when they do not meet. */
	FSlateRect IntersectionWith(const FSlateRect& Other) const;

	bool operator==(const FSlateRect& Other) const
	{
		return Left == Other.Left && Top == Other.Top && Right == Other.Right && Bottom == Other.Bottom;
	}
};
