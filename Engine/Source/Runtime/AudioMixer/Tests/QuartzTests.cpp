/*
 * Checks Quartz clocks from the script-facing calls down to the sounds on the audio device. The
 * fixture starts a game world, and its tests make clocks and components, queue plays or tempo
 * changes, and step the engine to see when they take effect. Time moves only as the engine is
 * ticked, so results can be worked out in frames of 1/60 second. Events are compared through a
 * listener object that records what a bound delegate receives.
 */
#include "AudioDevice.h"
#include "AudioMixerDevice.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Quartz/AudioMixerClock.h"
#include "Quartz/AudioMixerClockHandle.h"
#include "Quartz/AudioMixerClockManager.h"
#include "Quartz/QuartzSubsystem.h"
#include "ReflectionChecks.h"
#include "Sound/SoundWave.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

/** Records the events of the commands it is bound to. */
UCLASS()
class UQuartzEventListener : public UObject
{
	DECLARE_UCLASS(UQuartzEventListener, UObject)
public:
	UFUNCTION()
	void OnEvent(EQuartzCommandDelegateSubType EventType, FName Name)
	{
		// Both arrays grow by one per event, so equal indices describe the same call.
		Events.Add(EventType);
		ClockNames.Add(Name);
	}

	TArray<EQuartzCommandDelegateSubType> Events;
	TArray<FName> ClockNames;
};

IMPLEMENT_UCLASS(UQuartzEventListener, "/Script/AudioMixerTests")
{
	// BindUFunction looks the method up by this name, so the tests' delegates depend on the
	// registration.
	Builder.Function(TEXT("OnEvent"), &UQuartzEventListener::OnEvent, FUNC_None, {TEXT("EventType"), TEXT("Name")});
}

namespace
{
// Stays unbound, for commands whose events a test does not look at.
const FOnQuartzCommandEventBP NoDelegate;

// Prepares a world, its Quartz subsystem, its mixer device and a sound. A failed assertion in
// SetUp keeps the test body from running, so the tests use these pointers unchecked.
class FQuartzTest : public testing::Test
{
protected:
	void SetUp() override
	{
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Quartz = UQuartzSubsystem::Get(World);
		ASSERT_NE(Quartz, nullptr);
		Device = Audio::FMixerDevice::From(World->GetAudioDeviceRaw());
		ASSERT_NE(Device, nullptr) << "the AudioMixer module makes the engine's devices";
		Wave = NewObject<USoundWave>();
		// Far longer than the time a test plays, so a sound does not end by itself and Heard stays
		// true once it has started.
		Wave->Duration = 100.0f;
	}

	// Makes a clock on the audio engine, the default of CreateNewClock, and sets its tempo at
	// None, which applies at once even though the clock is not started. Returns null when the
	// clock is refused.
	UQuartzClockHandle* MakeClock(FName Name, float BeatsPerMinute = 240.0f)
	{
		UQuartzClockHandle* Handle = Quartz->CreateNewClock(World, Name, FQuartzClockSettings());
		if (Handle != nullptr)
		{
			// Handle is both the object called and the out parameter; the call writes the same
			// handle back.
			Handle->SetBeatsPerMinute(World, FQuartzQuantizationBoundary(EQuartzCommandQuantization::None), NoDelegate,
									  Handle, BeatsPerMinute);
		}
		return Handle;
	}

	UAudioComponent* MakeComponent()
	{
		return FAudioDevice::CreateComponent(Wave, FAudioDevice::FCreateComponentParams(Engine.SpawnActor<AActor>()));
	}

