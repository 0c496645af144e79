/*
 * Runs a game world frame by frame and checks when ticks, timers, latent actions, the camera and
 * the HUD get their turn. FFrameTest starts the game and owns the tick functions that tests
 * register; later fixtures build on it to run one rule against several kinds of tick. Recording
 * classes write to a shared journal, which tests clear and then compare with an expected order.
 * The FTimerOrderTest tests need no world: they drive a timer manager directly, most of them
 * beside a simple list that predicts what must run.
 */
#include "Engine/Engine.h"
#include "Engine/LatentActionManager.h"
#include "Engine/World.h"
#include "FrameworkTestTypes.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Engine/Canvas.h"
#include "LatentActions.h"
#include "TestEngine.h"
#include "TimerManager.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class FFrameTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// The journal is shared by all tests, so entries left by an earlier one are dropped before
		// the game starts.
		Journal().Reset();
		World = Engine.StartGame();
		// A fatal failure in SetUp makes gtest skip the test body, so the tests use World without
		// checking it.
		ASSERT_NE(World, nullptr);
	}

	FRecordingTickFunction& AddTick(const TCHAR* Name, ETickingGroup Group, float Interval = 0.0f)
	{
		// Each function is allocated on its own, so the returned reference stays valid when
		// Functions grows.
		FRecordingTickFunction& Function = *Functions.Add_GetRef(MakeUnique<FRecordingTickFunction>());
		Function.Name = Name;
		Function.TickGroup = Group;
		Function.TickInterval = Interval;
		Function.bCanEverTick = true;
		// Registration comes last, once the group, the interval and bCanEverTick are in place.
		// Functions that share a group run in the order they were registered, which many tests
		// here rely on.
		Function.RegisterTickFunction(World->PersistentLevel);
		return Function;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
	// Declared after Engine and therefore destroyed before it: the tick functions go while the
	// engine still exists.
	TArray<TUniquePtr<FRecordingTickFunction>> Functions;
};

/** A latent action that records its updates and ends after Remaining updates, firing its link. */
class FCountingAction : public FPendingLatentAction
{
public:
	FCountingAction(int32 InRemaining, const FLatentActionInfo& InInfo) : Remaining(InRemaining), Info(InInfo) {}

	void UpdateOperation(FLatentResponse& Response) override
	{
		// Writes the count before lowering it: an action made with 2 records "update 2", then
		// "update 1", and finishes in that second update.
		Journal().Add(FString::Printf(TEXT("update %d"), Remaining));
		--Remaining;
		Response.FinishAndTriggerIf(Remaining <= 0, Info.ExecutionFunction, Info.Linkage, Info.CallbackTarget);
	}
	// Reached when the action is removed before it is done; the link isn't fired from here.
	void NotifyActionAborted() override { Journal().Add(TEXT("aborted")); }

	int32 Remaining;
	FLatentActionInfo Info;
};
} // namespace

TEST_F(FFrameTest, TickGroupsRunInFrameOrderAroundTimersAndLatentActions)
{
	// Registered in an order unlike the expected one, so that the groups, not the registration,
	// must decide.
	AddTick(TEXT("PostUpdate"), TG_PostUpdateWork);
	AddTick(TEXT("PostPhysics"), TG_PostPhysics);
	AddTick(TEXT("PrePhysics"), TG_PrePhysics);
	AddTick(TEXT("DuringPhysics"), TG_DuringPhysics);
	FTimerHandle Handle;
	// Half a default step, so the timer falls due within the single frame run below.
	World->GetTimerManager().SetTimer(Handle, FTimerDelegate::CreateLambda([] { Journal().Add(TEXT("Timer")); }),
									  FTestEngine::DefaultStep * 0.5f, false);
	Engine.Tick();
	const TArray<FString> Expected = {TEXT("PrePhysics"), TEXT("DuringPhysics"), TEXT("PostPhysics"), TEXT("Timer"),
									  TEXT("PostUpdate")};
	EXPECT_EQ(Journal(), Expected);
}

TEST_F(FFrameTest, RegistrationDuringAFrameWaitsAndSelfRemovalIsSafe)
{
	// Built by hand instead of through AddTick, which would register it at once; here registration
	// has to happen in the middle of a frame.
	FRecordingTickFunction& Late = *Functions.Add_GetRef(MakeUnique<FRecordingTickFunction>());
	Late.Name = TEXT("Late");
	Late.bCanEverTick = true;
	FRecordingTickFunction& First = AddTick(TEXT("First"), TG_PrePhysics);
	FRecordingTickFunction& Second = AddTick(TEXT("Second"), TG_PrePhysics);
	FRecordingTickFunction* SecondPtr = &Second;
	// Runs while the world is going through the group: it adds one function, removes one whose
	// turn is still to come and removes itself. The function objects stay alive in Functions, so
	// unregistering doesn't destroy the callback being run.
	First.OnTick = [this, &Late, SecondPtr, &First]
	{
		Late.RegisterTickFunction(World->PersistentLevel);
		SecondPtr->UnRegisterTickFunction();
		First.UnRegisterTickFunction();
	};
	Engine.Tick();
	EXPECT_EQ(First.Runs, 1);
	EXPECT_EQ(Second.Runs, 0) << "removed before its turn";
	EXPECT_EQ(Late.Runs, 0) << "registered during the frame: first runs next frame";
	Engine.Tick();
	EXPECT_EQ(First.Runs, 1);
	// Late has its first run in the second frame, while the two removed functions stay out of it.
	EXPECT_EQ(Late.Runs, 1);
}

TEST_F(FFrameTest, IntervalTicksGetTheGatheredTimeAndCanBeRescheduled)
{
	FRecordingTickFunction& Slow = AddTick(TEXT("Slow"), TG_PrePhysics, 0.5f);
	Engine.TickFrames(1, 0.1f);
	EXPECT_EQ(Slow.Runs, 1) << "the first frame runs it";
	Engine.TickFrames(5, 0.1f);
	// Counted from the start of the first frame, 0.5 s is reached as the sixth frame begins. That
	// frame runs it with the five frames' time gathered since its last run.
	EXPECT_EQ(Slow.Runs, 2);
	EXPECT_NEAR(Slow.LastDelta, 0.5f, 1e-4f);
	// Under the old interval the next run would be five frames away; the new cool-down starts now
	// and replaces what was left of it.
	Slow.UpdateTickIntervalAndCoolDown(0.2f);
	Engine.TickFrames(2, 0.1f);
	EXPECT_EQ(Slow.Runs, 3) << "the cooling tick was rescheduled 0.2 s from the change";
	Slow.SetTickFunctionEnable(false);
	Engine.TickFrames(5, 0.1f);
	EXPECT_EQ(Slow.Runs, 3);
}

/** One tick of a frame switching a later one of its group on or off, and what that later one does. */
struct FSwitchDuringFrameCase
{
	const TCHAR* Name;
	bool bLaterStartsEnabled;
	bool bSwitchTo;
	// Runs in the frame where the switch happens, before Later's turn has come.
	int32 ExpectedRunsThisFrame;
	// Runs in the following frame alone, not the total.
	int32 ExpectedRunsNextFrame;
};

class FSwitchDuringFrameTest : public FFrameTest, public testing::WithParamInterface<FSwitchDuringFrameCase>
{
};

