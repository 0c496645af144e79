/*
 * Checks the transform, vector, rotation, projection, weighted pick and validity helpers of
 * UKW_BPHelpers. Most tests feed fixed numbers in and compare the answer with one worked out by
 * hand; the projection test asks the local player for the expected matrix instead. The weighted
 * pick is covered in two steps: a table pins down how a given draw maps to an index, then a seeded
 * sequence shows that the drawing version uses the same mapping and takes one random value per
 * call.
 */
#include "Components/SceneComponent.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "KW_BPHelpers.h"
#include "SceneView.h"
#include "TestEngine.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
class KW_BPHelpersMathTest : public testing::Test
{
protected:
	KW_BPHelpersMathTest() { World = Engine.StartGame(); }

	/** An actor whose root sits at Transform. */
	AActor* SpawnRooted(const FTransform& Transform)
	{
		// A plain AActor is spawned without a root component, so one has to be made and set before
		// the transform has anything to act on.
		AActor* const Actor = Engine.SpawnActor<AActor>();
		USceneComponent* const Root = NewObject<USceneComponent>(Actor);
		Actor->SetRootComponent(Root);
		Root->RegisterComponent();
		Root->SetWorldTransform(Transform);
		return Actor;
	}

	// Compares with a tolerance in degrees, because angles that pass through a quaternion come
	// back slightly rounded. On failure it prints both rotators.
	static void ExpectRotatorNear(const FRotator& Actual, const FRotator& Expected)
	{
		EXPECT_TRUE(Actual.Equals(Expected, 1e-3f))
			<< "(" << Actual.Pitch << ", " << Actual.Yaw << ", " << Actual.Roll << ") instead of (" << Expected.Pitch
			<< ", " << Expected.Yaw << ", " << Expected.Roll << ")";
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
};

TEST_F(KW_BPHelpersMathTest, QuickTransformsReadTheRootAndFallBackToNeutralValues)
{
	const FTransform Pose(FRotator(10.f, 20.f, 30.f), FVector(1.f, 2.f, 3.f), FVector(2.f));
	AActor* const Actor = SpawnRooted(Pose);
	EXPECT_TRUE(UKW_BPHelpers::ActorQuickLoc(Actor).Equals(FVector(1.f, 2.f, 3.f)));
	ExpectRotatorNear(UKW_BPHelpers::ActorQuickRot(Actor), FRotator(10.f, 20.f, 30.f));
	EXPECT_TRUE(UKW_BPHelpers::ActorQuickTrans(Actor).Equals(Pose, 1e-4f));
	USceneComponent* const Root = Actor->GetRootComponent();
	EXPECT_TRUE(UKW_BPHelpers::ComponentQuickLoc(Root).Equals(FVector(1.f, 2.f, 3.f)));
	ExpectRotatorNear(UKW_BPHelpers::ComponentQuickRot(Root), FRotator(10.f, 20.f, 30.f));
	EXPECT_TRUE(UKW_BPHelpers::ComponentQuickTrans(Root).Equals(Pose, 1e-4f));

	AActor* const Rootless = Engine.SpawnActor<AActor>();
	ASSERT_EQ(Rootless->GetRootComponent(), nullptr);
	// An actor without a root and no actor at all must give the same neutral values. The cast is
	// needed because a bare nullptr has a type of its own and the list's element type could not be
	// deduced.
	for (AActor* const Missing : {Rootless, static_cast<AActor*>(nullptr)})
	{
		EXPECT_EQ(UKW_BPHelpers::ActorQuickLoc(Missing), FVector::ZeroVector);
		EXPECT_EQ(UKW_BPHelpers::ActorQuickRot(Missing), FRotator::ZeroRotator);
		EXPECT_TRUE(UKW_BPHelpers::ActorQuickTrans(Missing).Equals(FTransform::Identity, 0.f));
	}
	EXPECT_EQ(UKW_BPHelpers::ComponentQuickLoc(nullptr), FVector::ZeroVector);
	EXPECT_EQ(UKW_BPHelpers::ComponentQuickRot(nullptr), FRotator::ZeroRotator);
	EXPECT_TRUE(UKW_BPHelpers::ComponentQuickTrans(nullptr).Equals(FTransform::Identity, 0.f));
}

TEST_F(KW_BPHelpersMathTest, SmallMathsKeepsOnlyWhatItIsAskedFor)
{
	// The direction is scaled and then added to the base: 1 + 10 * 2 = 21, 2 - 20 * 2 = -38 and 3
	// + 0.5 * 2 = 4.
	EXPECT_EQ(UKW_BPHelpers::OffsetVector(FVector(1.f, 2.f, 3.f), FVector(10.f, -20.f, 0.5f), 2.f),
			  FVector(21.f, -38.f, 4.f));
	const FRotator In(10.f, 20.f, 30.f);
	EXPECT_EQ(UKW_BPHelpers::OnlyPitch(In), FRotator(10.f, 0.f, 0.f));
	EXPECT_EQ(UKW_BPHelpers::OnlyYaw(In), FRotator(0.f, 20.f, 0.f));
	EXPECT_EQ(UKW_BPHelpers::OnlyRoll(In), FRotator(0.f, 0.f, 30.f));
}

TEST_F(KW_BPHelpersMathTest, MirroringTurnsTheRotationHalfWayRoundTheNormalAndTwiceGivesItBack)
{
	const FRotator Start(10.f, 20.f, 30.f);
	// Conjugating by a half turn about X flips pitch and yaw; about Z it flips pitch and roll.
	const struct
	{
		// The first two cases differ only in the plane's distance, 0 and 250. The answer is the
		// same, since only the normal matters to a rotation.
		FPlane Plane;
		FRotator Expected;
	} Cases[] = {
		{FPlane(1.f, 0.f, 0.f, 0.f), FRotator(-10.f, -20.f, 30.f)},
		{FPlane(1.f, 0.f, 0.f, 250.f), FRotator(-10.f, -20.f, 30.f)},
		{FPlane(0.f, 0.f, 1.f, 0.f), FRotator(-10.f, 20.f, -30.f)},
	};
	for (const auto& Case : Cases)
	{
		const FRotator Mirrored = UKW_BPHelpers::MirrorRotationAcrossPlane(Start, Case.Plane);
		ExpectRotatorNear(Mirrored, Case.Expected);
		// Two half turns about the same axis cancel out, so mirroring the result again has to
		// return the start.
		ExpectRotatorNear(UKW_BPHelpers::MirrorRotationAcrossPlane(Mirrored, Case.Plane), Start);
	}
}

TEST_F(KW_BPHelpersMathTest, TheProjectionMatrixNeedsAViewportClientWithAViewport)
{
	EXPECT_TRUE(UKW_BPHelpers::GetPlayerProjectionMatrix(nullptr).Equals(FMatrix::Identity, 0.f));
	ULocalPlayer* const Player = World->GetFirstLocalPlayerFromController();
	ASSERT_NE(Player, nullptr);
	// Kept so that the player can be given its own client back at the end of the test.
	UGameViewportClient* const Saved = Player->ViewportClient;
	Player->ViewportClient = nullptr;
	EXPECT_TRUE(UKW_BPHelpers::GetPlayerProjectionMatrix(World).Equals(FMatrix::Identity, 0.f));

	UGameViewportClient* const Client = NewObject<UGameViewportClient>(Player);
	Player->ViewportClient = Client;
	EXPECT_TRUE(UKW_BPHelpers::GetPlayerProjectionMatrix(World).Equals(FMatrix::Identity, 0.f))
		<< "a client without a viewport has no projection";

	// A local object that the client only points to, so the pointer has to be cleared before this
	// goes out of scope.
	FViewport Viewport(FIntPoint(200, 100));
	Client->Viewport = &Viewport;
	Engine.Tick();
	FSceneViewProjectionData Expected;
	// The expected matrix comes from the same player and viewport, for the full view and not for
	// one eye of a stereo pair. That allows the exact comparison below.
	ASSERT_TRUE(Player->GetProjectionData(&Viewport, eSSP_FULL, Expected));
	const FMatrix Projection = UKW_BPHelpers::GetPlayerProjectionMatrix(World);
	EXPECT_TRUE(Projection.Equals(Expected.ProjectionMatrix, 0.f));
	// Rules out that both matrices are equal merely because both are the identity fallback.
	EXPECT_FALSE(Projection.Equals(FMatrix::Identity, 1e-3f));
	Client->Viewport = nullptr;
	Player->ViewportClient = Saved;
}

// One row of the pick table: the weights, the raw random value and the index it has to give, or -1
// for none.
struct FWeightedCase
{
	TArray<float> Weights;
	int32 RandValue;
	int32 Expected;
};

TEST_F(KW_BPHelpersMathTest, TheWeightedPickFollowsTheDrawThroughTheWeights)
{
	// The draw is scaled to the sum of the weights, then each weight is subtracted in turn until
	// the rest is no longer above 0. For {1, 0, 3} the sum is 4: 8191 / 32767 * 4 is about 0.9999,
	// which the first weight uses up, so index 0. 8192 gives about 1.00003, which leaves a little
	// after the first weight and after the 0, so index 2.
	const FWeightedCase Cases[] = {
		// A draw of 0 stops at the first weight whatever it is.
		{{0.f, 0.f, 1.f}, 0, 0},
		{{0.f, 0.f, 1.f}, 1, 2},
		{{0.f, 0.f, 1.f}, 16000, 2},
		{{0.f, 0.f, 1.f}, 0x7FFF, 2},
		{{0.f, 5.f}, 0, 0},
		{{0.f, 5.f}, 1, 1},
		{{0.f, 0.f, 0.f}, 12345, 0},
		{{1.f}, 0x7FFF, 0},
		{{1.f, 0.f, 3.f}, 8191, 0},
		{{1.f, 0.f, 3.f}, 8192, 2},
		// Only the low 15 bits of the value count.
		{{1.f, 0.f, 3.f}, 0x8000 + 8192, 2},
		// Negative weights subtract like any other: a negative first weight is passed even by a draw of 0.
		{{-1.f, 2.f}, 0, 1},
		{{-1.f, 2.f}, 0x7FFF, 1},
		// A NaN weight makes the draw NaN, which stops at once.
		{{std::numeric_limits<float>::quiet_NaN(), 1.f}, 5000, 0},
		{{1.f, std::numeric_limits<float>::quiet_NaN()}, 0x7FFF, 0},
		// The rounded sum outlasts the last weight: no index.
		{{0.3f, 0.2f, 0.1f}, 0x7FFF, -1},
		{{}, 0, -1},
	};
	for (const FWeightedCase& Case : Cases)
	{
		EXPECT_EQ(UKW_BPHelpers::WeightedRandomSmallFromRand(Case.Weights, Case.RandValue), Case.Expected)
			<< Case.Weights.Num() << " weights, draw " << Case.RandValue;
	}
	// {1, 0, 3} never picks the empty middle weight.
	for (int32 RandValue = 0; RandValue <= 0x7FFF; ++RandValue)
	{
		// Whatever is left above 0 after the first weight is still above 0 after subtracting 0, so
		// the walk goes on to index 2. The loop tries each of the 32768 possible draws and stops
		// at the first failure.
		ASSERT_NE(UKW_BPHelpers::WeightedRandomSmallFromRand({1.f, 0.f, 3.f}, RandValue), 1) << RandValue;
	}
}

TEST_F(KW_BPHelpersMathTest, TheWeightedPickDrawsOnceFromTheCRuntimeAndNotForNoWeights)
{
	const TArray<float> Weights = {1.f, 2.f, 3.f, 4.f};
	// The sequence is first mapped by hand and then drawn again from the same seed by the helper.
	// The two agree only if each call takes exactly one value; the seed itself has no meaning.
	FMath::RandInit(77);
	TArray<int32> Expected;
	for (int32 Draw = 0; Draw < 20; ++Draw)
	{
		Expected.Add(UKW_BPHelpers::WeightedRandomSmallFromRand(Weights, FMath::Rand()));
	}
	FMath::RandInit(77);
	for (int32 Draw = 0; Draw < 20; ++Draw)
	{
		EXPECT_EQ(UKW_BPHelpers::WeightedRandomSmall(Weights), Expected[Draw]) << Draw;
		// The empty call in between must not take a value of the sequence.
		EXPECT_EQ(UKW_BPHelpers::WeightedRandomSmall({}), -1);
	}
}

TEST_F(KW_BPHelpersMathTest, FastIsValidAnswersInvalidForNullAndPendingKill)
{
	// Starts at the opposite of the expected answer, so the call has to write its result. The
	// later calls also expect a change each time.
	EFastValidReturn Return = EFastValidReturn::Valid;
	UKW_BPHelpers::KW_FastIsValid(nullptr, Return);
	EXPECT_EQ(Return, EFastValidReturn::Invalid);
	AActor* const Actor = Engine.SpawnActor<AActor>();
	UKW_BPHelpers::KW_FastIsValid(Actor, Return);
	EXPECT_EQ(Return, EFastValidReturn::Valid);
	// The pointer stays non-null after this, so a plain null check would still answer Valid.
	Actor->MarkPendingKill();
	UKW_BPHelpers::KW_FastIsValid(Actor, Return);
	EXPECT_EQ(Return, EFastValidReturn::Invalid);
}
} // namespace