	// Asks the device for an active sound. IsPlaying would not do, as it is already true while a
	// play waits on its clock.
	bool Heard(const UAudioComponent* Component) const
	{
		return Device->FindActiveSound(Component->GetAudioComponentID()) != nullptr;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
	UQuartzSubsystem* Quartz = nullptr;
	Audio::FMixerDevice* Device = nullptr;
	USoundWave* Wave = nullptr;
};

TEST_F(FQuartzTest, ClocksAreSharedByNameAndTheirBeatFollowsTheTempo)
{
	UQuartzClockHandle* const First = MakeClock(TEXT("Music"));
	ASSERT_NE(First, nullptr);
	EXPECT_FLOAT_EQ(First->GetSecondsPerTick(), 0.25f);
	EXPECT_FALSE(First->IsClockRunning(World));

	FQuartzClockSettings ThreeFour;
	// Differs from the default of 4 beats, so the checks below can tell which settings the clock
	// holds.
	ThreeFour.TimeSignature.NumBeats = 3;
	UQuartzClockHandle* const Second = Quartz->CreateNewClock(World, TEXT("Music"), ThreeFour);
	ASSERT_NE(Second, nullptr);
	EXPECT_NE(Second, First) << "a new handle";
	Audio::FQuartzClock* const Clock = First->GetClock();
	EXPECT_EQ(Second->GetClock(), Clock) << "on the same clock";
	EXPECT_EQ(Clock->GetSettings().TimeSignature.NumBeats, 4) << "kept without override";
	// Overriding changes the existing clock in place, so the raw pointer taken above sees the new
	// signature.
	Quartz->CreateNewClock(World, TEXT("Music"), ThreeFour, true);
	EXPECT_EQ(Clock->GetSettings().TimeSignature.NumBeats, 3);
	// A single name shows that three requests for "Music" made one clock.
	EXPECT_EQ(Device->GetQuartzClockManager().GetClockNames(), (TArray<FName>{TEXT("Music")}));

	EXPECT_FLOAT_EQ(Second->GetSecondsPerTick(), 0.25f);
	// A beat lasts 60 / 240 = 0.25 s. Three of them make a bar of 0.75, an eighth note is half of
	// one, a dotted quarter one and a half, and a quarter triplet fits three notes into two beats,
	// 0.5 / 3.
	EXPECT_DOUBLE_EQ(Clock->GetQuantizationDuration(EQuartzCommandQuantization::Bar), 0.75);
	EXPECT_DOUBLE_EQ(Clock->GetQuantizationDuration(EQuartzCommandQuantization::EighthNote), 0.125);
	EXPECT_DOUBLE_EQ(Clock->GetQuantizationDuration(EQuartzCommandQuantization::DottedQuarterNote), 0.375);
	EXPECT_DOUBLE_EQ(Clock->GetQuantizationDuration(EQuartzCommandQuantization::QuarterNoteTriplet), 0.5 / 3.0);
	EXPECT_DOUBLE_EQ(Clock->GetQuantizationDuration(EQuartzCommandQuantization::None), 0.0);

	EXPECT_EQ(Quartz->CreateNewClock(World, NAME_None, FQuartzClockSettings()), nullptr);
	EXPECT_TRUE(Quartz->DoesClockExist(World, TEXT("Music")));
	EXPECT_NE(Quartz->GetHandleForClock(World, TEXT("Music")), nullptr);
	EXPECT_EQ(Quartz->GetHandleForClock(World, TEXT("Other")), nullptr);
}

TEST_F(FQuartzTest, PlaysWaitForTheStartAndThenTheirBoundary)
{
	UQuartzClockHandle* Clock = MakeClock(TEXT("Music"));
	UAudioComponent* const AtStart = MakeComponent();
	UAudioComponent* const Later = MakeComponent();
	// The last argument is the choice to fire on clock start: true here releases the play with the
	// start, while false below makes the boundary count from it.
	FQuartzQuantizationBoundary Immediately(EQuartzCommandQuantization::None, 1.0f,
											EQuarztQuantizationReference::CurrentTimeRelative, true);
	FQuartzQuantizationBoundary AfterFourAndAHalfBeats(EQuartzCommandQuantization::Beat, 4.5f,
													   EQuarztQuantizationReference::CurrentTimeRelative, false);
	AtStart->PlayQuantized(World, Clock, Immediately, NoDelegate);
	Later->PlayQuantized(World, Clock, AfterFourAndAHalfBeats, NoDelegate);
	EXPECT_TRUE(AtStart->IsPlaying()) << "waiting counts as playing";
	// A second passes on a stopped clock, which must bring neither play closer.
	Engine.Advance(1.0f);
	EXPECT_FALSE(Heard(AtStart));
	EXPECT_FALSE(Heard(Later));
	EXPECT_EQ(Clock->GetClock()->GetNumPendingCommands(), 2);

	Clock->StartClock(World, Clock);
	EXPECT_TRUE(Clock->IsClockRunning(World));
	EXPECT_TRUE(Heard(AtStart)) << "released by the start";
	// 4.5 beats at 240 beats per minute: 1.125 s after the start.
	Engine.TickFrames(67);
	// 67 frames come to about 1.117 s, just short of 1.125; the 68th reaches about 1.133 and
	// releases the play.
	EXPECT_FALSE(Heard(Later)) << Clock->GetClock()->GetElapsedSeconds();
	Engine.TickFrames(1);
	EXPECT_TRUE(Heard(Later)) << Clock->GetClock()->GetElapsedSeconds();
	EXPECT_EQ(Clock->GetClock()->GetNumPendingCommands(), 0);
}

TEST_F(FQuartzTest, GridBoundariesCountFromTheBarOrTheStart)
{
	// Pairs a boundary with the clock time at which a play queued on it should be heard.
	struct FCase
	{
		FQuartzQuantizationBoundary Boundary;
		/** Seconds after the clock's start; queued 1.5 s in. */
		double ExpectedFireTime;
	};
	// At 60 beats per minute a beat lasts a second and a bar four.
	const FCase Cases[] = {
		{FQuartzQuantizationBoundary(EQuartzCommandQuantization::Bar, 1.0f, EQuarztQuantizationReference::BarRelative),
		 4.0},
		{FQuartzQuantizationBoundary(EQuartzCommandQuantization::Beat, 1.0f, EQuarztQuantizationReference::BarRelative),
		 2.0},
		{FQuartzQuantizationBoundary(EQuartzCommandQuantization::Beat, 3.0f,
									 EQuarztQuantizationReference::TransportRelative),
		 3.0},
		{FQuartzQuantizationBoundary(EQuartzCommandQuantization::HalfNote, 1.0f,
									 EQuarztQuantizationReference::CurrentTimeRelative),
		 3.5},
		{FQuartzQuantizationBoundary(EQuartzCommandQuantization::None, 1.0f,
									 EQuarztQuantizationReference::CurrentTimeRelative),
		 1.5},
	};
	// From 1.5 s, the next bar is at 4, the next beat at 2 and the next multiple of three beats at
	// 3. A half note counted from now lasts 2 s and ends at 3.5, and None is due at once, on the
	// next tick.
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		// A fresh name for each case gives a clock that starts at 0; a repeated name would return
		// the earlier clock, already running.
		UQuartzClockHandle* Clock = MakeClock(FName(TEXT("Grid"), ++Index), 60.0f);
		Clock->StartClock(World, Clock);
		Audio::FQuartzClock* const Raw = Clock->GetClock();
		// 90 frames of 1/60 s put the clock at 1.5 s.
		Engine.TickFrames(90);
		UAudioComponent* const Component = MakeComponent();
		// The cases are const, so the call gets a copy it may bind to.
		FQuartzQuantizationBoundary Boundary = Case.Boundary;
		Component->PlayQuantized(World, Clock, Boundary, NoDelegate);
		// The limit of 10 s ends the loop if the play is not released, and the check below then
		// fails instead of the test hanging.
		while (!Heard(Component) && Raw->GetElapsedSeconds() < 10.0)
		{
			Engine.Tick();
		}
		// A command runs on the first tick that reaches its boundary, so it may be up to one step
		// late; the small extra allows for rounding.
		EXPECT_NEAR(Raw->GetElapsedSeconds(), Case.ExpectedFireTime, FTestEngine::DefaultStep + 1e-4)
			<< "case " << Index;
	}
}

TEST_F(FQuartzTest, TempoChangesAtABoundaryAndEventsReachTheDelegate)
{
	UQuartzEventListener* const Listener = NewObject<UQuartzEventListener>();
	FOnQuartzCommandEventBP Delegate;
	Delegate.BindUFunction(Listener, TEXT("OnEvent"));
	// Its own tempo change is sent with NoDelegate, so it leaves no event in Listener.
	UQuartzClockHandle* Clock = MakeClock(TEXT("Tempo"), 120.0f);
	Clock->SetBeatsPerMinute(World, FQuartzQuantizationBoundary(EQuartzCommandQuantization::Bar), Delegate, Clock,
							 60.0f);
	EXPECT_FLOAT_EQ(Clock->GetSecondsPerTick(), 0.5f) << "waits for the first bar after the start";
	Clock->StartClock(World, Clock);
	EXPECT_FLOAT_EQ(Clock->GetSecondsPerTick(), 1.0f) << "fires on clock start by default";
	// The order counts: the change is reported as queued while the clock is stopped, and as
	// started once StartClock runs it.
	EXPECT_EQ(Listener->Events,
			  (TArray<EQuartzCommandDelegateSubType>{EQuartzCommandDelegateSubType::CommandOnQueued,
													 EQuartzCommandDelegateSubType::CommandOnStarted}));
	EXPECT_EQ(Listener->ClockNames.Last(), FName(TEXT("Tempo")));

	// Passing false leaves this change to the bar line.
	FQuartzQuantizationBoundary NextBar(EQuartzCommandQuantization::Bar, 1.0f,
										EQuarztQuantizationReference::BarRelative, false);
	Clock->SetBeatsPerMinute(World, NextBar, NoDelegate, Clock, 240.0f);
	// The clock has just started at 60 beats per minute, so its first bar ends at 4 s. At 3.9 the
	// old tempo must hold; at 4.1 the new one gives 60 / 240 = 0.25.
	Engine.Advance(3.9f);
	EXPECT_FLOAT_EQ(Clock->GetSecondsPerTick(), 1.0f);
	Engine.Advance(0.2f);
	EXPECT_FLOAT_EQ(Clock->GetSecondsPerTick(), 0.25f);
}

TEST_F(FQuartzTest, StoppingDeletingAndRefusingCancelHeldPlays)
{
	UQuartzEventListener* const Listener = NewObject<UQuartzEventListener>();
	FOnQuartzCommandEventBP Delegate;
	Delegate.BindUFunction(Listener, TEXT("OnEvent"));
	UQuartzClockHandle* Clock = MakeClock(TEXT("Held"));
	FQuartzQuantizationBoundary Refusing(EQuartzCommandQuantization::Beat);
	// On a clock that is not running, this refuses the play instead of letting it wait, and the
	// delegate hears of the failure.
	Refusing.bCancelCommandIfClockIsNotRunning = true;
	UAudioComponent* const Refused = MakeComponent();
	Refused->PlayQuantized(World, Clock, Refusing, Delegate);
	EXPECT_FALSE(Refused->IsPlaying());
	EXPECT_EQ(Listener->Events,
			  (TArray<EQuartzCommandDelegateSubType>{EQuartzCommandDelegateSubType::CommandOnFailedToQueue}));

	FQuartzQuantizationBoundary Beat(EQuartzCommandQuantization::Beat);
	UAudioComponent* const Stopped = MakeComponent();
	Stopped->PlayQuantized(World, Clock, Beat, NoDelegate);
	// Stopping the component has to withdraw its waiting play, or a later start of the clock would
	// release it.
	Stopped->Stop();
	EXPECT_EQ(Clock->GetClock()->GetNumPendingCommands(), 0) << "a stopped component leaves its clock";

	UAudioComponent* const Orphan = MakeComponent();
	// A held play that gets cancelled must still lead to the component's clean-up, though no sound
	// was ever started.
	Orphan->bAutoDestroy = true;
	Orphan->PlayQuantized(World, Clock, Beat, Delegate);
	// The handle is passed by reference but left set, so it can be questioned below after its
	// clock is gone.
	Quartz->DeleteClockByHandle(World, Clock);
	EXPECT_FALSE(Quartz->DoesClockExist(World, TEXT("Held")));
	EXPECT_EQ(Clock->GetClock(), nullptr);
	EXPECT_FALSE(Orphan->IsPlaying());
	EXPECT_TRUE(Orphan->IsBeingDestroyed()) << "never started, still cleaned up";
	EXPECT_EQ(Listener->Events.Last(), EQuartzCommandDelegateSubType::CommandOnCanceled);
	EXPECT_FLOAT_EQ(Clock->GetSecondsPerTick(), 0.0f) << "an inert handle";
	// Has only to return without effect, as the handle finds no clock.
	Clock->StartClock(World, Clock);

	// The parameter is a non-const reference to a pointer, so a null handle needs a variable of
	// its own.
	UQuartzClockHandle* NoHandle = nullptr;
	Quartz->DeleteClockByHandle(World, NoHandle);
	UAudioComponent* const Direct = MakeComponent();
	Direct->PlayQuantized(World, Clock, Beat, NoDelegate);
	EXPECT_TRUE(Heard(Direct)) << "a deleted clock holds nothing: the play starts at once";
}

TEST_F(FQuartzTest, GameClocksPauseWithTheWorldAndEngineClocksDoNot)
{
	UQuartzClockHandle* Engine_ = MakeClock(TEXT("Engine"), 60.0f);
	// The final false puts this clock in the game's manager; the one above lives on the audio
	// device.
	UQuartzClockHandle* Game = Quartz->CreateNewClock(World, TEXT("Game"), FQuartzClockSettings(), false, false);
	ASSERT_NE(Game, nullptr);
	EXPECT_FALSE(Game->UsesAudioEngineClockManager());
	EXPECT_FALSE(Device->GetQuartzClockManager().DoesClockExist(TEXT("Game")));
	Engine_->StartClock(World, Engine_);
	Game->StartClock(World, Game);
	Engine.Advance(1.0f);
	Engine.SetPaused(true);
	Engine.Advance(1.0f);
	// The audio engine's clock counts the running and the paused second, 2 in all, the game's only
	// the first. The tolerance of 0.02 is slightly more than one frame.
	EXPECT_NEAR(Engine_->GetClock()->GetElapsedSeconds(), 2.0, 0.02);
	EXPECT_NEAR(Game->GetClock()->GetElapsedSeconds(), 1.0, 0.02);
	// Pausing withholds ticks but does not stop the clock, so it still reports that it runs.
	EXPECT_TRUE(Quartz->IsClockRunning(World, TEXT("Game")));
}

// Uses its own engine instead of the fixture, and ends the subsystem by hand while the world and
// device remain to be examined.
TEST(QuartzWorlds, ClocksEndWithTheirWorldUnlessTheyIgnoreLevelChanges)
{
	FTestEngine Engine;
	UWorld* const World = Engine.StartGame();
	ASSERT_NE(World, nullptr);
	UQuartzSubsystem* const Quartz = UQuartzSubsystem::Get(World);
	FQuartzClockSettings Lasting;
	Lasting.bIgnoreLevelChange = true;
	Quartz->CreateNewClock(World, TEXT("Level"), FQuartzClockSettings());
	Quartz->CreateNewClock(World, TEXT("Lasting"), Lasting);
	Audio::FMixerDevice* const Device = Audio::FMixerDevice::From(World->GetAudioDeviceRaw());
	ASSERT_NE(Device, nullptr);

	// Without audio playback the world offers no device, so only a clock in the game's manager can
	// be made.
	World->bAllowAudioPlayback = false;
	EXPECT_EQ(Quartz->CreateNewClock(World, TEXT("Silent"), FQuartzClockSettings()), nullptr)
		<< "no device, no audio-engine clock";
	EXPECT_NE(Quartz->CreateNewClock(World, TEXT("Silent"), FQuartzClockSettings(), false, false), nullptr);
	// Restored before Deinitialize, which needs the device to find and remove "Level".
	World->bAllowAudioPlayback = true;

	Quartz->Deinitialize();
	EXPECT_EQ(Device->GetQuartzClockManager().GetClockNames(), (TArray<FName>{TEXT("Lasting")}));
	// "Silent" went with the game's manager, which is null by now, so this also covers a lookup
	// without it.
	EXPECT_FALSE(Quartz->DoesClockExist(World, TEXT("Silent")));
	EXPECT_EQ(UQuartzSubsystem::Get(nullptr), nullptr);
	ExpectEveryRegisteredTypeRoundTrips();
}
} // namespace

