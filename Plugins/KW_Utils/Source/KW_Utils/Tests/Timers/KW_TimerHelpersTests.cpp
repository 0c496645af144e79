/*
 * Tests cancellable delays, cool-downs and quick timelines by driving a test engine in fixed time
 * steps. The fixture starts each kind through a short wrapper on one actor, whose Resume function
 * logs the output values each time a link fires. Tests therefore read two things: Records for what
 * scripts would have seen, and the actor's fields for what the action wrote last. A repeated call
 * with the same id reaches the action already pending, which is how running again, cancelling,
 * reversing and stopping work. Outputs fire only during engine updates, so each expectation
 * depends on how many ticks came before it.
 */
#include "Components/TimelineComponent.h"
#include "Curves/CurveFloat.h"
#include "Engine/World.h"
#include "KW_LatentTestActor.h"
#include "KW_TimerHelpers.h"
#include "LatentActions.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace
{
using ECooldown = EKW_CooldownReturn;
using ETimeline = EKW_QuickTLReturn;

/** A latent action that cannot be cancelled and never ends by itself. */
class FEndlessAction : public FPendingLatentAction
{
public:
	// Never tells the response to finish, so the manager keeps the action; the count shows that it
	// is still being updated.
	void UpdateOperation(FLatentResponse& Response) override { ++Updates; }
	int32 Updates = 0;
};

// The wrappers use different default ids, 1 for delays, 2 for cool-downs and 3 for timelines, so
// the kinds do not find each other's actions, while repeated calls of one kind do.
class KW_TimerHelpersTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// A fatal failure in SetUp makes the test framework skip the test body, so no test runs
		// without a world.
		ASSERT_NE(Engine.StartGame(), nullptr);
		Actor = Engine.SpawnActor<AKW_LatentTestActor>();
	}

	void Delay(EKW_CancellableDelayMode Mode, float Duration, bool bRetriggerable = false,
			   bool bIgnoreTimeDilation = false, int32 UUID = 1)
	{
		UKW_TimerHelpers::CancellableDelay(Actor, Mode, Duration, bIgnoreTimeDilation, bRetriggerable,
										   Actor->Info(UUID));
	}

	void Cooldown(EKW_CancellableDelayMode Mode, float Duration, int32 UUID = 2)
	{
		// The output field is passed by reference and written in later updates, so it must live as
		// long as the action; as a member of the actor it does.
		UKW_TimerHelpers::Cooldown(Actor, Mode, Actor->CooldownReturn, Duration, Actor->Info(UUID));
	}

	void Timeline(EKW_QuickTLMode Mode, float Duration, EAlphaBlendOption Curve = EAlphaBlendOption::Linear,
				  int32 UUID = 3)
	{
		UKW_TimerHelpers::QuickTimeline(Actor, Mode, Actor->TimelineReturn, Actor->Progress, Duration, false, Curve,
										nullptr, Actor->Info(UUID));
	}

	// Reduces the records to their cool-down outcomes in firing order, so a test can compare the
	// whole history at once.
	TArray<ECooldown> CooldownOutcomes() const
	{
		TArray<ECooldown> Outcomes;
		for (const auto& Record : Actor->Records)
		{
			Outcomes.Add(Record.Cooldown);
		}
		return Outcomes;
	}

	int32 PendingActions() const { return Engine.GetWorld()->GetLatentActionManager().GetNumActionsForObject(Actor); }

	FTestEngine Engine;
	AKW_LatentTestActor* Actor = nullptr;
};
} // namespace

// In the first half the second run is ignored, so 0.4 + 0.15 = 0.55 seconds passes the 0.5 mark.
// In the second half the retrigger starts the count again: after another 0.4 seconds it is still
// short, and the last 0.15 completes it.
TEST_F(KW_TimerHelpersTest, ADelayFiresOnceAfterItsDurationAndARetriggerRestartsIt)
{
	Delay(CD_Run, 0.5f);
	Engine.Advance(0.4f);
	Delay(CD_Run, 0.5f);
	EXPECT_TRUE(Actor->Records.IsEmpty());
	Engine.Advance(0.15f);
	ASSERT_EQ(Actor->Records.Num(), 1) << "a non-retriggerable run does not restart the delay";
	EXPECT_EQ(Actor->Records[0].Linkage, 7);
	EXPECT_EQ(PendingActions(), 0);

	Delay(CD_Run, 0.5f, true);
	Engine.Advance(0.4f);
	Delay(CD_Run, 0.5f, true);
	Engine.Advance(0.4f);
	EXPECT_EQ(Actor->Records.Num(), 1) << "the retrigger counted the full duration again";
	Engine.Advance(0.15f);
	EXPECT_EQ(Actor->Records.Num(), 2);
}

