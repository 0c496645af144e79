#include "Physics/PhysScene.h"
#include "WorldCollision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr ECollisionChannel Interact = ECC_GameTraceChannel1;

struct FBodyResponse
{
	ECollisionResponse Visibility;
	ECollisionResponse Interact;
};

FCollisionBodySetup MakeSetup(const FCollisionShape& Shape, const FVector& Location, ECollisionChannel ObjectType,
							  FBodyResponse Responses)
{
	FCollisionBodySetup Setup;
	Setup.Shape = Shape;
	Setup.Transform = FTransform(Location);
	Setup.ObjectType = ObjectType;
	Setup.Responses.SetResponse(ECC_Visibility, Responses.Visibility);
	Setup.Responses.SetResponse(Interact, Responses.Interact);
	return Setup;
}

/** Two triangles spanning 100 x 100 in the YZ plane through the local origin. */
TSharedPtr<const FTriMeshCollisionData> MakeWallMesh()
{
	auto Mesh = MakeShared<FTriMeshCollisionData>();
	Mesh->Vertices = {FVector(0.f, -50.f, -50.f), FVector(0.f, 50.f, -50.f), FVector(0.f, 50.f, 50.f),
					  FVector(0.f, -50.f, 50.f)};
	Mesh->Indices = {0, 1, 2, 0, 2, 3};
	return Mesh;
}

/**
 * Geometry on the +X axis, each body's near face at a distinct distance from
 * the origin:
 *   90  box        WorldStatic   visibility block, interact overlap
 *   140 box        WorldStatic   visibility ignore, interact overlap
 *   190 sphere     WorldDynamic  visibility overlap, interact block
 *   290 capsule    Pawn          visibility block, interact block
 *   400 mesh wall  WorldStatic   visibility block, interact ignore
 */
class PhysSceneTest : public testing::Test
{
protected:
	PhysSceneTest()
	{
		NearBox = Scene.AddBody(MakeSetup(FCollisionShape::MakeBox(FVector(10.f)), FVector(100.f, 0.f, 0.f),
										  ECC_WorldStatic, {ECR_Block, ECR_Overlap}));
		Scene.AddBody(MakeSetup(FCollisionShape::MakeBox(FVector(10.f)), FVector(150.f, 0.f, 0.f), ECC_WorldStatic,
								{ECR_Ignore, ECR_Overlap}));
		Scene.AddBody(MakeSetup(FCollisionShape::MakeSphere(10.f), FVector(200.f, 0.f, 0.f), ECC_WorldDynamic,
								{ECR_Overlap, ECR_Block}));
		Capsule = Scene.AddBody(MakeSetup(FCollisionShape::MakeCapsule(10.f, 40.f), FVector(300.f, 0.f, 0.f), ECC_Pawn,
										  {ECR_Block, ECR_Block}));
		FCollisionBodySetup Wall =
			MakeSetup(FCollisionShape(), FVector(400.f, 0.f, 0.f), ECC_WorldStatic, {ECR_Block, ECR_Ignore});
		Wall.TriMesh = MakeWallMesh();
		Scene.AddBody(Wall);
	}

	static std::vector<std::string> Describe(const TArray<FHitResult>& Hits)
	{
		std::vector<std::string> Result;
		for (const FHitResult& Hit : Hits)
		{
			Result.push_back(std::to_string(FMath::RoundToInt(Hit.Distance)) + (Hit.bBlockingHit ? "B" : "O") +
							 (Hit.bStartPenetrating ? "S" : ""));
		}
		return Result;
	}

	FPhysScene Scene;
	int32 NearBox = INDEX_NONE;
	int32 Capsule = INDEX_NONE;
};

struct FQueryCase
{
	const char* Name;
	FVector Start;
	FVector End;
	FCollisionShape Shape;	   // a line: a trace
	ECollisionChannel Channel; // ECC_MAX: by object type, WorldStatic and Pawn
	ECollisionQueryMode Mode;
	bool bExpectedResult;
	std::vector<std::string> ExpectedHits; // distance, B(lock) or O(verlap), S(tart penetrating)
};

const FVector Origin(0.f, 0.f, 0.f);
const FVector Far(500.f, 0.f, 0.f);

