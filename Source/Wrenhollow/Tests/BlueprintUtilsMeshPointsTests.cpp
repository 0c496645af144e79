/*
 * Checks GetRandomPointsOnStaticMesh on small meshes built in memory. A test describes a mesh as
 * an FMeshShape, MakeComponent turns it into a component placed at Pose, and the returned
 * world-space points are mostly taken back through Pose into the mesh's own space, where the
 * expected surface is easy to state. The sampling repeats exactly for the same mesh and count, so
 * the bounds on random counts give the same result on each run.
 */
#include "BlueprintUtils.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Math/RandomStream.h"
#include "StaticMeshResources.h"
#include "TestEngine.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
/** What a test mesh is made of: corner positions, index triples and sections over them. */
struct FMeshShape
{
	// The defaults describe a mesh that can be sampled; a test changes the one condition it is
	// about.
	TArray<FVector> Positions;
	TArray<uint32> Indices;
	TArray<FStaticMeshSection> Sections;
	bool bCPUAccess = true;
	bool bUniformSampling = true;
	bool bPositionsReadable = true;
	// When false, InitResources is skipped, so a broken index buffer is never used to build the
	// samplers.
	bool bBuildSamplers = true;
};

/** A 100 by 100 square in the XY plane, two triangles in one section. */
FMeshShape Square()
{
	FMeshShape Shape;
	Shape.Positions = {FVector(0.f, 0.f, 0.f), FVector(100.f, 0.f, 0.f), FVector(100.f, 100.f, 0.f),
					   FVector(0.f, 100.f, 0.f)};
	// The diagonal from corner 0 to corner 2 divides the square: the first triangle holds the
	// points with X >= Y, the second those with Y >= X.
	Shape.Indices = {0, 1, 2, 0, 2, 3};
	// The values are material, first index, triangle count, and lowest and highest vertex used.
	Shape.Sections.Add(FStaticMeshSection{0, 0, 2, 0, 3});
	return Shape;
}

class BlueprintUtilsMeshPointsTest : public testing::Test
{
protected:
	BlueprintUtilsMeshPointsTest() { World = Engine.StartGame(); }

	/** A mesh component at Pose showing a mesh of Shape (the mesh itself kept alive by the component). */
	UStaticMeshComponent* MakeComponent(const FMeshShape& Shape)
	{
		UStaticMesh* const Mesh = NewObject<UStaticMesh>(GetTransientPackage());
		Mesh->bAllowCPUAccess = Shape.bCPUAccess;
		Mesh->bSupportUniformlyDistributedSampling = Shape.bUniformSampling;
		Mesh->RenderData = MakeUnique<FStaticMeshRenderData>();
		FStaticMeshLODResources& Lod = Mesh->RenderData->AddLOD();
		Lod.VertexBuffers.PositionVertexBuffer.Init(Shape.Positions, Shape.bPositionsReadable);
		TArray<FVector> Normals;
		Normals.Init(FVector(0.f, 0.f, 1.f), Shape.Positions.Num());
		// Every vertex has the normal (0, 0, 1), so a normal interpolated anywhere on the mesh is
		// the same before the transform.
		Lod.VertexBuffers.StaticMeshVertexBuffer.Init(Normals);
		Lod.IndexBuffer.SetIndices(Shape.Indices, EIndexBufferStride::AutoDetect);
		Lod.Sections = Shape.Sections;
		if (Shape.bBuildSamplers)
		{
			// Runs after positions, indices and sections are filled in, since the samplers are
			// built from them.
			Mesh->InitResources();
		}
		AActor* const Owner = Engine.SpawnActor<AActor>();
		UStaticMeshComponent* const Component = NewObject<UStaticMeshComponent>(Owner);
		Owner->SetRootComponent(Component);
		Component->RegisterComponent();
		Component->SetStaticMesh(Mesh);
		Component->SetWorldTransform(Pose);
		return Component;
	}

