#include "Animation/AnimCurveTypes.h"
#include "Curves/CurveFloat.h"
#include "Curves/RichCurve.h"
#include "Curves/RuntimeFloatCurve.h"
#include "TestEngine.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

namespace
{
struct FEvalCase
{
	const char* Name;
	float Time;
	float Expected;
};

// Keys (0, 0) linear, (1, 10) constant, (2, 20) cubic with tangents 0, (4, 0).
FRichCurve MakeMixedCurve()
{
	FRichCurve Curve;
	Curve.Keys.Add(FRichCurveKey(0.0f, 0.0f, 0.0f, 0.0f, RCIM_Linear));
	Curve.Keys.Add(FRichCurveKey(1.0f, 10.0f, 0.0f, 0.0f, RCIM_Constant));
	Curve.Keys.Add(FRichCurveKey(2.0f, 20.0f, 0.0f, 0.0f, RCIM_Cubic));
	Curve.Keys.Add(FRichCurveKey(4.0f, 0.0f, 0.0f, 0.0f, RCIM_Linear));
	return Curve;
}

class FRichCurveEvalTest : public testing::TestWithParam<FEvalCase>
{
};
} // namespace

TEST_P(FRichCurveEvalTest, EvaluatesEachInterpolationAndConstantExtrapolation)
{
	const FEvalCase& Case = GetParam();
	EXPECT_NEAR(MakeMixedCurve().Eval(Case.Time), Case.Expected, 1e-4f) << Case.Name;
}

INSTANTIATE_TEST_SUITE_P(Keys, FRichCurveEvalTest,
						 testing::Values(FEvalCase{"before first key holds it", -5.0f, 0.0f},
										 FEvalCase{"on first key", 0.0f, 0.0f}, FEvalCase{"linear midway", 0.25f, 2.5f},
										 FEvalCase{"constant holds the left key", 1.99f, 10.0f},
										 FEvalCase{"constant reaches next key on time", 2.0f, 20.0f},
										 // Flat tangents: a smooth step 20 -> 0, 3a^2 - 2a^3 of the way.
										 FEvalCase{"cubic midway", 3.0f, 10.0f},
										 FEvalCase{"cubic quarter", 2.5f, 20.0f - 20.0f * 0.15625f},
										 FEvalCase{"after last key holds it", 9.0f, 0.0f}),
						 UE::TestParamNames::NamedBy(&FEvalCase::Name));

TEST(FRichCurveTest, CubicTangentsShapeTheSegment)
{
	// Slope 1 at both ends of a 0 -> 1 segment over one second is the straight line.
	FRichCurve Straight;
	Straight.Keys.Add(FRichCurveKey(0.0f, 0.0f, 1.0f, 1.0f, RCIM_Cubic));
	Straight.Keys.Add(FRichCurveKey(1.0f, 1.0f, 1.0f, 1.0f, RCIM_Cubic));
	for (const float Time : {0.1f, 0.33f, 0.5f, 0.9f})
	{
		EXPECT_NEAR(Straight.Eval(Time), Time, 1e-5f);
	}
	// A steep leave tangent overshoots early.
	FRichCurve Steep = Straight;
	Steep.Keys[0].LeaveTangent = 6.0f;
	EXPECT_GT(Steep.Eval(0.3f), 0.6f);
	// Tangents are in value per second: over a 2 s segment the same slope is the same line.
	FRichCurve Long;
	Long.Keys.Add(FRichCurveKey(0.0f, 0.0f, 1.0f, 1.0f, RCIM_Cubic));
	Long.Keys.Add(FRichCurveKey(2.0f, 2.0f, 1.0f, 1.0f, RCIM_Cubic));
	EXPECT_NEAR(Long.Eval(0.5f), 0.5f, 1e-5f);
}

