/*
 * Checks the sound helpers of UKW_BPHelpers against a test engine: submix levels, the playback
 * time of a component and the waves listed from a cue's graph. The submix and playback tests start
 * a game and compare what a helper did or returned with the state of the audio devices. The graph
 * tests start no game; they build node trees from the leaves up and compare the listed waves by
 * pointer.
 */
#include "ActiveSound.h"
#include "AudioDevice.h"
#include "AudioDeviceManager.h"
#include "AudioDeviceTestHooks.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "KW_BPHelpers.h"
#include "KW_SoundNodeDelayConcatenator.h"
#include "Sound/SoundCue.h"
#include "Sound/SoundNodeWavePlayer.h"
#include "Sound/SoundSubmix.h"
#include "Sound/SoundWave.h"
#include "TestEngine.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

/** A node that only passes its two inputs on, to build deeper graphs. */
UCLASS()
class UKW_TestPassNode : public USoundNode
{
	DECLARE_UCLASS(UKW_TestPassNode, USoundNode)
public:
	// The search for a concatenator stops at this number of inputs, which is what hides the third
	// input in the last test.
	int32 GetMaxChildNodes() const override { return 2; }
};

IMPLEMENT_UCLASS(UKW_TestPassNode, "/Script/KW_UtilsTests") {}

namespace
{
class KW_BPHelpersAudioTest : public testing::Test
{
protected:
	KW_BPHelpersAudioTest() { World = Engine.StartGame(); }

	/** A component of a new actor playing nothing yet: a wave of Seconds. */
	UAudioComponent* MakeComponent(float Seconds)
	{
		USoundWave* const Wave = NewObject<USoundWave>(GetTransientPackage());
		Wave->Duration = Seconds;
		return FAudioDevice::CreateComponent(Wave, FAudioDevice::FCreateComponentParams(Engine.SpawnActor<AActor>()));
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
};

TEST_F(KW_BPHelpersAudioTest, SubmixLevelsReachEveryDeviceWithTheOtherLevelAsItStands)
{
	// Added before the setters run, so that both calls have two devices to reach.
	FAudioDevice* const Second = AudioDeviceTestHooks::AddAudioDevice();
	ASSERT_NE(Second, nullptr);
	USoundSubmix* const Submix = NewObject<USoundSubmix>(GetTransientPackage());
	Submix->OutputVolume = 0.8f;
	Submix->WetLevel = 0.6f;

	// Each setter sends the output volume and both levels together, so the order of these two
	// calls decides the expected entries: first wet 0.6 with dry 0.25, then wet 0.1 with dry 0.25.
	UKW_BPHelpers::SetSubmixDry(Submix, 0.25f);
	UKW_BPHelpers::SetSubmixWet(Submix, 0.1f);
	EXPECT_EQ(Submix->DryLevel, 0.25f);
	EXPECT_EQ(Submix->WetLevel, 0.1f);
	int32 Devices = 0;
	FAudioDeviceManager::Get()->IterateOverAllDevices(
		[&](Audio::FDeviceId, FAudioDevice* Device)
		{
			// Counted before the assertions, since a failed ASSERT leaves only this lambda and not
			// the test.
			++Devices;
			const TArray<FSubmixWetDryLevel>& Levels = Device->GetSubmixWetDryLevels();
			ASSERT_EQ(Levels.Num(), 2);
			EXPECT_EQ(Levels[0].Submix.Get(), Submix);
			EXPECT_EQ(Levels[0].OutputVolume, 0.8f);
			EXPECT_EQ(Levels[0].WetLevel, 0.6f) << "the wet level as it stood";
			EXPECT_EQ(Levels[0].DryLevel, 0.25f);
			EXPECT_EQ(Levels[1].WetLevel, 0.1f);
			EXPECT_EQ(Levels[1].DryLevel, 0.25f) << "the dry level just set";
		});
	// Without this count the expectations in the lambda would pass unnoticed if no device were
	// visited.
	EXPECT_EQ(Devices, 2);

	UKW_BPHelpers::SetSubmixDry(nullptr, 1.f);
	UKW_BPHelpers::SetSubmixWet(nullptr, 1.f);
	EXPECT_EQ(Second->GetSubmixWetDryLevels().Num(), 2);
}

TEST_F(KW_BPHelpersAudioTest, ThePlaybackTimeIsTheActiveSoundsAndZeroWithoutOne)
{
	UAudioComponent* const Component = MakeComponent(10.f);
	ASSERT_NE(Component, nullptr);
	EXPECT_EQ(UKW_BPHelpers::GetAudioPlaybackTime(Component), 0.f) << "not playing";
	Component->Play(1.f);
	// The wave lasts ten seconds, so the sound is still active after this half second.
	Engine.Advance(0.5f);
	const FActiveSound* const Active = Component->GetAudioDevice()->FindActiveSound(Component->GetAudioComponentID());
	ASSERT_NE(Active, nullptr);
	EXPECT_GT(Active->PlaybackTime, 0.4f);
	// No tick lies between the two readings, so they can be compared exactly.
	EXPECT_EQ(UKW_BPHelpers::GetAudioPlaybackTime(Component), float(Active->PlaybackTime)) << "the sound's time as a float";

	// A device id that no device has: no device to ask, although the sound plays on.
	Component->AudioDeviceID = 0xFFFF;
	ASSERT_EQ(Component->GetAudioDevice(), nullptr);
	EXPECT_EQ(UKW_BPHelpers::GetAudioPlaybackTime(Component), 0.f);

	EXPECT_EQ(UKW_BPHelpers::GetAudioPlaybackTime(nullptr), 0.f);
	// A component of no world reads the main device, where it plays nothing.
	EXPECT_EQ(UKW_BPHelpers::GetAudioPlaybackTime(NewObject<UAudioComponent>(GetTransientPackage())), 0.f);
}

class KW_BPHelpersConcatenatorTest : public testing::Test
{
protected:
	template <typename T>
	T* Node(std::initializer_list<USoundNode*> Inputs = {})
	{
		T* const Made = NewObject<T>(Cue);
		for (USoundNode* const Input : Inputs)
		{
			// Inputs go straight into the array, past the limit of GetMaxChildNodes, so a test can
			// attach more of them than a node admits.
			Made->ChildNodes.Add(Input);
		}
		return Made;
	}