	// Turn, shift and scale all differ from the identity, so leaving one out would move the
	// points. For example, local (100, 0, 0) is scaled to (200, 0, 0), turned to (0, 200, 0) and
	// shifted to (1000, 200, 50).
	const FTransform Pose = FTransform(FRotator(0.f, 90.f, 0.f), FVector(1000.f, 0.f, 50.f), FVector(2.f));
	FTestEngine Engine;
	UWorld* World = nullptr;
};

TEST_F(BlueprintUtilsMeshPointsTest, PointsLieOnTheSurfaceInWorldSpaceWithRotatedScaledNormals)
{
	UStaticMeshComponent* const Component = MakeComponent(Square());
	TArray<FVector> Positions;
	TArray<FVector> Normals;
	ASSERT_TRUE(UBlueprintUtils::GetRandomPointsOnStaticMesh(Component, 50, Positions, Normals));
	ASSERT_EQ(Positions.Num(), 50);
	ASSERT_EQ(Normals.Num(), 50);
	int32 InLowerTriangle = 0;
	for (int32 Index = 0; Index < Positions.Num(); ++Index)
	{
		// In local space the surface is simply Z = 0 with X and Y from 0 to 100.
		const FVector Local = Pose.InverseTransformPosition(Positions[Index]);
		EXPECT_NEAR(Local.Z, 0.f, 1e-3f);
		EXPECT_GE(Local.X, -1e-3f);
		EXPECT_LE(Local.X, 100.f + 1e-3f);
		EXPECT_GE(Local.Y, -1e-3f);
		EXPECT_LE(Local.Y, 100.f + 1e-3f);
		// Counts the points on the first triangle. The two have equal areas, so about 25 of the 50
		// are expected, and the limits of 10 and 40 below leave wide room.
		InLowerTriangle += Local.X >= Local.Y ? 1 : 0;
		// Rotation about Z keeps an up normal up; the scale of 2 is kept, not renormalised away.
		EXPECT_NEAR(Normals[Index].X, 0.f, 0.02f) << "8-bit normals";
		EXPECT_NEAR(Normals[Index].Y, 0.f, 0.02f);
		EXPECT_NEAR(Normals[Index].Z, 2.f, 0.02f);
	}
	EXPECT_GT(InLowerTriangle, 10) << "both triangles are sampled";
	EXPECT_LT(InLowerTriangle, 40);

	// The same mesh and count give the same points; further points are appended.
	TArray<FVector> Again;
	TArray<FVector> AgainNormals;
	ASSERT_TRUE(UBlueprintUtils::GetRandomPointsOnStaticMesh(Component, 50, Again, AgainNormals));
	EXPECT_EQ(Again, Positions);
	EXPECT_EQ(AgainNormals, Normals);
	// Again already holds 50 points, so asking for 3 more makes 53.
	ASSERT_TRUE(UBlueprintUtils::GetRandomPointsOnStaticMesh(Component, 3, Again, AgainNormals));
	EXPECT_EQ(Again.Num(), 53);
	// Each call starts the random sequence afresh, so the first appended point repeats the very
	// first one.
	EXPECT_EQ(Again[50], Positions[0]);
}

