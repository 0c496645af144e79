/*
 * Follows sounds through the audio device: creating a component, playing, finishing, and what may
 * then be collected. The fixture starts a game, takes the device from its world and attaches a
 * listener that counts finished sounds. Engine ticks move playback forward, so tests advance time
 * and then look up the active sound by its component's ID. Others cover pausing, the record of
 * sound function calls, several devices at once and the end of a world.
 */
#include "AudioDevice.h"
#include "AudioDeviceManager.h"
#include "AudioDeviceTestHooks.h"
#include "AudioTestTypes.h"
#include "AudioThread.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundConcurrency.h"
#include "Sound/SoundCue.h"
#include "Sound/SoundNodeWavePlayer.h"
#include "Sound/SoundSubmix.h"
#include "Sound/SoundWave.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

using namespace AudioTest;

namespace
{
class FAudioDeviceTest : public testing::Test
{
protected:
	void SetUp() override
	{
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Device = World->GetAudioDeviceRaw();
		ASSERT_NE(Device, nullptr);
		Listener = NewObject<UAudioFinishListener>();
		// Rooted because some tests collect garbage, and the fixture's raw pointer would not keep
		// the listener alive.
		Listener->AddToRoot();
	}
	// Runs before the members are destroyed, so the engine is still there when the root is
	// released.
	void TearDown() override { Listener->RemoveFromRoot(); }

	/** A component for Sound in the game world, owned by a new actor, listened to. */
	UAudioComponent* MakeComponent(USoundBase* Sound)
	{
		AActor* const Owner = Engine.SpawnActor<AActor>();
		UAudioComponent* const Component =
			FAudioDevice::CreateComponent(Sound, FAudioDevice::FCreateComponentParams(Owner));
		// Creation may be refused, and a test relies on getting that null back from here.
		if (Component != nullptr)
		{
			Component->OnAudioFinished.AddDynamic(Listener, &UAudioFinishListener::OnFinished);
		}
		return Component;
	}

