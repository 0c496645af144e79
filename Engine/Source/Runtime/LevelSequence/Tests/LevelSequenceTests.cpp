/*
 * Checks that a level sequence creates, keeps and replaces its movie scene, that its player
 * accepts it, and that the registered types survive a round trip of their properties. Each test
 * sets up its own FTestEngine before it touches any object.
 */
#include "LevelSequence.h"
#include "LevelSequencePlayer.h"
#include "MovieScene.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
TEST(LevelSequence, OwnsTheMovieSceneItCreatesAndKeepsItThroughCollection)
{
	FTestEngine Engine;
	ULevelSequence* const Sequence = NewObject<ULevelSequence>(GetTransientPackage());
	EXPECT_EQ(Sequence->GetMovieScene(), nullptr);
	Sequence->Initialize();
	UMovieScene* const Scene = Sequence->GetMovieScene();
	ASSERT_NE(Scene, nullptr);
	EXPECT_EQ(Scene->GetOuter(), Sequence);

	// Only the sequence is rooted, so the scene can survive the collection only through the
	// sequence's reference to it.
	Sequence->AddToRoot();
	Engine.CollectGarbage();
	EXPECT_EQ(Sequence->GetMovieScene(), Scene);
	// The mark tells the two scenes apart: the count is 1 here and must be 0 after the second
	// Initialize.
	Scene->AddMarkedFrame(FMovieSceneMarkedFrame(FFrameNumber(10)));
	EXPECT_EQ(Sequence->GetMovieScene()->GetMarkedFrames().Num(), 1);

	// A second initialisation starts from an empty scene.
	Sequence->Initialize();
	// The test asks for no collection in between, so the old scene still occupies its address and
	// comparing pointers is meaningful.
	EXPECT_NE(Sequence->GetMovieScene(), Scene);
	EXPECT_TRUE(Sequence->GetMovieScene()->GetMarkedFrames().IsEmpty());
	Sequence->RemoveFromRoot();
}

TEST(LevelSequence, ItsPlayerPlaysItAsASequencePlayer)
{
	FTestEngine Engine;
	ULevelSequence* const Sequence = NewObject<ULevelSequence>(GetTransientPackage());
	ULevelSequencePlayer* const Player = NewObject<ULevelSequencePlayer>(GetTransientPackage());
	Player->Initialize(Sequence);
	EXPECT_EQ(Player->GetSequence(), Sequence);
	EXPECT_TRUE(ULevelSequencePlayer::StaticClass()->IsChildOf(UMovieSceneSequencePlayer::StaticClass()));
	EXPECT_TRUE(ULevelSequence::StaticClass()->IsChildOf(UMovieSceneSequence::StaticClass()));
}

TEST(LevelSequence, EveryRegisteredTypeHasADefaultObjectAndRoundTripsItsProperties)
{
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
}
} // namespace
