#include "Physics/PhysScene.h"
#include "WorldCollision.h"

#include <gtest/gtest.h>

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
	float SweepRadius;		   // 0: a line trace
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
	 0.f,
	 ECC_Visibility,
	 ECollisionQueryMode::Single,
	 true,
	 {"90B"}},
	{"VisibilityMultiEndsWithTheFirstBlock",
	 Origin,
	 Far,
	 0.f,
	 ECC_Visibility,
	 ECollisionQueryMode::Multi,
	 true,
	 {"90B"}},
	{"InteractMultiKeepsOverlapsBeforeTheBlock",
	 Origin,
	 Far,
	 0.f,
	 Interact,
	 ECollisionQueryMode::Multi,
	 true,
	 {"90O", "140O", "190B"}},
	{"InteractSingleSkipsOverlaps", Origin, Far, 0.f, Interact, ECollisionQueryMode::Single, true, {"190B"}},
	{"OverlapsOnlyAnswerFalse",
	 FVector(120.f, 0.f, 0.f),
	 FVector(180.f, 0.f, 0.f),
	 0.f,
	 Interact,
	 ECollisionQueryMode::Multi,
	 false,
	 {"20O"}},
	{"OverlapsBeyondTheBlockAreDropped",
	 FVector(250.f, 0.f, 0.f),
	 Far,
	 0.f,
	 ECC_Visibility,
	 ECollisionQueryMode::Multi,
	 true,
	 {"40B"}},
	{"TriangleMeshBlocks",
	 FVector(350.f, 0.f, 0.f),
	 Far,
	 0.f,
	 ECC_Visibility,
	 ECollisionQueryMode::Single,
	 true,
	 {"50B"}},
	{"EmptyLineMissesEverything",
	 FVector(450.f, 0.f, 0.f),
	 Far,
	 0.f,
	 ECC_Visibility,
	 ECollisionQueryMode::Multi,
	 false,
	 {}},
	{"ObjectMultiFindsEveryMatchAsAnOverlap",
	 Origin,
	 Far,
	 0.f,
	 ECC_MAX,
	 ECollisionQueryMode::Multi,
	 true,
	 {"90O", "140O", "290O", "400O"}},
	{"ObjectSingleIsTheNearestAsABlock", Origin, Far, 0.f, ECC_MAX, ECollisionQueryMode::Single, true, {"90B"}},
	{"SphereSweepHitsEarlierByItsRadius", Origin, Far, 5.f, ECC_Visibility, ECollisionQueryMode::Multi, true, {"85B"}},
	{"SweepStartingInsideABlockIsHitAtZero",
	 FVector(100.f, 0.f, 0.f),
	 Far,
	 5.f,
	 ECC_Visibility,
	 ECollisionQueryMode::Multi,
	 true,
	 {"0BS"}},
	{"SweepStartingInsideAnOverlapGoesOn",
	 FVector(100.f, 0.f, 0.f),
	 Far,
	 5.f,
	 Interact,
	 ECollisionQueryMode::Multi,
	 true,
	 {"0OS", "35O", "85B"}},
	{"SweepPassesBesideTheSphere",
	 FVector(0.f, 30.f, 0.f),
	 FVector(250.f, 30.f, 0.f),
	 5.f,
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
	const bool bResult = Case.SweepRadius > 0.f
							 ? Scene.Sweep(Case.Start, Case.End, FQuat::Identity,
										   FCollisionShape::MakeSphere(Case.SweepRadius), Filter, Case.Mode, Hits)
							 : Scene.LineTrace(Case.Start, Case.End, Filter, Case.Mode, Hits);
	EXPECT_EQ(bResult, Case.bExpectedResult);
	EXPECT_EQ(Describe(Hits), Case.ExpectedHits);
	for (const FHitResult& Hit : Hits)
	{
		EXPECT_NEAR(Hit.Time, Hit.Distance / (Case.End - Case.Start).Size(), 1e-4f);
		EXPECT_TRUE(Hit.Location.Equals(Case.Start + (Case.End - Case.Start) * Hit.Time, 0.01f));
		EXPECT_EQ(Hit.TraceStart, Case.Start);
		EXPECT_EQ(Hit.TraceEnd, Case.End);
	}
}

INSTANTIATE_TEST_SUITE_P(Collision, PhysSceneQueryTest, testing::ValuesIn(QueryCases),
						 [](const testing::TestParamInfo<FQueryCase>& Info) { return std::string(Info.param.Name); });
} // namespace