	// Declared first, so it is built before the other members and destroyed after them.
	FTestEngine Engine;
	UWorld* World = nullptr;
	FAudioDevice* Device = nullptr;
	UAudioFinishListener* Listener = nullptr;
};

TEST_F(FAudioDeviceTest, CreatedComponentsBelongToTheirActorAndWorld)
{
	USoundWave* const Wave = MakeWave(1.0f);
	AActor* const Owner = Engine.SpawnActor<AActor>();
	USoundConcurrency* const Concurrency = NewObject<USoundConcurrency>();
	// An actor passed here becomes the component's owner, which also gives the component its
	// world.
	FAudioDevice::FCreateComponentParams Params(Owner);
	Params.ConcurrencySet.Add(Concurrency);
	UAudioComponent* const Component = FAudioDevice::CreateComponent(Wave, Params);
	ASSERT_NE(Component, nullptr);
	EXPECT_EQ(Component->GetOwner(), Owner);
	EXPECT_EQ(Component->GetWorld(), World);
	EXPECT_TRUE(Component->IsRegistered());
	EXPECT_EQ(Component->Sound, Wave);
	EXPECT_TRUE(Component->ConcurrencySet.Contains(Concurrency));
	EXPECT_FALSE(Component->bAutoDestroy) << "auto-destroy only for a component played at creation";
	EXPECT_FALSE(Component->IsPlaying());
	EXPECT_EQ(Component->GetAudioDevice(), Device);
	// The same wave in two components still yields two IDs. Lookups of active sounds depend on
	// that.
	EXPECT_NE(Component->GetAudioComponentID(), MakeComponent(Wave)->GetAudioComponentID());

	FAudioDevice::FCreateComponentParams Playing(World);
	// Playing at creation also switches auto-destroy on, unlike the component above that was
	// merely created.
	Playing.bPlay = true;
	UAudioComponent* const Started = FAudioDevice::CreateComponent(Wave, Playing);
	ASSERT_NE(Started, nullptr);
	EXPECT_TRUE(Started->bAutoDestroy);
	EXPECT_TRUE(Started->IsPlaying());
}

TEST_F(FAudioDeviceTest, CreationFailsWithoutSoundAudioOrWhenRefused)
{
	USoundWave* const Wave = MakeWave(1.0f);
	EXPECT_EQ(FAudioDevice::CreateComponent(nullptr, FAudioDevice::FCreateComponentParams(World)), nullptr);
	// Arms exactly one refusal: the next creation fails and the one after it succeeds again.
	AudioDeviceTestHooks::RefuseComponentCreations(1);
	EXPECT_EQ(MakeComponent(Wave), nullptr);
	EXPECT_NE(MakeComponent(Wave), nullptr) << "one refusal asked, one given";

	AActor* const Doomed = Engine.SpawnActor<AActor>();
	// An actor that is being destroyed can no longer own a new component.
	Doomed->Destroy();
	EXPECT_EQ(FAudioDevice::CreateComponent(Wave, FAudioDevice::FCreateComponentParams(Doomed)), nullptr);

	// Takes the device away from the world, so creation fails even with a valid sound and world.
	World->bAllowAudioPlayback = false;
	EXPECT_EQ(World->GetAudioDeviceRaw(), nullptr);
	EXPECT_EQ(FAudioDevice::CreateComponent(Wave, FAudioDevice::FCreateComponentParams(World)), nullptr);
}

TEST_F(FAudioDeviceTest, ASoundPlaysItsDurationThenFinishesAndDestroysItsComponent)
{
	// A half-second wave behind a cue at volume 0.5. With the component's 0.8 the parsed volume is
	// 0.8 x 0.5 = 0.4.
	UAudioComponent* const Component = MakeComponent(MakeCue(MakeWavePlayer(MakeWave(0.5f)), 0.5f));
	ASSERT_NE(Component, nullptr);
	Component->bAutoDestroy = true;
	Component->SetVolumeMultiplier(0.8f);
	Component->Play();
	const FActiveSound* const Active = Device->FindActiveSound(Component->GetAudioComponentID());
	ASSERT_NE(Active, nullptr);
	EXPECT_TRUE(Component->IsPlaying());
	Engine.Advance(0.25f);
	ASSERT_EQ(Active->LastParsedWaveInstances.Num(), 1);
	EXPECT_FLOAT_EQ(Active->LastParsedWaveInstances[0]->Volume, 0.4f) << "component times cue";
	// The bound lies below the 0.25 s advanced, which leaves room for whole-frame steps.
	EXPECT_GT(Active->PlaybackTime, 0.2f);
	EXPECT_EQ(Listener->Finished, 0);

	Engine.Advance(0.3f);
	// 0.25 + 0.3 s is past the sound's end. The pointer taken earlier is not used again, since the
	// active sound is gone; the lookup goes by ID instead.
	EXPECT_EQ(Device->FindActiveSound(Component->GetAudioComponentID()), nullptr);
	EXPECT_EQ(Listener->Finished, 1);
	EXPECT_FALSE(Component->IsPlaying());
	EXPECT_TRUE(Component->IsBeingDestroyed());
}

TEST_F(FAudioDeviceTest, LoopingSoundsPlayOnUntilStoppedOrFinishedByTheTest)
{
	// One sound loops through the wave itself, the other through the wave player around a wave
	// that does not loop.
	UAudioComponent* const Loop = MakeComponent(MakeWave(0.1f, true));
	UAudioComponent* const Other = MakeComponent(MakeCue(MakeWavePlayer(MakeWave(0.1f), true)));
	Loop->Play();
	Other->Play();
	// Twenty times the length of either wave.
	Engine.Advance(2.0f);
	EXPECT_TRUE(Loop->IsPlaying());
	EXPECT_NE(Device->FindActiveSound(Loop->GetAudioComponentID()), nullptr);

	Loop->Stop();
	// Stop takes effect without a tick, and it counts as a finish for the listener.
	EXPECT_EQ(Device->FindActiveSound(Loop->GetAudioComponentID()), nullptr);
	EXPECT_EQ(Listener->Finished, 1);
	Loop->Stop();
	EXPECT_EQ(Listener->Finished, 1) << "a stopped component stops once";
	EXPECT_FALSE(Loop->IsBeingDestroyed()) << "no auto-destroy asked";

	// Ends a loop that would not end by itself. It returns true if a sound was there to finish, so
	// the second call returns false.
	EXPECT_TRUE(AudioDeviceTestHooks::FinishSound(Other));
	EXPECT_EQ(Listener->Finished, 2);
	EXPECT_FALSE(AudioDeviceTestHooks::FinishSound(Other));
}

TEST_F(FAudioDeviceTest, RestartingReportsTheOldPlayButKeepsTheComponent)
{
	UAudioComponent* const Component = MakeComponent(MakeWave(5.0f));
	Component->bAutoDestroy = true;
	Component->Play();
	Engine.Advance(1.0f);
	// Playing again while still playing ends the first play and reports it, but auto-destroy must
	// not fire, as the component is needed for the second.
	Component->Play(2.0f);
	EXPECT_EQ(Listener->Finished, 1);
	EXPECT_FALSE(Component->IsBeingDestroyed());
	const FActiveSound* const Active = Device->FindActiveSound(Component->GetAudioComponentID());
	ASSERT_NE(Active, nullptr);
	EXPECT_FLOAT_EQ(Active->RequestedStartTime, 2.0f);
	// The restart replaces the active sound and does not add one beside it.
	EXPECT_EQ(Device->GetActiveSounds().Num(), 1);
	// Started two seconds into five: three seconds later it is done.
	Engine.Advance(3.1f);
	EXPECT_EQ(Listener->Finished, 2);
	EXPECT_TRUE(Component->IsBeingDestroyed());
}

TEST_F(FAudioDeviceTest, APausedGameHoldsAllButTheInterfacesSounds)
{
	UAudioComponent* const Game = MakeComponent(MakeWave(100.0f));
	UAudioComponent* const Interface = MakeComponent(MakeWave(100.0f));
	// This flag alone sets the two components apart; their sounds have the same length.
	Interface->bIsUISound = true;
	Game->Play();
	Interface->Play();
	Engine.Advance(0.5f);
	// Both times are copied out before the pause to serve as a baseline.
	const float GameTime = Device->FindActiveSound(Game->GetAudioComponentID())->PlaybackTime;
	const float InterfaceTime = Device->FindActiveSound(Interface->GetAudioComponentID())->PlaybackTime;
	Engine.SetPaused(true);
	Engine.Advance(1.0f);
	EXPECT_FLOAT_EQ(Device->FindActiveSound(Game->GetAudioComponentID())->PlaybackTime, GameTime);
	// The tolerance is a little over one frame, as time moves in steps of a sixtieth of a second.
	EXPECT_NEAR(Device->FindActiveSound(Interface->GetAudioComponentID())->PlaybackTime, InterfaceTime + 1.0f, 0.02f);
}

TEST_F(FAudioDeviceTest, ASoundPlayingForDaysStillAdvancesEveryFrameAndEndsOnItsFrame)
{
	// 600,000 s in, a sixtieth of a second is less than half a float's spacing (1/16 s): a float sum stands still.
	constexpr double Played = 600000.0;
	// The extra 0.0625 is exactly one float step at this size, so the duration is stored without
	// rounding.
	UAudioComponent* const Component = MakeComponent(MakeWave(600000.0625f));
	ASSERT_NE(Component, nullptr);
	Component->Play();
	Engine.Tick();
	FActiveSound* const Active = Device->FindActiveSound(Component->GetAudioComponentID());
	ASSERT_NE(Active, nullptr);
	// Jumps close to the end, since simulating 600,000 s would take far too many frames.
	Active->PlaybackTime = Played;
	Engine.Tick();
	// Exactly one frame must be added, which takes a sum held in double.
	EXPECT_DOUBLE_EQ(Active->PlaybackTime, Played + double(FTestEngine::DefaultStep));
	Engine.TickFrames(2);
	EXPECT_EQ(Listener->Finished, 0) << "three steps in, 0.05 s of the last 0.0625 s played";
	// Four steps make about 0.0667 s, past the remaining 0.0625 s.
	Engine.Tick();
	EXPECT_EQ(Listener->Finished, 1) << "the fourth step reaches the end";
}

TEST_F(FAudioDeviceTest, PlayQuantizedWithoutAClockPlaysAtOnce)
{
	UAudioComponent* const Component = MakeComponent(MakeWave(1.0f));
	UQuartzClockHandle* NoClock = nullptr;
	FQuartzQuantizationBoundary Boundary(EQuartzCommandQuantization::Beat, 4.0f);
	// With a null clock there is no beat to wait for, so the sound must be active when the call
	// returns. Start time, fade length and fade level still have to arrive unchanged.
	Component->PlayQuantized(World, NoClock, Boundary, FOnQuartzCommandEventBP(), 0.25f, 0.5f, 0.7f);
	const FActiveSound* const Active = Device->FindActiveSound(Component->GetAudioComponentID());
	ASSERT_NE(Active, nullptr);
	EXPECT_FLOAT_EQ(Active->RequestedStartTime, 0.25f);
	EXPECT_FLOAT_EQ(Active->FadeInDuration, 0.5f);
	EXPECT_FLOAT_EQ(Active->FadeVolumeLevel, 0.7f);
}

TEST_F(FAudioDeviceTest, PlayingSoundsSurviveCollectionAndFinishedOnesAreCollected)
{
	// A weak pointer, so the test itself does not keep the component alive and the collections
	// below show who does.
	const TWeakObjectPtr<UAudioComponent> Spawned =
		UGameplayStatics::SpawnSoundAtLocation(World, MakeWave(0.5f), FVector(1, 2, 3));
	ASSERT_TRUE(Spawned.IsValid());
	Engine.CollectGarbage();
	ASSERT_TRUE(Spawned.IsValid()) << "the device keeps what it plays";
	EXPECT_NE(Spawned->Sound, nullptr);
	// Past the 0.5 s wave. Once the sound has ended, the device drops its hold and the next
	// collection takes the component.
	Engine.Advance(0.6f);
	Engine.CollectGarbage();
	EXPECT_FALSE(Spawned.IsValid());
}

TEST_F(FAudioDeviceTest, SoundFunctionsRecordTheirArgumentsAndReturnAComponent)
{
	// Empties the record first, so the count of 4 below covers this test's calls alone.
	AudioDeviceTestHooks::ClearSoundSpawns();
	AActor* const Owner = Engine.SpawnActor<AActor>();
	USceneComponent* const Root = NewObject<USceneComponent>(Owner);
	Owner->SetRootComponent(Root);
	Root->RegisterComponent();
	USoundWave* const Wave = MakeWave(1.0f);
	USoundConcurrency* const Concurrency = NewObject<USoundConcurrency>();
	// The true argument ties the sound to its parent's lifetime and the final false turns
	// auto-destroy off; both are read back below.
	UAudioComponent* const Attached = UGameplayStatics::SpawnSoundAttached(
		Wave, Root, TEXT("Socket"), FVector(0, 0, 5), FRotator::ZeroRotator, EAttachLocation::SnapToTarget, true, 0.5f,
		1.5f, 0.25f, nullptr, Concurrency, false);
	ASSERT_NE(Attached, nullptr);
	EXPECT_EQ(Attached->GetAttachParent(), Root);
	EXPECT_TRUE(Attached->IsPlaying());
	EXPECT_TRUE(Attached->ConcurrencySet.Contains(Concurrency));
	EXPECT_FALSE(Attached->bAutoDestroy);
	EXPECT_TRUE(Attached->bStopWhenOwnerDestroyed);
	EXPECT_FLOAT_EQ(Attached->VolumeMultiplier, 0.5f);

	UGameplayStatics::PlaySoundAtLocation(World, Wave, FVector(7, 8, 9), FRotator(0, 90, 0), 0.3f, 1.0f, 0.0f, nullptr,
										  nullptr, Owner);
	// Both calls lack something they need, here the sound and below the world. They return null,
	// yet each leaves a record.
	EXPECT_EQ(UGameplayStatics::SpawnSoundAttached(nullptr, Root), nullptr);
	EXPECT_EQ(UGameplayStatics::SpawnSoundAtLocation(nullptr, Wave, FVector::ZeroVector), nullptr);

	const TArray<FSoundSpawnRecord>& Spawns = AudioDeviceTestHooks::GetSoundSpawns();
	// Records come in call order: the attached sound, the one at a location, then the two refused
	// calls.
	ASSERT_EQ(Spawns.Num(), 4);
	EXPECT_EQ(Spawns[0].Function, FName(TEXT("SpawnSoundAttached")));
	EXPECT_EQ(Spawns[0].AttachPointName, FName(TEXT("Socket")));
	EXPECT_EQ(Spawns[0].LocationType, EAttachLocation::SnapToTarget);
	EXPECT_TRUE(Spawns[0].bStopWhenAttachedToDestroyed);
	EXPECT_FLOAT_EQ(Spawns[0].PitchMultiplier, 1.5f);
	EXPECT_FLOAT_EQ(Spawns[0].StartTime, 0.25f);
	EXPECT_EQ(Spawns[0].ConcurrencySettings.Get(), Concurrency);
	EXPECT_EQ(Spawns[0].Component.Get(), Attached);
	EXPECT_EQ(Spawns[1].Function, FName(TEXT("PlaySoundAtLocation")));
	EXPECT_EQ(Spawns[1].OwningActor.Get(), Owner);
	EXPECT_EQ(Spawns[1].Location, FVector(7, 8, 9));
	EXPECT_EQ(Spawns[2].Component.Get(), nullptr) << "refused calls are recorded too";
	EXPECT_EQ(Spawns[3].Function, FName(TEXT("SpawnSoundAtLocation")));

	// The fire-and-forget sound plays without a component and ends on its own.
	int32 WithoutComponent = 0;
	// An ID of 0 marks an active sound without a component, and this counts those.
	for (const FActiveSound* const Active : Device->GetActiveSounds())
	{
		WithoutComponent += Active->GetAudioComponentID() == 0 ? 1 : 0;
	}
	EXPECT_EQ(WithoutComponent, 1);
	Engine.Advance(1.1f);
	// Both one-second sounds are over, the attached one included.
	EXPECT_EQ(Device->GetActiveSounds().Num(), 0);
}

TEST_F(FAudioDeviceTest, EveryDeviceGetsSubmixLevelsAndAudioThreadCommandsRunAtOnce)
{
	// A second device makes the loop over devices meaningful; the main device must stay the first
	// one.
	FAudioDevice* const Second = AudioDeviceTestHooks::AddAudioDevice();
	ASSERT_NE(Second, nullptr);
	FAudioDeviceManager* const Manager = FAudioDeviceManager::Get();
	ASSERT_NE(Manager, nullptr);
	EXPECT_EQ(Manager->GetMainAudioDeviceRaw(), Device);
	EXPECT_EQ(Manager->GetAudioDeviceRaw(Second->GetDeviceID()), Second);
	// No device has the ID 0, so looking it up gives null.
	EXPECT_EQ(Manager->GetAudioDeviceRaw(0), nullptr);

	USoundSubmix* const Submix = NewObject<USoundSubmix>();
	TArray<Audio::FDeviceId> Visited;
	Manager->IterateOverAllDevices(
		[&](Audio::FDeviceId Id, FAudioDevice* Each)
		{
			Visited.Add(Id);
			Each->SetSubmixWetDryLevel(Submix, 0.9f, 0.25f, 0.75f);
			// Sent on purpose after the valid call: it must neither add an entry nor alter the one
			// before.
			Each->SetSubmixWetDryLevel(nullptr, 1.0f, 1.0f, 1.0f);
		});
	// The comparison fixes the order as well: the main device first, then the added one.
	EXPECT_EQ(Visited, (TArray<Audio::FDeviceId>{Device->GetDeviceID(), Second->GetDeviceID()}));
	for (FAudioDevice* const Each : {Device, Second})
	{
		ASSERT_EQ(Each->GetSubmixWetDryLevels().Num(), 1) << "a null submix changes nothing";
		EXPECT_EQ(Each->GetSubmixWetDryLevels()[0].Submix.Get(), Submix);
		EXPECT_FLOAT_EQ(Each->GetSubmixWetDryLevels()[0].OutputVolume, 0.9f);
		EXPECT_FLOAT_EQ(Each->GetSubmixWetDryLevels()[0].WetLevel, 0.25f);
		EXPECT_FLOAT_EQ(Each->GetSubmixWetDryLevels()[0].DryLevel, 0.75f);
	}

	bool bRan = false;
	// The flag is a local captured by reference and read right after the call. That works because
	// no audio thread runs and the command is executed in place.
	FAudioThread::RunCommandOnAudioThread([&bRan] { bRan = true; });
	EXPECT_TRUE(bRan);
	EXPECT_FALSE(FAudioThread::IsAudioThreadRunning());
}
} // namespace