TEST_P(FSwitchDuringFrameTest, TakesEffectForTheRestOfTheFrame)
{
	const FSwitchDuringFrameCase& Case = GetParam();
	FRecordingTickFunction& Switcher = AddTick(TEXT("Switcher"), TG_PrePhysics);
	FRecordingTickFunction& Later = AddTick(TEXT("Later"), TG_PrePhysics);
	Later.SetTickFunctionEnable(Case.bLaterStartsEnabled);
	// Switcher was registered first, so this happens before Later's turn in the same frame.
	Switcher.OnTick = [&Later, &Case] { Later.SetTickFunctionEnable(Case.bSwitchTo); };
	Engine.Tick();
	EXPECT_EQ(Later.Runs, Case.ExpectedRunsThisFrame);
	// The second frame must run on the state the first one left, with no new switch.
	Switcher.OnTick = nullptr;
	Engine.Tick();
	// The count is cumulative: "Enabled" expects one run in the switching frame and one in the
	// next, so 2 here.
	EXPECT_EQ(Later.Runs, Case.ExpectedRunsThisFrame + Case.ExpectedRunsNextFrame);
	EXPECT_EQ(Later.IsTickFunctionEnabled(), Case.bSwitchTo);
}

INSTANTIATE_TEST_SUITE_P(EnableDisable, FSwitchDuringFrameTest,
						 testing::Values(FSwitchDuringFrameCase{TEXT("Disabled"), true, false, 0, 0},
										 FSwitchDuringFrameCase{TEXT("Enabled"), false, true, 1, 1},
										 FSwitchDuringFrameCase{TEXT("KeptOn"), true, true, 1, 1}),
						 [](const testing::TestParamInfo<FSwitchDuringFrameCase>& Info)
						 { return std::string(TCHAR_TO_UTF8(Info.param.Name)); });

/** The three ways a tick runs: an actor's and a component's primary ticks, and a tick function of its own. */
enum class ETickKind
{
	// The values index the arrays Kinds, Runs, LastDeltas and TickKindNames, so their order must
	// match in all of them. A new kind needs an entry in each.
	Actor,
	Component,
	Function,
};

/** How one tick is set up, and what it does over five frames of 0.1 s. */
struct FTickRuleCase
{
	const char* Name;
	// 0 means a run in each frame.
	float Interval;
	bool bTickEvenWhenPaused;
	bool bPaused;
	/** A tick earlier in the same frame disables it, every frame. */
	bool bDisabledByAnEarlierTick;
	int32 ExpectedRuns;
	// Stays 0 in the cases where the tick is expected not to run.
	float ExpectedLastDelta;
};

/** An actor with its component and a tick function of its own, of which one kind ticks. */
class FTickKindFixture : public FFrameTest
{
protected:
	/** Spawns the actor and registers the own function; only the kind's tick stays enabled. */
	FTickFunction& SetUpSubject(ETickKind Kind)
	{
		Actor = Engine.SpawnActor<ARecordingActor>();
		FRecordingTickFunction& Own = AddTick(TEXT("Own"), TG_PrePhysics);
		OwnFunction = &Own;
		FTickFunction* const Kinds[] = {&Actor->PrimaryActorTick, &Actor->Recorder->PrimaryComponentTick, &Own};
		for (FTickFunction* Other : Kinds)
		{
			// Switches the two other kinds off as well as the chosen one on, so the actor's, the
			// component's and the own function's ticks can't be mistaken for one another.
			Other->SetTickFunctionEnable(Other == Kinds[int32(Kind)]);
		}
		return *Kinds[int32(Kind)];
	}

	int32 RunsOf(ETickKind Kind) const
	{
		// Reads the counts kept by the things that were ticked, so it shows that the call reached
		// them. SetUpSubject must have run first, as both pointers are null until then.
		const int32 Runs[] = {Actor->Ticks, Actor->Recorder->Ticks, OwnFunction->Runs};
		return Runs[int32(Kind)];
	}

	float LastDeltaOf(ETickKind Kind) const
	{
		const float LastDeltas[] = {Actor->LastDelta, Actor->Recorder->LastDelta, OwnFunction->LastDelta};
		return LastDeltas[int32(Kind)];
	}

	ARecordingActor* Actor = nullptr;
	FRecordingTickFunction* OwnFunction = nullptr;
};

const char* const TickKindNames[] = {"Actor", "Component", "Function"};

class FTickRuleTest : public FTickKindFixture, public testing::WithParamInterface<std::tuple<ETickKind, FTickRuleCase>>
{
};

std::string TickRuleCaseName(const testing::TestParamInfo<FTickRuleTest::ParamType>& Info)
{
	// Joins the kind and the rule: the Actor kind with the rule "Interval" gives "ActorInterval",
	// which keeps the combined names unique.
	return std::string(TickKindNames[int32(std::get<0>(Info.param))]) + std::get<1>(Info.param).Name;
}

TEST_P(FTickRuleTest, HoldsForEveryKindOfTick)
{
	const auto& [Kind, Case] = GetParam();
	// Registered first, so that it runs before the subject in every frame.
	FRecordingTickFunction& Earlier = AddTick(TEXT("Earlier"), TG_PrePhysics);
	FTickFunction& Subject = SetUpSubject(Kind);
	Subject.bTickEvenWhenPaused = Case.bTickEvenWhenPaused;
	// Set through the call rather than the field, since the subject is already registered by now.
	Subject.UpdateTickIntervalAndCoolDown(Case.Interval);
	if (Case.bDisabledByAnEarlierTick)
	{
		// Repeated in each frame, though once is enough: nothing here switches the subject on
		// again.
		Earlier.OnTick = [&Subject] { Subject.SetTickFunctionEnable(false); };
	}
	if (Case.bPaused)
	{
		Engine.SetPaused(true);
	}
	Engine.TickFrames(5, 0.1f);

	EXPECT_EQ(RunsOf(Kind), Case.ExpectedRuns);
	EXPECT_NEAR(LastDeltaOf(Kind), Case.ExpectedLastDelta, 1e-5f);
}

// Three kinds times six rules make 18 tests. With an interval of 0.35 the subject runs in frame 1,
// then in frame 4, whose span of 0.3 to 0.4 s holds the end of the cool-down. It gets 0.3 s, the
// time since its last run, and the next run would be due at 0.7 s, after the five frames. A tick
// that runs while paused is expected to get the full 0.1 s, not the zero delta of the paused
// world.
INSTANTIATE_TEST_SUITE_P(
	Kinds, FTickRuleTest,
	testing::Combine(testing::Values(ETickKind::Actor, ETickKind::Component, ETickKind::Function),
					 testing::Values(FTickRuleCase{"EveryFrame", 0.0f, false, false, false, 5, 0.1f},
									 FTickRuleCase{"Interval", 0.35f, false, false, false, 2, 0.3f},
									 FTickRuleCase{"Paused", 0.0f, false, true, false, 0, 0.0f},
									 FTickRuleCase{"EvenWhenPaused", 0.0f, true, true, false, 5, 0.1f},
									 FTickRuleCase{"IntervalEvenWhenPaused", 0.35f, true, true, false, 2, 0.3f},
									 FTickRuleCase{"DisabledByAnEarlierTick", 0.0f, false, false, true, 0, 0.0f})),
	TickRuleCaseName);

class FTickKindTest : public FTickKindFixture, public testing::WithParamInterface<ETickKind>
{
};