TEST(FRichCurveTest, AddKeySortsAndAutoTangentsFollowNeighbours)
{
	FRichCurve Curve;
	EXPECT_EQ(Curve.AddKey(2.0f, 4.0f, RCIM_Cubic), 0);
	EXPECT_EQ(Curve.AddKey(0.0f, 0.0f, RCIM_Cubic), 0);
	EXPECT_EQ(Curve.AddKey(1.0f, 1.0f, RCIM_Cubic), 1);
	ASSERT_EQ(Curve.GetNumKeys(), 3);
	EXPECT_EQ(Curve.Keys[0].Time, 0.0f);
	EXPECT_EQ(Curve.Keys[2].Time, 2.0f);
	// The middle key's slope runs from the first to the last key; the ends are flat.
	EXPECT_FLOAT_EQ(Curve.Keys[1].ArriveTangent, 2.0f);
	EXPECT_FLOAT_EQ(Curve.Keys[1].LeaveTangent, 2.0f);
	EXPECT_EQ(Curve.Keys[0].LeaveTangent, 0.0f);
	EXPECT_EQ(Curve.Keys[2].ArriveTangent, 0.0f);

	// A user tangent is left alone.
	Curve.Keys[1].TangentMode = RCTM_User;
	Curve.Keys[1].LeaveTangent = Curve.Keys[1].ArriveTangent = -3.0f;
	Curve.AddKey(3.0f, 0.0f);
	EXPECT_EQ(Curve.Keys[1].LeaveTangent, -3.0f);
	// The former last key is interior now.
	EXPECT_FLOAT_EQ(Curve.Keys[2].ArriveTangent, (0.0f - 1.0f) / 2.0f);
}

TEST(FRichCurveTest, DefaultValueAndLinearExtrapolation)
{
	FRichCurve Empty;
	EXPECT_EQ(Empty.Eval(3.0f), 0.0f);
	EXPECT_EQ(Empty.Eval(3.0f, 7.0f), 7.0f);
	Empty.DefaultValue = 2.5f;
	EXPECT_EQ(Empty.Eval(3.0f, 7.0f), 2.5f);

	FRichCurve Line;
	Line.AddKey(1.0f, 1.0f);
	Line.AddKey(2.0f, 3.0f);
	EXPECT_EQ(Line.Eval(0.0f), 1.0f);
	EXPECT_EQ(Line.Eval(5.0f), 3.0f);
	Line.PreInfinityExtrap = RCCE_Linear;
	Line.PostInfinityExtrap = RCCE_Linear;
	EXPECT_FLOAT_EQ(Line.Eval(0.0f), -1.0f);
	EXPECT_FLOAT_EQ(Line.Eval(3.0f), 5.0f);

	// One key: linear extrapolation has no slope.
	FRichCurve Single;
	Single.AddKey(1.0f, 4.0f);
	Single.PostInfinityExtrap = RCCE_Linear;
	EXPECT_EQ(Single.Eval(10.0f), 4.0f);
	EXPECT_EQ(Single.Eval(-10.0f), 4.0f);
}

TEST(FRichCurveTest, KeysAtOneTimeDoNotDivideByZero)
{
	FRichCurve Step;
	Step.AddKey(1.0f, 0.0f);
	Step.AddKey(1.0f, 5.0f);
	Step.AddKey(2.0f, 5.0f);
	Step.PreInfinityExtrap = RCCE_Linear;
	EXPECT_EQ(Step.Eval(1.0f), 5.0f);
	EXPECT_EQ(Step.Eval(0.0f), 0.0f);
	EXPECT_TRUE(FMath::IsFinite(Step.Eval(0.999f)));
}

TEST(FCurveAssetTest, CurveFloatRuntimeCurveAndAnimCurveEvaluate)
{
	FTestEngine Engine;
	UCurveFloat* const Asset = NewObject<UCurveFloat>();
	Asset->FloatCurve.AddKey(0.0f, 0.0f);
	Asset->FloatCurve.AddKey(1.0f, 2.0f);
	EXPECT_FLOAT_EQ(Asset->GetFloatValue(0.5f), 1.0f);

	FRuntimeFloatCurve Runtime;
	Runtime.EditorCurveData.AddKey(0.0f, 5.0f);
	EXPECT_EQ(Runtime.GetRichCurveConst(), &Runtime.EditorCurveData);
	EXPECT_EQ(Runtime.GetRichCurveConst()->Eval(0.5f), 5.0f);
	Runtime.ExternalCurve = Asset;
	EXPECT_EQ(Runtime.GetRichCurveConst(), &Asset->FloatCurve);
	EXPECT_EQ(Runtime.GetRichCurve(), &Asset->FloatCurve);

	FFloatCurve AnimCurve;
	AnimCurve.CopyCurve(*Runtime.GetRichCurveConst());
	EXPECT_FLOAT_EQ(AnimCurve.Evaluate(0.25f), 0.5f);
	EXPECT_TRUE(AnimCurve.Name.IsNone());

	// By name, as a script would call it.
	struct
	{
		float InTime;
		float ReturnValue;
	} Parms{0.75f, 0.0f};
	Asset->ProcessEvent(Asset->FindFunction(TEXT("GetFloatValue")), &Parms);
	EXPECT_FLOAT_EQ(Parms.ReturnValue, 1.5f);
}