TEST_F(BlueprintUtilsMeshPointsTest, EachPointFollowsTheSeedZeroStreamThroughTheSamplersAndTheTriangleWeights)
{
	// One section of one triangle: each point takes two fractions for the section, two for the
	// triangle, then r1 and r2 for its weights (1 - sqrt r1, sqrt r1 (1 - r2), sqrt r1 r2).
	FMeshShape Shape;
	Shape.Positions = {FVector(10.f, 20.f, 0.f), FVector(110.f, 20.f, 0.f), FVector(10.f, 120.f, 5.f)};
	Shape.Indices = {0, 1, 2};
	Shape.Sections.Add(FStaticMeshSection{0, 0, 1, 0, 2});
	UStaticMeshComponent* const Component = MakeComponent(Shape);
	TArray<FVector> Positions;
	TArray<FVector> Normals;
	ASSERT_TRUE(UBlueprintUtils::GetRandomPointsOnStaticMesh(Component, 3, Positions, Normals));
	ASSERT_EQ(Positions.Num(), 3);

	// This stream replays the sequence used by the function, so it has to take the same number of
	// fractions in the same order: six per point.
	FRandomStream Stream(0);
	for (const FVector& Position : Positions)
	{
		// With one section and one triangle these four draws cannot change the choice, but they
		// still move the stream on. Skipping a different number would shift r1 and r2 for every
		// point.
		for (int32 SamplerDraw = 0; SamplerDraw < 4; ++SamplerDraw)
		{
			Stream.GetFraction();
		}
		const float SqrtR1 = FMath::Sqrt(Stream.GetFraction());
		const float R2 = Stream.GetFraction();
		// The weights add up to 1. With r1 = 0.25 and r2 = 0.5 the root is 0.5 and the weights are
		// 0.5, 0.25 and 0.25, giving the local point (35, 45, 1.25).
		const FVector Expected = Shape.Positions[0] * (1.f - SqrtR1) + Shape.Positions[1] * (SqrtR1 * (1.f - R2)) +
								 Shape.Positions[2] * (SqrtR1 * R2);
		EXPECT_TRUE(Position.Equals(Pose.TransformPosition(Expected), 1e-2f))
			<< Position.X << ", " << Position.Y << ", " << Position.Z;
	}
}

TEST_F(BlueprintUtilsMeshPointsTest, LargerSectionsGetMorePoints)
{
	FMeshShape Shape = Square();
	// A second section: a triangle a hundredth of the square's area.
	Shape.Positions.Append({FVector(0.f, 0.f, 10.f), FVector(10.f, 0.f, 10.f), FVector(0.f, 20.f, 10.f)});
	Shape.Indices.Append({4, 5, 6});
	// Starts at index 6, right after the square's six indices, and uses the vertices 4 to 6.
	Shape.Sections.Add(FStaticMeshSection{1, 6, 1, 4, 6});
	UStaticMeshComponent* const Component = MakeComponent(Shape);
	TArray<FVector> Positions;
	TArray<FVector> Normals;
	ASSERT_TRUE(UBlueprintUtils::GetRandomPointsOnStaticMesh(Component, 400, Positions, Normals));
	int32 OnSmall = 0;
	for (const FVector& Position : Positions)
	{
		// The small triangle lies at Z = 10 and the square at Z = 0, so the local height tells
		// which section a point came from.
		OnSmall += FMath::IsNearlyEqual(Pose.InverseTransformPosition(Position).Z, 10.f, 1e-3f) ? 1 : 0;
	}
	EXPECT_GT(OnSmall, 0);
	// The areas are 100 and 10000, so of 400 points about 4 should fall on the small triangle.
	EXPECT_LT(OnSmall, 20) << "about 1 in 100 points";
}

TEST_F(BlueprintUtilsMeshPointsTest, ASectionDeclaringNoTrianglesSamplesItsFirstTriangleWrappedByTheBuffer)
{
	// The square's two triangles: 0 (X >= Y) and 1 (Y >= X); the section starts at a triangle of its own.
	const struct
	{
		const char* Name;
		// The starting triangle is FirstIndex / 3, wrapped by the buffer's two triangles: 6 gives
		// 2, which wraps to 0, and 9 gives 3, which wraps to 1.
		uint32 FirstIndex;
		bool bLowerTriangle;
	} Cases[] = {
		{"starting at the second triangle", 3, false},
		{"starting at the first triangle", 0, true},
		{"starting one triangle past the buffer, wrapped to the first", 6, true},
		{"starting two past the buffer, wrapped to the second", 9, false},
	};
	for (const auto& Case : Cases)
	{
		FMeshShape Shape = Square();
		// Replaces the square's section with one that declares 0 triangles, while the index buffer
		// keeps both.
		Shape.Sections = {FStaticMeshSection{0, Case.FirstIndex, 0, 0, 3}};
		TArray<FVector> Positions;
		TArray<FVector> Normals;
		ASSERT_TRUE(UBlueprintUtils::GetRandomPointsOnStaticMesh(MakeComponent(Shape), 20, Positions, Normals))
			<< Case.Name;
		EXPECT_EQ(Positions.Num(), 20) << Case.Name;
		EXPECT_EQ(Normals.Num(), 20) << Case.Name;
		for (const FVector& Position : Positions)
		{
			const FVector Local = Pose.InverseTransformPosition(Position);
			EXPECT_NEAR(Local.Z, 0.f, 1e-3f) << Case.Name;
			// The difference is taken the other way round for the upper triangle, so one
			// comparison serves both; a point on the diagonal passes either way.
			EXPECT_GE(Case.bLowerTriangle ? Local.X - Local.Y : Local.Y - Local.X, -1e-3f) << Case.Name;
		}
	}
}