// A cancelled delay stays registered until the next update. The run that follows in the same frame
// finds it and neither revives it nor adds a second one.
TEST_F(KW_TimerHelpersTest, ACancelledDelayEndsWithoutFiringAndARunInTheSameFrameFindsIt)
{
	Delay(CD_Run, 0.1f);
	Delay(CD_Cancel, 0.1f);
	Delay(CD_Run, 0.1f);
	Engine.Tick();
	EXPECT_EQ(PendingActions(), 0);
	Engine.Advance(0.5f);
	EXPECT_TRUE(Actor->Records.IsEmpty());

	Delay(CD_Cancel, 0.1f);
	EXPECT_EQ(PendingActions(), 0) << "cancelling nothing adds nothing";
}

TEST_F(KW_TimerHelpersTest, ADelayOfZeroFiresAtTheFirstUpdateAfterTheCall)
{
	Delay(CD_Run, 0.0f);
	EXPECT_TRUE(Actor->Records.IsEmpty()) << "outputs never fire during the call";
	Engine.Tick();
	EXPECT_EQ(Actor->Records.Num(), 1);
	// A negative duration behaves like zero.
	Delay(CD_Run, -3.0f);
	Engine.Tick();
	EXPECT_EQ(Actor->Records.Num(), 2);
}

// At half speed, 1.1 real seconds are 0.55 game seconds, so only the first delay is over. After
// 2.1 real seconds the game has moved 1.05 seconds and the second one fires too.
TEST_F(KW_TimerHelpersTest, ARealTimeDelayIgnoresTimeDilation)
{
	Engine.SetTimeDilation(0.5f);
	Delay(CD_Run, 1.0f, false, true, 1);
	Delay(CD_Run, 1.0f, false, false, 2);
	Engine.Advance(1.1f);
	ASSERT_EQ(Actor->Records.Num(), 1) << "only the real-time delay is done";
	Engine.Advance(1.0f);
	EXPECT_EQ(Actor->Records.Num(), 2);
}

TEST_F(KW_TimerHelpersTest, ARealTimeTimelineIgnoresTimeDilation)
{
	Engine.SetTimeDilation(0.5f);
	// The second timeline needs outputs of its own, or the two would overwrite each other. They
	// are written on later ticks, so they are declared to outlive those ticks.
	float GameTimeProgress = -1.0f;
	EKW_QuickTLReturn GameTimeReturn = ETimeline::Update;
	UKW_TimerHelpers::QuickTimeline(Actor, QTL_PlayFromStart, Actor->TimelineReturn, Actor->Progress, 1.0f, true,
									EAlphaBlendOption::Linear, nullptr, Actor->Info(4));
	UKW_TimerHelpers::QuickTimeline(Actor, QTL_PlayFromStart, GameTimeReturn, GameTimeProgress, 1.0f, false,
									EAlphaBlendOption::Linear, nullptr, Actor->Info(5));
	// Four ticks of 0.1 make 0.4 real seconds, or 0.2 seconds at half speed, out of a duration of
	// 1.
	Engine.TickFrames(4, 0.1f);
	EXPECT_NEAR(Actor->Progress, 0.4f, 1e-4f) << "real seconds";
	EXPECT_NEAR(GameTimeProgress, 0.2f, 1e-4f) << "dilated seconds";
}

TEST_F(KW_TimerHelpersTest, ACooldownReportsThenAndCooledDownAndReentriesWhileCooling)
{
	Cooldown(CD_Run, 2.0f);
	Engine.Tick();
	EXPECT_EQ(CooldownOutcomes(), TArray<ECooldown>{ECooldown::Then});

	Engine.Advance(1.0f);
	// The duration of 10 is there to be ignored: if it were taken over, the cool-down could not
	// end at about 2 seconds as checked below.
	Cooldown(CD_Run, 10.0f);
	Engine.Tick();
	EXPECT_EQ(CooldownOutcomes(), (TArray<ECooldown>{ECooldown::Then, ECooldown::RunStillCoolingDown}));

	Engine.Advance(0.9f);
	EXPECT_EQ(Actor->Records.Num(), 2);
	Engine.Advance(0.2f);
	EXPECT_EQ(CooldownOutcomes(),
			  (TArray<ECooldown>{ECooldown::Then, ECooldown::RunStillCoolingDown, ECooldown::CooledDown}))
		<< "the new duration of a re-entry is ignored";
	EXPECT_EQ(PendingActions(), 0);
}