const FQueryCase QueryCases[] = {
	{"VisibilitySingleStopsAtTheFirstBlock",
	 Origin,
	 Far,
	 FCollisionShape::LineShape,
	 ECC_Visibility,
	 ECollisionQueryMode::Single,
	 true,
	 {"90B"}},
	{"VisibilityMultiEndsWithTheFirstBlock",
	 Origin,
	 Far,
	 FCollisionShape::LineShape,
	 ECC_Visibility,
	 ECollisionQueryMode::Multi,
	 true,
	 {"90B"}},
	{"InteractMultiKeepsOverlapsBeforeTheBlock",
	 Origin,
	 Far,
	 FCollisionShape::LineShape,
	 Interact,
	 ECollisionQueryMode::Multi,
	 true,
	 {"90O", "140O", "190B"}},
	{"InteractSingleSkipsOverlaps",
	 Origin,
	 Far,
	 FCollisionShape::LineShape,
	 Interact,
	 ECollisionQueryMode::Single,
	 true,
	 {"190B"}},
	{"OverlapsOnlyAnswerFalse",
	 FVector(120.f, 0.f, 0.f),
	 FVector(180.f, 0.f, 0.f),
	 FCollisionShape::LineShape,
	 Interact,
	 ECollisionQueryMode::Multi,
	 false,
	 {"20O"}},
	{"OverlapsBeyondTheBlockAreDropped",
	 FVector(250.f, 0.f, 0.f),
	 Far,
	 FCollisionShape::LineShape,
	 ECC_Visibility,
	 ECollisionQueryMode::Multi,
	 true,
	 {"40B"}},
	{"TriangleMeshBlocks",
	 FVector(350.f, 0.f, 0.f),
	 Far,
	 FCollisionShape::LineShape,
	 ECC_Visibility,
	 ECollisionQueryMode::Single,
	 true,
	 {"50B"}},
	{"LineStartingInsideABlockIsHitAtZero",
	 FVector(100.f, 0.f, 0.f),
	 Far,
	 FCollisionShape::LineShape,
	 ECC_Visibility,
	 ECollisionQueryMode::Multi,
	 true,
	 {"0BS"}},
	{"LineStartingInsideAnOverlapGoesOn",
	 FVector(100.f, 0.f, 0.f),
	 Far,
	 FCollisionShape::LineShape,
	 Interact,
	 ECollisionQueryMode::Multi,
	 true,
	 {"0OS", "40O", "90B"}},
	{"LineStartingInsideAnIgnoringBodyPassesIt",
	 FVector(150.f, 0.f, 0.f),
	 Far,
	 FCollisionShape::LineShape,
	 ECC_Visibility,
	 ECollisionQueryMode::Single,
	 true,
	 {"140B"}},
	{"LineStartingInsideACapsuleEndingInsideIt",
	 FVector(300.f, 0.f, -20.f),
	 FVector(300.f, 0.f, 20.f),
	 FCollisionShape::LineShape,
	 ECC_Visibility,
	 ECollisionQueryMode::Single,
	 true,
	 {"0BS"}},
	{"ObjectLineFindsTheBodyItStartsIn",
	 FVector(300.f, 0.f, 0.f),
	 Far,
	 FCollisionShape::LineShape,
	 ECC_MAX,
	 ECollisionQueryMode::Multi,
	 true,
	 {"0OS", "100O"}},
	{"LineTooShortForADirectionMissesEvenInsideABody",
	 FVector(100.f, 0.f, 0.f),
	 FVector(100.f, 0.f, 0.00005f),
	 FCollisionShape::LineShape,
	 ECC_Visibility,
	 ECollisionQueryMode::Multi,
	 false,
	 {}},
	{"EmptyLineMissesEverything",
	 FVector(450.f, 0.f, 0.f),
	 Far,
	 FCollisionShape::LineShape,
	 ECC_Visibility,
	 ECollisionQueryMode::Multi,
	 false,
	 {}},
	{"ObjectMultiFindsEveryMatchAsAnOverlap",
	 Origin,
	 Far,
	 FCollisionShape::LineShape,
	 ECC_MAX,
	 ECollisionQueryMode::Multi,
	 true,
	 {"90O", "140O", "290O", "400O"}},
	{"ObjectSingleIsTheNearestAsABlock",
	 Origin,
	 Far,
	 FCollisionShape::LineShape,
	 ECC_MAX,
	 ECollisionQueryMode::Single,
	 true,
	 {"90B"}},
	{"SphereSweepHitsEarlierByItsRadius",
	 Origin,
	 Far,
	 FCollisionShape::MakeSphere(5.f),
	 ECC_Visibility,
	 ECollisionQueryMode::Multi,
	 true,
	 {"85B"}},
	{"SweepStartingInsideABlockIsHitAtZero",
	 FVector(100.f, 0.f, 0.f),
	 Far,
	 FCollisionShape::MakeSphere(5.f),
	 ECC_Visibility,
	 ECollisionQueryMode::Multi,
	 true,
	 {"0BS"}},
	{"SweepStartingInsideAnOverlapGoesOn",
	 FVector(100.f, 0.f, 0.f),
	 Far,
	 FCollisionShape::MakeSphere(5.f),
	 Interact,
	 ECollisionQueryMode::Multi,
	 true,
	 {"0OS", "35O", "85B"}},
	{"SweepStartingInsideAnOverlapAndABlockKeepsBoth",
	 FVector(172.f, 0.f, 0.f),
	 Far,
	 FCollisionShape::MakeSphere(20.f),
	 Interact,
	 ECollisionQueryMode::Multi,
	 true,
	 {"0OS", "0BS"}},
	{"BoxSweepHitsAtItsHalfExtent",
	 Origin,
	 Far,
	 FCollisionShape::MakeBox(FVector(5.f, 30.f, 30.f)),
	 ECC_Visibility,
	 ECollisionQueryMode::Single,
	 true,
	 {"85B"}},
	{"CapsuleSweepReachesOffAxisBodiesWithItsHeight",
	 FVector(0.f, 0.f, 45.f),
	 FVector(500.f, 0.f, 45.f),
	 FCollisionShape::MakeCapsule(5.f, 40.f),
	 ECC_Visibility,
	 ECollisionQueryMode::Single,
	 true,
	 {"85B"}},
	{"LineAtThatHeightPassesOver",
	 FVector(0.f, 0.f, 45.f),
	 FVector(250.f, 0.f, 45.f),
	 FCollisionShape::LineShape,
	 ECC_Visibility,
	 ECollisionQueryMode::Single,
	 false,
	 {}},
	{"SweepPassesBesideTheSphere",
	 FVector(0.f, 30.f, 0.f),
	 FVector(250.f, 30.f, 0.f),
	 FCollisionShape::MakeSphere(5.f),
	 Interact,
	 ECollisionQueryMode::Multi,
	 false,
	 {}},
};

class PhysSceneQueryTest : public PhysSceneTest, public testing::WithParamInterface<FQueryCase>
{
};