TEST_P(FTickKindTest, AnswersToItsFunctionAfterRemovalsMoveItUpItsGroup)
{
	const ETickKind Kind = GetParam();
	// Registered before the subject in each group it may tick in, then removed.
	FRecordingTickFunction& BeforeInPrePhysics = AddTick(TEXT("BeforeInPrePhysics"), TG_PrePhysics);
	FRecordingTickFunction& BeforeInDuringPhysics = AddTick(TEXT("BeforeInDuringPhysics"), TG_DuringPhysics);
	FTickFunction& Subject = SetUpSubject(Kind);
	// Taking out the functions ahead of the subject shifts it within its group, so a position
	// remembered from registration would now be wrong. The switches and the removal below must
	// still find the right function.
	BeforeInPrePhysics.UnRegisterTickFunction();
	BeforeInDuringPhysics.UnRegisterTickFunction();
	Engine.Tick();
	Subject.SetTickFunctionEnable(false);
	Engine.Tick();
	EXPECT_EQ(RunsOf(Kind), 1) << "disabled after its slot moved";
	Subject.SetTickFunctionEnable(true);
	Engine.TickFrames(2);
	// One run before the switch-off, none while off, two after it is on again.
	EXPECT_EQ(RunsOf(Kind), 3);
	Subject.UnRegisterTickFunction();
	Engine.TickFrames(2);
	EXPECT_EQ(RunsOf(Kind), 3) << "removed after its slot moved";
	EXPECT_FALSE(Subject.IsTickFunctionRegistered());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FTickKindTest,
						 testing::Values(ETickKind::Actor, ETickKind::Component, ETickKind::Function),
						 [](const testing::TestParamInfo<ETickKind>& Info)
						 { return std::string(TickKindNames[int32(Info.param)]); });

TEST_F(FFrameTest, RegisteredDuringAFrameKeepsTheStateItWasSwitchedToBeforeItFirstRuns)
{
	FRecordingTickFunction& Late = *Functions.Add_GetRef(MakeUnique<FRecordingTickFunction>());
	Late.Name = TEXT("Late");
	Late.bCanEverTick = true;
	FRecordingTickFunction& Registrar = AddTick(TEXT("Registrar"), TG_PrePhysics);
	Registrar.OnTick = [this, &Late, &Registrar]
	{
		Late.RegisterTickFunction(World->PersistentLevel);
		// Late is registered but still waiting for its first frame; the switch has to reach it
		// there too.
		Late.SetTickFunctionEnable(false);
		// Makes this a one-time step, so the second frame finds Late as the first one left it.
		Registrar.OnTick = nullptr;
	};
	Engine.TickFrames(2, 0.1f);
	EXPECT_EQ(Late.Runs, 0) << "disabled while waiting for its first frame";
	// Switching it on shows that it was registered all along and merely disabled.
	Late.SetTickFunctionEnable(true);
	Engine.Tick();
	EXPECT_EQ(Late.Runs, 1);
}

TEST_F(FFrameTest, AComponentTickWithItsOwnExecuteTickRunsThatOverride)
{
	/** A component tick of its own kind: the world must call its override, not the component directly. */
	struct FOverridingComponentTick : public FActorComponentTickFunction
	{
		// Counts the call and leaves out the base version, so Target isn't ticked through this
		// function.
		void ExecuteTick(float DeltaTime, ELevelTick TickType, ENamedThreads::Type CurrentThread,
						 const FGraphEventRef& MyCompletionGraphEvent) override
		{
			++Runs;
		}
		int32 Runs = 0;
	};
	URecordingComponent* const Component = Engine.SpawnActor<ARecordingActor>()->Recorder;
	const auto RegisterOnComponentAndTick = [this, Component](FActorComponentTickFunction& Function)
	{
		Function.bCanEverTick = true;
		// Points the extra function at a component that already has a primary tick, so both reach
		// the same counter unless ExecuteTick is overridden.
		Function.Target = Component;
		Function.RegisterTickFunction(World->PersistentLevel);
		Engine.Tick();
	};
	FOverridingComponentTick Override;
	RegisterOnComponentAndTick(Override);
	EXPECT_EQ(Override.Runs, 1);
	EXPECT_EQ(Component->Ticks, 1) << "only the component's own primary tick reached it";

	FActorComponentTickFunction Plain;
	RegisterOnComponentAndTick(Plain);
	EXPECT_EQ(Override.Runs, 2);
	// One tick from the first frame, then two in the second: the primary tick and the plain one.
	EXPECT_EQ(Component->Ticks, 3) << "the plain component tick calls the component";
}

TEST_F(FFrameTest, AnEveryFrameTickGivenAnIntervalWhileRegisteredCoolsDownAndBack)
{
	FRecordingTickFunction& Ticker = AddTick(TEXT("Ticker"), TG_PrePhysics);
	Engine.TickFrames(2, 0.1f);
	EXPECT_EQ(Ticker.Runs, 2);
	Ticker.UpdateTickIntervalAndCoolDown(0.3f);
	Engine.TickFrames(4, 0.1f);
	// The tick wasn't cooling down when it got the interval, so it runs in the next frame (the
	// third) and then in the sixth, 0.3 s later.
	EXPECT_EQ(Ticker.Runs, 4) << "runs at once, then again 0.3 s later";
	EXPECT_NEAR(Ticker.LastDelta, 0.3f, 1e-4f);
	// Back to 0 in the middle of a cool-down: the remaining wait is dropped and the next three
	// frames each run it.
	Ticker.UpdateTickIntervalAndCoolDown(0.0f);
	Engine.TickFrames(3, 0.1f);
	EXPECT_EQ(Ticker.Runs, 7) << "every frame again";
	EXPECT_NEAR(Ticker.LastDelta, 0.1f, 1e-5f);
}

TEST_F(FFrameTest, IntervalClocksFollowTheirFunctionsThroughRemovalsOwnReschedulesAndReRegistration)
{
	FRecordingTickFunction& Removed = AddTick(TEXT("Removed"), TG_PrePhysics);
	FRecordingTickFunction& Slow = AddTick(TEXT("Slow"), TG_PrePhysics, 0.25f);
	// As the line-of-sight component does: each run sets the interval again, which restarts the cool-down.
	FRecordingTickFunction& SelfTimed = AddTick(TEXT("SelfTimed"), TG_PrePhysics, 0.25f);
	// Restarting from inside the run counts the 0.25 s from the end of that frame, not from its
	// start as for Slow.
	SelfTimed.OnTick = [&SelfTimed] { SelfTimed.UpdateTickIntervalAndCoolDown(0.25f); };
	Engine.TickFrames(1, 0.1f);
	EXPECT_EQ(Slow.Runs, 1);
	EXPECT_EQ(SelfTimed.Runs, 1);
	// The emptied slot closes at the end of the next frame, moving the others up their group.
	Removed.UnRegisterTickFunction();
	Engine.TickFrames(2, 0.1f);
	// Slow's cool-down ends at 0.25 s, inside the third frame.
	EXPECT_EQ(Slow.Runs, 2) << "runs again 0.2 s on, the first cool-down ending 0.05 s into its frame";
	EXPECT_NEAR(Slow.LastDelta, 0.2f, 1e-4f);
	EXPECT_EQ(SelfTimed.Runs, 1) << "its own reschedule gave it a full 0.25 s";
	Engine.TickFrames(1, 0.1f);
	EXPECT_EQ(Slow.Runs, 2);
	// SelfTimed's wait ends at 0.1 + 0.25 = 0.35 s, inside the fourth frame, three frames after
	// its last run.
	EXPECT_EQ(SelfTimed.Runs, 2);
	EXPECT_NEAR(SelfTimed.LastDelta, 0.3f, 1e-4f);
	// Registered again, a function starts a fresh cool-down: it runs at once, with one frame's time.
	Slow.UnRegisterTickFunction();
	// Without a new start Slow would still be cooling down from its run in the third frame and
	// would miss the next frame.
	Slow.RegisterTickFunction(World->PersistentLevel);
	Engine.TickFrames(1, 0.1f);
	EXPECT_EQ(Slow.Runs, 3);
	EXPECT_NEAR(Slow.LastDelta, 0.1f, 1e-4f);
	EXPECT_EQ(Removed.Runs, 1);
}