// Cancelling removes the later CooledDown outcome but not the Then outcome, which was already due
// at the first update.
TEST_F(KW_TimerHelpersTest, ACooldownCancelledBeforeItsFirstUpdateStillReportsThen)
{
	Cooldown(CD_Run, 0.5f);
	Cooldown(CD_Cancel, 0.5f);
	Engine.Advance(1.0f);
	EXPECT_EQ(CooldownOutcomes(), TArray<ECooldown>{ECooldown::Then});
	EXPECT_EQ(PendingActions(), 0);
}

TEST_F(KW_TimerHelpersTest, LinksFiredInOneUpdateBothReadTheLastOutcomeWritten)
{
	// Shorter than one tick, so the start and the end of the cool-down fall into the same update.
	Cooldown(CD_Run, 0.001f);
	Engine.Tick();
	EXPECT_EQ(CooldownOutcomes(), (TArray<ECooldown>{ECooldown::CooledDown, ECooldown::CooledDown}))
		<< "the links run after the update, which wrote Then and then CooledDown";
}

// The end takes one update more than the duration suggests. With 0.1 seconds and ticks of 0.025,
// the fourth tick reaches 1 but still reports Update, and the fifth reports the finish. The same
// timeline is then played again, reversed from its end and restarted, all under one id.
TEST_F(KW_TimerHelpersTest, AQuickTimelinePlaysToItsEndAndReportsTheFinishAtTheNextUpdate)
{
	Timeline(QTL_Stop, 1.0f);
	EXPECT_EQ(Actor->Progress, -1.0f) << "stopping nothing writes nothing";
	EXPECT_EQ(PendingActions(), 0);

	Timeline(QTL_Play, 0.1f);
	// Unlike the links, the outputs are written during the call itself.
	EXPECT_EQ(Actor->Progress, 0.0f);
	EXPECT_EQ(Actor->TimelineReturn, ETimeline::Update);
	Engine.TickFrames(3, 0.025f);
	ASSERT_EQ(Actor->Records.Num(), 3);
	EXPECT_NEAR(Actor->Records[2].Progress, 0.75f, 1e-5f);
	Engine.Tick(0.025f);
	EXPECT_EQ(Actor->Records.Last().Progress, 1.0f);
	EXPECT_EQ(Actor->Records.Last().Timeline, ETimeline::Update);
	Engine.Tick(0.025f);
	EXPECT_EQ(Actor->Records.Last().Timeline, ETimeline::FinishedForward);
	const int32 Finished = Actor->Records.Num();
	Engine.Advance(0.5f);
	EXPECT_EQ(Actor->Records.Num(), Finished) << "a finished timeline halts";
	EXPECT_EQ(PendingActions(), 1) << "and stays registered";

	Timeline(QTL_Play, 0.1f);
	Engine.TickFrames(2, 0.025f);
	ASSERT_EQ(Actor->Records.Num(), Finished + 2);
	// Finished is the old record count and so the index of the first new record.
	EXPECT_EQ(Actor->Records[Finished].Progress, 1.0f) << "playing again from the end finishes at once";
	EXPECT_EQ(Actor->Records[Finished + 1].Timeline, ETimeline::FinishedForward);

	Timeline(QTL_ReverseFromEnd, 0.1f);
	EXPECT_EQ(Actor->Progress, 1.0f);
	// Four ticks bring the position down to 0 and the fifth reports the finish.
	Engine.TickFrames(5, 0.025f);
	EXPECT_EQ(Actor->Records.Last().Timeline, ETimeline::FinishedReverse);
	EXPECT_EQ(Actor->Progress, 0.0f);

	Timeline(QTL_PlayFromStart, 0.1f);
	EXPECT_EQ(Actor->Progress, 0.0f);
	Engine.Tick(0.05f);
	EXPECT_NEAR(Actor->Records.Last().Progress, 0.5f, 1e-5f) << "the whole duration plays again";
	EXPECT_EQ(Actor->Records.Last().Timeline, ETimeline::Update);
}