TEST_P(PhysSceneQueryTest, ReportsTheExpectedHitsInDistanceOrder)
{
	const FQueryCase& Case = GetParam();
	FCollisionObjectQueryParams ObjectParams;
	ObjectParams.AddObjectTypesToQuery(ECC_WorldStatic);
	ObjectParams.AddObjectTypesToQuery(ECC_Pawn);
	const FCollisionQueryFilter Filter =
		Case.Channel == ECC_MAX
			? FCollisionQueryFilter::ByObjectType(ObjectParams, FCollisionQueryParams::DefaultQueryParam)
			: FCollisionQueryFilter::ByChannel(Case.Channel, FCollisionQueryParams::DefaultQueryParam,
											   FCollisionResponseParams::DefaultResponseParam);
	TArray<FHitResult> Hits;
	const bool bResult = !Case.Shape.IsLine()
							 ? Scene.Sweep(Case.Start, Case.End, FQuat::Identity, Case.Shape, Filter, Case.Mode, Hits)
							 : Scene.LineTrace(Case.Start, Case.End, Filter, Case.Mode, Hits);
	EXPECT_EQ(bResult, Case.bExpectedResult);
	EXPECT_EQ(Describe(Hits), Case.ExpectedHits);
	for (const FHitResult& Hit : Hits)
	{
		EXPECT_NEAR(Hit.Time, Hit.Distance / (Case.End - Case.Start).Size(), 1e-4f);
		EXPECT_TRUE(Hit.Location.Equals(Case.Start + (Case.End - Case.Start) * Hit.Time, 0.01f));
		EXPECT_EQ(Hit.TraceStart, Case.Start);
		EXPECT_EQ(Hit.TraceEnd, Case.End);
		if (Case.Shape.IsLine() && Hit.bStartPenetrating)
		{
			// A line inside a solid body hits it where it starts, facing back along the line.
			EXPECT_TRUE(Hit.ImpactPoint.Equals(Case.Start, 0.01f));
			EXPECT_TRUE(Hit.Normal.Equals(-(Case.End - Case.Start).GetSafeNormal(), 1e-4f));
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Collision, PhysSceneQueryTest, testing::ValuesIn(QueryCases),
						 [](const testing::TestParamInfo<FQueryCase>& Info) { return std::string(Info.param.Name); });
} // namespace

namespace
{
FCollisionQueryFilter VisibilityFilter(const FCollisionQueryParams& Params)
{
	return FCollisionQueryFilter::ByChannel(ECC_Visibility, Params, FCollisionResponseParams::DefaultResponseParam);
}

TEST_F(PhysSceneTest, IgnoreListsSkipTheirBodies)
{
	FPhysScene LocalScene;
	FCollisionBodySetup Near = MakeSetup(FCollisionShape::MakeBox(FVector(10.f)), FVector(100.f, 0.f, 0.f),
										 ECC_WorldStatic, {ECR_Block, ECR_Block});
	Near.ActorId = 7;
	FCollisionBodySetup Middle = Near;
	Middle.Transform = FTransform(FVector(200.f, 0.f, 0.f));
	Middle.ActorId = 8;
	Middle.ComponentId = 80;
	FCollisionBodySetup Last = Near;
	Last.Transform = FTransform(FVector(300.f, 0.f, 0.f));
	Last.ActorId = 9;
	LocalScene.AddBody(Near);
	LocalScene.AddBody(Middle);
	LocalScene.AddBody(Last);

	FCollisionQueryParams Params;
	Params.AddIgnoredActor(7u);
	TArray<FHitResult> Hits;
	ASSERT_TRUE(LocalScene.LineTrace(Origin, Far, VisibilityFilter(Params), ECollisionQueryMode::Single, Hits));
	EXPECT_EQ(Describe(Hits), std::vector<std::string>{"190B"});

	FCollisionQueryParams ByComponent;
	ByComponent.AddIgnoredActor(7u);
	// Ignoring a component id works the same way; ids are added once only.
	ByComponent.AddIgnoredActor(7u);
	EXPECT_EQ(ByComponent.GetIgnoredActors().Num(), 1);
	FCollisionQueryParams Both = ByComponent;
	Both.AddIgnoredActor(8u);
	ASSERT_TRUE(LocalScene.LineTrace(Origin, Far, VisibilityFilter(Both), ECollisionQueryMode::Single, Hits));
	EXPECT_EQ(Describe(Hits), std::vector<std::string>{"290B"});
}

TEST_F(PhysSceneTest, TouchAndBlockFiltersOfTheParameters)
{
	FCollisionQueryParams NoTouches;
	NoTouches.bIgnoreTouches = true;
	TArray<FHitResult> Hits;
	const auto InteractFilter = [](const FCollisionQueryParams& Params)
	{ return FCollisionQueryFilter::ByChannel(Interact, Params, FCollisionResponseParams::DefaultResponseParam); };
	EXPECT_TRUE(Scene.LineTrace(Origin, Far, InteractFilter(NoTouches), ECollisionQueryMode::Multi, Hits));
	EXPECT_EQ(Describe(Hits), std::vector<std::string>{"190B"});

	FCollisionQueryParams NoBlocks;
	NoBlocks.bIgnoreBlocks = true;
	EXPECT_FALSE(Scene.LineTrace(Origin, Far, InteractFilter(NoBlocks), ECollisionQueryMode::Multi, Hits));
	EXPECT_EQ(Describe(Hits), (std::vector<std::string>{"90O", "140O"}));

	// The query's own response to an object type caps the body's.
	FCollisionResponseParams OverlapPawns;
	OverlapPawns.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Overlap);
	EXPECT_TRUE(Scene.LineTrace(
		Origin, Far,
		FCollisionQueryFilter::ByChannel(ECC_Visibility, FCollisionQueryParams::DefaultQueryParam, OverlapPawns),
		ECollisionQueryMode::Multi, Hits));
	EXPECT_EQ(Describe(Hits), (std::vector<std::string>{"90O", "190O", "290B"}));
}

TEST_F(PhysSceneTest, MovedChangedAndRemovedBodiesAnswerAsTheyNowAre)
{
	TArray<FHitResult> Hits;
	const FCollisionQueryFilter Filter = VisibilityFilter(FCollisionQueryParams::DefaultQueryParam);
	// Only a change of place counts as a move; the primitives update their overlaps on it.
	EXPECT_TRUE(Scene.SetBodyTransform(NearBox, FTransform(FVector(250.f, 0.f, 0.f))));
	EXPECT_FALSE(Scene.SetBodyTransform(NearBox, FTransform(FVector(250.f, 0.f, 0.f))));
	EXPECT_TRUE(Scene.SetBodyTransform(NearBox, FTransform(FRotator(0.f, 90.f, 0.f), FVector(250.f, 0.f, 0.f))));
	EXPECT_TRUE(Scene.SetBodyTransform(NearBox, FTransform(FVector(250.f, 0.f, 0.f))));
	ASSERT_TRUE(Scene.LineTrace(Origin, Far, Filter, ECollisionQueryMode::Single, Hits));
	EXPECT_EQ(Describe(Hits), std::vector<std::string>{"240B"});

	FCollisionResponseContainer IgnoreAll(ECR_Ignore);
	Scene.SetBodyResponses(NearBox, ECC_WorldStatic, IgnoreAll);
	ASSERT_TRUE(Scene.LineTrace(Origin, Far, Filter, ECollisionQueryMode::Single, Hits));
	EXPECT_EQ(Describe(Hits), std::vector<std::string>{"290B"});

	Scene.RemoveBody(Capsule);
	EXPECT_FALSE(Scene.IsValidBody(Capsule));
	EXPECT_EQ(Scene.GetNumBodies(), 4);
	ASSERT_TRUE(Scene.LineTrace(Origin, Far, Filter, ECollisionQueryMode::Single, Hits));
	EXPECT_EQ(Describe(Hits), std::vector<std::string>{"400B"});
	Scene.RemoveBody(Capsule);
	EXPECT_FALSE(Scene.SetBodyTransform(Capsule, FTransform::Identity));
	EXPECT_EQ(Scene.GetNumBodies(), 4);

	// A removed body's id is reused.
	EXPECT_EQ(Scene.AddBody(MakeSetup(FCollisionShape::MakeSphere(5.f), FVector(50.f, 0.f, 0.f), ECC_Pawn,
									  {ECR_Block, ECR_Block})),
			  Capsule);
	ASSERT_TRUE(Scene.LineTrace(Origin, Far, Filter, ECollisionQueryMode::Single, Hits));
	EXPECT_EQ(Describe(Hits), std::vector<std::string>{"45B"});
}

TEST_F(PhysSceneTest, MeshHitsNameTheirTriangleOnlyWhenAsked)
{
	FCollisionQueryParams WithFaces;
	WithFaces.bReturnFaceIndex = true;
	TArray<FHitResult> Hits;
	// Below the diagonal from (-50, -50) to (50, 50) is triangle 0, above it triangle 1.
	ASSERT_TRUE(Scene.LineTrace(FVector(350.f, 20.f, -30.f), FVector(450.f, 20.f, -30.f), VisibilityFilter(WithFaces),
								ECollisionQueryMode::Single, Hits));
	EXPECT_EQ(Hits[0].FaceIndex, 0);
	EXPECT_TRUE(Hits[0].ImpactPoint.Equals(FVector(400.f, 20.f, -30.f), 0.01f));
	EXPECT_TRUE(Hits[0].ImpactNormal.Equals(FVector(-1.f, 0.f, 0.f), 0.01f) ||
				Hits[0].ImpactNormal.Equals(FVector(1.f, 0.f, 0.f), 0.01f));
	ASSERT_TRUE(Scene.LineTrace(FVector(350.f, -20.f, 30.f), FVector(450.f, -20.f, 30.f), VisibilityFilter(WithFaces),
								ECollisionQueryMode::Single, Hits));
	EXPECT_EQ(Hits[0].FaceIndex, 1);
	ASSERT_TRUE(Scene.LineTrace(FVector(350.f, -20.f, 30.f), FVector(450.f, -20.f, 30.f),
								VisibilityFilter(FCollisionQueryParams::DefaultQueryParam), ECollisionQueryMode::Single,
								Hits));
	EXPECT_EQ(Hits[0].FaceIndex, INDEX_NONE);
	// Beside the wall.
	EXPECT_FALSE(Scene.LineTrace(FVector(350.f, 60.f, 0.f), FVector(450.f, 60.f, 0.f),
								 VisibilityFilter(FCollisionQueryParams::DefaultQueryParam),
								 ECollisionQueryMode::Single, Hits));
}

TEST(PhysSceneMeshTest, MeshesWithBrokenIndicesCollideWithNothing)
{
	FPhysScene Scene;
	for (const std::vector<int32>& Indices :
		 {std::vector<int32>{0, 1, 9}, std::vector<int32>{0, 1}, std::vector<int32>{-1, 0, 1}})
	{
		auto Mesh = MakeShared<FTriMeshCollisionData>(*MakeWallMesh());
		Mesh->Indices.Reset();
		for (const int32 Index : Indices)
		{
			Mesh->Indices.Add(Index);
		}
		FCollisionBodySetup Setup =
			MakeSetup(FCollisionShape(), FVector(100.f, 0.f, 0.f), ECC_WorldStatic, {ECR_Block, ECR_Block});
		Setup.TriMesh = Mesh;
		Scene.AddBody(Setup);
	}
	TArray<FHitResult> Hits;
	EXPECT_FALSE(Scene.LineTrace(Origin, Far, VisibilityFilter(FCollisionQueryParams::DefaultQueryParam),
								 ECollisionQueryMode::Multi, Hits));
	EXPECT_TRUE(Hits.IsEmpty());
}

TEST_F(PhysSceneTest, OverlapsFindEachTouchedBodyOnce)
{
	FCollisionObjectQueryParams Statics(ECC_WorldStatic);
	TArray<FOverlapResult> Overlaps;
	// A box over the two near boxes and the sphere.
	const FCollisionShape Box = FCollisionShape::MakeBox(FVector(60.f, 20.f, 20.f));
	EXPECT_TRUE(Scene.Overlap(FVector(150.f, 0.f, 0.f), FQuat::Identity, Box,
							  FCollisionQueryFilter::ByObjectType(Statics, FCollisionQueryParams::DefaultQueryParam),
							  Overlaps));
	EXPECT_EQ(Overlaps.Num(), 2);

	FCollisionObjectQueryParams AllTypes(FCollisionObjectQueryParams::AllObjects);
	EXPECT_TRUE(Scene.Overlap(FVector(150.f, 0.f, 0.f), FQuat::Identity, Box,
							  FCollisionQueryFilter::ByObjectType(AllTypes, FCollisionQueryParams::DefaultQueryParam),
							  Overlaps));
	EXPECT_EQ(Overlaps.Num(), 3);

	// By channel: the sphere only overlaps visibility, the near box blocks it.
	EXPECT_TRUE(Scene.Overlap(FVector(150.f, 0.f, 0.f), FQuat::Identity, Box,
							  VisibilityFilter(FCollisionQueryParams::DefaultQueryParam), Overlaps));
	ASSERT_EQ(Overlaps.Num(), 2);
	EXPECT_NE(Overlaps[0].bBlockingHit, Overlaps[1].bBlockingHit);

	// A sphere and a capsule in the gap between bodies touch nothing.
	for (const FCollisionShape& Shape : {FCollisionShape::MakeSphere(20.f), FCollisionShape::MakeCapsule(20.f, 60.f)})
	{
		EXPECT_FALSE(Scene.Overlap(
			FVector(250.f, 0.f, 0.f), FQuat::Identity, Shape,
			FCollisionQueryFilter::ByObjectType(AllTypes, FCollisionQueryParams::DefaultQueryParam), Overlaps));
		EXPECT_TRUE(Overlaps.IsEmpty());
	}
	// Grown, the capsule reaches the capsule body; turned on its side the box reaches the wall mesh.
	EXPECT_TRUE(Scene.Overlap(FVector(265.f, 0.f, 0.f), FQuat::Identity, FCollisionShape::MakeCapsule(30.f, 60.f),
							  FCollisionQueryFilter::ByObjectType(AllTypes, FCollisionQueryParams::DefaultQueryParam),
							  Overlaps));
	EXPECT_EQ(Overlaps.Num(), 1);
	const FQuat QuarterTurn(FVector(0.f, 0.f, 1.f), HALF_PI);
	EXPECT_TRUE(Scene.Overlap(FVector(360.f, 0.f, 0.f), QuarterTurn, FCollisionShape::MakeBox(FVector(5.f, 45.f, 5.f)),
							  FCollisionQueryFilter::ByObjectType(Statics, FCollisionQueryParams::DefaultQueryParam),
							  Overlaps));
	EXPECT_EQ(Overlaps.Num(), 1);
}
} // namespace