TEST_F(FFrameTest, PauseStopsTimeTimersLatentActionsAndOrdinaryTicks)
{
	FRecordingTickFunction& Ordinary = AddTick(TEXT("Ordinary"), TG_PrePhysics);
	FRecordingTickFunction& EvenPaused = AddTick(TEXT("EvenPaused"), TG_PrePhysics);
	EvenPaused.bTickEvenWhenPaused = true;
	int32 TimerRuns = 0;
	FTimerHandle Handle;
	World->GetTimerManager().SetTimer(Handle, FTimerDelegate::CreateLambda([&TimerRuns] { ++TimerRuns; }), 0.1f, true);
	Engine.TickFrames(10, 0.1f);
	// A looping timer whose rate equals the frame time runs once in each of the ten frames.
	EXPECT_EQ(TimerRuns, 10);

	Engine.SetPaused(true);
	EXPECT_TRUE(World->IsPaused());
	const float PausedAt = World->GetTimeSeconds();
	Engine.TickFrames(10, 0.1f);
	EXPECT_FLOAT_EQ(World->GetTimeSeconds(), PausedAt);
	EXPECT_EQ(TimerRuns, 10);
	EXPECT_EQ(Ordinary.Runs, 10);
	EXPECT_EQ(EvenPaused.Runs, 20);
	// Real time passes 2 s over the 20 frames, pause included; the bound leaves room for rounding.
	EXPECT_GT(World->GetRealTimeSeconds(), 1.9f);

	Engine.SetPaused(false);
	Engine.SetTimeDilation(0.5f);
	Engine.TickFrames(10, 0.1f);
	// Ten frames at half speed add 0.5 s to the time at which the world stopped, so the pause
	// itself added nothing.
	EXPECT_NEAR(World->GetTimeSeconds(), PausedAt + 0.5f, 1e-4f);
	// Half a second of dilated time holds five periods of 0.1 s, on top of the ten before.
	EXPECT_EQ(TimerRuns, 15) << "timers run on dilated time";
	EXPECT_NEAR(Ordinary.LastDelta, 0.05f, 1e-5f);
}

TEST_F(FFrameTest, SlomoSetsTheWorldDilation)
{
	APlayerController* const Controller = World->GetFirstPlayerController();
	// Called first so that the controller has a cheat manager; the assertion stops the test if it
	// has none.
	Controller->EnableCheats();
	ASSERT_NE(Controller->CheatManager, nullptr);
	Controller->CheatManager->Slomo(0.25f);
	EXPECT_FLOAT_EQ(World->GetWorldSettings()->TimeDilation, 0.25f);
	Controller->CheatManager->Slomo(1000.0f);
	// Out-of-range requests are clamped: 1000 becomes 20.
	EXPECT_FLOAT_EQ(World->GetWorldSettings()->TimeDilation, 20.0f);
}

TEST_F(FFrameTest, TimerRulesReplaceRearmClearAndDropDeadObjects)
{
	FTimerManager& Timers = World->GetTimerManager();
	ARecordingActor* const Actor = Engine.SpawnActor<ARecordingActor>();
	FTimerHandle Handle;
	Timers.SetTimer(Handle, Actor, &ARecordingActor::CountTimer, 1.0f, false);
	EXPECT_TRUE(Timers.IsTimerActive(Handle));
	// SetTimer overwrites Handle with the new timer's, so a copy is needed to ask about the old
	// one.
	const FTimerHandle Old = Handle;
	// The last argument is the first delay and takes the place of the rate for the first run: due
	// in 0.2 s, not 0.5 s.
	Timers.SetTimer(Handle, Actor, &ARecordingActor::CountTimer, 0.5f, false, 0.2f);
	EXPECT_FALSE(Timers.IsTimerActive(Old)) << "a new timer on the handle replaces the old one";
	EXPECT_NEAR(Timers.GetTimerRemaining(Handle), 0.2f, 1e-5f);
	Engine.TickFrames(2, 0.1f);
	EXPECT_EQ(Actor->TimerCalls, 1) << "due when time reaches the first delay";
	// A timer that doesn't loop is no longer active after its run.
	EXPECT_FALSE(Timers.IsTimerActive(Handle));

	// Re-arming from inside the callback.
	int32 Rearms = 0;
	FTimerHandle Chain;
	TFunction<void()> Arm;
	Arm = [&]
	{
		++Rearms;
		if (Rearms < 3)
		{
			// Arms the same handle while its own callback runs. The lambdas hold Arm by reference,
			// so it must outlive the chain, which ends at the third run.
			Timers.SetTimer(Chain, FTimerDelegate::CreateLambda([&] { Arm(); }), 0.1f, false);
		}
	};
	Timers.SetTimer(Chain, FTimerDelegate::CreateLambda([&] { Arm(); }), 0.1f, false);
	// Three links of 0.1 s need three frames; the two extra ones would show a fourth run.
	Engine.TickFrames(5, 0.1f);
	EXPECT_EQ(Rearms, 3);

	Timers.SetTimer(Handle, Actor, &ARecordingActor::CountTimer, 0.0f, true);
	EXPECT_FALSE(Handle.IsValid()) << "a rate of 0 clears";
	Timers.SetTimer(Handle, Actor, &ARecordingActor::CountTimer, 0.1f, true);
	Timers.ClearTimer(Handle);
	EXPECT_FALSE(Handle.IsValid());

	// A script binding by function name.
	FTimerDynamicDelegate ByName;
	ByName.BindUFunction(Actor, TEXT("CountTimer"));
	const int32 CallsBefore = Actor->TimerCalls;
	Timers.SetTimer(Handle, ByName, 0.1f, false);
	Engine.TickFrames(2, 0.1f);
	// The timer doesn't loop, so two frames still add a single call.
	EXPECT_EQ(Actor->TimerCalls, CallsBefore + 1);

	// Timers due at the same time run in the order they were armed.
	TArray<int32> Order;
	FTimerHandle Timed[3];
	// The handles are armed out of index order, so sorting by index or by handle slot wouldn't
	// give the expected result.
	for (int32 Index : {2, 0, 1})
	{
		Timers.SetTimer(Timed[Index], FTimerDelegate::CreateLambda([&Order, Index] { Order.Add(Index); }), 0.1f, false);
	}
	Engine.TickFrames(1, 0.1f);
	const TArray<int32> ArmedOrder = {2, 0, 1};
	EXPECT_EQ(Order, ArmedOrder);

	FTimerHandle Orphan;
	Timers.SetTimer(Orphan, Actor, &ARecordingActor::CountTimer, 0.1f, true);
	// The looping timer stays armed when its object is destroyed; the manager has to notice that
	// while ticking.
	Actor->Destroy();
	Engine.TickFrames(2, 0.1f);
	EXPECT_FALSE(Timers.IsTimerActive(Orphan)) << "a timer whose object is gone is dropped";
}

