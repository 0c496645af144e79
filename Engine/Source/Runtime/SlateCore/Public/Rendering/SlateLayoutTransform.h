// The 2D transforms of Slate: the layout transform (a uniform scale, then a
// translation) that places widgets, and the free functions shared by every
// transform kind: TransformPoint, TransformVector, Concatenate and Inverse,
// also for a bare scale (float) and a bare translation (FVector2D), as the
// engine's transform calculus. Left out: shears, rotations and flow direction.
#pragma once

#include "CoreMinimal.h"

/** A uniform scale applied first, then a translation. */
class SLATECORE_API FSlateLayoutTransform
{
public:
	explicit FSlateLayoutTransform(float InScale = 1.0f, const FVector2D& InTranslation = FVector2D::ZeroVector)
		: Scale(InScale), Translation(InTranslation)
	{
	}
	explicit FSlateLayoutTransform(const FVector2D& InTranslation) : Scale(1.0f), Translation(InTranslation) {}

	FVector2D TransformPoint(const FVector2D& Point) const { return Point * Scale + Translation; }
	FVector2D TransformVector(const FVector2D& Vector) const { return Vector * Scale; }

	/** This transform followed by RHS. */
	FSlateLayoutTransform Concatenate(const FSlateLayoutTransform& RHS) const
	{
		return FSlateLayoutTransform(Scale * RHS.Scale, RHS.TransformPoint(Translation));
	}

	FSlateLayoutTransform Inverse() const
	{
		const float InverseScale = 1.0f / Scale;
		return FSlateLayoutTransform(InverseScale, -Translation * InverseScale);
	}

	float GetScale() const { return Scale; }
	const FVector2D& GetTranslation() const { return Translation; }

	bool operator==(const FSlateLayoutTransform& Other) const
	{
		return Scale == Other.Scale && Translation == Other.Translation;
	}

private:
	float Scale;
	FVector2D Translation;
};

inline FVector2D TransformPoint(float Scale, const FVector2D& Point)
{
	return Point * Scale;
}
inline FVector2D TransformVector(float Scale, const FVector2D& Vector)
{
	return Vector * Scale;
}
inline FVector2D TransformPoint(const FVector2D& Translation, const FVector2D& Point)
{
	return Point + Translation;
}
inline FVector2D TransformVector(const FVector2D&, const FVector2D& Vector)
{
	return Vector;
}
inline FVector2D TransformPoint(const FSlateLayoutTransform& Transform, const FVector2D& Point)
{
	return Transform.TransformPoint(Point);
}
inline FVector2D TransformVector(const FSlateLayoutTransform& Transform, const FVector2D& Vector)
{
	return Transform.TransformVector(Vector);
}
inline float Inverse(float Scale)
{
	return 1.0f / Scale;
}
inline FVector2D Inverse(const FVector2D& Translation)
{
	return -Translation;
}
inline FSlateLayoutTransform Inverse(const FSlateLayoutTransform& Transform)
{
	return Transform.Inverse();
}
inline FSlateLayoutTransform Concatenate(const FSlateLayoutTransform& First, const FSlateLayoutTransform& Second)
{
	return First.Concatenate(Second);
}
inline FSlateLayoutTransform Concatenate(float Scale, const FVector2D& Translation)
{
	return FSlateLayoutTransform(Scale, Translation);
}
inline FSlateLayoutTransform Concatenate(const FVector2D& Translation, float Scale)
{
	return FSlateLayoutTransform(Scale, Translation * Scale);
}