namespace
{
/**
 * A settled field of 1,000 spheres on the ground (40 x 25, 100 apart), then a
 * layer of 100 added above the first 100 of them during play: what queries
 * see in the frames that follow the additions and removals, while the
 * broadphase moves the new bodies between its trees.
 */
class PhysSceneAddedBodiesTest : public testing::TestWithParam<int32>
{
protected:
	static constexpr int32 NumGround = 1000;
	static constexpr int32 NumAdded = 100;
	static constexpr float GroundZ = 0.f;
	static constexpr float AddedZ = 500.f;
	static constexpr float Radius = 10.f;

	PhysSceneAddedBodiesTest()
	{
		for (int32 Index = 0; Index < NumGround; ++Index)
		{
			Ground.push_back(AddSphere(Index, GroundZ));
		}
		RunFrames(4);
	}

	static FVector CellOf(int32 Index) { return FVector(100.f * float(Index % 40), 100.f * float(Index / 40), 0.f); }

	int32 AddSphere(int32 Index, float Z)
	{
		return Scene.AddBody(MakeSetup(FCollisionShape::MakeSphere(Radius), CellOf(Index) + FVector(0.f, 0.f, Z),
									   ECC_WorldStatic, {ECR_Block, ECR_Block}));
	}

	void RunFrames(int32 NumFrames)
	{
		for (int32 Frame = 0; Frame < NumFrames; ++Frame)
		{
			Scene.StartFrame();
		}
	}

