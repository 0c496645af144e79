// The shaping both analogue-stick handlers share, the studio's and the game's,
// each fed as its controller feeds it; and the one place their rules part.
#include "Curves/CurveFloat.h"
#include "HV_InputTestTypes.h"
#include "Input/AnalogueStickHandler.h"
#include "KW_AnalogueStickHandler.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
/** What differs between the handlers in how a test drives them. */
template <typename THandler>
struct TStickHandler;

// Maps the shared tests onto the studio handler's member names. The primary template is declared
// but not defined, so a handler type without a specialisation fails to compile.
template <>
struct TStickHandler<UKW_AnalogueStickHandler>
{
	static constexpr const char* Name = "Studio";
	/** The engine's FInterpConstantTo: a rate of 0 or less jumps to the target. */
	static constexpr bool bRampJumpsWithoutRate = true;
	// Returned by reference because Feed both reads the flag and writes it.
	static bool& AxisPending(UKW_AnalogueStickHandler& Handler) { return Handler.bAxisPending; }
	static void Process(UKW_AnalogueStickHandler& Handler) { Handler.ProcessInput(); }
	static const FVector2D& RawInput(const UKW_AnalogueStickHandler& Handler) { return Handler.RawSample; }
	// The member names read like a range, but the ramp test uses the first as the speed upwards
	// and the second as the speed downwards.
	static void SetRampRates(UKW_AnalogueStickHandler& Handler, float Rise, float Fall)
	{
		Handler.MinAccelerationSpeed = Rise;
		Handler.MaxAccelerationSpeed = Fall;
	}
};

template <>
struct TStickHandler<UAnalogueStickHandler>
{
	static constexpr const char* Name = "Game";
	/** A step of rate times time: a rate of 0 holds the ramp. */
	static constexpr bool bRampJumpsWithoutRate = false;
	static bool& AxisPending(UAnalogueStickHandler& Handler) { return Handler.bAxisPairPending; }
	static void Process(UAnalogueStickHandler& Handler) { Handler.ProcessStickInput(); }
	static const FVector2D& RawInput(const UAnalogueStickHandler& Handler) { return Handler.RawStickInput; }
	static void SetRampRates(UAnalogueStickHandler& Handler, float Rise, float Fall)
	{
		Handler.AccelerationFadeUpRate = Rise;
		Handler.AccelerationFadeDownRate = Fall;
	}
};

// Keys added this way interpolate linearly, and outside the two keys the curve holds its end
// values. With (360, 450, 90) the curve is t + 90, so 90 gives 180.
UCurveFloat* MakeLinearCurve(float EndTime, float EndValue, float StartValue = 0.0f)
{
	UCurveFloat* const Curve = NewObject<UCurveFloat>();
	Curve->FloatCurve.AddKey(0.0f, StartValue);
	Curve->FloatCurve.AddKey(EndTime, EndValue);
	return Curve;
}

// Runs each shared test once per handler type, with Feed in the controller's place. Tests reach
// the members through this->, since the base class depends on the type parameter.
template <typename THandler>
class FStickShapingTest : public testing::Test
{
protected:
	using FTraits = TStickHandler<THandler>;

	void SetUp() override
	{
		// Rooted because the fixture's raw pointers do not keep objects alive through a garbage
		// collection.
		Handler = NewObject<THandler>();
		Handler->AddToRoot();
		Listener = NewObject<UHV_InputTestListener>();
		Listener->AddToRoot();
		Handler->Output.AddDynamic(Listener, &UHV_InputTestListener::OnStick);
	}
	void TearDown() override
	{
		Handler->RemoveFromRoot();
		Listener->RemoveFromRoot();
	}

