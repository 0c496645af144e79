// FBox: an axis-aligned box given by its Min and Max corners, with the
// engine's IsValid flag (a box becomes valid once it holds a point). Adding a
// point or box to an invalid box starts it there. Left out: the string forms
// and transforming by matrices with projection.
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

class FString;

struct FTransform;

struct FBox
{
	FVector Min;
	FVector Max;
	// 1 once the box holds at least one point, else 0 (Min and Max then mean nothing).
	uint8 IsValid = 0;

	// An empty, invalid box at the origin.
	constexpr FBox() = default;
	constexpr explicit FBox(EForceInit) {}
	// A valid box with the given corners (not reordered).
	constexpr FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), IsValid(1) {}
	// The smallest box holding the Count points; invalid when Count is 0.
	FBox(const FVector* Points, int32 Count)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			*this += Points[Index];
		}
	}

	// The box from Origin - Extent to Origin + Extent.
	static constexpr FBox BuildAABB(const FVector& Origin, const FVector& Extent)
	{
		return FBox(Origin - Extent, Origin + Extent);
	}

	void Init() { *this = FBox(); }

	FBox& operator+=(const FVector& Other)
	{
		if (IsValid)
		{
			Min = Min.ComponentMin(Other);
			Max = Max.ComponentMax(Other);
		}
		else
		{
			Min = Max = Other;
			IsValid = 1;
		}
		return *this;
	}
	FBox& operator+=(const FBox& Other)
	{
		if (IsValid && Other.IsValid)
		{
			Min = Min.ComponentMin(Other.Min);
			Max = Max.ComponentMax(Other.Max);
		}
		else if (Other.IsValid)
		{
			*this = Other;
		}
		return *this;
	}
	FBox operator+(const FVector& Other) const { return FBox(*this) += Other; }
	FBox operator+(const FBox& Other) const { return FBox(*this) += Other; }

	bool operator==(const FBox& Other) const { return Min == Other.Min && Max == Other.Max; }
	bool operator!=(const FBox& Other) const { return !(*this == Other); }
	bool Equals(const FBox& Other, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return Min.Equals(Other.Min, Tolerance) && Max.Equals(Other.Max, Tolerance);
	}

	// "IsValid=true, Min=(X=... Y=... Z=...), Max=(...)".
	FString ToString() const;

	// The centre of an invalid box is meaningless but defined (from its Min and Max).
	constexpr FVector GetCenter() const { return (Min + Max) * 0.5f; }
	// Half the size.
	constexpr FVector GetExtent() const { return (Max - Min) * 0.5f; }
	constexpr FVector GetSize() const { return Max - Min; }
	constexpr float GetVolume() const { return (Max.X - Min.X) * (Max.Y - Min.Y) * (Max.Z - Min.Z); }
	void GetCenterAndExtents(FVector& Center, FVector& Extents) const
	{
		Extents = GetExtent();
		Center = Min + Extents;
	}

	FBox ExpandBy(float W) const { return FBox(Min - FVector(W), Max + FVector(W)); }
	FBox ExpandBy(const FVector& V) const { return FBox(Min - V, Max + V); }
	FBox ShiftBy(const FVector& Offset) const { return FBox(Min + Offset, Max + Offset); }
	FBox MoveTo(const FVector& Destination) const
	{
		const FVector Offset = Destination - GetCenter();
		return FBox(Min + Offset, Max + Offset);
	}

	// Strictly inside (points on a face are outside).
	bool IsInside(const FVector& In) const
	{
		return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y && In.Z > Min.Z && In.Z < Max.Z;
	}
	bool IsInsideOrOn(const FVector& In) const
	{
		return In.X >= Min.X && In.X <= Max.X && In.Y >= Min.Y && In.Y <= Max.Y && In.Z >= Min.Z && In.Z <= Max.Z;
	}
	bool IsInside(const FBox& Other) const { return IsInside(Other.Min) && IsInside(Other.Max); }
	// True when the closed boxes share at least one point.
	bool Intersect(const FBox& Other) const
	{
		return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y ||
				 Min.Z > Other.Max.Z || Other.Min.Z > Max.Z);
	}
	// The overlap of the two boxes; an invalid box when they do not intersect.
	FBox Overlap(const FBox& Other) const
	{
		return Intersect(Other) ? FBox(Min.ComponentMax(Other.Min), Max.ComponentMin(Other.Max)) : FBox();
	}
	FVector GetClosestPointTo(const FVector& Point) const
	{
		return FVector(FMath::Clamp(Point.X, Min.X, Max.X), FMath::Clamp(Point.Y, Min.Y, Max.Y),
					   FMath::Clamp(Point.Z, Min.Z, Max.Z));
	}
	float ComputeSquaredDistanceToPoint(const FVector& Point) const
	{
		return FVector::DistSquared(GetClosestPointTo(Point), Point);
	}

	// The axis-aligned box around the eight transformed corners (invalid stays invalid).
	FBox TransformBy(const FTransform& M) const;
};
