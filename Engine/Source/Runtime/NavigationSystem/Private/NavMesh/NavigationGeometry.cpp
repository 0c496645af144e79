/*
 * Turns collision bodies into a world-space triangle soup for the navigation build.
 * GatherNavigationGeometry walks the actors' components, filters them and passes each body to
 * AddBody, which picks a triangle mesh, box or prism; all of these end in AddTriangle, where the
 * vertices, indices and bounds grow together.
 */
#include "NavMesh/NavigationGeometry.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "Physics/PhysScene.h"

void FNavigationGeometry::AddTriangle(const FVector& A, const FVector& B, const FVector& C)
{
	// Corners are not shared between triangles, so the three new indices simply follow the current
	// vertex count.
	const int32 First = Vertices.Num();
	for (const FVector& Corner : {A, B, C})
	{
		Vertices.Add(Corner);
		Bounds += Corner;
	}
	Indices.Add(First);
	Indices.Add(First + 1);
	Indices.Add(First + 2);
}

void FNavigationGeometry::AddBox(const FTransform& Transform, const FVector& Extent)
{
	// Corner I has X, Y and Z signs from bits 0, 1 and 2.
	FVector Corners[8];
	for (int32 Index = 0; Index < 8; ++Index)
	{
		// Index 5 is binary 101, which gives the corner (+X, -Y, +Z).
		const FVector Local((Index & 1) ? Extent.X : -Extent.X, (Index & 2) ? Extent.Y : -Extent.Y,
							(Index & 4) ? Extent.Z : -Extent.Z);
		// Scale is left out, so Extent must already be the final half-size.
		Corners[Index] = Transform.TransformPositionNoScale(Local);
	}
	// Each face as a quad wound counter-clockwise seen from outside.
	static constexpr int32 Faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
										  {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
	for (const auto& Face : Faces)
	{
		// The quad is split along the diagonal from its first to its third corner, which keeps the
		// winding of both halves.
		AddTriangle(Corners[Face[0]], Corners[Face[1]], Corners[Face[2]]);
		AddTriangle(Corners[Face[0]], Corners[Face[2]], Corners[Face[3]]);
	}
}

void FNavigationGeometry::AddPrism(const FTransform& Transform, float Radius, float HalfHeight, int32 Sides)
{
	TArray<FVector> Bottom;
	TArray<FVector> Top;
	for (int32 Side = 0; Side < Sides; ++Side)
	{
		const float Angle = 2.0f * PI * float(Side) / float(Sides);
		const FVector Rim(Radius * FMath::Cos(Angle), Radius * FMath::Sin(Angle), 0.0f);
		Bottom.Add(Transform.TransformPositionNoScale(Rim - FVector(0.0f, 0.0f, HalfHeight)));
		Top.Add(Transform.TransformPositionNoScale(Rim + FVector(0.0f, 0.0f, HalfHeight)));
	}
	for (int32 Side = 0; Side < Sides; ++Side)
	{
		// The last side wraps round to corner 0 and closes the ring.
		const int32 Next = (Side + 1) % Sides;
		AddTriangle(Bottom[Side], Bottom[Next], Top[Next]);
		AddTriangle(Bottom[Side], Top[Next], Top[Side]);
		// The caps are fans from corner 0. The first and last sides touch that corner and would
		// give flat triangles, so eight sides make six triangles per cap.
		if (Side > 0 && Next > 0)
		{
			AddTriangle(Top[0], Top[Side], Top[Next]);
			AddTriangle(Bottom[0], Bottom[Next], Bottom[Side]);
		}
	}
}

void FNavigationGeometry::AddBody(const FCollisionBodySetup& Setup)
{
	// A triangle mesh takes precedence; the simple shape is read only without one.
	if (Setup.TriMesh.IsValid())
	{
		const FTriMeshCollisionData& Mesh = *Setup.TriMesh;
		// Stops before an incomplete last triple: seven indices give two triangles.
		for (int32 Index = 0; Index + 2 < Mesh.Indices.Num(); Index += 3)
		{
			const auto Corner = [&](int32 Offset)
			{
				const int32 Vertex = Mesh.Indices[Index + Offset];
				return Mesh.Vertices.IsValidIndex(Vertex) ? Setup.Transform.TransformPosition(Mesh.Vertices[Vertex])
														  : FVector::ZeroVector;
			};
			// A mirroring scale turns the triangles inside out; wind them back.
			const FVector Scale = Setup.Transform.GetScale3D();
			// The product is negative for an odd number of mirrored axes: (-1, 1, 1) flips the
			// winding, while (-1, -1, 1) is a half turn and does not.
			if (Scale.X * Scale.Y * Scale.Z < 0.0f)
			{
				AddTriangle(Corner(0), Corner(2), Corner(1));
			}
			else
			{
				AddTriangle(Corner(0), Corner(1), Corner(2));
			}
		}
		return;
	}
	const FCollisionShape& Shape = Setup.Shape;
	if (Shape.IsBox())
	{
		AddBox(Setup.Transform, Shape.GetBox());
	}
	else if (Shape.IsSphere())
	{
		AddPrism(Setup.Transform, Shape.GetSphereRadius(), Shape.GetSphereRadius());
	}
	else if (Shape.IsCapsule())
	{
		// The half-height includes the round ends, so the prism reaches the capsule's tips with
		// flat caps.
		AddPrism(Setup.Transform, Shape.GetCapsuleRadius(), Shape.GetCapsuleHalfHeight());
	}
}

bool IsNavigationRelevant(const UPrimitiveComponent& Component)
{
	const ECollisionEnabled::Type Enabled = Component.GetCollisionEnabled();
	return Component.IsRegistered() && Component.CanEverAffectNavigation() &&
		   (Enabled == ECollisionEnabled::QueryOnly || Enabled == ECollisionEnabled::QueryAndPhysics) &&
		   Component.GetCollisionResponseToChannel(ECC_Pawn) == ECR_Block;
}

void GatherNavigationGeometry(const UWorld& World, FNavigationGeometry& Out, const FBox& Within)
{
	for (TActorIterator<AActor> It(&World); It; ++It)
	{
		for (UActorComponent* const Component : It->GetComponents())
		{
			const UPrimitiveComponent* const Primitive = Cast<UPrimitiveComponent>(Component);
			// The bounds test comes before the body is fetched, and an invalid Within switches it
			// off, so the whole world is gathered.
			if (Primitive == nullptr || !IsNavigationRelevant(*Primitive) ||
				(Within.IsValid && !Within.Intersect(Primitive->Bounds.GetBox())))
			{
				continue;
			}
			FCollisionBodySetup Setup;
			if (Primitive->GetCollisionGeometry(Setup))
			{
				Out.AddBody(Setup);
			}
		}
	}
}