TEST_F(FFrameTest, ClearingAnObjectsTimersTakesItsNativeAndScriptOnesAndFreesTheirSlotsForOtherBindings)
{
	FTimerManager& Timers = World->GetTimerManager();
	ARecordingActor* const Actor = Engine.SpawnActor<ARecordingActor>();
	ARecordingActor* const Other = Engine.SpawnActor<ARecordingActor>();
	// Builds a binding by function name, which the manager must store and match to its object just
	// like a native member function.
	const auto ByName = [](ARecordingActor* Target)
	{
		FTimerDynamicDelegate Delegate;
		Delegate.BindUFunction(Target, TEXT("CountTimer"));
		return Delegate;
	};
	FTimerHandle ActorScript;
	FTimerHandle ActorNative;
	FTimerHandle OtherScript;
	FTimerHandle OtherNative;
	Timers.SetTimer(ActorScript, ByName(Actor), 0.1f, true);
	Timers.SetTimer(ActorNative, Actor, &ARecordingActor::CountTimer, 0.1f, true);
	Timers.SetTimer(OtherScript, ByName(Other), 0.1f, true);
	Timers.SetTimer(OtherNative, Other, &ARecordingActor::CountTimer, 0.1f, true);
	Engine.TickFrames(3, 0.1f);
	// Two looping timers on each actor, three frames: 2 x 3 = 6 calls.
	EXPECT_EQ(Actor->TimerCalls, 6) << "script and native bindings loop alike";
	EXPECT_EQ(Other->TimerCalls, 6);

	Timers.ClearAllTimersForObject(Actor);
	EXPECT_FALSE(Timers.IsTimerActive(ActorScript));
	EXPECT_FALSE(Timers.IsTimerActive(ActorNative));
	EXPECT_TRUE(Timers.IsTimerActive(OtherScript));
	EXPECT_TRUE(Timers.IsTimerActive(OtherNative));

	// The freed slots go to timers with the other kind of binding: only the new callbacks run.
	FTimerHandle NewScript;
	FTimerHandle NewNative;
	int32 NewNativeRuns = 0;
	Timers.SetTimer(NewScript, ByName(Other), 0.1f, true);
	Timers.SetTimer(NewNative, FTimerDelegate::CreateLambda([&NewNativeRuns] { ++NewNativeRuns; }), 0.1f, true);
	Engine.TickFrames(2, 0.1f);
	EXPECT_EQ(Actor->TimerCalls, 6);
	// Other now has three timers, two from before and NewScript, each running in both frames: 6 +
	// 6 = 12. Actor's count stays at 6, so no freed slot kept its old callback.
	EXPECT_EQ(Other->TimerCalls, 6 + 3 * 2);
	EXPECT_EQ(NewNativeRuns, 2);
	// Other's two, NewScript and NewNative.
	EXPECT_EQ(Timers.GetNumTimers(), 4);
}

TEST_F(FFrameTest, TimersKeptThroughManyClearsRunInExpiryThenArmingOrder)
{
	FTimerManager& Timers = World->GetTimerManager();
	constexpr int32 NumArmed = 300;
	// Picked by Index % 3, so arming order and expiry order differ: indices 1, 4, 7 and so on are
	// due first, then 2, 5, 8, then 0, 3, 6.
	const float FirstDelays[] = {0.25f, 0.05f, 0.15f};
	TArray<FTimerHandle> Handles;
	Handles.SetNum(NumArmed);
	TArray<int32> Ran;
	for (int32 Index = 0; Index < NumArmed; ++Index)
	{
		Timers.SetTimer(Handles[Index], FTimerDelegate::CreateLambda([&Ran, Index] { Ran.Add(Index); }), 1.0f, false,
						FirstDelays[Index % 3]);
	}
	// Clearing three in four leaves mostly stale expiries behind, which the manager drops on the way.
	for (int32 Index = 0; Index < NumArmed; ++Index)
	{
		if (Index % 4 != 0)
		{
			Timers.ClearTimer(Handles[Index]);
		}
	}
	// Indices 0, 4, 8 and so on are left, 75 timers.
	ASSERT_EQ(Timers.GetNumTimers(), NumArmed / 4);

	// One long frame passes all three delays, so the order comes from sorting within a single
	// tick.
	Engine.TickFrames(1, 0.5f);
	TArray<int32> Expected;
	// Remainder 1 has the shortest delay (0.05 s), then 2 (0.15 s), then 0 (0.25 s). The kept
	// timers should run as 4, 16, 28 and so on, then 8, 20, 32, then 0, 12, 24.
	for (const int32 Group : {1, 2, 0})
	{
		for (int32 Index = 0; Index < NumArmed; Index += 4)
		{
			if (Index % 3 == Group)
			{
				Expected.Add(Index);
			}
		}
	}
	EXPECT_EQ(Ran, Expected) << "earliest first delay first, equal ones in arming order";
	EXPECT_EQ(Timers.GetNumTimers(), 0);
}

TEST_F(FFrameTest, ALoopingTimerSurvivesWhatItsOwnCallbackDoesToTheManager)
{
	FTimerManager& Timers = World->GetTimerManager();
	FTimerHandle Looping;
	TArray<FTimerHandle> Armed;
	int32 Runs = 0;
	int32 Counted = 0;
	// The callback keeps a count of its own: one binding serves every run.
	Timers.SetTimer(Looping,
					FTimerDelegate::CreateLambda(
						[&, OwnCount = 0]() mutable
						{
							++Runs;
							// OwnCount lives in the lambda itself. If a fresh copy of the binding
							// served each run, Counted would stay at 1.
							Counted = ++OwnCount;
							if (Runs == 1)
							{
								// Enough new timers to move the manager's storage under the running callback.
								Armed.SetNum(256);
								for (FTimerHandle& Handle : Armed)
								{
									// Due after 10 s, far beyond the frames run here, so these
									// stay armed and are counted at the end.
									Timers.SetTimer(Handle, FTimerDelegate::CreateLambda([] {}), 10.0f, false);
								}
							}
							else if (Runs == 3)
							{
								// The timer removes itself while its callback runs; the remaining
								// three frames must not bring it back.
								Timers.ClearTimer(Looping);
							}
						}),
					0.1f, true);
	Engine.TickFrames(6, 0.1f);
	EXPECT_EQ(Runs, 3) << "cleared by its own third run";
	EXPECT_EQ(Counted, 3);
	EXPECT_FALSE(Timers.IsTimerActive(Looping));
	// The looping timer has gone, the 256 armed by its first run remain.
	EXPECT_EQ(Timers.GetNumTimers(), 256);

	// Re-armed from its own run: the new rate holds from then on.
	FTimerHandle Rearmed;
	int32 RearmedRuns = 0;
	Timers.SetTimer(Rearmed,
					FTimerDelegate::CreateLambda(
						[&]
						{
							if (++RearmedRuns == 1)
							{
								// Replaces the timer whose callback is running, so the 0.1 s loop
								// must not be re-armed after it returns.
								Timers.SetTimer(Rearmed, FTimerDelegate::CreateLambda([&] { ++RearmedRuns; }), 0.3f,
												true);
							}
						}),
					0.1f, true);
	Engine.TickFrames(8, 0.1f);
	EXPECT_EQ(RearmedRuns, 3) << "once at 0.1 s, then at 0.4 s and 0.7 s";
}

/** Runs one frame of a manager of the test's own (the manager ticks once per frame counter). */
void TickOwnManager(FTimerManager& Timers, float DeltaTime)
{
	// Raised before the tick, as a second tick under the same counter would not count as a new
	// frame.
	++GFrameCounter;
	Timers.Tick(DeltaTime);
}