namespace
{
TEST_F(FAudioDeviceTest, AWorldsSoundsEndWithItAndReleaseIt)
{
	UWorld* const Other = UWorld::CreateWorld(EWorldType::Game, false, TEXT("Other"));
	// Held weakly, so the test can tell whether the world is really gone after the collection.
	const TWeakObjectPtr<UWorld> OtherWorld = Other;
	UAudioComponent* const There = UGameplayStatics::SpawnSoundAtLocation(Other, MakeWave(100.0f), FVector::ZeroVector);
	UAudioComponent* const Here = MakeComponent(MakeWave(100.0f));
	ASSERT_NE(There, nullptr);
	// MakeComponent does this for Here, but There comes from a different function. With both
	// attached, a count of 0 means that neither reported a finish.
	There->OnAudioFinished.AddDynamic(Listener, &UAudioFinishListener::OnFinished);
	Here->Play();
	Engine.Tick();
	ASSERT_NE(Device->FindActiveSound(There->GetAudioComponentID()), nullptr);

	// The device must drop this world's sounds here already, without a tick.
	Other->DestroyWorld(false);
	EXPECT_EQ(Device->FindActiveSound(There->GetAudioComponentID()), nullptr);
	EXPECT_FALSE(There->IsPlaying());
	EXPECT_EQ(Listener->Finished, 0) << "stopped with its world, not finished";
	EXPECT_NE(Device->FindActiveSound(Here->GetAudioComponentID()), nullptr) << "other worlds play on";
	// Other and There must not be used past this point, as the collection may free them.
	Engine.CollectGarbage();
	EXPECT_FALSE(OtherWorld.IsValid()) << "nothing the device plays keeps the world";
}
} // namespace