TEST_F(BlueprintUtilsMeshPointsTest, MeshesThatCannotBeSampledGiveNoPoints)
{
	// Applies one change to a fresh square, so each case fails for the reason in its name and not
	// for something left by another.
	const auto Without = [](auto Change)
	{
		FMeshShape Shape = Square();
		Change(Shape);
		return Shape;
	};
	const struct
	{
		const char* Name;
		FMeshShape Shape;
		int32 Count;
	} Cases[] = {
		{"no CPU access", Without([](FMeshShape& S) { S.bCPUAccess = false; }), 5},
		{"no uniform sampling", Without([](FMeshShape& S) { S.bUniformSampling = false; }), 5},
		{"positions on the GPU only", Without([](FMeshShape& S) { S.bPositionsReadable = false; }), 5},
		{"no sections", Without([](FMeshShape& S) { S.Sections.Empty(); }), 5},
		{"two indices only",
		 Without(
			 [](FMeshShape& S)
			 {
				 // Two indices do not make up a single triangle.
				 S.Indices = {0, 1};
				 S.bBuildSamplers = false;
			 }),
		 5},
		{"indices past the vertices",
		 Without(
			 [](FMeshShape& S)
			 {
				 // The square has four vertices, so index 9 points past the end of the positions.
				 S.Indices = {0, 1, 9, 0, 9, 3};
				 S.bBuildSamplers = false;
			 }),
		 5},
		{"no points asked", Square(), 0},
		{"a negative count", Square(), -3},
	};
	for (const auto& Case : Cases)
	{
		TArray<FVector> Positions;
		TArray<FVector> Normals;
		EXPECT_FALSE(
			UBlueprintUtils::GetRandomPointsOnStaticMesh(MakeComponent(Case.Shape), Case.Count, Positions, Normals))
			<< Case.Name;
		// A refused call has to leave the arrays as they were, with no points added before the
		// failure was noticed.
		EXPECT_TRUE(Positions.IsEmpty()) << Case.Name;
		EXPECT_TRUE(Normals.IsEmpty()) << Case.Name;
	}

	TArray<FVector> Positions;
	TArray<FVector> Normals;
	EXPECT_FALSE(UBlueprintUtils::GetRandomPointsOnStaticMesh(nullptr, 5, Positions, Normals));
	// This component is created bare, with no mesh assigned, unlike those from MakeComponent.
	UStaticMeshComponent* const Empty = NewObject<UStaticMeshComponent>(Engine.SpawnActor<AActor>());
	EXPECT_FALSE(UBlueprintUtils::GetRandomPointsOnStaticMesh(Empty, 5, Positions, Normals)) << "no static mesh";
	UStaticMeshComponent* const NoRenderData = MakeComponent(Square());
	// Removed only after the component is complete, because MakeComponent itself fills in the
	// render data.
	NoRenderData->GetStaticMesh()->RenderData.Reset();
	EXPECT_FALSE(UBlueprintUtils::GetRandomPointsOnStaticMesh(NoRenderData, 5, Positions, Normals));
	// The three calls above share these arrays, so one check at the end covers them together.
	EXPECT_TRUE(Positions.IsEmpty());
}
} // namespace