/** A timer a test armed, as the test expects it to be. */
struct FArmedTimer
{
	int32 Id;
	// Absolute time on the test's own clock, which the tests advance by the same steps as the
	// manager.
	double ExpireTime;
	FTimerHandle Handle;
	/** The period of a looping timer, 0 for a timer that runs once. */
	double Rate = 0.0;
};

/**
 * The ids of the timers of Pending (kept in arming order) due at Now, in the
 * order they must run. The ones that run once leave Pending; looping ones,
 * re-armed as they run, move to its end with their next expiry.
 */
TArray<int32> TakeDueInRunOrder(TArray<FArmedTimer>& Pending, double Now)
{
	TArray<FArmedTimer> Due;
	for (const FArmedTimer& Armed : Pending)
	{
		// A timer is due as soon as time reaches its expiry, so equality counts.
		if (Armed.ExpireTime <= Now)
		{
			Due.Add(Armed);
		}
	}
	// Pending is in arming order, so a stable sort by expiry gives the order they must run in.
	std::stable_sort(Due.GetData(), Due.GetData() + Due.Num(),
					 [](const FArmedTimer& A, const FArmedTimer& B) { return A.ExpireTime < B.ExpireTime; });
	// The same condition as above, applied before looping timers are put back, so that a re-armed
	// one isn't removed again.
	Pending.RemoveAll([Now](const FArmedTimer& Armed) { return Armed.ExpireTime <= Now; });
	TArray<int32> Ids;
	for (FArmedTimer& Ran : Due)
	{
		Ids.Add(Ran.Id);
		if (Ran.Rate > 0.0)
		{
			// Moves on by one period per call, so the list matches the manager only while a
			// looping timer is due at most once in a frame. The next expiry is measured from the
			// last one, not from Now.
			Ran.ExpireTime += Ran.Rate;
			Pending.Add(Ran);
		}
	}
	return Ids;
}

TEST(FTimerOrderTest, NearAndFarTimersRunInExpiryThenArmingOrderThroughShortAndLongFrames)
{
	// Times and delays are sixteenths of a second, exact in binary: many timers armed at different times
	// share an expiry, some of them armed minutes ahead, some within the same eighth of a second.
	const float Delays[] = {0.0625f, 2.0625f, 0.125f, 258.0625f, 1.0f, 0.1875f, 512.0625f, 300.0f, 2.0f, 37.5f};
	// The mix of tiny steps and jumps of 37.5 and 300 s makes one frame pass a single expiry and
	// another pass a great many.
	const float FrameDeltas[] = {0.0625f, 0.0625f, 0.25f, 0.875f, 0.0625f, 37.5f, 0.0625f, 300.0f, 0.5f, 1.0f};
	FTimerManager Timers;
	TArray<FArmedTimer> Pending;
	TArray<int32> Ran;
	double Now = 0.0;
	int32 NextId = 0;
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		for (int32 Arm = 0; Arm < 3; ++Arm)
		{
			const float Delay = Delays[(Frame * 3 + Arm) % UE_ARRAY_COUNT(Delays)];
			// The reference is used up before the next Add, which might move the array's elements.
			FArmedTimer& Armed = Pending.Add_GetRef(FArmedTimer{NextId, Now + Delay, FTimerHandle()});
			// The id is copied into the callback, since NextId changes on the next line.
			Timers.SetTimer(Armed.Handle, FTimerDelegate::CreateLambda([&Ran, Id = NextId] { Ran.Add(Id); }), Delay,
							false);
			++NextId;
		}
		if (Frame % 4 == 0)
		{
			// Clears a timer armed a while ago, far or near.
			FArmedTimer& Cleared = Pending[Pending.Num() / 2];
			Timers.ClearTimer(Cleared.Handle);
			Pending.RemoveAt(Pending.Num() / 2);
		}
		for (const FArmedTimer& Armed : Pending)
		{
			ASSERT_TRUE(Timers.IsTimerActive(Armed.Handle)) << "timer " << Armed.Id;
			// Asked before the clock moves, so both sides measure from the same Now.
			ASSERT_FLOAT_EQ(Timers.GetTimerRemaining(Armed.Handle), float(Armed.ExpireTime - Now))
				<< "timer " << Armed.Id;
		}

		// Kept in step with the manager; the steps are exact, so comparing expiries with Now needs
		// no tolerance.
		Now += FrameDeltas[Frame % UE_ARRAY_COUNT(FrameDeltas)];
		Ran.Reset();
		TickOwnManager(Timers, FrameDeltas[Frame % UE_ARRAY_COUNT(FrameDeltas)]);
		// The call also takes the due timers out of Pending, and gtest evaluates the argument
		// once. The count check below depends on that having happened.
		ASSERT_EQ(Ran, TakeDueInRunOrder(Pending, Now)) << "frame " << Frame << " at " << Now << " s";
		ASSERT_EQ(Timers.GetNumTimers(), Pending.Num());
	}
}

TEST(FTimerOrderTest, TimersOfAReachedEighthRunInOrderWithThoseArmedForItLaterThroughClearsAndLoops)
{
	// Expiries are 64ths of a second (exact in binary) within the eighth from 2 s: many share one.
	constexpr double Sixty4th = 1.0 / 64.0;
	FTimerManager Timers;
	TArray<FArmedTimer> Pending;
	TArray<int32> Ran;
	double Now = 0.0;
	int32 NextId = 0;
	const auto Arm = [&](double ExpireTime, double Rate = 0.0)
	{
		FArmedTimer& Armed = Pending.Add_GetRef(FArmedTimer{NextId, ExpireTime, FTimerHandle(), Rate});
		const float Delay = float(ExpireTime - Now);
		// The first delay is passed separately, so a looping timer can start at an expiry
		// unrelated to its rate. For a timer that runs once, the rate and the first delay are the
		// same.
		Timers.SetTimer(Armed.Handle, FTimerDelegate::CreateLambda([&Ran, Id = NextId] { Ran.Add(Id); }),
						Rate > 0.0 ? float(Rate) : Delay, Rate > 0.0, Delay);
		++NextId;
	};
	const auto RunFrame = [&](double DeltaTime)
	{
		Now += DeltaTime;
		Ran.Reset();
		TickOwnManager(Timers, float(DeltaTime));
		EXPECT_EQ(Ran, TakeDueInRunOrder(Pending, Now)) << "at " << Now << " s";
		EXPECT_EQ(Timers.GetNumTimers(), Pending.Num());
	};
	// Armed far ahead in an order unlike their expiries', a looping one among them.
	for (int32 Index = 0; Index < 200; ++Index)
	{
		// Index * 5 % 8 visits the offsets 0, 5, 2, 7, 4, 1, 6, 3, so 200 timers put 25 on each of
		// the eight expiries.
		Arm(2.0 + double(Index * 5 % 8) * Sixty4th);
	}
	Arm(2.0 + 3.0 * Sixty4th, 2.0 * Sixty4th);
	// Stops one 64th into the eighth: the timers at offsets 0 and 1 run, 50 in all, and the rest
	// stay waiting in a partly run eighth.
	RunFrame(2.0 + Sixty4th);

	// Enough clears, while the eighth is partly run, to drop their expiries on the way.
	for (int32 Index = 0; Index < Pending.Num();)
	{
		// Keeps ids divisible by 4. Of the timers still waiting these are the 25 at offset 4 and
		// the looping one, id 200; the other 125 are cleared.
		if (Pending[Index].Id % 4 != 0)
		{
			Timers.ClearTimer(Pending[Index].Handle);
			// The next element moves into this place, so the index advances only when a timer is
			// kept.
			Pending.RemoveAt(Index);
		}
		else
		{
			++Index;
		}
	}
	// Armed now for the same expiries: after those armed before, and each in its own arming order.
	for (int32 Index = 0; Index < 40; ++Index)
	{
		// Offsets run from 7 down to 2, so the new timers are still ahead of Now, and those at
		// offset 4 must queue behind the 25 survivors.
		Arm(2.0 + double(7 - Index % 6) * Sixty4th);
	}
	Arm(Now + Sixty4th, 3.0 * Sixty4th);
	// 24 steps go past the end of the eighth, so the single-run timers finish and the two looping
	// ones carry on into later eighths.
	for (int32 Frame = 0; Frame < 24; ++Frame)
	{
		RunFrame(Sixty4th);
	}
}