	/** How far down from above cell Index the first body is: 490 an added one, 990 one on the ground, -1 none. */
	int32 DropDistance(int32 Index)
	{
		TArray<FHitResult> Hits;
		const FVector Above = CellOf(Index) + FVector(0.f, 0.f, 1000.f);
		if (!Scene.LineTrace(Above, Above - FVector(0.f, 0.f, 2000.f),
							 VisibilityFilter(FCollisionQueryParams::DefaultQueryParam), ECollisionQueryMode::Single,
							 Hits))
		{
			return -1;
		}
		return FMath::RoundToInt(Hits[0].Distance);
	}

	/** How many bodies a box over the whole layer of added bodies overlaps. */
	int32 NumInAddedLayer()
	{
		TArray<FOverlapResult> Overlaps;
		Scene.Overlap(
			FVector(2000.f, 1250.f, AddedZ), FQuat::Identity, FCollisionShape::MakeBox(FVector(2100.f, 1350.f, 50.f)),
			FCollisionQueryFilter::ByObjectType(FCollisionObjectQueryParams(FCollisionObjectQueryParams::AllObjects),
												FCollisionQueryParams::DefaultQueryParam),
			Overlaps);
		return Overlaps.Num();
	}

	FPhysScene Scene;
	std::vector<int32> Ground;
};

TEST_P(PhysSceneAddedBodiesTest, QueriesFindAddedBodiesAndMissRemovedOnesInTheFramesThatFollow)
{
	const int32 FramesBeforeQuery = GetParam();
	std::vector<int32> Added;
	for (int32 Index = 0; Index < NumAdded; ++Index)
	{
		Added.push_back(AddSphere(Index, AddedZ));
	}
	RunFrames(FramesBeforeQuery);
	EXPECT_EQ(NumInAddedLayer(), NumAdded);
	for (int32 Index = 0; Index < NumAdded; ++Index)
	{
		EXPECT_EQ(DropDistance(Index), 490) << "added body " << Index;
	}

	// Every other added body goes, and the ground under the next 50 cells.
	for (int32 Index = 0; Index < NumAdded; Index += 2)
	{
		Scene.RemoveBody(Added[Index]);
		Scene.RemoveBody(Ground[NumAdded + Index / 2]);
	}
	RunFrames(FramesBeforeQuery);
	EXPECT_EQ(NumInAddedLayer(), NumAdded / 2);
	for (int32 Index = 0; Index < NumAdded; ++Index)
	{
		EXPECT_EQ(DropDistance(Index), Index % 2 == 0 ? 990 : 490) << "cell " << Index;
		EXPECT_EQ(DropDistance(NumAdded + Index), Index < NumAdded / 2 ? -1 : 990) << "cell " << NumAdded + Index;
	}
	// 50 added and 50 on the ground removed.
	EXPECT_EQ(Scene.GetNumBodies(), NumGround);
}

// 0: the same frame; 1 and 2: while the broadphase moves the new bodies to the
// tree of the still ones; 8: once they have settled there.
INSTANTIATE_TEST_SUITE_P(Collision, PhysSceneAddedBodiesTest, testing::Values(0, 1, 2, 8),
						 [](const testing::TestParamInfo<int32>& Info)
						 { return "After" + std::to_string(Info.param) + "Frames"; });
} // namespace