	/** One frame: the tick, then X and Y written as the controller does (the second write processes). */
	FVector2D Feed(float X, float Y, float DeltaTime = 1.0f / 60.0f)
	{
		// Processing takes no time argument, so the ramp's step comes from this tick, which
		// therefore has to precede the two writes.
		Handler->TickComponent(DeltaTime, LEVELTICK_All, nullptr);
		for (const auto& [Value, bIsX] : {std::pair{X, true}, std::pair{Y, false}})
		{
			(bIsX ? Handler->StickInput.X : Handler->StickInput.Y) = Value;
			bool& bPending = FTraits::AxisPending(*Handler);
			// X finds the flag clear and sets it; Y finds it set, clears it and processes. A whole
			// Feed leaves the flag clear, so the next one starts in step.
			if (bPending)
			{
				bPending = false;
				FTraits::Process(*Handler);
			}
			else
			{
				bPending = true;
			}
		}
		// The far-off value stands for "nothing broadcast yet" and matches no expected result.
		// After the first broadcast a silent frame would return the previous sample, which is what
		// the count at the end of the first shaping test rules out.
		return Listener->Sticks.Num() > 0 ? Listener->Sticks.Last() : FVector2D(-99.0f, -99.0f);
	}

	void ExpectFed(const FVector2D& In, const FVector2D& Expected, float Tolerance = 1e-5f)
	{
		const FVector2D Out = Feed(In.X, In.Y);
		EXPECT_NEAR(Out.X, Expected.X, Tolerance) << "input (" << In.X << ", " << In.Y << ")";
		EXPECT_NEAR(Out.Y, Expected.Y, Tolerance) << "input (" << In.X << ", " << In.Y << ")";
	}

	// Curves that should change nothing. The angle curve spans 0 to 360 degrees and holds its
	// ends, so a downward stick has to be looked up as 270: looked up as -90 it would be held at 0
	// and come out pointing along X.
	void UseIdentityCurves()
	{
		Handler->IntensityCurve = MakeLinearCurve(1.0f, 1.0f);
		Handler->AngleCurve = MakeLinearCurve(360.0f, 360.0f);
	}

	FTestEngine Engine;
	THandler* Handler = nullptr;
	UHV_InputTestListener* Listener = nullptr;
};

// Gives the type-parameterised suites readable names, such as FStickShapingTest/Studio, in place
// of a number; the int parameter is required by googletest.
class FStickHandlerNames
{
public:
	template <typename THandler>
	static std::string GetName(int)
	{
		return TStickHandler<THandler>::Name;
	}
};

using FStickHandlers = testing::Types<UKW_AnalogueStickHandler, UAnalogueStickHandler>;
TYPED_TEST_SUITE(FStickShapingTest, FStickHandlers, FStickHandlerNames);

// One component of a unit vector at 45 degrees, 1 / sqrt(2).
const float Diagonal = 0.70710678f;
const float NotANumber = std::numeric_limits<float>::quiet_NaN();

// Expected length is (length - 0.1) / (0.9 - 0.1), held to 0..1, in the input's direction. (0.3,
// 0) gives 0.2 / 0.8 = 0.25. (-0.18, 0.24) has length 0.3, so 0.25 times (-0.6, 0.8) is (-0.15,
// 0.2). (-3, 4) has length 5 and is cut to 1. A NaN on either axis zeroes both.
struct FShapingCase
{
	FVector2D In;
	FVector2D Out;
};

// Dead zones 0.1 and 0.9, curves that keep length and direction.
const FShapingCase DefaultShapes[] = {
	{FVector2D(0.05f, 0.0f), FVector2D(0.0f, 0.0f)},
	{FVector2D(0.5f, 0.0f), FVector2D(0.5f, 0.0f)},
	{FVector2D(0.9f, 0.0f), FVector2D(1.0f, 0.0f)},
	{FVector2D(1.0f, 0.0f), FVector2D(1.0f, 0.0f)},
	{FVector2D(0.0f, -0.5f), FVector2D(0.0f, -0.5f)},
	{FVector2D(1.0f, 1.0f), FVector2D(Diagonal, Diagonal)},
	{FVector2D(0.8f, 0.8f), FVector2D(Diagonal, Diagonal)},
	{FVector2D(-3.0f, 4.0f), FVector2D(-0.6f, 0.8f)},
	{FVector2D(0.3f, 0.0f), FVector2D(0.25f, 0.0f)},
	{FVector2D(-0.18f, 0.24f), FVector2D(-0.15f, 0.2f)},
	{FVector2D(NotANumber, 0.5f), FVector2D(0.0f, 0.0f)},
	{FVector2D(0.5f, NotANumber), FVector2D(0.0f, 0.0f)},
};
} // namespace