TEST(FTimerOrderTest, FarTimersLoopAnswerQueriesAndYieldToClearsFromCallbacks)
{
	FTimerManager Timers;
	TArray<FString> Ran;
	// Keeps the name as a pointer, which is enough for the string literals passed here.
	const auto Record = [&Ran](const TCHAR* Name)
	{ return FTimerDelegate::CreateLambda([&Ran, Name] { Ran.Add(Name); }); };
	FTimerHandle Looping;
	Timers.SetTimer(Looping, Record(TEXT("loop")), 300.0f, true);
	FTimerHandle Far;
	Timers.SetTimer(Far, Record(TEXT("far")), 3.0625f, false);
	TickOwnManager(Timers, 3.0f);

	// Armed when the far one is close, for the same expiry: they run after it, in their own arming order.
	FTimerHandle Victim;
	// Declared before the clearer's callback is made, since that callback refers to both Victim
	// and Later.
	FTimerHandle Later;
	FTimerHandle Clearer;
	Timers.SetTimer(Clearer,
					FTimerDelegate::CreateLambda(
						[&]
						{
							Ran.Add(TEXT("clearer"));
							Timers.ClearTimer(Victim);
							// A first delay of 0 makes it due at once, yet it must wait for the
							// next tick instead of joining the one in progress.
							Timers.SetTimer(Later, Record(TEXT("later")), 0.0625f, false, 0.0f);
						}),
					0.0625f, false);
	Timers.SetTimer(Victim, Record(TEXT("victim")), 0.0625f, false);
	// After 3 s the far timer, set for 3.0625 s, has one sixteenth left, and the 300 s loop has
	// 297.
	EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Far), 0.0625f);
	EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(Far), 3.0f);
	EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Looping), 297.0f);
	EXPECT_FLOAT_EQ(Timers.GetTimerRate(Looping), 300.0f);

	TickOwnManager(Timers, 0.0625f);
	const TArray<FString> AtExpiry = {TEXT("far"), TEXT("clearer")};
	EXPECT_EQ(Ran, AtExpiry) << "a timer cleared by an earlier callback of the frame does not run";
	EXPECT_FALSE(Timers.IsTimerActive(Victim));
	TickOwnManager(Timers, 0.0625f);
	EXPECT_EQ(Ran.Last(), TEXT("later")) << "a timer armed by a callback runs in a later frame";

	Ran.Reset();
	for (int32 Frame = 0; Frame < 4; ++Frame)
	{
		// The clock goes from 3.125 to 153.125, 303.125, 453.125 and 603.125 s, so the expiries at
		// 300 and 600 s are each passed once.
		TickOwnManager(Timers, 150.0f);
	}
	const TArray<FString> Loops = {TEXT("loop"), TEXT("loop")};
	EXPECT_EQ(Ran, Loops) << "a looping timer longer than minutes runs once per period";
	// The third expiry is at 900 s, counted from the start, so running late in long frames doesn't
	// shift the period.
	EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Looping), 900.0f - 603.125f);
	Timers.ClearTimer(Looping);
	EXPECT_EQ(Timers.GetNumTimers(), 0);
}

TEST_F(FFrameTest, APausedWorldKeepsItsFarTimersWaiting)
{
	FTimerManager& Timers = World->GetTimerManager();
	int32 Runs = 0;
	FTimerHandle Far;
	Timers.SetTimer(Far, FTimerDelegate::CreateLambda([&Runs] { ++Runs; }), 2.0f, false);
	// One of the timer's two seconds passes before the pause.
	Engine.TickFrames(4, 0.25f);
	Engine.SetPaused(true);
	// Ten seconds of paused frames, five times the whole delay, so a clock that kept running would
	// show.
	Engine.TickFrames(40, 0.25f);
	EXPECT_EQ(Runs, 0);
	EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Far), 1.0f) << "no time passes for timers while paused";
	Engine.SetPaused(false);
	// Reaches 1.75 s of game time; the next frame reaches 2 s and runs the timer.
	Engine.TickFrames(3, 0.25f);
	EXPECT_EQ(Runs, 0);
	Engine.TickFrames(1, 0.25f);
	EXPECT_EQ(Runs, 1);
}

TEST_F(FFrameTest, LatentActionsStartNextFrameLinksFollowAndRemovalIsDeferred)
{
	ARecordingActor* const Target = Engine.SpawnActor<ARecordingActor>();
	UClass* const Script = Engine.DeclareScriptClass<AActor>(TEXT("BP_LatentCaller_C"));
	AActor* const Caller = Engine.SpawnActor<AActor>(Script);
	OverrideInstanceEvent(Caller, TEXT("ReceiveTick"), [](AActor*, float) {});
	FLatentActionManager& Manager = World->GetLatentActionManager();
	// The link calls CountTimer on Target, so TimerCalls counts the links that were fired. Caller
	// is a different actor, under which the action is filed.
	const FLatentActionInfo Info(7, 1, TEXT("CountTimer"), Target);
	// Added by a tick, before the frame's latent pass.
	FRecordingTickFunction& Starter = AddTick(TEXT("Starter"), TG_PrePhysics);
	Starter.OnTick = [&Manager, Caller, Info, &Starter]
	{
		// The action is filed under Caller and the id 1, the pair that FindExistingAction asks for
		// below.
		Manager.AddNewAction(Caller, 1, new FCountingAction(2, Info));
		Starter.OnTick = nullptr;
	};
	Journal().Reset();
	Engine.Tick();
	EXPECT_NE(Manager.FindExistingAction<FCountingAction>(Caller, 1), nullptr);
	// The tick function writes its own name to the journal; taking that out leaves the latent
	// action's entries.
	Journal().RemoveAll([](const FString& Step) { return Step == TEXT("Starter"); });
	EXPECT_EQ(Journal().Num(), 0) << "added this frame: no update until the next";
	// Keeps the starter's name out of the next two frames, so the journal can be compared whole.
	Starter.UnRegisterTickFunction();
	Engine.Tick();
	Engine.Tick();
	const TArray<FString> Expected = {TEXT("update 2"), TEXT("update 1")};
	EXPECT_EQ(Journal(), Expected);
	EXPECT_EQ(Target->TimerCalls, 1) << "the link ran once the action finished";
	EXPECT_EQ(Manager.GetNumActionsForObject(Caller), 0);

	Manager.AddNewAction(Caller, 2, new FCountingAction(5, Info));
	Engine.Tick();
	// Marks the action for removal; the abort itself comes in the manager's next pass.
	Manager.RemoveActionsForObject(Caller);
	EXPECT_NE(Manager.FindExistingAction<FCountingAction>(Caller, 2), nullptr) << "still findable until processed";
	// Drops the update from the frame before, so that the abort must stand alone.
	Journal().Reset();
	Engine.Tick();
	const TArray<FString> Aborted = {TEXT("aborted")};
	EXPECT_EQ(Journal(), Aborted);
	EXPECT_EQ(Manager.FindExistingAction<FCountingAction>(Caller, 2), nullptr);
	// Still one: an aborted action doesn't fire its link.
	EXPECT_EQ(Target->TimerCalls, 1);
}