	USoundNodeWavePlayer* Player(USoundWave* Wave)
	{
		USoundNodeWavePlayer* const Made = Node<USoundNodeWavePlayer>();
		Made->SetSoundWave(Wave);
		return Made;
	}

	USoundWave* Wave() { return NewObject<USoundWave>(Cue); }

	FTestEngine Engine;
	// Members are initialised in the order of declaration, so Engine exists before this object is
	// made.
	USoundCue* Cue = NewObject<USoundCue>(GetTransientPackage());
};

TEST_F(KW_BPHelpersConcatenatorTest, TheFirstConcatenatorDepthFirstGivesItsWavePlayersWavesInOrder)
{
	USoundWave* const First = Wave();
	USoundWave* const Second = Wave();
	USoundWave* const Shallow = Wave();
	// Of these five inputs three are direct wave players. The waves below the pass node and below
	// the nested concatenator must stay out, which leaves First, null and Second.
	UKW_SoundNodeDelayConcatenator* const Deep =
		Node<UKW_SoundNodeDelayConcatenator>({Player(First), Player(nullptr), Node<UKW_TestPassNode>({Player(Wave())}),
											  Node<UKW_SoundNodeDelayConcatenator>({Player(Wave())}), Player(Second)});
	// The two search orders differ here: Deep lies two levels down under the first input, the
	// other concatenator one level down under the second. A breadth-first search would answer with
	// Shallow.
	Cue->FirstNode = Node<UKW_TestPassNode>(
		{Node<UKW_TestPassNode>({Player(Wave()), Deep}), Node<UKW_SoundNodeDelayConcatenator>({Player(Shallow)})});

	EXPECT_EQ(UKW_BPHelpers::GetWavesFromKWConcatenator(Cue), TArray<USoundWave*>({First, nullptr, Second}))
		<< "direct wave players only, a player without a wave as null";
}

TEST_F(KW_BPHelpersConcatenatorTest, NoCueOrNoReachableConcatenatorGivesNoWaves)
{
	EXPECT_TRUE(UKW_BPHelpers::GetWavesFromKWConcatenator(nullptr).IsEmpty());
	EXPECT_TRUE(UKW_BPHelpers::GetWavesFromKWConcatenator(Cue).IsEmpty()) << "no graph";
	// The pass node has two inputs: a concatenator in a third is never reached.
	Cue->FirstNode = Node<UKW_TestPassNode>(
		{Player(Wave()), Player(Wave()), Node<UKW_SoundNodeDelayConcatenator>({Player(Wave())})});
	EXPECT_TRUE(UKW_BPHelpers::GetWavesFromKWConcatenator(Cue).IsEmpty());
	// Here a concatenator is found, unlike above, but it has nothing to list.
	Cue->FirstNode = Node<UKW_SoundNodeDelayConcatenator>();
	EXPECT_TRUE(UKW_BPHelpers::GetWavesFromKWConcatenator(Cue).IsEmpty()) << "a concatenator without inputs";
}
} // namespace
