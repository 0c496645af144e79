// The shape a sweep or an overlap query moves or places: a line (a point),
// a box (half extents), a sphere or a Z-aligned capsule (radius and half
// height, hemispheres included). Sizes are in world units. Left out: convex
// and other shapes the engine only uses for physics.
#pragma once

#include "CoreMinimal.h"

namespace ECollisionShape
{
enum Type : uint8
{
	Line,
	Box,
	Sphere,
	Capsule
};
}

struct FCollisionShape
{
	ECollisionShape::Type ShapeType = ECollisionShape::Line;
	/** Box half extents; sphere radius in X; capsule radius in X and half height in Y. */
	FVector Extent = FVector::ZeroVector;

	static FCollisionShape MakeBox(const FVector& BoxHalfExtent)
	{
		return FCollisionShape{ECollisionShape::Box, BoxHalfExtent};
	}
	static FCollisionShape MakeSphere(float SphereRadius)
	{
		return FCollisionShape{ECollisionShape::Sphere, FVector(SphereRadius, 0.f, 0.f)};
	}
	/** A half height below the radius is raised to it (the capsule becomes a sphere). */
	static FCollisionShape MakeCapsule(float CapsuleRadius, float CapsuleHalfHeight)
	{
		return FCollisionShape{ECollisionShape::Capsule,
							   FVector(CapsuleRadius, FMath::Max(CapsuleHalfHeight, CapsuleRadius), 0.f)};
	}

	bool IsLine() const { return ShapeType == ECollisionShape::Line; }
	bool IsBox() const { return ShapeType == ECollisionShape::Box; }
	bool IsSphere() const { return ShapeType == ECollisionShape::Sphere; }
	bool IsCapsule() const { return ShapeType == ECollisionShape::Capsule; }

	FVector GetBox() const { return Extent; }
	float GetSphereRadius() const { return Extent.X; }
	float GetCapsuleRadius() const { return Extent.X; }
	float GetCapsuleHalfHeight() const { return Extent.Y; }

	/** True for a line, and for a shape with no size along some axis (treated as a line). */
	bool IsNearlyZero() const
	{
		switch (ShapeType)
		{
			case ECollisionShape::Box:
				return Extent.X <= KINDA_SMALL_NUMBER || Extent.Y <= KINDA_SMALL_NUMBER ||
					   Extent.Z <= KINDA_SMALL_NUMBER;
			case ECollisionShape::Sphere:
			case ECollisionShape::Capsule:
				return Extent.X <= KINDA_SMALL_NUMBER;
			default:
				return true;
		}
	}

	/** A line: what a trace moves. */
	static const FCollisionShape LineShape;
};

inline const FCollisionShape FCollisionShape::LineShape{};