TEST_F(FFrameTest, RemovalAbortsOnlyTheActionsPendingAtTheCall)
{
	ARecordingActor* const Target = Engine.SpawnActor<ARecordingActor>();
	AActor* const Caller = Engine.SpawnActor<AActor>();
	FLatentActionManager& Manager = World->GetLatentActionManager();
	const FLatentActionInfo Info(7, 1, TEXT("CountTimer"), Target);
	Manager.AddNewAction(Caller, 1, new FCountingAction(5, Info));
	Engine.Tick();
	// Cancelled, then started again before the manager's next pass: the new one runs.
	Manager.RemoveActionsForObject(Caller);
	// Added for the same object while its removal is still pending. A removal noted for the object
	// as a whole would take this action too.
	Manager.AddNewAction(Caller, 2, new FCountingAction(2, Info));
	Journal().Reset();
	Engine.Tick();
	const TArray<FString> FirstPass = {TEXT("aborted"), TEXT("update 2")};
	EXPECT_EQ(Journal(), FirstPass);
	EXPECT_EQ(Manager.FindExistingAction<FCountingAction>(Caller, 1), nullptr);
	EXPECT_NE(Manager.FindExistingAction<FCountingAction>(Caller, 2), nullptr);
	Engine.Tick();
	// The second update finishes the action that was made with 2.
	EXPECT_EQ(Target->TimerCalls, 1) << "the action started after the removal finishes and fires its link";
	EXPECT_EQ(Manager.GetNumActionsForObject(Caller), 0);

	// Nothing is pending for Caller at this point, so the request must not linger and take the
	// action added next.
	Manager.RemoveActionsForObject(Caller);
	Manager.AddNewAction(Caller, 3, new FCountingAction(1, Info));
	Engine.Tick();
	Engine.Tick();
	EXPECT_EQ(Target->TimerCalls, 2) << "a removal asked for while nothing was pending takes nothing later";
}

TEST_F(FFrameTest, HudDrawsOnlyWhenShownIntoTheRecordingCanvas)
{
	AHUD* const HUD = World->GetFirstPlayerController()->GetHUD();
	ASSERT_NE(HUD, nullptr);
	int32 Draws = 0;
	// Stands in for a script's draw event: one text and one rectangle per draw, so a single draw
	// leaves two items on the canvas.
	OverrideInstanceEvent(HUD, TEXT("ReceiveDrawHUD"),
						  [&Draws](AHUD* Self, int32 SizeX, int32 SizeY)
						  {
							  ++Draws;
							  Self->DrawText(TEXT("Hi"), FLinearColor::White, 10.0f, 20.0f, nullptr, 2.0f, true);
							  Self->DrawRect(FLinearColor::White, 1.0f, 2.0f, 3.0f, 4.0f);
						  });
	Engine.Tick();
	EXPECT_EQ(Draws, 1);
	const TArray<FCanvasDrawItem>& Items = GEngine->GetCanvas()->GetDrawItems();
	ASSERT_EQ(Items.Num(), 2);
	// The text is placed at (10, 20) with scale 2, which gives (20, 40).
	EXPECT_EQ(Items[0].Position, FVector2D(20.0f, 40.0f)) << "bScalePosition scales the position";
	HUD->bShowHUD = false;
	Engine.Tick();
	EXPECT_EQ(Draws, 1);
	// Shown again, so the missing canvas is the one reason left for not drawing.
	HUD->bShowHUD = true;
	HUD->PostRender(nullptr);
	EXPECT_EQ(Draws, 1) << "no canvas, no draw";
}

TEST_F(FFrameTest, ViewportsOnlyFramesSkipActorsThatDoNotAskForThem)
{
	ARecordingActor* const Actor = Engine.SpawnActor<ARecordingActor>();
	// World->Tick is called directly here, without the engine's own frame, so the frame counter is
	// raised by hand.
	++GFrameCounter;
	World->Tick(LEVELTICK_ViewportsOnly, 0.1f);
	EXPECT_EQ(Actor->Ticks, 0);
	EXPECT_EQ(Actor->Recorder->Ticks, 0);
	// An ordinary frame follows to show that both ticks were registered and were merely skipped
	// before.
	Engine.Tick();
	EXPECT_EQ(Actor->Ticks, 1);
	EXPECT_EQ(Actor->Recorder->Ticks, 1);
}

TEST(FrameOrder, CameraUpdatesAfterThePostUpdateGroupAndWhilePausedThenTheHudDraws)
{
	// Builds its own engine instead of using FFrameTest, whose SetUp starts the game before a test
	// could declare these classes. The ini names the game mode, so the class declared below must
	// bear the same name and exist before StartGame.
	FTestEngine Engine(
		FTestEngine::FOptions().EngineIni(TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
											   "GlobalDefaultGameMode=/Game/Scripts.BP_CameraMode_C\n")));
	// The classes form a chain: the mode names this controller and the controller names the
	// recording camera, so the controller has to come first.
	UClass* const Controller = Engine.DeclareScriptClass<APlayerController>(
		TEXT("BP_CameraController_C"),
		[](APlayerController* Default) { Default->PlayerCameraManagerClass = ARecordingCameraManager::StaticClass(); });
	Engine.DeclareScriptClass<AGameModeBase>(TEXT("BP_CameraMode_C"), [Controller](AGameModeBase* Default)
											 { Default->PlayerControllerClass = Controller; });
	UWorld* const World = Engine.StartGame();
	ASSERT_NE(World, nullptr);
	APlayerController* const Player = World->GetFirstPlayerController();
	ASSERT_NE(Player, nullptr);
	// The cast gives null if the game came up with another camera manager, so this also shows that
	// the chain of classes was followed.
	ARecordingCameraManager* const Camera = Cast<ARecordingCameraManager>(Player->PlayerCameraManager);
	ASSERT_NE(Camera, nullptr);

	FRecordingTickFunction PostUpdate;
	PostUpdate.Name = TEXT("PostUpdate");
	PostUpdate.TickGroup = TG_PostUpdateWork;
	PostUpdate.bCanEverTick = true;
	PostUpdate.RegisterTickFunction(World->PersistentLevel);
	OverrideInstanceEvent(Player->GetHUD(), TEXT("ReceiveDrawHUD"),
						  [](AHUD*, int32, int32) { Journal().Add(TEXT("HUD")); });
	// Drops what starting the game wrote, so the comparison covers one frame.
	Journal().Reset();
	Engine.Tick();
	const TArray<FString> Expected = {TEXT("PostUpdate"), TEXT("Camera"), TEXT("HUD")};
	EXPECT_EQ(Journal(), Expected);

	Engine.SetPaused(true);
	Engine.TickFrames(3);
	// One update in the running frame and three while paused; the ordinary post-update tick stays
	// at its one run.
	EXPECT_EQ(Camera->Updates, 4) << "the camera updates while paused";
	EXPECT_EQ(PostUpdate.Runs, 1);
}