namespace
{
/**
 * A crowd of 400 spheres (20 x 20, 100 apart, radius 30; every third one only
 * overlaps the visibility channel, the rest block it) swept through by small
 * spheres from random places, inside bodies included: every sweep must report
 * the hits that the spheres' own geometry gives, nearest first and up to the
 * nearest blocker, however many bodies stand behind it.
 */
class PhysSceneCrowdTest : public testing::TestWithParam<ECollisionQueryMode>
{
protected:
	static constexpr int32 Side = 20;
	static constexpr float Spacing = 100.f;
	static constexpr float BodyRadius = 30.f;
	static constexpr float SweepRadius = 10.f;

	struct FExpectedHit
	{
		float Distance;
		bool bBlock;
	};

	PhysSceneCrowdTest()
	{
		for (int32 Index = 0; Index < Side * Side; ++Index)
		{
			const FVector Center(Spacing * float(Index % Side), Spacing * float(Index / Side), 0.f);
			const bool bBlock = Index % 3 != 0;
			Bodies.push_back({Center, bBlock});
			Scene.AddBody(MakeSetup(FCollisionShape::MakeSphere(BodyRadius), Center, ECC_WorldStatic,
									{bBlock ? ECR_Block : ECR_Overlap, ECR_Ignore}));
		}
		Scene.StartFrame();
	}

	/** Where along Start..End a sphere of SweepRadius first touches a body at Center; negative when never. */
	static float TouchDistance(const FVector& Start, const FVector& End, const FVector& Center)
	{
		const FVector Direction = (End - Start).GetSafeNormal();
		const float Length = (End - Start).Size();
		const FVector ToStart = Start - Center;
		const float Reach = BodyRadius + SweepRadius;
		const float C = ToStart.SizeSquared() - Reach * Reach;
		if (C <= 0.f)
		{
			return 0.f;
		}
		const float B = FVector::DotProduct(ToStart, Direction);
		const float Discriminant = B * B - C;
		if (B >= 0.f || Discriminant < 0.f)
		{
			return -1.f;
		}
		const float Distance = -B - FMath::Sqrt(Discriminant);
		return Distance <= Length ? Distance : -1.f;
	}

	/** The hits Mode reports, nearest first; empty when two bodies are too near in distance to tell apart. */
	std::vector<FExpectedHit> ExpectedHits(const FVector& Start, const FVector& End, ECollisionQueryMode Mode,
										   bool& bOutAmbiguous) const
	{
		std::vector<FExpectedHit> All;
		for (const FBody& Body : Bodies)
		{
			const float Distance = TouchDistance(Start, End, Body.Center);
			if (Distance >= 0.f && (Body.bBlock || Mode == ECollisionQueryMode::Multi))
			{
				All.push_back({Distance, Body.bBlock});
			}
		}
		std::sort(All.begin(), All.end(),
				  [](const FExpectedHit& A, const FExpectedHit& B) { return A.Distance < B.Distance; });
		std::vector<FExpectedHit> Reported;
		bOutAmbiguous = false;
		for (const FExpectedHit& Hit : All)
		{
			if (!Reported.empty() && Hit.Distance - Reported.back().Distance < AmbiguousGap)
			{
				bOutAmbiguous = true;
			}
			Reported.push_back(Hit);
			if (Hit.bBlock)
			{
				break;
			}
		}
		return Reported;
	}

	static constexpr float AmbiguousGap = 1.f;

	struct FBody
	{
		FVector Center;
		bool bBlock;
	};

