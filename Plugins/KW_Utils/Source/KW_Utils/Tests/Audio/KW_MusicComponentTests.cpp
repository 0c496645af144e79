/*
 * Checks a component that plays a music cue as an intro followed by a loop, timed by a Quartz
 * clock named after the cue. The fixture starts a game world and builds cues from short waves;
 * registering the component on a live actor starts the music. Tests then advance engine frames and
 * ask the mixer device which sounds are really active, because a part counts as playing even while
 * it waits for its beat. They follow the whole life of a piece: clock creation, hand-over, volume,
 * stopping, and removal when its parts have ended.
 */
#include "AudioDevice.h"
#include "AudioDeviceTestHooks.h"
#include "AudioMixerDevice.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "KW_MusicComponent.h"
#include "KW_SoundNodeDelayConcatenator.h"
#include "Quartz/AudioMixerClock.h"
#include "Quartz/AudioMixerClockHandle.h"
#include "Quartz/QuartzSubsystem.h"
#include "Sound/SoundConcurrency.h"
#include "Sound/SoundCue.h"
#include "Sound/SoundNodeWavePlayer.h"
#include "Sound/SoundWave.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace
{
class FMusicComponentTest : public testing::Test
{
protected:
	// A fatal failure here keeps the test body from running, so the tests can use World and Device
	// without checking them again.
	void SetUp() override
	{
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Device = Audio::FMixerDevice::From(World->GetAudioDeviceRaw());
		ASSERT_NE(Device, nullptr);
		// The lengths drive the timing below: the intro lasts one second, and the loop repeats
		// every eight.
		Intro = MakeWave(1.0f, false);
		Loop = MakeWave(8.0f, true);
	}

	static USoundWave* MakeWave(float Seconds, bool bLooping)
	{
		USoundWave* const Wave = NewObject<USoundWave>();
		Wave->Duration = Seconds;
		Wave->bLooping = bLooping;
		return Wave;
	}

	// Accepts a null wave and then yields a player node with nothing to play, which the test of
	// unusable cues needs.
	static USoundNodeWavePlayer* PlayerOf(USoundWave* Wave)
	{
		USoundNodeWavePlayer* const Player = NewObject<USoundNodeWavePlayer>();
		Player->SetSoundWave(Wave);
		Player->bLooping = Wave != nullptr && Wave->bLooping;
		return Player;
	}

	/** A cue "Name" holding a concatenator of the given waves, at volume 0.6. */
	static USoundCue* MusicCue(const TCHAR* Name, std::initializer_list<USoundWave*> Waves)
	{
		UKW_SoundNodeDelayConcatenator* const Node = NewObject<UKW_SoundNodeDelayConcatenator>();
		for (USoundWave* const Wave : Waves)
		{
			// Inserting at the end first opens an empty child slot, which the next line fills. The
			// order of the waves therefore becomes the order of the parts, intro first.
			Node->InsertChildNode(Node->ChildNodes.Num());
			Node->ChildNodes.Last() = PlayerOf(Wave);
		}
		// The name matters beyond this object: the component names its clock after the cue.
		USoundCue* const Cue = NewObject<USoundCue>(GetTransientPackage(), FName(Name));
		Cue->FirstNode = Node;
		// Differs from the default of 0.75, so a part that ignored the cue's volume would stand
		// out.
		Cue->VolumeMultiplier = 0.6f;
		return Cue;
	}

	/** A music component of Cue on a new actor, started as its owner plays. */
	UKW_MusicComponent* StartMusic(USoundCue* Cue)
	{
		// The actor already belongs to a running game, so registering the component also begins
		// play. The cue must be set before that, because play starts from it.
		AActor* const Owner = Engine.SpawnActor<AActor>();
		UKW_MusicComponent* const Music = NewObject<UKW_MusicComponent>(Owner);
		Music->Cue = Cue;
		Music->RegisterComponent();
		return Music;
	}

	// Asks the device, not the component: a part queued for a later beat reports that it is
	// playing but has no active sound yet. A null component counts as silent.
	bool Heard(const UAudioComponent* Component) const
	{
		return Component != nullptr && Device->FindActiveSound(Component->GetAudioComponentID()) != nullptr;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
	Audio::FMixerDevice* Device = nullptr;
	USoundWave* Intro = nullptr;
	USoundWave* Loop = nullptr;
};

TEST_F(FMusicComponentTest, TheIntroPlaysAtTheClockStartAndTheLoopOnTheBeatAfterIt)
{
	USoundCue* const Cue = MusicCue(TEXT("Forest"), {Intro, Loop});
	UKW_MusicComponent* const Music = StartMusic(Cue);
	ASSERT_TRUE(Music->HasBegunPlay());
	UAudioComponent* const IntroPart = Music->GetIntroComponent();
	UAudioComponent* const LoopPart = Music->GetLoopComponent();
	ASSERT_NE(IntroPart, nullptr);
	ASSERT_NE(LoopPart, nullptr);
	EXPECT_EQ(IntroPart->Sound, Intro);
	EXPECT_EQ(LoopPart->Sound, Loop);

	// The clock is the cue's, at 240 beats per minute, started because both parts exist.
	UQuartzClockHandle* const Clock = Music->GetClockHandle();
	ASSERT_NE(Clock, nullptr);
	EXPECT_EQ(Clock->GetClockName(), FName(TEXT("Forest")));
	// 60 s / 240 beats = 0.25 s per beat.
	EXPECT_FLOAT_EQ(Clock->GetSecondsPerTick(), 0.25f);
	EXPECT_TRUE(Clock->IsClockRunning(World));
	EXPECT_EQ(Clock->GetClock()->GetSettings().TimeSignature.NumBeats, 4);

	// Both parts are set up alike as flat interface sound, with a priority high enough to win over
	// ordinary sounds and with automatic clean-up once they end.
	for (UAudioComponent* const Part : {IntroPart, LoopPart})
	{
		EXPECT_FLOAT_EQ(Part->VolumeMultiplier, 0.6f) << "the cue's volume";
		EXPECT_FALSE(Part->bAllowSpatialization);
		EXPECT_TRUE(Part->bIsUISound);
		EXPECT_TRUE(Part->bAutoDestroy);
		EXPECT_TRUE(Part->bOverridePriority);
		EXPECT_FLOAT_EQ(Part->Priority, 9999.0f);
		EXPECT_TRUE(Part->IsPlaying());
	}
	EXPECT_TRUE(Heard(IntroPart)) << "released when the clock started";
	EXPECT_FALSE(Heard(LoopPart));

	// 4 x 1 s + 0.25 = 4.25 beats = 1.0625 s of clock time after the start.
	Engine.TickFrames(63);
	EXPECT_FALSE(Heard(LoopPart)) << Clock->GetClock()->GetElapsedSeconds();
	// The numbers fit 60 frames a second: 63 frames make 1.05 s, just short of the 1.0625 s
	// needed, and the 64th brings 1.067 s. The intro was over after 1 s, so it is silent by now.
	Engine.TickFrames(1);
	EXPECT_TRUE(Heard(LoopPart)) << Clock->GetClock()->GetElapsedSeconds();
	EXPECT_FALSE(Heard(IntroPart)) << "the intro has played its second";
	EXPECT_FALSE(Music->IsBeingDestroyed()) << "the loop plays on";

	// Well past the eight seconds of the wave, so the loop must have repeated to be heard still.
	Engine.Advance(30.0f);
	EXPECT_TRUE(Heard(LoopPart));
	// A looping sound never ends by itself; the hook ends it so that the component sees its last
	// part finish.
	EXPECT_TRUE(AudioDeviceTestHooks::FinishSound(LoopPart));
	EXPECT_TRUE(Music->IsBeingDestroyed()) << "both parts have finished";
	EXPECT_TRUE(LoopPart->IsBeingDestroyed());
}

TEST_F(FMusicComponentTest, ASingleLoopingWavePlaysAtOnceOnAClockThatNeverStarts)
{
	// This cue has a wave player directly as its first node, with no concatenator, and the looping
	// wave is taken as the loop part.
	USoundCue* const Cue = NewObject<USoundCue>(GetTransientPackage(), TEXT("Drone"));
	Cue->FirstNode = PlayerOf(Loop);
	UKW_MusicComponent* const Music = StartMusic(Cue);
	EXPECT_EQ(Music->GetIntroComponent(), nullptr);
	ASSERT_NE(Music->GetLoopComponent(), nullptr);
	EXPECT_TRUE(Heard(Music->GetLoopComponent()));
	EXPECT_FLOAT_EQ(Music->GetLoopComponent()->VolumeMultiplier, 0.75f) << "the engine's default cue volume";
	ASSERT_NE(Music->GetClockHandle(), nullptr);
	EXPECT_FLOAT_EQ(Music->GetClockHandle()->GetSecondsPerTick(), 0.25f) << "tuned";
	// The clock is created and tuned even for a single part, but it starts only when there is both
	// an intro and a loop to line up.
	EXPECT_FALSE(Music->GetClockHandle()->IsClockRunning(World)) << "never started";

	// A piece of one part removes itself when that part ends.
	AudioDeviceTestHooks::FinishSound(Music->GetLoopComponent());
	EXPECT_TRUE(Music->IsBeingDestroyed());
}

TEST_F(FMusicComponentTest, AnIntroOnlyPieceEndsWithItsIntro)
{
	USoundCue* const Cue = MusicCue(TEXT("Sting"), {Intro});
	UKW_MusicComponent* const Music = StartMusic(Cue);
	ASSERT_NE(Music->GetIntroComponent(), nullptr);
	EXPECT_EQ(Music->GetLoopComponent(), nullptr);
	EXPECT_TRUE(Heard(Music->GetIntroComponent())) << "plays at once";
	// Slightly longer than the one-second intro, so the only part has ended and the component goes
	// with it.
	Engine.Advance(1.1f);
	EXPECT_TRUE(Music->IsBeingDestroyed());
}

TEST_F(FMusicComponentTest, VolumeAndStopReachBothPartsAndOnlyThoseThatExist)
{
	// Never registered, so it has no parts; both calls have to cope with that.
	UKW_MusicComponent* const Silent = NewObject<UKW_MusicComponent>(Engine.SpawnActor<AActor>());
	Silent->SetVolume(0.5f);
	Silent->Stop();

	USoundCue* const Cue = MusicCue(TEXT("Cave"), {Intro, Loop});
	Cue->VolumeMultiplier = 0.8f;
	UKW_MusicComponent* const Music = StartMusic(Cue);
	UAudioComponent* const IntroPart = Music->GetIntroComponent();
	UAudioComponent* const LoopPart = Music->GetLoopComponent();
	// The volume scales the cue's own and does not replace it: 0.8 x 0.5 = 0.4.
	Music->SetVolume(0.5f);
	EXPECT_FLOAT_EQ(IntroPart->VolumeMultiplier, 0.4f);
	EXPECT_FLOAT_EQ(LoopPart->VolumeMultiplier, 0.4f);

	Music->Stop();
	EXPECT_FALSE(IntroPart->IsPlaying());
	EXPECT_FALSE(LoopPart->IsPlaying()) << "also while waiting for its beat";
	EXPECT_TRUE(Music->IsBeingDestroyed()) << "both parts reported their end";
	// Carries on past the beat the loop was waiting for, then calls the component again after its
	// end, which must still be tolerated.
	Engine.TickFrames(100);
	Music->SetVolume(1.0f);
	Music->Stop();
}

TEST_F(FMusicComponentTest, TwoPiecesOfOneCueShareTheClockUntilTheFirstEnds)
{
	USoundCue* const Cue = MusicCue(TEXT("Shared"), {Intro, Loop});
	UKW_MusicComponent* const First = StartMusic(Cue);
	// Deliberately different settings on the shared clock, so it is visible that starting the
	// second piece writes its own over them.
	FQuartzClockSettings Waltz;
	Waltz.TimeSignature.NumBeats = 3;
	Waltz.bIgnoreLevelChange = true;
	First->GetClockHandle()->GetClock()->ChangeSettings(Waltz);
	UKW_MusicComponent* const Second = StartMusic(Cue);
	EXPECT_EQ(First->GetClockHandle()->GetClock()->GetSettings().TimeSignature.NumBeats, 4) << "the second's settings";
	EXPECT_FALSE(First->GetClockHandle()->GetClock()->GetSettings().bIgnoreLevelChange);
	// The second intro joins a running clock: it starts on the clock's next tick.
	EXPECT_FALSE(Heard(Second->GetIntroComponent()));
	Engine.Tick();
	EXPECT_TRUE(Heard(Second->GetIntroComponent()));
	ASSERT_NE(First->GetClockHandle(), nullptr);
	// Each component has its own handle, yet both handles lead to the same clock.
	EXPECT_NE(First->GetClockHandle(), Second->GetClockHandle());
	EXPECT_EQ(First->GetClockHandle()->GetClock(), Second->GetClockHandle()->GetClock());
	UQuartzSubsystem* const Quartz = UQuartzSubsystem::Get(World);
	// Ending the first piece deletes the clock by name, regardless of who else uses it. The second
	// piece's intro is already sounding and goes on, but its loop was still queued on that clock
	// and is lost.
	First->DestroyComponent();
	EXPECT_FALSE(Quartz->DoesClockExist(World, TEXT("Shared"))) << "deleted for both";
	EXPECT_EQ(Second->GetClockHandle()->GetClock(), nullptr);
	EXPECT_FALSE(Second->GetLoopComponent()->IsPlaying()) << "its loop lost the clock it waited for";
	EXPECT_TRUE(Heard(Second->GetIntroComponent())) << "the parts themselves are not stopped";
}

TEST_F(FMusicComponentTest, ACueWithoutTheTwoPartsPlaysNothing)
{
	USoundCue* const Empty = NewObject<USoundCue>(GetTransientPackage(), TEXT("Empty"));
	Empty->FirstNode = NewObject<UKW_SoundNodeDelayConcatenator>();
	USoundCue* const WithoutWaves = MusicCue(TEXT("Hollow"), {nullptr});
	// Three ways to have nothing to play: no cue, a concatenator without children, and a child
	// without a wave. The cast gives the list a common element type.
	for (USoundCue* const Cue : {static_cast<USoundCue*>(nullptr), Empty, WithoutWaves})
	{
		const int32 SoundsBefore = Device->GetActiveSounds().Num();
		UKW_MusicComponent* const Music = StartMusic(Cue);
		Engine.TickFrames(5);
		EXPECT_EQ(Music->GetIntroComponent(), nullptr);
		EXPECT_EQ(Music->GetLoopComponent(), nullptr);
		EXPECT_EQ(Music->GetClockHandle(), nullptr);
		EXPECT_EQ(Device->GetActiveSounds().Num(), SoundsBefore);
		EXPECT_FALSE(Music->IsBeingDestroyed()) << "stays until its owner ends";
		Music->DestroyComponent();
	}
	// No clock may be left over from any of the three, which shows that none is created when there
	// are no parts.
	EXPECT_TRUE(Device->GetQuartzClockManager().GetClockNames().IsEmpty());
}

TEST_F(FMusicComponentTest, WithoutQuartzBothPartsPlayAtOnceAndEndPlayDoesNotFail)
{
	USoundCue* const Cue = MusicCue(TEXT("Unclocked"), {Intro, Loop});
	USoundConcurrency* const Concurrency = NewObject<USoundConcurrency>();

	// No world at all, and a world whose subsystems never started.
	UWorld* const Bare = UWorld::CreateWorld(EWorldType::Game, false, TEXT("Bare"));
	// Makes sure the bare world really lacks the Quartz subsystem; otherwise the second round
	// would not test what it claims.
	ASSERT_EQ(UQuartzSubsystem::Get(Bare), nullptr);
	for (UWorld* const Target : {static_cast<UWorld*>(nullptr), Bare})
	{
		// Without a world the transient package serves as outer, so the component has no world to
		// reach through its owner either.
		UKW_MusicComponent* const Music =
			NewObject<UKW_MusicComponent>(Target != nullptr ? static_cast<UObject*>(Target) : GetTransientPackage());
		Music->Cue = Cue;
		Music->Concurrency = Concurrency;
		Music->RegisterComponentWithWorld(Target);
		// Play is begun and ended by hand here, as no running game does it for this component.
		Music->BeginPlay();
		EXPECT_EQ(Music->GetClockHandle(), nullptr);
		ASSERT_NE(Music->GetIntroComponent(), nullptr);
		ASSERT_NE(Music->GetLoopComponent(), nullptr);
		EXPECT_TRUE(Music->GetLoopComponent()->ConcurrencySet.Contains(Concurrency));
		// With no clock to wait for, the loop starts together with the intro, and both are heard
		// on the fixture's device.
		EXPECT_NE(Device->FindActiveSound(Music->GetIntroComponent()->GetAudioComponentID()), nullptr);
		EXPECT_NE(Device->FindActiveSound(Music->GetLoopComponent()->GetAudioComponentID()), nullptr);
		// There is no clock to delete at this point; ending play, and stopping afterwards, must
		// work without one.
		Music->EndPlay(EEndPlayReason::Destroyed);
		Music->Stop();
	}
	Bare->DestroyWorld(false);
}

TEST_F(FMusicComponentTest, ItTicksWhilePaused)
{
	// Reads the class defaults, so no component has to be created or played.
	const UKW_MusicComponent* const Defaults = GetDefault<UKW_MusicComponent>();
	EXPECT_TRUE(Defaults->PrimaryComponentTick.bCanEverTick);
	EXPECT_TRUE(Defaults->PrimaryComponentTick.bTickEvenWhenPaused);
	EXPECT_EQ(UKW_MusicComponent::StaticClass()->GetPackageName(), TEXT("/Script/KW_Utils"));
	// Dynamic delegates find their target by name through reflection, so a handler that is not a
	// reflected function could not be bound.
	EXPECT_NE(UKW_MusicComponent::StaticClass()->FindFunctionByName(TEXT("OnIntroFinished")), nullptr);
}
} // namespace