TYPED_TEST(FStickShapingTest, ClampsAndDeadZonesKeepingTheDirectionWithOrWithoutIdentityCurves)
{
	// The pass without curves has to come first, since the curves stay on the handler once set.
	for (const bool bCurves : {false, true})
	{
		SCOPED_TRACE(bCurves ? "identity curves" : "no curves");
		if (bCurves)
		{
			this->UseIdentityCurves();
		}
		for (const FShapingCase& Case : DefaultShapes)
		{
			this->ExpectFed(Case.In, Case.Out);
			EXPECT_EQ(this->Handler->StickInput, FVector2D(0.0f, 0.0f)) << "the input is reset after each broadcast";
		}
	}
	// Twelve cases in two passes make 24 broadcasts, so frames inside the dead zone or with a NaN
	// broadcast their zero too.
	EXPECT_EQ(this->Listener->Sticks.Num(), 2 * int32(std::size(DefaultShapes)));
}

TYPED_TEST(FStickShapingTest, EqualDeadZonesMakeAStepAtTheirValue)
{
	// The span between the zones is 0, so the usual division would be 0 / 0 at a length of 0.5.
	// The result has to be a plain step instead: 0 below the value, full length from it on.
	this->Handler->InnerDeadzone = 0.5f;
	this->Handler->OuterDeadzone = 0.5f;
	EXPECT_EQ(this->Feed(0.4f, 0.0f), FVector2D(0.0f, 0.0f));
	EXPECT_EQ(this->Feed(0.49f, 0.0f), FVector2D(0.0f, 0.0f));
	this->ExpectFed(FVector2D(0.5f, 0.0f), FVector2D(1.0f, 0.0f), 1e-6f);
	this->ExpectFed(FVector2D(0.0f, -0.7f), FVector2D(0.0f, -1.0f), 1e-6f);
}

TYPED_TEST(FStickShapingTest, CurvesShapeTheLengthAndTurnTheDirection)
{
	this->Handler->IntensityCurve = MakeLinearCurve(1.0f, 0.5f);
	this->Handler->AngleCurve = MakeLinearCurve(360.0f, 360.0f);
	this->ExpectFed(FVector2D(0.0f, 1.0f), FVector2D(0.0f, 0.5f));
	// Every direction turned by a quarter.
	this->Handler->AngleCurve = MakeLinearCurve(360.0f, 450.0f, 90.0f);
	// The X axis is 0 degrees, which the curve turns to 90, hence Y; the length still passes
	// through the halving intensity curve set above.
	this->ExpectFed(FVector2D(1.0f, 0.0f), FVector2D(0.0f, 0.5f));
	// A length of exactly 0.001 after the intensity curve is too short to turn.
	this->Handler->IntensityCurve = MakeLinearCurve(1.0f, 0.001f);
	// The quarter turn is still in place, so a turned result would be (0, 0.001). The tolerance of
	// 1e-5 is fine enough to tell the two apart.
	this->ExpectFed(FVector2D(1.0f, 0.0f), FVector2D(0.001f, 0.0f));
}

TYPED_TEST(FStickShapingTest, TheFlipIsUndoneBeforeTheBroadcastAndDisabledTuningPassesTheRawValues)
{
	this->Handler->bInternalYFlip = true;
	this->ExpectFed(FVector2D(0.0f, 0.5f), FVector2D(0.0f, 0.5f), 1e-6f);
	this->ExpectFed(FVector2D(0.0f, -0.5f), FVector2D(0.0f, -0.5f), 1e-6f);
	this->UseIdentityCurves();
	this->ExpectFed(FVector2D(0.0f, 0.5f), FVector2D(0.0f, 0.5f));
	// The length is 0.5, which the dead zones map to (0.5 - 0.1) / 0.8 = 0.5, so the input comes
	// back unchanged.
	this->ExpectFed(FVector2D(0.3f, -0.4f), FVector2D(0.3f, -0.4f));
	EXPECT_FLOAT_EQ(TStickHandler<TypeParam>::RawInput(*this->Handler).Y, 0.4f) << "the raw input is the flipped one";

	// The flip and both curves are still set; switching tuning off has to bypass them all.
	this->Handler->bDisableTuning = true;
	EXPECT_EQ(this->Feed(3.0f, -2.0f), FVector2D(3.0f, -2.0f)) << "no clamping, no flipping";
	EXPECT_EQ(this->Feed(0.01f, 0.0f), FVector2D(0.01f, 0.0f)) << "no dead zone";
}

