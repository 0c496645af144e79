// The triangles navigation is built from: the collision geometry of the
// world's navigation-relevant primitives, in world space, each triangle
// facing outward by the right-hand rule on (V1 - V0) x (V2 - V0).
//
// A primitive is relevant when it is registered, can ever affect navigation,
// has query collision and blocks pawns (triggers and overlap volumes do not
// shape the floor). Boxes are exact; spheres and capsules become eight-sided
// prisms around their axis, which is as fine as a navigation cell needs.
#pragma once

#include "CoreMinimal.h"

class UPrimitiveComponent;
class UWorld;
struct FCollisionBodySetup;

struct FNavigationGeometry
{
	TArray<FVector> Vertices;
	/** Three vertex indices per triangle. */
	TArray<int32> Indices;
	/** The bounds of every vertex; invalid while empty. */
	FBox Bounds;

	int32 NumTriangles() const { return Indices.Num() / 3; }

	void AddTriangle(const FVector& A, const FVector& B, const FVector& C);
	/** A box of half-size Extent placed by Transform's rotation and translation. */
	void AddBox(const FTransform& Transform, const FVector& Extent);
	/** A vertical prism of Sides sides around Transform's Z axis, reaching HalfHeight up and down. */
	void AddPrism(const FTransform& Transform, float Radius, float HalfHeight, int32 Sides = 8);
	/** The collision body a primitive registers, as triangles. */
	void AddBody(const FCollisionBodySetup& Setup);
};

/** Whether Component's collision shapes the navigation mesh. */
bool IsNavigationRelevant(const UPrimitiveComponent& Component);

/**
 * Adds the relevant geometry of World to Out; with Within valid, only the
 * bodies whose bounds touch it.
 */
void GatherNavigationGeometry(const UWorld& World, FNavigationGeometry& Out, const FBox& Within = FBox());
