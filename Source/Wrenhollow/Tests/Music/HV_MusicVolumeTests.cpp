/*
 * Checks how volumes in a map turn overlaps into music state: an area volume steps its area
 * instance's counter up and down, while a hold volume applies and releases holds. The tests place
 * volumes, then either move the pawn through them or call the overlap notifications by hand, and
 * read the outcome from the instance's Counter, the Listener's record or the Holds array. A volume
 * gets its area or cue list after it is placed, so where movement drives the test the pawn is
 * first sent well away.
 */
#include "Components/BrushComponent.h"
#include "GameFramework/Pawn.h"
#include "HV_MusicTestFixture.h"
#include "Music/HV_MusicHoldVolume.h"
#include "Music/HV_MusicVolume.h"
#include "Sound/SoundCue.h"

namespace
{
class FMusicVolumeTest : public FMusicGameTest
{
protected:
	/** A volume of Class, a 200 cm cube at Location that overlaps pawns (the project's profile does that). */
	template <typename T>
	T* PlaceVolume(const FVector& Location)
	{
		T* const Volume = Engine.SpawnActor<T>(T::StaticClass(), FTransform(Location));
		UBrushComponent* const Brush = Volume->GetBrushComponent();
		// The extent is measured from the centre, so 100 each way makes the 200 cm cube.
		Brush->BrushExtent = FVector(100.0f, 100.0f, 100.0f);
		Brush->SetCollisionObjectType(ECC_WorldDynamic);
		Brush->SetCollisionResponseToAllChannels(ECR_Overlap);
		// The physics body was built at spawn with the old extent; without this rebuild, overlaps
		// would still be tested against that shape.
		Brush->RecreatePhysicsState();
		return Volume;
	}

