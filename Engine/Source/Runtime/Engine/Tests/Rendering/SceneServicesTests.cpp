/*
 * Checks the wind a scene reports, the views passed to the streaming manager and the draws of a
 * weighted sampler. Wind is set through a test hook and read back through the scene, while views
 * go in through the manager and are read back through a hook. The recorded views are not tied to
 * one test, so the test that uses them clears them before and after.
 */
#include "ContentStreaming.h"
#include "SceneInterface.h"
#include "SceneTestHooks.h"
#include "StreamingManagerTestHooks.h"
#include "WeightedRandomSampler.h"

#include <gtest/gtest.h>

namespace
{
TEST(SceneWind, NoWindUntilATestSetsADirectionalOne)
{
	FSceneInterface Scene;
	FVector Direction;
	// The outputs start at -1, so the zeros expected below must have been written by the call.
	float Speed = -1.f, MinGust = -1.f, MaxGust = -1.f;
	Scene.GetWindParameters(FVector(1.f, 2.f, 3.f), Direction, Speed, MinGust, MaxGust);
	EXPECT_EQ(Direction, FVector(1.f, 0.f, 0.f));
	EXPECT_EQ(Speed, 0.f);
	EXPECT_EQ(MinGust, 0.f);
	EXPECT_EQ(MaxGust, 0.f);

	// The vector has length 5, so it comes back scaled to (0, 3/5, 4/5).
	SceneTestHooks::SetDirectionalWind(Scene, FVector(0.f, 3.f, 4.f), 20.f, 0.1f, 0.4f);
	for (const FVector& Position : {FVector::ZeroVector, FVector(1.e5f, -3.f, 7.f)})
	{
		Scene.GetWindParameters(Position, Direction, Speed, MinGust, MaxGust);
		EXPECT_TRUE(Direction.Equals(FVector(0.f, 0.6f, 0.8f)));
		EXPECT_EQ(Speed, 20.f);
		EXPECT_EQ(MinGust, 0.1f);
		EXPECT_EQ(MaxGust, 0.4f);
	}
}

TEST(StreamingManager, ViewsAreRecordedWithEveryArgumentInOrder)
{
	StreamingManagerTestHooks::ClearRecordedViews();
	IStreamingManager::Get().AddViewInformation(FVector(1.f, 2.f, 3.f), 1920.f, 1920.f, 2.f, true, 4.f);
	// The two sizes differ here, unlike the first view's 1920 and 1920, so this view shows which
	// one was stored as FOVScreenSize.
	IStreamingManager::Get().AddViewInformation(FVector::ZeroVector, 800.f, 400.f);
	const TArray<StreamingManagerTestHooks::FRecordedView>& Views = StreamingManagerTestHooks::GetRecordedViews();
	ASSERT_EQ(Views.Num(), 2);
	EXPECT_EQ(Views[0].ViewOrigin, FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Views[0].ScreenSize, 1920.f);
	EXPECT_EQ(Views[0].BoostFactor, 2.f);
	EXPECT_TRUE(Views[0].bOverrideLocation);
	EXPECT_EQ(Views[0].Duration, 4.f);
	EXPECT_EQ(Views[1].FOVScreenSize, 400.f);
	EXPECT_EQ(Views[1].BoostFactor, 1.f);
	EXPECT_FALSE(Views[1].bOverrideLocation);
	StreamingManagerTestHooks::ClearRecordedViews();
	EXPECT_EQ(StreamingManagerTestHooks::GetRecordedViews().Num(), 0);
}

class FFixedWeights : public FWeightedRandomSampler
{
public:
	// Weights is filled before Initialize runs, and a virtual call made during this constructor
	// reaches the GetWeights below.
	explicit FFixedWeights(TArray<float> InWeights) : Weights(MoveTemp(InWeights)) { Initialize(); }

	float GetWeights(TArray<float>& OutWeights) override
	{
		OutWeights = Weights;
		float Sum = 0.f;
		for (const float Weight : Weights)
		{
			Sum += Weight;
		}
		return Sum;
	}

	TArray<float> Weights;
};

TEST(WeightedRandomSampler, DrawsEachEntryInProportionToItsWeight)
{
	FFixedWeights Sampler(TArray<float>{1.f, 0.f, 3.f, 4.f});
	ASSERT_EQ(Sampler.GetNumEntries(), 4);
	EXPECT_EQ(Sampler.GetTotalWeight(), 8.f);

	// A uniform grid of fraction pairs gives the exact shares of the alias tables.
	constexpr int32 Steps = 400;
	int32 Counts[4] = {};
	for (int32 I = 0; I < Steps; ++I)
	{
		for (int32 J = 0; J < Steps; ++J)
		{
			// Half steps keep both fractions between 0.00125 and 0.99875. Of the 160000 draws, a
			// weight of 1 in 8 expects 20000, give or take 800.
			const int32 Index = Sampler.GetEntryIndex((float(I) + 0.5f) / Steps, (float(J) + 0.5f) / Steps);
			ASSERT_GE(Index, 0);
			ASSERT_LT(Index, 4);
			++Counts[Index];
		}
	}
	const float Total = float(Steps * Steps);
	EXPECT_NEAR(Counts[0] / Total, 1.f / 8.f, 0.005f);
	EXPECT_EQ(Counts[1], 0) << "a zero weight is never drawn";
	EXPECT_NEAR(Counts[2] / Total, 3.f / 8.f, 0.005f);
	EXPECT_NEAR(Counts[3] / Total, 4.f / 8.f, 0.005f);
}

TEST(WeightedRandomSampler, EdgesOfTheFractionsAndEmptyWeights)
{
	FFixedWeights Single(TArray<float>{2.f});
	EXPECT_EQ(Single.GetEntryIndex(0.f, 0.f), 0);
	EXPECT_EQ(Single.GetEntryIndex(0.9999f, 0.9999f), 0);

	FFixedWeights Two(TArray<float>{0.f, 1.f});
	EXPECT_EQ(Two.GetEntryIndex(1.f, 0.f), 1) << "a fraction of 1 stays inside the table";
	EXPECT_EQ(Two.GetEntryIndex(0.f, 0.f), 1);

	// No weights and all-zero weights both give index 0 with no entries, so a caller must look at
	// GetNumEntries before using the index.
	for (const TArray<float>& Weights : {TArray<float>{}, TArray<float>{0.f, 0.f}})
	{
		FFixedWeights None(Weights);
		EXPECT_EQ(None.GetNumEntries(), 0);
		EXPECT_EQ(None.GetTotalWeight(), 0.f);
		EXPECT_EQ(None.GetEntryIndex(0.5f, 0.5f), 0);
	}
}
} // namespace
