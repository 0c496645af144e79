/*
 * Drives a montage instance by hand through Play, Advance and Stop, and bakes a time stretch curve
 * into markers. The fixture's montage is 2 s long with a 0.5 s blend-in and a 0.25 s blend-out,
 * and the expected weights and positions follow from those numbers. Each Advance builds on the
 * state the previous step left.
 */
#include "Animation/AnimCurveTypes.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageInstance.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace
{
class FAnimMontageTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Montage = NewObject<UAnimMontage>();
		Montage->SequenceLength = 2.0f;
		Montage->BlendIn.SetBlendTime(0.5f);
		Montage->BlendOut.SetBlendTime(0.25f);
		Montage->SlotAnimTracks.Add(FSlotAnimationTrack(TEXT("UpperBody")));
	}

	FTestEngine Engine;
	UAnimMontage* Montage = nullptr;
};
} // namespace

TEST_F(FAnimMontageTest, PlayBlendsInAndStopBlendsOutInterrupted)
{
	EXPECT_TRUE(Montage->IsValidSlot(TEXT("UpperBody")));
	EXPECT_FALSE(Montage->IsValidSlot(TEXT("DefaultSlot")));

	FAnimMontageInstance Instance(Montage);
	EXPECT_FALSE(Instance.IsActive());
	Instance.Play();
	EXPECT_TRUE(Instance.IsPlaying());
	EXPECT_EQ(Instance.GetDesiredWeight(), 1.0f);
	Instance.Advance(0.25f);
	// Half of the 0.5 s blend-in has run.
	EXPECT_FLOAT_EQ(Instance.GetWeight(), 0.5f);
	EXPECT_FLOAT_EQ(Instance.GetPosition(), 0.25f);

	Instance.Stop(FAlphaBlend(1.0f));
	EXPECT_FALSE(Instance.IsPlaying());
	EXPECT_TRUE(Instance.IsStopped());
	EXPECT_TRUE(Instance.WasInterrupted());
	EXPECT_EQ(Instance.GetDesiredWeight(), 0.0f);
	EXPECT_TRUE(Instance.IsActive());
	Instance.Advance(0.5f);
	// The blend-out started from weight 0.5, not 1, and half of its second has passed. The
	// position stays at 0.25 because a stopped instance no longer moves along the montage.
	EXPECT_FLOAT_EQ(Instance.GetWeight(), 0.25f);
	EXPECT_FLOAT_EQ(Instance.GetPosition(), 0.25f);
	// A second stop keeps the running blend-out.
	Instance.Stop(FAlphaBlend(0.0f), false);
	// Neither the zero blend time nor the false argument of the second call replaces what the
	// first stop set.
	EXPECT_TRUE(Instance.WasInterrupted());
	Instance.Advance(0.5f);
	EXPECT_EQ(Instance.GetWeight(), 0.0f);
	EXPECT_FALSE(Instance.IsActive());
}

TEST_F(FAnimMontageTest, ReachingTheEndBlendsOutWithTheMontagesBlendOut)
{
	FAnimMontageInstance Instance(Montage);
	Instance.Play(2.0f);
	// At rate 2 this moves the position by 1 s, while the blend-in gets its full 0.5 s.
	Instance.Advance(0.5f);
	EXPECT_TRUE(Instance.IsPlaying());
	EXPECT_EQ(Instance.GetWeight(), 1.0f);
	Instance.Advance(0.5f);
	EXPECT_FLOAT_EQ(Instance.GetPosition(), 2.0f);
	EXPECT_FALSE(Instance.IsPlaying());
	EXPECT_FALSE(Instance.WasInterrupted());
	// This is exactly the montage's own blend-out time, counted from the step that reached the
	// end.
	Instance.Advance(0.25f);
	EXPECT_EQ(Instance.GetWeight(), 0.0f);
}

TEST_F(FAnimMontageTest, TimeStretchBakeSamplesTheCurveOverTheLength)
{
	FFloatCurve Curve;
	Curve.FloatCurve.AddKey(0.0f, 1.0f);
	Curve.FloatCurve.AddKey(2.0f, 3.0f);
	// This key lies past the montage's 2 s, so the first bake must not see it; the longer bake
	// below ends on it.
	Curve.FloatCurve.AddKey(2.05f, -1.0f);
	FTimeStretchCurve& Stretch = Montage->TimeStretchCurve;
	EXPECT_FALSE(Stretch.IsValid());
	Stretch.BakeFromFloatCurve(Curve, Montage->GetPlayLength());
	// Samples 0.1 s apart with both ends included: 2.0 / 0.1 + 1 = 21.
	ASSERT_EQ(Stretch.Markers.Num(), 21);
	EXPECT_TRUE(Stretch.IsValid());
	EXPECT_FLOAT_EQ(Stretch.Markers[10].Time, 1.0f);
	EXPECT_FLOAT_EQ(Stretch.Markers[10].Alpha, 2.0f);
	EXPECT_FLOAT_EQ(Stretch.Markers.Last().Time, 2.0f);
	float Expected = 0.0f;
	for (int32 Index = 0; Index < 20; ++Index)
	{
		// Each interval adds its length divided by the curve value at its start, from 0.1 / 1.0 to
		// 0.1 / 2.9.
		Expected += 0.1f / (1.0f + 0.1f * float(Index));
	}
	EXPECT_NEAR(Stretch.Sum_dT_i_by_C_i, Expected, 1e-4f);

	// Values below the precision floor never reach zero; an empty length bakes nothing.
	Stretch.BakeFromFloatCurve(Curve, 2.05f);
	EXPECT_FLOAT_EQ(Stretch.Markers.Last().Time, 2.05f);
	// The key's -1 is raised to the floor, which keeps the division by the sampled value finite.
	EXPECT_FLOAT_EQ(Stretch.Markers.Last().Alpha, Stretch.CurveValueMinPrecision);
	Stretch.BakeFromFloatCurve(Curve, 0.0f);
	EXPECT_FALSE(Stretch.IsValid());
	EXPECT_EQ(Stretch.Sum_dT_i_by_C_i, 0.0f);
}
