/*
 * Builds small sound graphs in memory and checks how they are searched, timed, edited, hashed,
 * parsed and primed. Graphs grow from the leaves up: waves go into wave players, MakeNode puts
 * those under pass-through nodes, and a cue may sit on top. Results are then read from the cue,
 * the node, the wave or an FActiveSound, which keeps wave instances and node payloads between
 * parses. The engine belongs to the fixture, so each test starts with a new one.
 */
#include "ActiveSound.h"
#include "AudioTestTypes.h"
#include "Sound/SoundCue.h"
#include "Sound/SoundNodeWavePlayer.h"
#include "Sound/SoundWave.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

using namespace AudioTest;

namespace
{
class FSoundGraphTest : public testing::Test
{
protected:
	FTestEngine Engine;
};

// Fills ChildNodes directly instead of through InsertChildNode, so a node can hold more children
// than MaxChildren allows. The search test needs that. Null entries stay in place as empty slots.
UTestSoundNode* MakeNode(std::initializer_list<USoundNode*> Children, int32 MaxChildren = 4)
{
	UTestSoundNode* const Node = NewObject<UTestSoundNode>();
	Node->MaxChildren = MaxChildren;
	for (USoundNode* const Child : Children)
	{
		Node->ChildNodes.Add(Child);
	}
	return Node;
}

TEST_F(FSoundGraphTest, RecursiveFindNodeIsDepthFirstOncePerNodeAndHonoursTheInputLimit)
{
	USoundNodeWavePlayer* const A = MakeWavePlayer(MakeWave(1.0f));
	USoundNodeWavePlayer* const B = MakeWavePlayer(MakeWave(1.0f));
	USoundNodeWavePlayer* const C = MakeWavePlayer(MakeWave(1.0f));
	USoundNodeWavePlayer* const Hidden = MakeWavePlayer(MakeWave(1.0f));
	// B is reached twice; Hidden sits in the slot beyond its parent's two inputs; an empty slot is skipped.
	UTestSoundNode* const Inner = MakeNode({B, nullptr, A});
	// The limit of 2 admits slots 0 and 1, so Hidden in slot 2 must not be visited.
	UTestSoundNode* const Limited = MakeNode({C, B, Hidden}, 2);
	UTestSoundNode* const Root = MakeNode({Inner, Limited});
	USoundCue* const Cue = MakeCue(Root);

	TArray<USoundNodeWavePlayer*> Players;
	Cue->RecursiveFindNode<USoundNodeWavePlayer>(Cue->FirstNode, Players);
	// Inner gives B and A, then Limited adds C; its B is already in the list.
	EXPECT_EQ(Players, (TArray<USoundNodeWavePlayer*>{B, A, C}));

	TArray<UTestSoundNode*> Nodes;
	Cue->RecursiveFindNode<UTestSoundNode>(Cue->FirstNode, Nodes);
	// A node comes before its own inputs, and Inner's whole branch before Limited.
	EXPECT_EQ(Nodes, (TArray<UTestSoundNode*>{Root, Inner, Limited}));

	// Matches are appended to what the caller already holds, without repeats; a null start finds nothing.
	Cue->RecursiveFindNode<USoundNodeWavePlayer>(Inner, Players);
	// Inner leads to B and A again, and both are already held.
	EXPECT_EQ(Players.Num(), 3);
	Cue->RecursiveFindNode<USoundNodeWavePlayer>(nullptr, Players);
	EXPECT_EQ(Players.Num(), 3);
}

TEST_F(FSoundGraphTest, DurationsFollowLoopingAndTheLongestInput)
{
	USoundWave* const Short = MakeWave(2.0f);
	USoundWave* const LoopingWave = MakeWave(3.0f, true);
	EXPECT_FLOAT_EQ(Short->GetDuration(), 2.0f);
	EXPECT_FALSE(Short->IsLooping());
	// A looping wave reports the endless constant, not its own 3 seconds.
	EXPECT_FLOAT_EQ(LoopingWave->GetDuration(), INDEFINITELY_LOOPING_DURATION);
	EXPECT_TRUE(LoopingWave->IsLooping());

	EXPECT_FLOAT_EQ(MakeWavePlayer(Short)->GetDuration(), 2.0f);
	// The player's flag is enough to make a wave endless that does not loop by itself.
	EXPECT_FLOAT_EQ(MakeWavePlayer(Short, true)->GetDuration(), INDEFINITELY_LOOPING_DURATION);
	EXPECT_FLOAT_EQ(MakeWavePlayer(nullptr, true)->GetDuration(), 0.0f) << "no wave, no time";

	UTestSoundNode* const Mixed = MakeNode({MakeWavePlayer(Short), nullptr, MakeWavePlayer(MakeWave(4.5f))});
	// Inputs sound together, so the longest counts: 4.5, not the sum 6.5. The empty slot adds
	// nothing.
	EXPECT_FLOAT_EQ(Mixed->GetDuration(), 4.5f);
	USoundCue* const Cue = MakeCue(Mixed);
	EXPECT_FLOAT_EQ(Cue->GetDuration(), 4.5f);
	EXPECT_FALSE(Cue->IsLooping());
	// The cue must answer from its current first node: a value kept from the 4.5 second graph
	// would fail the next check.
	Cue->FirstNode = MakeWavePlayer(Short, true);
	EXPECT_TRUE(Cue->IsLooping());
	EXPECT_FLOAT_EQ(MakeCue(nullptr)->GetDuration(), 0.0f);
	EXPECT_FLOAT_EQ(NewObject<USoundCue>()->VolumeMultiplier, 0.75f) << "the engine's default cue volume";
}

TEST_F(FSoundGraphTest, InputSlotsStayWithinTheNodesLimits)
{
	UTestSoundNode* const Node = MakeNode({}, 2);
	// Set after MakeNode, which takes just the maximum. RemoveChildNode is held to this minimum
	// further down.
	Node->MinChildren = 1;
	Node->CreateStartingConnectors();
	EXPECT_EQ(Node->ChildNodes.Num(), 1);
	USoundNodeWavePlayer* const Player = MakeWavePlayer(MakeWave(1.0f));
	Node->ChildNodes[0] = Player;
	Node->InsertChildNode(0);
	EXPECT_EQ(Node->ChildNodes, (TArray<USoundNode*>{nullptr, Player})) << "a new empty slot before the player";
	// Index 2 would be the next free position, so it is the maximum of 2 that refuses the slot,
	// not the index.
	Node->InsertChildNode(2);
	EXPECT_EQ(Node->ChildNodes.Num(), 2) << "full";
	Node->RemoveChildNode(0);
	EXPECT_EQ(Node->ChildNodes, (TArray<USoundNode*>{Player}));
	// One slot is left and MinChildren is 1, so the call changes nothing.
	Node->RemoveChildNode(0);
	EXPECT_EQ(Node->ChildNodes.Num(), 1) << "at its fewest";

	UTestSoundNode* const Plain = MakeNode({}, 3);
	Plain->CreateStartingConnectors();
	// MinChildren is 0 here, yet one slot is still made.
	EXPECT_EQ(Plain->ChildNodes.Num(), 1) << "at least one input";
	// A wave player is a leaf and takes no inputs.
	EXPECT_EQ(MakeWavePlayer(nullptr)->GetMaxChildNodes(), 0);
}

TEST_F(FSoundGraphTest, PathHashesTellPathsApart)
{
	USoundNodeWavePlayer* const A = MakeWavePlayer(nullptr);
	USoundNodeWavePlayer* const B = MakeWavePlayer(nullptr);
	// An arbitrary parent hash: results are compared with each other, not with a fixed value.
	const UPTRINT Parent = 1234;
	const UPTRINT Hash = USoundNode::GetNodeWaveInstanceHash(Parent, A, 0);
	EXPECT_EQ(Hash, USoundNode::GetNodeWaveInstanceHash(Parent, A, 0));
	EXPECT_NE(Hash, USoundNode::GetNodeWaveInstanceHash(Parent, A, 1)) << "the same node in another slot";
	EXPECT_NE(Hash, USoundNode::GetNodeWaveInstanceHash(Parent, B, 0));
	EXPECT_NE(Hash, USoundNode::GetNodeWaveInstanceHash(Parent + 1, A, 0)) << "the same node under another parent";
}

TEST_F(FSoundGraphTest, ParsingReachesEveryInputWithTheMultipliersOnTheWay)
{
	USoundWave* const First = MakeWave(1.0f);
	USoundWave* const Second = MakeWave(2.0f, true);
	USoundCue* const Cue = MakeCue(MakeNode({MakeWavePlayer(First), MakeWavePlayer(Second)}), 0.5f);
	FActiveSound Active;
	Active.Sound = Cue;
	FSoundParseParameters Params;
	Params.VolumeMultiplier = 0.8f;
	TArray<FWaveInstance*> Waves;
	// Starts as true so that the check after parsing proves that a playing wave cleared it.
	Active.bFinished = true;
	Cue->Parse(nullptr, 0, Active, Params, Waves);
	ASSERT_EQ(Waves.Num(), 2);
	EXPECT_EQ(Waves[0]->WaveData, First);
	EXPECT_EQ(Waves[1]->WaveData, Second);
	// The cue's 0.5 times the 0.8 passed in gives 0.4.
	EXPECT_FLOAT_EQ(Waves[0]->Volume, 0.4f);
	EXPECT_NE(Waves[0]->WaveInstanceHash, Waves[1]->WaveInstanceHash);
	EXPECT_FALSE(Active.bFinished);

	// A second parse finds the same instances again; once the short wave has played, only the loop holds on.
	Active.PlaybackTime = 5.0f;
	// Emptied so that the indexes below refer to the instances of this parse.
	Waves.Reset();
	Active.bFinished = true;
	Cue->Parse(nullptr, 0, Active, Params, Waves);
	// Still two: the same paths give the same hashes, so no new instances are made.
	EXPECT_EQ(Active.GetWaveInstances().Num(), 2);
	EXPECT_TRUE(Waves[0]->IsFinished());
	EXPECT_FALSE(Waves[1]->IsFinished());
	// At 5 seconds the 1 second wave is over, but the looping one keeps the sound alive.
	EXPECT_FALSE(Active.bFinished);
	EXPECT_EQ(Waves[0]->ParseCount, 2);
}

TEST_F(FSoundGraphTest, NodePayloadsAreKeptPerPathWithTheirFirstParseFlag)
{
	FActiveSound Active;
	// Key 7 with 8 bytes of data, which start as zeros.
	FSoundNodePayload& Payload = Active.FindOrAddNodePayload(7, 8);
	EXPECT_TRUE(Payload.bRequiresInitialization);
	EXPECT_EQ(Payload.Data, (TArray<uint8>{0, 0, 0, 0, 0, 0, 0, 0}));
	Payload.bRequiresInitialization = false;
	Payload.Data[0] = 42;
	// Payload is still referenced while this entry is added, so growth must not move existing
	// payloads.
	Active.FindOrAddNodePayload(8, 8);
	EXPECT_EQ(&Active.FindOrAddNodePayload(7, 8), &Payload) << "stable while other payloads are added";
	EXPECT_FALSE(Active.FindOrAddNodePayload(7, 8).bRequiresInitialization);
	EXPECT_EQ(Active.FindOrAddNodePayload(7, 8).Data[0], 42);
	// Clearing the flag for key 7 leaves key 8 untouched.
	EXPECT_TRUE(Active.FindOrAddNodePayload(8, 8).bRequiresInitialization);
}

TEST_F(FSoundGraphTest, PrimingReachesWavePlayersBelowOnlyWhenRecursing)
{
	USoundWave* const Near = MakeWave(1.0f);
	USoundWave* const Deep = MakeWave(1.0f);
	// Near is one level below Root and Deep two; the empty slot must be passed over.
	UTestSoundNode* const Root = MakeNode({MakeWavePlayer(Near), MakeNode({MakeWavePlayer(Deep)}), nullptr});
	Root->PrimeChildWavePlayers(false);
	EXPECT_EQ(Near->GetPrimeRequests(), 1);
	EXPECT_EQ(Deep->GetPrimeRequests(), 0);
	Root->PrimeChildWavePlayers(true);
	// Each call counts again: one request from the first call and one from the recursive one.
	EXPECT_EQ(Near->GetPrimeRequests(), 2);
	EXPECT_EQ(Deep->GetPrimeRequests(), 1);
}
} // namespace