	FPhysScene Scene;
	std::vector<FBody> Bodies;
};

TEST_P(PhysSceneCrowdTest, SweepsReportTheNearestHitsUpToTheFirstBlocker)
{
	const ECollisionQueryMode Mode = GetParam();
	std::mt19937 Random(77);
	std::uniform_real_distribution<float> Coordinate(-200.f, Spacing * Side + 100.f);
	const FCollisionQueryFilter Filter = VisibilityFilter(FCollisionQueryParams::DefaultQueryParam);
	int32 Checked = 0;
	int32 Blocked = 0;
	for (int32 Sweep = 0; Sweep < 600; ++Sweep)
	{
		const FVector Start(Coordinate(Random), Coordinate(Random), 0.f);
		const FVector End(Coordinate(Random), Coordinate(Random), 0.f);
		bool bAmbiguous = false;
		const std::vector<FExpectedHit> Expected = ExpectedHits(Start, End, Mode, bAmbiguous);
		if (bAmbiguous)
		{
			continue;
		}
		TArray<FHitResult> Hits;
		const bool bBlocked =
			Scene.Sweep(Start, End, FQuat::Identity, FCollisionShape::MakeSphere(SweepRadius), Filter, Mode, Hits);
		++Checked;
		ASSERT_EQ(Hits.Num(), int32(Expected.size())) << "sweep " << Sweep;
		for (int32 Index = 0; Index < Hits.Num(); ++Index)
		{
			EXPECT_NEAR(Hits[Index].Distance, Expected[Index].Distance, 0.5f) << "sweep " << Sweep << " hit " << Index;
			EXPECT_EQ(Hits[Index].bBlockingHit, Expected[Index].bBlock) << "sweep " << Sweep << " hit " << Index;
		}
		EXPECT_EQ(bBlocked, !Expected.empty() && Expected.back().bBlock) << "sweep " << Sweep;
		Blocked += bBlocked ? 1 : 0;
	}
	// Most sweeps cross the crowd and end at a blocker with many bodies behind it.
	EXPECT_GT(Checked, 500);
	EXPECT_GT(Blocked, Checked / 2);
}

INSTANTIATE_TEST_SUITE_P(Collision, PhysSceneCrowdTest,
						 testing::Values(ECollisionQueryMode::Single, ECollisionQueryMode::Multi),
						 [](const testing::TestParamInfo<ECollisionQueryMode>& Info)
						 { return Info.param == ECollisionQueryMode::Single ? "Single" : "Multi"; });
} // namespace

namespace
{
/**
 * A sweep that starts inside several bodies: a single-hit sweep reports the
 * same blocker as a multi-hit one ends with, field for field, however many
 * other bodies it also starts in or meets further on; the multi-hit sweep
 * reports every overlap it starts in, then that blocker.
 */
struct FStartInsideCase
{
	const char* Name;
	/** Spheres of radius 20 that the sweep starts in, and whether each blocks visibility. */
	std::vector<std::pair<FVector, bool>> Bodies;
	FVector End;
	/** What the multi-hit sweep reports: the overlaps, then the blocker. */
	int32 ExpectedStartHits;
};

class PhysSceneStartInsideTest : public testing::TestWithParam<FStartInsideCase>
{
};

TEST_P(PhysSceneStartInsideTest, SingleSweepReportsTheBlockerTheMultiSweepEndsWith)
{
	const FStartInsideCase& Case = GetParam();
	FPhysScene Scene;
	for (const auto& [Center, bBlock] : Case.Bodies)
	{
		Scene.AddBody(MakeSetup(FCollisionShape::MakeSphere(20.f), Center, ECC_WorldStatic,
								{bBlock ? ECR_Block : ECR_Overlap, ECR_Ignore}));
	}
	// Blockers further along, which neither sweep may report.
	for (int32 Index = 1; Index <= 8; ++Index)
	{
		Scene.AddBody(MakeSetup(FCollisionShape::MakeCapsule(20.f, 50.f), Case.End * (float(Index) / 8.f),
								ECC_Pawn, {ECR_Block, ECR_Block}));
	}
	Scene.StartFrame();
	const FCollisionQueryFilter Filter = VisibilityFilter(FCollisionQueryParams::DefaultQueryParam);
	const FCollisionShape Shape = FCollisionShape::MakeSphere(10.f);
	TArray<FHitResult> Single;
	TArray<FHitResult> Multi;
	ASSERT_TRUE(Scene.Sweep(Origin, Case.End, FQuat::Identity, Shape, Filter, ECollisionQueryMode::Single, Single));
	ASSERT_TRUE(Scene.Sweep(Origin, Case.End, FQuat::Identity, Shape, Filter, ECollisionQueryMode::Multi, Multi));

	ASSERT_EQ(Single.Num(), 1);
	ASSERT_EQ(Multi.Num(), Case.ExpectedStartHits);
	for (const FHitResult& Hit : Multi)
	{
		EXPECT_TRUE(Hit.bStartPenetrating);
		EXPECT_EQ(Hit.Time, 0.f);
	}
	const FHitResult& Expected = Multi.Last();
	const FHitResult& Hit = Single[0];
	EXPECT_TRUE(Hit.bBlockingHit && Hit.bStartPenetrating);
	EXPECT_EQ(Hit.Time, Expected.Time);
	EXPECT_EQ(Hit.ImpactPoint, Expected.ImpactPoint);
	EXPECT_EQ(Hit.Normal, Expected.Normal);
	EXPECT_EQ(Hit.PenetrationDepth, Expected.PenetrationDepth);
}

const FStartInsideCase StartInsideCases[] = {
	{"OneBlocker", {{FVector(15.f, 0.f, 0.f), true}}, FVector(800.f, 0.f, 0.f), 1},
	{"TwoBlockers", {{FVector(15.f, 0.f, 0.f), true}, {FVector(-15.f, 5.f, 0.f), true}}, FVector(800.f, 0.f, 0.f), 1},
	{"BlockersAllRound",
	 {{FVector(20.f, 0.f, 0.f), true},
	  {FVector(-20.f, 0.f, 0.f), true},
	  {FVector(0.f, 20.f, 0.f), true},
	  {FVector(0.f, -20.f, 0.f), true},
	  {FVector(0.f, 0.f, 25.f), true}},
	 FVector(0.f, 800.f, 0.f),
	 1},
	{"OverlapsBesideABlocker",
	 {{FVector(-10.f, 10.f, 0.f), false}, {FVector(10.f, -10.f, 0.f), true}, {FVector(0.f, 0.f, -22.f), false}},
	 FVector(600.f, 600.f, 0.f),
	 3},
	{"BlockerAmongOverlapsFarApart",
	 {{FVector(25.f, 0.f, 0.f), false}, {FVector(-25.f, 0.f, 0.f), false}, {FVector(0.f, -25.f, 0.f), true},
	  {FVector(0.f, 25.f, 0.f), true}},
	 FVector(-500.f, -500.f, 100.f),
	 3},
};

INSTANTIATE_TEST_SUITE_P(Collision, PhysSceneStartInsideTest, testing::ValuesIn(StartInsideCases),
						 [](const testing::TestParamInfo<FStartInsideCase>& Info)
						 { return std::string(Info.param.Name); });
} // namespace

