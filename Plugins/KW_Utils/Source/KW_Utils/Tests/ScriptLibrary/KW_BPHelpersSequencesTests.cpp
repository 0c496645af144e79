/*
 * Tests the jump to a marked frame in a level sequence or its sub-sequences, and the latent-action
 * functions of the same library. The sequence tests build a master sequence with sub-tracks in
 * memory, call JumpToMarkedFrameRecursively on a player, and read back the playback requests the
 * player recorded instead of playing anything. Marks and section starts are set in ticks while
 * requests are expected in display frames, so each expected number includes that conversion.
 * Requests gather over a test, so a check for none also covers the earlier calls.
 */
#include "Engine/World.h"
#include "KW_BPHelpers.h"
#include "KW_TimerHelpers.h"
#include "LevelSequence.h"
#include "LevelSequencePlayer.h"
#include "MovieScene.h"
#include "MovieSceneTestHooks.h"
#include "Sections/MovieSceneSubSection.h"
#include "TestEngine.h"
#include "Timers/KW_LatentTestActor.h"
#include "Tracks/MovieSceneSubTrack.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

/** A track derived from the sub-track, as the engine's shot track is. */
UCLASS()
class UKW_TestShotTrack : public UMovieSceneSubTrack
{
	// Adds nothing to its parent, so its class is the one thing that can keep it from being
	// searched.
	DECLARE_UCLASS(UKW_TestShotTrack, UMovieSceneSubTrack)
};

IMPLEMENT_UCLASS(UKW_TestShotTrack, "/Script/KW_UtilsTests") {}

/** A sequence that is not a level sequence, with a scene of its own. */
UCLASS()
class UKW_TestOtherSequence : public UMovieSceneSequence
{
	DECLARE_UCLASS(UKW_TestOtherSequence, UMovieSceneSequence)
public:
	// Gives null until a test assigns Scene, which lets one class stand for a sequence with a
	// scene and for one without.
	UMovieScene* GetMovieScene() const override { return Scene; }

	UPROPERTY()
	UMovieScene* Scene = nullptr;
};

IMPLEMENT_UCLASS(UKW_TestOtherSequence, "/Script/KW_UtilsTests")
{
	Builder.Property(TEXT("Scene"), &UKW_TestOtherSequence::Scene);
}

namespace
{
// Both levels use the default rates: 24000 ticks and 30 frames a second, so 800 ticks make a frame.
constexpr int32 TicksPerFrame = 800;

// Gives each test a fresh master sequence and a player already initialized with it. Tests add
// marks and tracks to Master afterwards, so the jump has to read the sequence when it is called,
// not when the player is initialized.
class KW_BPHelpersSequencesTest : public testing::Test
{
protected:
	KW_BPHelpersSequencesTest()
	{
		Master = MakeSequence();
		Player = NewObject<ULevelSequencePlayer>(GetTransientPackage());
		// Rooted because the fixture's plain pointer does not keep the player from being garbage
		// collected; the destructor undoes this.
		Player->AddToRoot();
		Player->Initialize(Master);
	}
	~KW_BPHelpersSequencesTest() override { Player->RemoveFromRoot(); }

	static ULevelSequence* MakeSequence()
	{
		ULevelSequence* const Sequence = NewObject<ULevelSequence>(GetTransientPackage());
		// Needed before marks or tracks can be added, since an uninitialized level sequence has no
		// movie scene.
		Sequence->Initialize();
		return Sequence;
	}

	static void Mark(UMovieSceneSequence* Sequence, int32 Ticks, const TCHAR* Label)
	{
		FMovieSceneMarkedFrame Marked{FFrameNumber(Ticks)};
		Marked.Label = Label;
		Sequence->GetMovieScene()->AddMarkedFrame(Marked);
	}