	const FVector Outside = FVector(5000.0f, 0.0f, 0.0f);
};

TEST_F(FMusicVolumeTest, APawnInsideTwoVolumesOfOneAreaCountsTwiceAndEveryStepIsAnnounced)
{
	// Clear of both volumes, so that placing them raises no overlap before their area is set.
	MovePawnTo(Outside);
	UHV_MusicAreaData* const Area = MakeArea(TEXT("MA_Ruins"));
	UHV_MusicAreaInstance* const Instance = MusicSystem()->GetMusicAreaObjectFromData(Area);
	Listener->Listen(Instance);
	AHV_MusicVolume* const Wide = PlaceVolume<AHV_MusicVolume>(FVector(1000.0f, 0.0f, 0.0f));
	AHV_MusicVolume* const Overlapping = PlaceVolume<AHV_MusicVolume>(FVector(1150.0f, 0.0f, 0.0f));
	Wide->MusicAreaData = Area;
	Overlapping->MusicAreaData = Area;

	// On X the cubes span 900 to 1100 and 1050 to 1250. At 1120 the pawn's centre has passed the
	// first cube, but its body still reaches back over the 1100 edge, so both count; at 1250 it no
	// longer does.
	MovePawnTo(FVector(1000.0f, 0.0f, 0.0f));
	EXPECT_EQ(Instance->Counter, 1);
	MovePawnTo(FVector(1120.0f, 0.0f, 0.0f));
	EXPECT_EQ(Instance->Counter, 2) << "inside both";
	MovePawnTo(FVector(1250.0f, 0.0f, 0.0f));
	EXPECT_EQ(Instance->Counter, 1) << "left the first";
	MovePawnTo(Outside);
	EXPECT_EQ(Instance->Counter, 0);
	EXPECT_EQ(Listener->Counters, (TArray<int32>{1, 2, 1, 0})) << "one notification per step";
	EXPECT_EQ(Listener->IgnoreGrounded, (TArray<bool>{false, false, false, false}));

	// An exit without an entry (after a restore, say) stays at 0.
	Wide->NotifyActorEndOverlap(Pawn);
	EXPECT_EQ(Instance->Counter, 0);
	// The listener is told even though the counter has nowhere to go: four steps above, and this
	// exit as the fifth.
	EXPECT_EQ(Listener->Counters.Num(), 5);
}

TEST_F(FMusicVolumeTest, OnlyThePlayersPawnCountsAndOnlyForAVolumeWithAnArea)
{
	UHV_MusicAreaData* const Area = MakeArea(TEXT("MA_Lake"));
	AHV_MusicVolume* const Volume = PlaceVolume<AHV_MusicVolume>(Outside);
	AHV_MusicVolume* const Unassigned = PlaceVolume<AHV_MusicVolume>(Outside + FVector(0, 1000, 0));
	Volume->MusicAreaData = Area;
	AActor* const Stranger = Engine.SpawnActor<AActor>();

	// This entry comes before the test's first MusicSystem() call, so it must leave no area
	// instance behind.
	Volume->NotifyActorBeginOverlap(Pawn);
	EXPECT_TRUE(MusicSystem()->AllMusicAreaInstances.IsEmpty()) << "no music system in the map yet";
	UHV_MusicAreaInstance* const Instance = MusicSystem()->GetMusicAreaObjectFromData(Area);
	Volume->NotifyActorBeginOverlap(Stranger);
	Unassigned->NotifyActorBeginOverlap(Pawn);
	EXPECT_EQ(Instance->Counter, 0);
	// Still the one instance asked for above: neither the stranger nor the volume without an area
	// added another.
	EXPECT_EQ(MusicSystem()->AllMusicAreaInstances.Num(), 1);
	Volume->NotifyActorBeginOverlap(Pawn);
	EXPECT_EQ(Instance->Counter, 1);

	// The volume's own settings.
	EXPECT_EQ(Volume->GetBrushComponent()->GetCollisionProfileName(), FName(TEXT("PlayerOnlyTrigger")));
	EXPECT_TRUE(Volume->bGenerateOverlapEventsDuringLevelStreaming);
	EXPECT_TRUE(Volume->bColored);
	EXPECT_EQ(Volume->BrushColor, FColor(0, 0, 255, 255));
	EXPECT_TRUE(Volume->PrimaryActorTick.bCanEverTick);
}

TEST_F(FMusicVolumeTest, HoldVolumesRaiseOneHoldPerEntryWithTheTracksToIgnore)
{
	MovePawnTo(Outside);
	USoundCue* const Boss = MakeCue(TEXT("Boss"));
	UHV_MusicAreaData* const Arena = MakeArea(TEXT("MA_Arena"), Boss);
	UHV_MusicAreaData* const Silent = MakeArea(TEXT("MA_Silent"));
	MusicSystem();

	AHV_MusicHoldVolume* const Outer = PlaceVolume<AHV_MusicHoldVolume>(FVector(2000.0f, 0.0f, 0.0f));
	Outer->IgnoreHoldAreaDatas = {Arena, nullptr, Silent};
	Outer->bSkipGroundedCheck = true;
	// The cue cache is built from the area list during construction, so a list assigned after
	// spawning needs this call to take effect.
	Outer->OnConstruction(Outer->GetActorTransform());
	// Three list entries give two cues: Arena gives Boss, Silent gives none, and the null area is
	// passed over.
	EXPECT_EQ(Outer->IgnoreHoldCues_Cache.Num(), 2);
	EXPECT_TRUE(Outer->IgnoreHoldCues_Cache.Contains(Boss));
	EXPECT_TRUE(Outer->IgnoreHoldCues_Cache.Contains(nullptr)) << "an area without a track gives a none entry";
	EXPECT_EQ(Outer->GetBrushComponent()->GetCollisionProfileName(), FName(TEXT("MusicControl")));
	// Built afresh on every construction, passing over an area being destroyed.
	UHV_MusicAreaData* const Dying = NewObject<UHV_MusicAreaData>(GetTransientPackage(), TEXT("MA_Dying"));
	Dying->MusicTrack = MakeCue(TEXT("Dirge"));
	Dying->MarkPendingKill();
	Outer->IgnoreHoldAreaDatas = {Arena, Dying};
	Outer->OnConstruction(Outer->GetActorTransform());
	// Only Boss is left: Dirge is not taken from the dying area, and the none entry of the
	// previous build is gone.
	EXPECT_EQ(Outer->IgnoreHoldCues_Cache.Num(), 1);
	EXPECT_TRUE(Outer->IgnoreHoldCues_Cache.Contains(Boss));
	// Puts the first list back, because the hold raised further down is expected to carry its two
	// cues.
	Outer->IgnoreHoldAreaDatas = {Arena, nullptr, Silent};
	Outer->OnConstruction(Outer->GetActorTransform());
	EXPECT_EQ(Outer->IgnoreHoldCues_Cache.Num(), 2);
	AHV_MusicHoldVolume* const Inner = PlaceVolume<AHV_MusicHoldVolume>(FVector(2000.0f, 0.0f, 0.0f));
	// Shrinks the inner volume to 1950 to 2050 on X, inside the outer one's 1900 to 2100, so the
	// pawn can enter them one at a time.
	Inner->GetBrushComponent()->BrushExtent = FVector(50.0f, 50.0f, 50.0f);
	Inner->GetBrushComponent()->RecreatePhysicsState();

	// From 1880 the pawn's body reaches the outer edge at 1900 but not the inner one at 1950.
	MovePawnTo(FVector(1880.0f, 0.0f, 0.0f));
	ASSERT_EQ(Holds.Num(), 1);
	EXPECT_TRUE(Holds[0].bApply);
	EXPECT_TRUE(Holds[0].bSkipGroundedCheck);
	EXPECT_EQ(Holds[0].IgnoreCues.Num(), 2);
	MovePawnTo(FVector(2000.0f, 0.0f, 0.0f));
	ASSERT_EQ(Holds.Num(), 2) << "a nested volume holds too";
	EXPECT_TRUE(Holds[1].bApply);
	// Inner was left with its defaults, so its hold carries its own settings and none of Outer's.
	EXPECT_FALSE(Holds[1].bSkipGroundedCheck);
	EXPECT_TRUE(Holds[1].IgnoreCues.IsEmpty());
	MovePawnTo(Outside);
	// Leaving both volumes in one move releases each hold separately: two applied and two released
	// make four.
	ASSERT_EQ(Holds.Num(), 4);
	EXPECT_FALSE(Holds[2].bApply);
	EXPECT_FALSE(Holds[3].bApply);

	// Others are ignored; the volume never ticks.
	Outer->NotifyActorBeginOverlap(Engine.SpawnActor<AActor>());
	EXPECT_EQ(Holds.Num(), 4);
	EXPECT_FALSE(Outer->PrimaryActorTick.bCanEverTick);
	EXPECT_EQ(Outer->BrushColor, FColor(0, 255, 255, 255));
}
} // namespace