TEST_F(KW_TimerHelpersTest, StoppingAPlayingTimelineHaltsItInPlaceWithoutWritingTheOutputs)
{
	Timeline(QTL_Play, 1.0f);
	Engine.Tick(0.25f);
	ASSERT_EQ(Actor->Records.Num(), 1);
	// Values that a running timeline would not have here, so any write by the stop would be
	// noticed.
	Actor->Progress = -5.0f;
	Actor->TimelineReturn = ETimeline::FinishedReverse;
	Timeline(QTL_Stop, 1.0f);
	EXPECT_EQ(Actor->Progress, -5.0f);
	EXPECT_EQ(Actor->TimelineReturn, ETimeline::FinishedReverse);
	Engine.Advance(0.5f);
	EXPECT_EQ(Actor->Records.Num(), 1) << "halted without any outcome";
	EXPECT_EQ(PendingActions(), 1);

	// Reversing turns it where it halted.
	Timeline(QTL_Reverse, 1.0f);
	// The position carries over between calls: it halts at 0.25, goes back 0.1 to 0.15, and then
	// forward 0.1 to 0.25 again.
	EXPECT_NEAR(Actor->Progress, 0.25f, 1e-5f);
	Engine.Tick(0.1f);
	EXPECT_NEAR(Actor->Records.Last().Progress, 0.15f, 1e-5f);
	Timeline(QTL_Play, 1.0f);
	Engine.Tick(0.1f);
	EXPECT_NEAR(Actor->Records.Last().Progress, 0.25f, 1e-5f) << "and playing turns it forwards again in place";
}

TEST_F(KW_TimerHelpersTest, AQuickTimelineEasesItsProgress)
{
	Timeline(QTL_PlayFromStart, 1.0f, EAlphaBlendOption::QuadraticInOut);
	Engine.Tick(0.25f);
	ASSERT_EQ(Actor->Records.Num(), 1);
	EXPECT_NEAR(Actor->Records[0].Progress, FAlphaBlend::AlphaToBlendOption(0.25f, EAlphaBlendOption::QuadraticInOut),
				1e-6f);
	// Linear progress would be exactly 0.25 at this point, so this shows that the curve had an
	// effect.
	EXPECT_NE(Actor->Records[0].Progress, 0.25f);
}

// The position of 0.8 seconds lies beyond the new length of 0.4 and is cut to 0.4, which is
// progress 1. The finish still waits for its own update after that.
TEST_F(KW_TimerHelpersTest, ANewDurationKeepsThePositionInsideTheTimeline)
{
	Timeline(QTL_Play, 1.0f);
	Engine.Tick(0.8f);
	Timeline(QTL_Play, 0.4f);
	EXPECT_EQ(Actor->Progress, 1.0f) << "the position was clamped to the shorter timeline";
	Engine.Tick(0.1f);
	EXPECT_EQ(Actor->Records.Last().Progress, 1.0f);
	Engine.Tick(0.1f);
	EXPECT_EQ(Actor->Records.Last().Timeline, ETimeline::FinishedForward);
}

// With no length, progress cannot be position divided by duration. It is taken from the direction
// instead: 1 when playing forwards and 0 when reversing.
TEST_F(KW_TimerHelpersTest, ATimelineOfZeroDurationReportsItsEndWithoutDividingByZero)
{
	Timeline(QTL_Play, 1.0f);
	Timeline(QTL_Play, 0.0f);
	EXPECT_EQ(Actor->Progress, 1.0f);
	Timeline(QTL_Reverse, 0.0f);
	EXPECT_EQ(Actor->Progress, 0.0f);
	Engine.Tick();
	ASSERT_FALSE(Actor->Records.IsEmpty());
	EXPECT_EQ(Actor->Records.Last().Progress, 0.0f);
	Engine.Tick();
	EXPECT_EQ(Actor->Records.Last().Timeline, ETimeline::FinishedReverse);
}

// The timeline stays registered at 0.25 after the cancel, so playing again continues from there
// and reaches 0.5.
TEST_F(KW_TimerHelpersTest, CancellingAllCancellableActionsHaltsATimelineUntilItIsPlayedAgain)
{
	Timeline(QTL_Play, 1.0f);
	Engine.Tick(0.25f);
	const float Before = Actor->Progress;
	UKW_TimerHelpers::CancelAllCancellableLatentActions(Actor);
	Engine.Advance(0.5f);
	EXPECT_EQ(Actor->Progress, Before);
	EXPECT_EQ(Actor->Records.Num(), 1) << "halted without a finished outcome";

	Timeline(QTL_Play, 1.0f);
	Engine.Tick(0.25f);
	EXPECT_NEAR(Actor->Progress, 0.5f, 1e-5f) << "resumed where it halted";
}