namespace
{
/**
 * A crowd packed tighter than its capsules are wide, as wolves on a crowded
 * floor stand: sweeps from points inside and between the capsules, towards a
 * goal across the crowd; and above it, sweeps that start inside a sphere with
 * another just touching the shape (0.0005 apart) on the way to the goal. A single-hit sweep
 * must report, field for field, the hit a multi-hit sweep ends with (the
 * first blocker in the walk's order): whether it starts inside a capsule,
 * beside one or touching a sphere.
 */
TEST(PhysSceneCrowdStart, SingleSweepsFromInsideACrowdReportTheBlockerTheMultiSweepEndsWith)
{
	constexpr int32 Side = 12;
	constexpr float Spacing = 44.f;
	constexpr float SweepRadius = 10.f;
	FPhysScene Scene;
	for (int32 Index = 0; Index < Side * Side; ++Index)
	{
		const FVector Center(Spacing * float(Index % Side), Spacing * float(Index / Side), 0.f);
		// Every fifth one only overlaps visibility.
		Scene.AddBody(MakeSetup(FCollisionShape::MakeCapsule(34.f, 88.f), Center, ECC_Pawn,
								{Index % 5 == 0 ? ECR_Overlap : ECR_Block, ECR_Ignore}));
	}
	std::mt19937 Random(5);
	std::uniform_real_distribution<float> Coordinate(-40.f, Spacing * Side);
	std::uniform_real_distribution<float> Height(-60.f, 140.f);
	std::vector<FVector> Starts;
	for (int32 Index = 0; Index < 300; ++Index)
	{
		Starts.emplace_back(Coordinate(Random), Coordinate(Random), Height(Random));
	}
	const FVector Goal(3000.f, 1500.f, 40.f);
	// Above the crowd, starts inside a blocking sphere with another one just
	// touching the shape towards the goal, which the cast hits at the start.
	for (int32 Index = 0; Index < 40; ++Index)
	{
		const FVector Start(Coordinate(Random), Coordinate(Random), 400.f);
		const FVector Ahead = (Goal - Start).GetSafeNormal();
		Starts.push_back(Start);
		Scene.AddBody(MakeSetup(FCollisionShape::MakeSphere(20.f), Start - Ahead * 15.f, ECC_WorldStatic,
								{ECR_Block, ECR_Ignore}));
		Scene.AddBody(MakeSetup(FCollisionShape::MakeSphere(20.f), Start + Ahead * (SweepRadius + 20.0005f),
								ECC_WorldStatic, {ECR_Block, ECR_Ignore}));
	}
	Scene.StartFrame();
	const FCollisionQueryFilter Filter = VisibilityFilter(FCollisionQueryParams::DefaultQueryParam);
	const FCollisionShape Shape = FCollisionShape::MakeSphere(SweepRadius);
	int32 StartedInside = 0;
	int32 TouchingFirst = 0;
	for (int32 Index = 0; Index < int32(Starts.size()); ++Index)
	{
		const FVector& Start = Starts[Index];
		TArray<FHitResult> Single;
		TArray<FHitResult> Multi;
		const bool bSingle = Scene.Sweep(Start, Goal, FQuat::Identity, Shape, Filter, ECollisionQueryMode::Single, Single);
		const bool bMulti = Scene.Sweep(Start, Goal, FQuat::Identity, Shape, Filter, ECollisionQueryMode::Multi, Multi);
		ASSERT_EQ(bSingle, bMulti) << "start " << Index;
		if (!bMulti)
		{
			EXPECT_EQ(Single.Num(), 0);
			continue;
		}
		ASSERT_EQ(Single.Num(), 1) << "start " << Index;
		const FHitResult& Expected = Multi.Last();
		const FHitResult& Hit = Single[0];
		EXPECT_EQ(Hit.bStartPenetrating, Expected.bStartPenetrating) << "start " << Index;
		EXPECT_EQ(Hit.Time, Expected.Time) << "start " << Index;
		EXPECT_EQ(Hit.Location, Expected.Location) << "start " << Index;
		EXPECT_EQ(Hit.ImpactPoint, Expected.ImpactPoint) << "start " << Index;
		EXPECT_EQ(Hit.Normal, Expected.Normal) << "start " << Index;
		EXPECT_EQ(Hit.PenetrationDepth, Expected.PenetrationDepth) << "start " << Index;
		StartedInside += Hit.bStartPenetrating ? 1 : 0;
		TouchingFirst += Hit.Time == 0.f && !Hit.bStartPenetrating ? 1 : 0;
	}
	// Most starts lie inside a blocking capsule, often inside two or more; a
	// touching sphere comes before the one a start lies in now and then.
	EXPECT_GT(StartedInside, 150);
	EXPECT_GT(TouchingFirst, 0);
}
} // namespace
