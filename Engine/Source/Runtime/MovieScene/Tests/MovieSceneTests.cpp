/*
 * Tests scenes, sub-tracks and the sequence player through their public calls, plus the reflection
 * data of the registered types. Two small classes support this: a track derived from the
 * sub-track, to show that searches match exact classes, and a concrete sequence, since the base is
 * abstract. Objects are created in the transient package and are not rooted, so a test that
 * collects garbage must root what it still needs.
 */
#include "MovieScene.h"
#include "MovieSceneSequence.h"
#include "MovieSceneSequencePlayer.h"
#include "MovieSceneTestHooks.h"
#include "ReflectionChecks.h"
#include "Sections/MovieSceneSubSection.h"
#include "TestEngine.h"
#include "Tracks/MovieSceneSubTrack.h"
#include "UObject/Package.h"
#include "UObject/ReflectionBuilder.h"

#include <gtest/gtest.h>

/** A track kind derived from the sub-track, as the engine's shot track is. */
UCLASS()
class UMovieSceneTestShotTrack : public UMovieSceneSubTrack
{
	DECLARE_UCLASS(UMovieSceneTestShotTrack, UMovieSceneSubTrack)
};

IMPLEMENT_UCLASS(UMovieSceneTestShotTrack, "/Script/MovieSceneTests") {}

/** A sequence kind of the tests' own, owning one movie scene. */
UCLASS()
class UMovieSceneTestSequence : public UMovieSceneSequence
{
	DECLARE_UCLASS(UMovieSceneTestSequence, UMovieSceneSequence)
public:
	UMovieScene* GetMovieScene() const override { return Scene; }

	UPROPERTY()
	UMovieScene* Scene = nullptr;
};

IMPLEMENT_UCLASS(UMovieSceneTestSequence, "/Script/MovieSceneTests")
{
	// Matches the UPROPERTY on Scene, making the pointer visible to reflection.
	Builder.Property(TEXT("Scene"), &UMovieSceneTestSequence::Scene);
}

namespace
{
class MovieSceneTest : public testing::Test
{
protected:
	UMovieScene* MakeScene() { return NewObject<UMovieScene>(GetTransientPackage()); }

	static FMovieSceneMarkedFrame Marked(int32 Frame, const TCHAR* Label)
	{
		FMovieSceneMarkedFrame MarkedFrame(Frame);
		MarkedFrame.Label = Label;
		return MarkedFrame;
	}

	// The fixture is built anew for each test, and so is this engine.
	FTestEngine Engine;
};

TEST_F(MovieSceneTest, ANewSceneCountsTicksAt24000AndShows30FramesASecond)
{
	const UMovieScene* const Scene = MakeScene();
	EXPECT_EQ(Scene->GetTickResolution(), FFrameRate(24000, 1));
	EXPECT_EQ(Scene->GetDisplayRate(), FFrameRate(30, 1));
	EXPECT_TRUE(Scene->GetMarkedFrames().IsEmpty());
	EXPECT_TRUE(Scene->GetMasterTracks().IsEmpty());
}

TEST_F(MovieSceneTest, MarkedFramesAreFoundByLabelIgnoringCaseFirstMatchFirst)
{
	UMovieScene* const Scene = MakeScene();
	EXPECT_EQ(Scene->FindMarkedFrameByLabel(TEXT("Intro")), INDEX_NONE);
	EXPECT_EQ(Scene->AddMarkedFrame(Marked(100, TEXT("Intro"))), 0);
	EXPECT_EQ(Scene->AddMarkedFrame(Marked(900, TEXT("Fight"))), 1);
	// Differs from the first label only in case and has the lowest frame number, so the cases
	// below tell insertion order apart from frame order.
	EXPECT_EQ(Scene->AddMarkedFrame(Marked(50, TEXT("intro"))), 2);

	const struct
	{
		const TCHAR* Label;
		int32 Expected;
	} Cases[] = {
		{TEXT("Intro"), 0},			  {TEXT("INTRO"), 0},	  {TEXT("Fight"), 1},
		{TEXT("Fight "), INDEX_NONE}, {TEXT(""), INDEX_NONE},
	};
	// "INTRO" matches entries 0 and 2 and must give 0; "Fight " keeps its trailing space and so
	// matches nothing.
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Scene->FindMarkedFrameByLabel(Case.Label), Case.Expected) << TCHAR_TO_UTF8(Case.Label);
	}
	ASSERT_EQ(Scene->GetMarkedFrames().Num(), 3);
	// Still at index 1 although frame 50 was added later: the list is not sorted by frame.
	EXPECT_EQ(Scene->GetMarkedFrames()[1].FrameNumber, FFrameNumber(900));
}

TEST_F(MovieSceneTest, AMasterTrackIsFoundOnlyByItsExactClass)
{
	UMovieScene* const Scene = MakeScene();
	// Added before any plain sub-track, so a search that accepted subclasses would return this
	// one.
	UMovieSceneTestShotTrack* const Shots = Scene->AddMasterTrack<UMovieSceneTestShotTrack>();
	ASSERT_NE(Shots, nullptr);
	EXPECT_EQ(Shots->GetOuter(), Scene);
	EXPECT_EQ(Scene->FindMasterTrack(UMovieSceneSubTrack::StaticClass()), nullptr)
		<< "a subclass of the sub-track is not a sub-track for the search";
	EXPECT_EQ(Scene->FindMasterTrack(UMovieSceneTestShotTrack::StaticClass()), Shots);

	UMovieSceneSubTrack* const First = Scene->AddMasterTrack<UMovieSceneSubTrack>();
	UMovieSceneSubTrack* const Second = Scene->AddMasterTrack<UMovieSceneSubTrack>();
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	// Two tracks share this class now, and the earlier one wins even though the shot track stands
	// before both.
	EXPECT_EQ(Scene->FindMasterTrack(UMovieSceneSubTrack::StaticClass()), First);
	EXPECT_EQ(Scene->GetMasterTracks().Num(), 3);

	// The abstract base and no class at all make no track.
	EXPECT_EQ(Scene->AddMasterTrack(UMovieSceneTrack::StaticClass()), nullptr);
	EXPECT_EQ(Scene->AddMasterTrack(nullptr), nullptr);
	// Three tracks exist at this point, but none has a null class to match.
	EXPECT_EQ(Scene->FindMasterTrack(nullptr), nullptr);
	// The failed additions appended nothing, not even a null entry.
	EXPECT_EQ(Scene->GetMasterTracks().Num(), 3);
}

