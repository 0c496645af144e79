/*
 * Plays a delay concatenator node by hand, without real time passing, and checks which input
 * sounds at a given moment and how loud it is. The fixture builds wave players of a chosen length,
 * joins them under one node and parses that node at a chosen playback time into a list of volumes,
 * one per input. The segment delays are the end times of the inputs; they are worked out when an
 * active sound is first parsed, so a test has to parse before it compares them. Passing the same
 * FActiveSound again continues one playback, and a new one starts another.
 */
#include "ActiveSound.h"
#include "KW_SoundNodeDelayConcatenator.h"
#include "Sound/SoundCue.h"
#include "Sound/SoundNodeWavePlayer.h"
#include "Sound/SoundWave.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace
{
class FDelayConcatenatorTest : public testing::Test
{
protected:
	USoundNodeWavePlayer* Player(float Seconds, bool bLooping = false)
	{
		// A new wave for each player, because ParseAt tells the inputs apart by their wave.
		USoundWave* const Wave = NewObject<USoundWave>();
		Wave->Duration = Seconds;
		USoundNodeWavePlayer* const WavePlayer = NewObject<USoundNodeWavePlayer>();
		WavePlayer->SetSoundWave(Wave);
		WavePlayer->bLooping = bLooping;
		return WavePlayer;
	}

	/** A concatenator made as the editor makes one: inputs inserted one by one, then connected. */
	UKW_SoundNodeDelayConcatenator* Concatenate(std::initializer_list<USoundNode*> Inputs)
	{
		UKW_SoundNodeDelayConcatenator* const Node = NewObject<UKW_SoundNodeDelayConcatenator>();
		for (USoundNode* const Input : Inputs)
		{
			Node->InsertChildNode(Node->ChildNodes.Num());
			Node->ChildNodes.Last() = Input;
		}
		return Node;
	}

	void SetInputVolume(UKW_SoundNodeDelayConcatenator* Node, int32 Index, float Volume)
	{
		// Reaches the array through reflection, so the text must stay equal to the property's
		// name. Index must already have an entry, which InsertChildNode adds.
		FProperty* const Property = Node->GetClass()->FindPropertyByName(TEXT("InputVolume"));
		(*Property->ContainerPtrToValuePtr<TArray<float>>(Node))[Index] = Volume;
	}

	/** The volume each input's wave was parsed at, at time Seconds (-1 for an input not parsed). */
	TArray<float> ParseAt(UKW_SoundNodeDelayConcatenator* Node, FActiveSound& Active, float Seconds)
	{
		Active.PlaybackTime = Seconds;
		// Parsing clears this flag while something is still to be played. Setting it first keeps
		// the result of an earlier call from showing through.
		Active.bFinished = true;
		TArray<FWaveInstance*> Waves;
		FSoundParseParameters Params;
		Params.VolumeMultiplier = 0.5f;
		// 99 is the hash under which the node keeps its state in the active sound; the payload
		// lookup in the rebuild test uses the same number.
		Node->ParseNodes(nullptr, 99, Active, Params, Waves);
		TArray<float> Volumes;
		for (USoundNode* const Input : Node->ChildNodes)
		{
			const USoundNodeWavePlayer* const WavePlayer = Cast<USoundNodeWavePlayer>(Input);
			float Volume = -1.0f;
			for (const FWaveInstance* const Wave : Waves)
			{
				// The cast gives null for an empty input, which therefore keeps -1.
				if (WavePlayer != nullptr && Wave->WaveData == WavePlayer->GetSoundWave())
				{
					Volume = Wave->Volume;
				}
			}
			Volumes.Add(Volume);
		}
		return Volumes;
	}

	FTestEngine Engine;
};

TEST_F(FDelayConcatenatorTest, InputsPlayInOrderWithFadesAtTheirSegmentEdges)
{
	UKW_SoundNodeDelayConcatenator* const Node = Concatenate({Player(2.0f), Player(3.0f)});
	SetInputVolume(Node, 1, 0.8f);
	// The duration is the sum 2 + 3, known before anything has been parsed.
	EXPECT_FLOAT_EQ(Node->GetDuration(), 5.0f);
	FActiveSound Active;

	struct FCase
	{
		float Time;
		float First;
		float Second;
	};
	// The incoming volume is 0.5; input 1 has volume 0.8; -1: not parsed.
	const FCase Cases[] = {
		{0.0f, 0.0f, -1.0f},				  // the first 1/60 s fades in from 0
		{1.0f / 120.0f, 0.25f, -1.0f},		  // half way up
		{1.0f, 0.5f, -1.0f},				  // only input 0 is heard
		{2.0f - 1.0f / 120.0f, 0.25f, -1.0f}, // half way down before its end
		{2.0f + 1.0f / 120.0f, 0.0f, 0.2f},	  // input 1 half way up, input 0 silent
		{2.5f, 0.0f, 0.4f},					  // input 1 at full volume, input 0 still parsed
	};
	// One active sound serves all the cases, so the delays are built at t = 0 and kept. At 2 +
	// 1/120 s input 1 is half way through its fade: 0.5 * 0.8 * 0.5 = 0.2.
	for (const FCase& Case : Cases)
	{
		const TArray<float> Volumes = ParseAt(Node, Active, Case.Time);
		EXPECT_NEAR(Volumes[0], Case.First, 1e-3f) << "t = " << Case.Time;
		EXPECT_NEAR(Volumes[1], Case.Second, 1e-3f) << "t = " << Case.Time;
	}
	EXPECT_EQ(Node->GetSegmentDelays(), (TArray<float>{2.0f, 5.0f}));
	EXPECT_FALSE(Active.bFinished) << "input 1 still plays";
	// One second past the last segment, which ends at 5.
	ParseAt(Node, Active, 6.0f);
	EXPECT_TRUE(Active.bFinished) << "everything has played";
}

TEST_F(FDelayConcatenatorTest, AnEmptyInputTakesNoTimeAndALoopHoldsTheRestBack)
{
	UKW_SoundNodeDelayConcatenator* const Gapped = Concatenate({Player(2.0f), nullptr, Player(3.0f)});
	FActiveSound Active;
	ParseAt(Gapped, Active, 0.0f);
	// The null input ends where it starts: 2, then 2 + 0 = 2, then 2 + 3 = 5.
	EXPECT_EQ(Gapped->GetSegmentDelays(), (TArray<float>{2.0f, 2.0f, 5.0f}));
	EXPECT_NEAR(ParseAt(Gapped, Active, 2.5f)[2], 0.5f, 1e-4f) << "the last input starts right after the first";

	UKW_SoundNodeDelayConcatenator* const Looped = Concatenate({Player(1.0f, true), Player(1.0f)});
	// A looping input counts with the engine's constant for endless sounds instead of its own 1 s.
	EXPECT_FLOAT_EQ(Looped->GetDuration(), INDEFINITELY_LOOPING_DURATION + 1.0f);
	FActiveSound Looping;
	// 500 s is far beyond the looping wave's own length, yet its segment is still running, so the
	// second input has no turn.
	const TArray<float> Late = ParseAt(Looped, Looping, 500.0f);
	EXPECT_NEAR(Late[0], 0.5f, 1e-4f);
	EXPECT_FLOAT_EQ(Late[1], -1.0f) << "held back by the loop";
	EXPECT_FALSE(Looping.bFinished);
	EXPECT_TRUE(Looped->HasConcatenatorNode());
	EXPECT_EQ(Looped->GetMaxChildNodes(), 32);
}

TEST_F(FDelayConcatenatorTest, EveryNewActiveSoundRebuildsTheDelaysAndPrimesItsWavesOnce)
{
	USoundNodeWavePlayer* const First = Player(2.0f);
	UKW_SoundNodeDelayConcatenator* const Node = Concatenate({First, Player(3.0f)});
	FActiveSound One;
	ParseAt(Node, One, 0.0f);
	ParseAt(Node, One, 1.0f);
	EXPECT_EQ(First->GetSoundWave()->GetPrimeRequests(), 1);
	// The payload belongs to the active sound, so this flag tells for each playback whether the
	// delays and the priming are done.
	EXPECT_FALSE(One.FindOrAddNodePayload(99, 8).bRequiresInitialization);

	// The editor changed an input's length since: the next active sound sees the new length.
	First->GetSoundWave()->Duration = 4.0f;
	// The running sound keeps its old end times, although the wave is now 4 s long.
	ParseAt(Node, One, 2.0f);
	EXPECT_EQ(Node->GetSegmentDelays(), (TArray<float>{2.0f, 5.0f})) << "kept for the running sound";
	FActiveSound Two;
	ParseAt(Node, Two, 0.0f);
	// Rebuilt from the new length: 4, then 4 + 3 = 7.
	EXPECT_EQ(Node->GetSegmentDelays(), (TArray<float>{4.0f, 7.0f}));
	EXPECT_EQ(First->GetSoundWave()->GetPrimeRequests(), 2);
}

TEST_F(FDelayConcatenatorTest, EditorOperationsKeepVolumesAndDelaysInStepWithTheInputs)
{
	UKW_SoundNodeDelayConcatenator* const Node = NewObject<UKW_SoundNodeDelayConcatenator>();
	Node->CreateStartingConnectors();
	EXPECT_EQ(Node->ChildNodes.Num(), 2);
	EXPECT_EQ(Node->GetInputVolumes(), (TArray<float>{1.0f, 1.0f}));
	EXPECT_EQ(Node->GetSegmentDelays(), (TArray<float>{0.0f, 0.0f}));

	USoundNodeWavePlayer* const Wave = Player(2.0f);
	Node->ChildNodes[0] = Wave;
	SetInputVolume(Node, 0, 0.3f);
	// Inserting at the front moves the wave to index 1, and its 0.3 has to move along; the new
	// input starts at 1.
	Node->InsertChildNode(0);
	EXPECT_EQ(Node->ChildNodes, (TArray<USoundNode*>{nullptr, Wave, nullptr}));
	EXPECT_EQ(Node->GetInputVolumes(), (TArray<float>{1.0f, 0.3f, 1.0f}));
	EXPECT_EQ(Node->GetSegmentDelays().Num(), 3);

	// Takes out the wave together with its 0.3. A volume left behind would apply to the input that
	// moves up.
	Node->RemoveChildNode(1);
	EXPECT_EQ(Node->ChildNodes, (TArray<USoundNode*>{nullptr, nullptr}));
	EXPECT_EQ(Node->GetInputVolumes(), (TArray<float>{1.0f, 1.0f}));
	EXPECT_EQ(Node->GetSegmentDelays().Num(), 2);

	// Ends only because an insert below the limit adds an input; the insert after the loop meets a
	// full node and must change nothing.
	while (Node->ChildNodes.Num() < Node->GetMaxChildNodes())
	{
		Node->InsertChildNode(Node->ChildNodes.Num());
	}
	Node->InsertChildNode(0);
	EXPECT_EQ(Node->ChildNodes.Num(), 32);
	EXPECT_EQ(Node->GetInputVolumes().Num(), 32) << "a full node adds no volume either";
}

TEST_F(FDelayConcatenatorTest, InputsWithoutAVolumePlayAtFullVolume)
{
	UKW_SoundNodeDelayConcatenator* const Node = NewObject<UKW_SoundNodeDelayConcatenator>();
	// Assigning the array directly goes round InsertChildNode, so no volumes are added. A missing
	// volume counts as 1, which leaves the incoming 0.5 as it is.
	Node->ChildNodes = {Player(1.0f), Player(1.0f)};
	FActiveSound Active;
	const TArray<float> Volumes = ParseAt(Node, Active, 1.5f);
	EXPECT_FLOAT_EQ(Volumes[1], 0.5f);
	EXPECT_EQ(Node->GetSegmentDelays(), (TArray<float>{1.0f, 2.0f}));
}
} // namespace