TYPED_TEST(FStickShapingTest, TheAccelerationRampMovesAtItsRateAndEachHandlerKeepsItsRuleForNoRate)
{
	using FTraits = TStickHandler<TypeParam>;
	this->Handler->bEnableAcceleration = true;
	FTraits::SetRampRates(*this->Handler, 1.5f, 5.0f);
	for (int32 Frame = 0; Frame < 30; ++Frame)
	{
		this->Feed(1.0f, 0.0f);
	}
	EXPECT_NEAR(this->Handler->AccelerationAlpha, 0.75f, 1e-4f) << "half a second at 1.5 per second";
	// Half tilt makes the ramp fall: 0.75 - 0.1 * 5 = 0.25. The next such frame would pass below
	// zero and has to stop at exactly 0.
	this->Feed(0.5f, 0.0f, 0.1f);
	EXPECT_NEAR(this->Handler->AccelerationAlpha, 0.25f, 1e-4f) << "a tenth of a second at 5 per second";
	this->Feed(0.5f, 0.0f, 0.1f);
	EXPECT_EQ(this->Handler->AccelerationAlpha, 0.0f);

	// The ramp stands at 0 here, so with no upward rate a jump gives 1 and a hold gives 0.
	FTraits::SetRampRates(*this->Handler, 0.0f, 5.0f);
	this->Feed(1.0f, 0.0f);
	EXPECT_EQ(this->Handler->AccelerationAlpha, FTraits::bRampJumpsWithoutRate ? 1.0f : 0.0f);
}

namespace
{
using FGameStickShapingTest = FStickShapingTest<UAnalogueStickHandler>;
} // namespace

TEST_F(FGameStickShapingTest, TheGamesAccelerationScalesFromItsMinimumToItsMaximumFactor)
{
	Handler->bEnableAcceleration = true;
	Handler->AccelerationCurve = MakeLinearCurve(1.0f, 1.0f);
	// A frame of zero length leaves the ramp at 0, which exposes the lower factor by itself.
	EXPECT_NEAR(Feed(1.0f, 0.0f, 0.0f).X, 0.5f, 1e-5f) << "at first the factor is AccelerationMin";
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		Feed(1.0f, 0.0f, 0.1f);
	}
	EXPECT_NEAR(Handler->AccelerationAlpha, 1.0f, 1e-5f);
	// The result is longer than 1, so the factor is applied after the length has been limited.
	EXPECT_NEAR(Listener->Sticks.Last().X, 1.3f, 1e-5f) << "after a second at full tilt: AccelerationMax";
	for (int32 Frame = 0; Frame < 5; ++Frame)
	{
		// 0.891 lies just under the outer dead zone of 0.9, enough for the ramp to count the stick
		// as no longer at full tilt.
		Feed(0.9f * 0.99f, 0.0f, 0.1f);
	}
	EXPECT_NEAR(Handler->AccelerationAlpha, 0.0f, 1e-5f) << "back to 0 within half a second";

	Handler->AccelerationCurve = nullptr;
	Handler->AccelerationStrength = 0.5f;
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		Feed(1.0f, 0.0f, 0.1f);
	}
	// The ramp is at 1 and the strength halves its effect: 0.5 + (1.3 - 0.5) * 0.5 = 0.9.
	EXPECT_NEAR(Listener->Sticks.Last().X, 0.5f + 0.8f * 0.5f, 1e-5f) << "a missing curve is the identity";
}