	/** A sequence with the marked frame Label at Ticks, played by a new section of Track from StartTicks. */
	UMovieSceneSubSection* AddSub(UMovieSceneSubTrack* Track, int32 StartTicks, int32 Ticks, const TCHAR* Label)
	{
		ULevelSequence* const Sub = MakeSequence();
		Mark(Sub, Ticks, Label);
		// The section starts at StartTicks and lasts 100 frames, longer than the offset of any
		// mark the tests put in a sub-sequence.
		return Track->AddSequence(Sub, FFrameNumber(StartTicks), 100 * TicksPerFrame);
	}

	// Each call adds a new track to the master, so a test that needs several sections on one track
	// keeps the returned pointer.
	UMovieSceneSubTrack* SubTrack() { return Master->GetMovieScene()->AddMasterTrack<UMovieSceneSubTrack>(); }

	const TArray<FMovieSceneSequencePlaybackParams>& Requests() const
	{
		return FMovieSceneTestHooks::GetPlaybackPositionRequests(*Player);
	}

	/** The one request made, at Frame by Method as a plain frame position. */
	void ExpectOneJump(FFrameTime Frame, EUpdatePositionMethod Method) const
	{
		// Stops before the index below can go out of range. A fatal check leaves just this helper
		// and not the calling test, so callers make it their last step.
		ASSERT_EQ(Requests().Num(), 1);
		const FMovieSceneSequencePlaybackParams& Request = Requests()[0];
		EXPECT_EQ(Request.Frame, Frame) << Request.Frame.GetFrame().Value << " + " << Request.Frame.GetSubFrame();
		EXPECT_EQ(Request.PositionType, EMovieScenePositionType::Frame);
		EXPECT_EQ(Request.UpdateMethod, Method);
		// The label has been resolved to a frame by now, so the label and time fields of the
		// request keep their empty values.
		EXPECT_TRUE(Request.MarkedFrame.IsEmpty());
		EXPECT_EQ(Request.Time, 0.f);
	}