// Sets up four things on one actor: a timeline component, a delay, a cool-down and an action of an
// unrelated kind. Only the last may survive the stop.
TEST_F(KW_TimerHelpersTest, StoppingTimelinesAndDelaysLeavesOtherLatentActionsAlone)
{
	UTimelineComponent* const TimelineComponent = NewObject<UTimelineComponent>(Actor);
	TimelineComponent->RegisterComponent();
	TimelineComponent->SetTimelineLength(5.0f);
	TimelineComponent->Play();
	FEndlessAction* const Endless = new FEndlessAction();
	// The manager takes ownership and deletes the action once it is removed, so Endless must not
	// be read after the final tick.
	Engine.GetWorld()->GetLatentActionManager().AddNewAction(Actor, 99, Endless);
	Delay(CD_Run, 0.1f);
	Cooldown(CD_Run, 0.1f);
	// Lets the cool-down report its Then outcome, which is cleared next so that it does not count
	// as firing after the stop.
	Engine.Tick();
	Actor->Records.Reset();

	UKW_TimerHelpers::StopTimelinesAndDelays(Actor);
	EXPECT_FALSE(TimelineComponent->IsPlaying());
	Engine.Advance(0.5f);
	EXPECT_TRUE(Actor->Records.IsEmpty()) << "neither the delay nor the cool-down fired";
	EXPECT_EQ(PendingActions(), 1);
	// Shows that the action really went on running and that the half second was spread over many
	// updates.
	EXPECT_GT(Endless->Updates, 10);

	UKW_TimerHelpers::CancelAllLatentActions(Actor);
	Engine.Tick();
	EXPECT_EQ(PendingActions(), 0);
}

// The outputs start with values that a working call would replace, and the cool-down's is checked
// after a tick because it is written in an update.
TEST_F(KW_TimerHelpersTest, CallsWithoutAWorldOrTargetDoNothing)
{
	UObject* const Outside = NewObject<UObject>(GetTransientPackage());
	EKW_CooldownReturn Return = EKW_CooldownReturn::RunStillCoolingDown;
	UKW_TimerHelpers::Cooldown(Outside, CD_Run, Return, 1.0f, FLatentActionInfo(0, 1, TEXT("Resume"), Outside));
	EKW_QuickTLReturn TimelineReturn = EKW_QuickTLReturn::FinishedReverse;
	float Progress = 0.5f;
	UKW_TimerHelpers::QuickTimeline(Outside, QTL_Play, TimelineReturn, Progress, 1.0f, false, EAlphaBlendOption::Linear,
									nullptr, FLatentActionInfo(0, 2, TEXT("Resume"), Outside));
	EXPECT_EQ(TimelineReturn, EKW_QuickTLReturn::FinishedReverse);
	EXPECT_EQ(Progress, 0.5f);
	Engine.Tick();
	EXPECT_EQ(Return, EKW_CooldownReturn::RunStillCoolingDown);

	UKW_TimerHelpers::CancelAllCancellableLatentActions(nullptr);
	UKW_TimerHelpers::CancelAllLatentActions(nullptr);
	UKW_TimerHelpers::StopTimelinesAndDelays(nullptr);
}

// Scripts call the timeline with a custom curve: reflection describes that parameter as a curve reference.
TEST_F(KW_TimerHelpersTest, TheQuickTimelinesCustomCurveIsDescribedAsACurveReference)
{
	const UFunction* const QuickTimeline = UKW_TimerHelpers::StaticClass()->FindFunctionByName(TEXT("QuickTimeline"));
	ASSERT_NE(QuickTimeline, nullptr);
	const FObjectProperty* Curve = nullptr;
	for (const FProperty* Parameter : QuickTimeline->GetParameters())
	{
		if (Parameter->GetName() == TEXT("OptionalCustomCurve"))
		{
			Curve = CastField<FObjectProperty>(Parameter);
		}
	}
	// Fails both when no parameter has that name and when it is not an object reference, since the
	// cast gives null in that case.
	ASSERT_NE(Curve, nullptr);
	EXPECT_EQ(Curve->PropertyClass, UCurveFloat::StaticClass());
}
