// A world's clocks and a timer manager driven together, frame by frame, for
// ten million frames: as long as a session of days, far past the times
// where a float sum of the steps drifts (2^18 s) and stands still (2^19 s).
#include "Engine/Engine.h"
#include "Engine/WorldClock.h"
#include "TimerManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace
{
constexpr int64 NumFrames = 10'000'000;
/** A stretch in the middle where the world is paused: real time goes on, game time and timers wait. */
constexpr int64 PauseBegin = NumFrames / 2;
constexpr int64 PausedFrames = 1'000;
/** The one-shot timer is armed this many frames before the end, long after float time would have stopped. */
constexpr int64 LateArmingFramesBeforeEnd = 1'000;
constexpr float LateDelaySeconds = 2.0f;

struct FLongSession
{
	const char* Label;
	float Step;

	friend void PrintTo(const FLongSession& Session, std::ostream* Stream) { *Stream << Session.Label; }
};

class FLongSessionTest : public testing::TestWithParam<FLongSession>
{
};

/** The frames from arming until a one-shot timer of Delay is due: the first frame whose summed steps reach it. */
int64 FramesUntilDue(double Step, double Delay)
{
	int64 Frames = 1;
	while (double(Frames) * Step < Delay)
	{
		++Frames;
	}
	return Frames;
}
} // namespace

TEST_P(FLongSessionTest, ClocksAndTimersKeepTimeForTenMillionFrames)
{
	const float Step = GetParam().Step;
	FWorldClock Clock;
	FTimerManager Timers;
	int64 LoopRuns = 0;
	FTimerHandle Loop;
	Timers.SetTimer(Loop, FTimerDelegate::CreateLambda([&LoopRuns] { ++LoopRuns; }), 1.0f, true);
	const int64 ArmingFrame = NumFrames - LateArmingFramesBeforeEnd;
	std::optional<int64> FiredFrame;
	FTimerHandle Late;

	for (int64 Frame = 0; Frame < NumFrames; ++Frame)
	{
		if (Frame == ArmingFrame)
		{
			Timers.SetTimer(Late, FTimerDelegate::CreateLambda([&FiredFrame, &Frame] { FiredFrame = Frame; }),
							LateDelaySeconds, false);
		}
		const bool bPaused = Frame >= PauseBegin && Frame < PauseBegin + PausedFrames;
		Clock.Advance(Step, 1.0f, bPaused);
		++GFrameCounter;
		if (!bPaused)
		{
			Timers.Tick(Clock.GetDeltaSeconds());
		}
	}

	const double ExpectedReal = double(NumFrames) * double(Step);
	const double ExpectedGame = double(NumFrames - PausedFrames) * double(Step);
	// The frame count times the step, to the last bit: no drift, whatever the step.
	EXPECT_EQ(Clock.GetRealTimeSeconds(), ExpectedReal);
	EXPECT_EQ(Clock.GetTimeSeconds(), ExpectedGame);
	EXPECT_EQ(Clock.GetUnpausedTimeSeconds(), ExpectedGame);
	EXPECT_EQ(Clock.GetDeltaSeconds(), Step);

	// Game time is no whole second within a millisecond, so the count of runs cannot hinge on rounding.
	const double WholeSeconds = std::floor(ExpectedGame);
	ASSERT_GT(ExpectedGame - WholeSeconds, 1e-3);
	ASSERT_LT(ExpectedGame - WholeSeconds, 1.0 - 1e-3);
	EXPECT_EQ(LoopRuns, int64(WholeSeconds)) << "once per second of game time, none lost or doubled";
	ASSERT_TRUE(FiredFrame.has_value()) << "a one-shot armed late still comes due";
	EXPECT_EQ(*FiredFrame - ArmingFrame + 1, FramesUntilDue(Step, LateDelaySeconds))
		<< "due in the first frame that reaches its delay";
	EXPECT_FALSE(Timers.IsTimerActive(Late));
}

INSTANTIATE_TEST_SUITE_P(Steps, FLongSessionTest,
						 testing::Values(FLongSession{"Sixtieth", 1.0f / 60.0f},
										 FLongSession{"SixtyFourth", 1.0f / 64.0f},
										 FLongSession{"Twentieth", 0.05f}),
						 [](const testing::TestParamInfo<FLongSession>& Info) { return std::string(Info.param.Label); });