	// Declared first, so it exists before the constructor body makes objects and is destroyed
	// after the destructor body has unrooted the player.
	FTestEngine Engine;
	ULevelSequence* Master = nullptr;
	ULevelSequencePlayer* Player = nullptr;
};

// Both sequences hold the label, at frame 12 in the master and frame 3 in the sub-sequence, so the
// result tells which was used. The search text is in lower case while the marks are not, which
// also shows that case is ignored.
TEST_F(KW_BPHelpersSequencesTest, TheMastersOwnMarkedFrameWinsOverASubSequences)
{
	Mark(Master, 12 * TicksPerFrame, TEXT("Boss"));
	AddSub(SubTrack(), 0, 3 * TicksPerFrame, TEXT("Boss"));
	UKW_BPHelpers::JumpToMarkedFrameRecursively(Player, TEXT("boss"), EUpdatePositionMethod::Scrub);
	ExpectOneJump(FFrameTime(12), EUpdatePositionMethod::Scrub);
}

// In ticks this is 48400 + 1200 = 49600, and 49600 / 800 = 62. Cutting both parts down to whole
// frames before adding would give 60 + 1 = 61.
TEST_F(KW_BPHelpersSequencesTest, ASubSequencesFrameIsOffsetByItsSectionsStartWithSubFramesCarried)
{
	UMovieSceneSubTrack* const Track = SubTrack();
	// Start 60.5 frames, mark 1.5 frames: exactly frame 62.
	AddSub(Track, 60 * TicksPerFrame + TicksPerFrame / 2, TicksPerFrame + TicksPerFrame / 2, TEXT("Door"));
	UKW_BPHelpers::JumpToMarkedFrameRecursively(Player, TEXT("Door"), EUpdatePositionMethod::Play);
	ExpectOneJump(FFrameTime(62), EUpdatePositionMethod::Play);
}

// The exclusive bound is tick 7999, so the section begins at tick 8000. Adding the mark's 1600
// ticks gives 9600, which is frame 12; using the bound's value as it stands would end one tick
// short of that.
TEST_F(KW_BPHelpersSequencesTest, AnExclusiveSectionStartCountsFromTheNextTick)
{
	UMovieSceneSubSection* const Section = AddSub(SubTrack(), 0, 2 * TicksPerFrame, TEXT("Door"));
	// (10 frames - 1 tick, ...): the first tick inside is frame 10.
	Section->SetRange(TRange<FFrameNumber>(TRangeBound<FFrameNumber>::Exclusive(10 * TicksPerFrame - 1),
										   TRangeBound<FFrameNumber>::Exclusive(50 * TicksPerFrame)));
	UKW_BPHelpers::JumpToMarkedFrameRecursively(Player, TEXT("Door"), EUpdatePositionMethod::Jump);
	ExpectOneJump(FFrameTime(12), EUpdatePositionMethod::Jump);
}

// Puts sections that must be passed over in front of two that fit. The first fitting one gives 20
// + 5 = 25 and the second would give 45, so the result also proves the order of the search.
TEST_F(KW_BPHelpersSequencesTest, TheFirstUsableSectionWithTheLabelIsTaken)
{
	UMovieSceneSubTrack* const Track = SubTrack();
	// A plain section, which is not a sub-section and has no sequence to look into.
	Track->AddSection(*NewObject<UMovieSceneSection>(Track));
	// A sub-section whose sequence is null.
	Track->AddSequence(nullptr, FFrameNumber(0), TicksPerFrame);
	AddSub(Track, 0, TicksPerFrame, TEXT("Other"));
	UMovieSceneSubSection* const Unbounded = AddSub(Track, 0, TicksPerFrame, TEXT("Door"));
	// The label is present, but a range without a lower bound offers no start to add the mark to,
	// so the search must go on.
	Unbounded->SetRange(TRange<FFrameNumber>::All());
	// Neither a level sequence nor, with Scene left null, the owner of any marks.
	Track->AddSequence(NewObject<UKW_TestOtherSequence>(GetTransientPackage()), FFrameNumber(0), TicksPerFrame);
	AddSub(Track, 20 * TicksPerFrame, 5 * TicksPerFrame, TEXT("Door"));
	AddSub(Track, 40 * TicksPerFrame, 5 * TicksPerFrame, TEXT("Door"));
	UKW_BPHelpers::JumpToMarkedFrameRecursively(Player, TEXT("Door"), EUpdatePositionMethod::Jump);
	ExpectOneJump(FFrameTime(25), EUpdatePositionMethod::Jump);
}

// The label exists in both halves of the test, so an empty request list comes from where the
// search looks and not from a missing mark.
TEST_F(KW_BPHelpersSequencesTest, OnlyTheExactSubTrackClassAndOneLevelOfSequencesAreSearched)
{
	UKW_TestShotTrack* const Shots = Master->GetMovieScene()->AddMasterTrack<UKW_TestShotTrack>();
	AddSub(Shots, 0, TicksPerFrame, TEXT("Door"));
	UKW_BPHelpers::JumpToMarkedFrameRecursively(Player, TEXT("Door"), EUpdatePositionMethod::Jump);
	EXPECT_TRUE(Requests().IsEmpty()) << "a shot track is not searched";

	// A sub-sequence's own sub-track is not searched either.
	UMovieSceneSubSection* const Section = AddSub(SubTrack(), 0, TicksPerFrame, TEXT("Other"));
	// Master, sub-sequence, nested sequence: the label Deep sits two levels below the master, one
	// more than the search goes.
	UMovieSceneSubTrack* const Nested = Section->GetSequence()->GetMovieScene()->AddMasterTrack<UMovieSceneSubTrack>();
	AddSub(Nested, 0, TicksPerFrame, TEXT("Deep"));
	UKW_BPHelpers::JumpToMarkedFrameRecursively(Player, TEXT("Deep"), EUpdatePositionMethod::Jump);
	EXPECT_TRUE(Requests().IsEmpty());
}

TEST_F(KW_BPHelpersSequencesTest, NothingMovesWithoutAPlayerALevelSequenceOrTheLabel)
{
	UKW_BPHelpers::JumpToMarkedFrameRecursively(nullptr, TEXT("Door"), EUpdatePositionMethod::Jump);
	UKW_BPHelpers::JumpToMarkedFrameRecursively(Player, TEXT("Nowhere"), EUpdatePositionMethod::Jump);
	EXPECT_TRUE(Requests().IsEmpty()) << "no sub-track and no such label";

	UKW_TestOtherSequence* const Other = NewObject<UKW_TestOtherSequence>(GetTransientPackage());
	// With a scene and a matching mark in place, the kind of sequence is the one remaining reason
	// to refuse the jump.
	Other->Scene = NewObject<UMovieScene>(Other);
	Mark(Other, 0, TEXT("Door"));
	Player->Initialize(Other);
	UKW_BPHelpers::JumpToMarkedFrameRecursively(Player, TEXT("Door"), EUpdatePositionMethod::Jump);
	EXPECT_TRUE(Requests().IsEmpty()) << "only level sequences are played this way";

	// Left without the Initialize call that MakeSequence makes, so it has no movie scene.
	ULevelSequence* const Empty = NewObject<ULevelSequence>(GetTransientPackage());
	Player->Initialize(Empty);
	UKW_BPHelpers::JumpToMarkedFrameRecursively(Player, TEXT("Door"), EUpdatePositionMethod::Jump);
	EXPECT_TRUE(Requests().IsEmpty()) << "a level sequence without a movie scene";
}

// Each round starts a delay of 0.05 seconds, stops it in a different way and advances 0.2 seconds,
// well past its end. The rounds use separate ids, so none can pick up an action left by another.
TEST_F(KW_BPHelpersSequencesTest, TheLatentFunctionsActAsTheTimerLibrarysDo)
{
	ASSERT_NE(Engine.StartGame(), nullptr);
	AKW_LatentTestActor* const Actor = Engine.SpawnActor<AKW_LatentTestActor>();
	FLatentActionManager& Manager = Engine.GetWorld()->GetLatentActionManager();
	UKW_TimerHelpers::CancellableDelay(Actor, CD_Run, 0.05f, false, false, Actor->Info(1));
	UKW_BPHelpers::CancelAllCancellableLatentActions(Actor);
	Engine.Advance(0.2f);
	EXPECT_TRUE(Actor->Records.IsEmpty()) << "the cancelled delay never fires";
	EXPECT_EQ(Manager.GetNumActionsForObject(Actor), 0);

	UKW_TimerHelpers::CancellableDelay(Actor, CD_Run, 0.05f, false, false, Actor->Info(2));
	UKW_BPHelpers::StopTimelinesAndDelays(Actor);
	Engine.Advance(0.2f);
	EXPECT_TRUE(Actor->Records.IsEmpty());

	UKW_TimerHelpers::CancellableDelay(Actor, CD_Run, 0.05f, false, false, Actor->Info(3));
	UKW_BPHelpers::CancelAllLatentActions(Actor);
	Engine.Advance(0.2f);
	EXPECT_TRUE(Actor->Records.IsEmpty());
	EXPECT_EQ(Manager.GetNumActionsForObject(Actor), 0);

	// An uncancelled delay does fire, so the checks above are not vacuous.
	UKW_TimerHelpers::CancellableDelay(Actor, CD_Run, 0.05f, false, false, Actor->Info(4));
	Engine.Advance(0.2f);
	EXPECT_EQ(Actor->Records.Num(), 1);

	// Null targets must be accepted without a crash; there is no result to compare.
	UKW_BPHelpers::CancelAllCancellableLatentActions(nullptr);
	UKW_BPHelpers::CancelAllLatentActions(nullptr);
	UKW_BPHelpers::StopTimelinesAndDelays(nullptr);
}
} // namespace