namespace
{
// Holds plays from two worlds on one clock and ends one world; only that world's play may be
// dropped.
TEST_F(FQuartzTest, PlaysHeldForAnEndingWorldAreDropped)
{
	FQuartzClockSettings Lasting;
	Lasting.bIgnoreLevelChange = true;
	UQuartzClockHandle* Clock = Quartz->CreateNewClock(World, TEXT("Lasting"), Lasting);
	// A second world whose component can wait on a clock made through the first.
	UWorld* const Other = UWorld::CreateWorld(EWorldType::Game, false, TEXT("Other"));
	UAudioComponent* const There = FAudioDevice::CreateComponent(Wave, FAudioDevice::FCreateComponentParams(Other));
	UAudioComponent* const Here = MakeComponent();
	ASSERT_NE(There, nullptr);
	FQuartzQuantizationBoundary Bar(EQuartzCommandQuantization::Bar);
	There->PlayQuantized(World, Clock, Bar, NoDelegate);
	Here->PlayQuantized(World, Clock, Bar, NoDelegate);
	// The clock is not started, so both plays are still waiting and the count can change only by
	// cancelling.
	EXPECT_EQ(Clock->GetClock()->GetNumPendingCommands(), 2);
	Other->DestroyWorld(false);
	// The clock survives, since it was made through World and not Other; it loses one play of its
	// two.
	EXPECT_EQ(Clock->GetClock()->GetNumPendingCommands(), 1);
	EXPECT_FALSE(There->IsPlaying());
	EXPECT_TRUE(Here->IsPlaying());
}
} // namespace