TEST_F(MovieSceneTest, ASubTrackKeepsItsSectionsInOrderWithHalfOpenRanges)
{
	UMovieScene* const Scene = MakeScene();
	UMovieSceneSubTrack* const Track = Scene->AddMasterTrack<UMovieSceneSubTrack>();
	UMovieSceneTestSequence* const Inner = NewObject<UMovieSceneTestSequence>(GetTransientPackage());

	UMovieSceneSubSection* const Sub = Track->AddSequence(Inner, FFrameNumber(480), 240);
	ASSERT_NE(Sub, nullptr);
	EXPECT_EQ(Sub->GetSequence(), Inner);
	EXPECT_TRUE(Sub->GetRange().GetLowerBound().IsInclusive());
	EXPECT_EQ(Sub->GetRange().GetLowerBoundValue(), FFrameNumber(480));
	EXPECT_TRUE(Sub->GetRange().GetUpperBound().IsExclusive());
	// 480 + 240 = 720, the first tick after the section.
	EXPECT_EQ(Sub->GetRange().GetUpperBoundValue(), FFrameNumber(720));

	UMovieSceneSection* const Plain = NewObject<UMovieSceneSection>(Track);
	EXPECT_TRUE(Plain->GetRange().GetLowerBound().IsOpen()) << "a new section is unbounded";
	// AddSection takes the base type, so a plain section can sit beside a sub-section in the same
	// list.
	Track->AddSection(*Plain);
	ASSERT_EQ(Track->GetAllSections().Num(), 2);
	EXPECT_EQ(Track->GetAllSections()[0], Sub);
	EXPECT_EQ(Track->GetAllSections()[1], Plain);

	// The sections live as long as the scene that holds the track.
	Scene->AddToRoot();
	// Inner is rooted separately, so its survival does not depend on the section's reference to
	// it.
	Inner->AddToRoot();
	Engine.CollectGarbage();
	// The sections are not rooted themselves; they are reached from the scene through MasterTracks
	// and then the track's Sections.
	EXPECT_EQ(Track->GetAllSections()[0]->GetClass(), UMovieSceneSubSection::StaticClass());
	EXPECT_EQ(Sub->GetSequence(), Inner);
	// Rooted objects are never collected, so both are released before the test ends.
	Scene->RemoveFromRoot();
	Inner->RemoveFromRoot();
}

TEST_F(MovieSceneTest, ThePlayerRecordsEachPlaybackPositionRequestInOrder)
{
	UMovieSceneSequencePlayer* const Player = NewObject<UMovieSceneSequencePlayer>(GetTransientPackage());
	EXPECT_EQ(Player->GetSequence(), nullptr);
	UMovieSceneTestSequence* const Sequence = NewObject<UMovieSceneTestSequence>(GetTransientPackage());
	Player->Initialize(Sequence);
	EXPECT_EQ(Player->GetSequence(), Sequence);

	const FMovieSceneSequencePlaybackParams Defaults;
	EXPECT_EQ(Defaults.PositionType, EMovieScenePositionType::Frame);
	EXPECT_EQ(Defaults.UpdateMethod, EUpdatePositionMethod::Jump);
	EXPECT_EQ(Defaults.Time, 0.f);

	// Position 12.5 in display-rate frames; the half frame shows whether the request keeps its
	// fraction.
	Player->SetPlaybackPosition(FMovieSceneSequencePlaybackParams(FFrameTime(12, 0.5f), EUpdatePositionMethod::Scrub));
	FMovieSceneSequencePlaybackParams ByLabel;
	ByLabel.PositionType = EMovieScenePositionType::MarkedFrame;
	ByLabel.MarkedFrame = TEXT("Fight");
	// Passed by value, so the player records its own copy of ByLabel.
	Player->SetPlaybackPosition(ByLabel);

	const TArray<FMovieSceneSequencePlaybackParams>& Requests =
		FMovieSceneTestHooks::GetPlaybackPositionRequests(*Player);
	ASSERT_EQ(Requests.Num(), 2);
	EXPECT_EQ(Requests[0].Frame, FFrameTime(12, 0.5f));
	EXPECT_EQ(Requests[0].UpdateMethod, EUpdatePositionMethod::Scrub);
	EXPECT_EQ(Requests[0].PositionType, EMovieScenePositionType::Frame);
	// The sequence has no movie scene to look the label up in, so the request holds the label
	// itself and not a frame.
	EXPECT_EQ(Requests[1].MarkedFrame, TEXT("Fight"));
	EXPECT_EQ(Requests[1].PositionType, EMovieScenePositionType::MarkedFrame);
}

TEST_F(MovieSceneTest, EveryRegisteredTypeHasADefaultObjectAndRoundTripsItsProperties)
{
	// The helper takes no list of types, so this test names none.
	ExpectEveryRegisteredTypeRoundTrips();
}
} // namespace
