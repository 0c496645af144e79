// Maps built from text packages: the start map's actors join the play world,
// the pawn starts at the player start, streaming levels bring their actors
// and collision in and out with their visibility, and primitives take the
// configured collision profiles.
#include "Components/BrushComponent.h"
#include "Engine/BlockingVolume.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "FrameworkTestTypes.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "TestEngine.h"
#include "UObject/AssetStore.h"
#include "UObject/TextPackages.h"

#include <gtest/gtest.h>

namespace
{
// Names the start map and game mode that StartGame uses, and one collision profile. "Trigger" sets
// responses for two channels only, and no BlockAll profile is configured; the profile test relies
// on both.
const TCHAR* const ArenaEngineIni =
	TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
		 "GameDefaultMap=/Game/Maps/Arena.Arena\n"
		 "GlobalDefaultGameMode=/Game/Scripts.BP_ArenaGameMode_C\n"
		 "[/Script/Engine.CollisionProfile]\n"
		 "+Profiles=(Name=\"Trigger\",CollisionEnabled=QueryOnly,ObjectTypeName=\"WorldDynamic\","
		 "CustomResponses=((Channel=\"Pawn\",Response=ECR_Overlap),(Channel=\"Visibility\",Response=ECR_Ignore)))\n");

// The start map: a floor, a recording actor, a player start and one streaming level.
const TCHAR* const ArenaText = TEXT("[Arena]\n"
									"Class=/Script/Engine.World\n"
									"[Arena.PersistentLevel]\n"
									"Class=/Script/Engine.Level\n"
									"[Arena.PersistentLevel.Floor]\n"
									"Class=/Script/Engine.BlockingVolume\n"
									"[Arena.PersistentLevel.Floor.BrushComponent0]\n"
									"BrushExtent=(X=1000,Y=1000,Z=10)\n"
									"RelativeLocation=(X=0,Y=0,Z=-10)\n"
									"[Arena.PersistentLevel.Keeper]\n"
									"Class=/Script/EngineTests.RecordingActor\n"
									"[Arena.PersistentLevel.Start]\n"
									"Class=/Script/Engine.PlayerStart\n"
									"[Arena.PersistentLevel.Start.SceneComponent]\n"
									"RelativeLocation=(X=500,Y=0,Z=100)\n"
									"[Arena.Side]\n"
									"Class=/Script/Engine.LevelStreamingDynamic\n"
									"WorldAsset=/Game/Maps/Side.Side\n");

// The streaming level: a wall at X 300 and a recording actor.
const TCHAR* const SideText = TEXT("[Side]\n"
								   "Class=/Script/Engine.World\n"
								   "[Side.PersistentLevel]\n"
								   "Class=/Script/Engine.Level\n"
								   "[Side.PersistentLevel.Wall]\n"
								   "Class=/Script/Engine.BlockingVolume\n"
								   "[Side.PersistentLevel.Wall.BrushComponent0]\n"
								   "BrushExtent=(X=10,Y=500,Z=200)\n"
								   "RelativeLocation=(X=300,Y=0,Z=200)\n"
								   "[Side.PersistentLevel.Visitor]\n"
								   "Class=/Script/EngineTests.RecordingActor\n");

// Starts a game on the Arena map, with Side registered but not yet requested. Tests look actors up
// by the names given in the map texts, so renaming one there breaks the lookups here.
class FMapContentTest : public testing::Test
{
protected:
	// The configuration has to go in when the engine is constructed, before the game starts and
	// looks for its default map.
	FMapContentTest() : Engine(FTestEngine::FOptions().EngineIni(ArenaEngineIni))
	{
		// The game mode class and both packages must exist before StartGame, since the
		// configuration refers to them by name. The class default object is given ACharacter as
		// its pawn, so the player gets a character.
		Engine.DeclareScriptClass<AGameModeBase>(TEXT("BP_ArenaGameMode_C"), [](AGameModeBase* Default)
												 { Default->DefaultPawnClass = ACharacter::StaticClass(); });
		RegisterText(TEXT("/Game/Maps/Arena"), ArenaText);
		RegisterText(TEXT("/Game/Maps/Side"), SideText);
		// Cleared right before the game starts, so that the journal includes Keeper's BeginPlay
		// but nothing recorded earlier.
		Journal().Reset();
		World = Engine.StartGame();
	}

	static void RegisterText(const TCHAR* PackageName, const TCHAR* Text)
	{
		// The lambda keeps the two raw pointers and uses them when the package is built, so
		// callers must pass strings that live that long, such as literals.
		FAssetStore::Get().RegisterLevelPackage(PackageName, [Text, PackageName](UPackage* Package)
												{ FTextPackages::BuildPackage(Package, Text, PackageName); });
	}

	ARecordingActor* FindRecorder(const TCHAR* Name) const
	{
		// Walks only the actors that are in the world, so an actor of a level that is loaded but
		// hidden gives null.
		for (TActorIterator<ARecordingActor> It(World); It; ++It)
		{
			if (It->GetName() == Name)
			{
				return *It;
			}
		}
		return nullptr;
	}

	/** Whether a line along X at height 100 stops at the side level's wall. */
	bool WallBlocks() const
	{
		FHitResult Hit;
		// Extents are half sizes: the wall spans X 290 to 310 and Z 0 to 400, so the line meets it
		// at X 290. The actor's name is checked as well, because the pawn starts at X 500 on this
		// same line and a bare hit would not prove that it was the wall.
		return World->LineTraceSingleByChannel(Hit, FVector(0, 0, 100), FVector(600, 0, 100), ECC_Visibility) &&
			   Hit.GetActor() != nullptr && Hit.GetActor()->GetName() == TEXT("Wall");
	}

	int32 JournalCount(const TCHAR* Entry) const
	{
		// Matches part of a line and counts entries from every actor, so Keeper's events are
		// included in the totals.
		return Journal().FilterByPredicate([Entry](const FString& Line) { return Line.Contains(Entry); }).Num();
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
};

TEST_F(FMapContentTest, TheStartMapsActorsPlayAndThePawnStartsAtThePlayerStart)
{
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(World->GetMapName(), TEXT("Arena"));
	ARecordingActor* const Keeper = FindRecorder(TEXT("Keeper"));
	ASSERT_NE(Keeper, nullptr) << "the map's actors are the world's";
	EXPECT_TRUE(Keeper->HasActorBegunPlay());
	// Compared as a difference, since the actor may have ticked already while the game was
	// starting.
	const int32 TicksBefore = Keeper->Ticks;
	Engine.TickFrames(3);
	EXPECT_EQ(Keeper->Ticks - TicksBefore, 3);

	const APawn* const Pawn = World->GetFirstPlayerController()->GetPawn();
	ASSERT_NE(Pawn, nullptr);
	// X and Y come from the start's RelativeLocation of (500, 0, 100). The height is left
	// unchecked.
	EXPECT_EQ(Pawn->GetActorLocation().X, 500.0f) << "spawned at the player start";
	EXPECT_EQ(Pawn->GetActorLocation().Y, 0.0f);

	FHitResult Hit;
	// A vertical line through the origin, well away from the pawn at X 500. The floor's centre is
	// at Z -10 with a half height of 10, so its top is at 0.
	EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0, 0, 200), FVector(0, 0, -200), ECC_Visibility));
	EXPECT_NEAR(Hit.ImpactPoint.Z, 0.0f, 0.01f) << "the floor's top";
	EXPECT_EQ(World->GetStreamingLevels().Num(), 1) << "the map's streaming level joined the play world";
}

TEST_F(FMapContentTest, AStreamingLevelsActorsAndCollisionFollowItsVisibility)
{
	ULevelStreaming* const Side = World->GetStreamingLevels()[0];
	// Only loading is requested, to show that a loaded level adds neither actors nor collision
	// until it is made visible.
	Side->SetShouldBeLoaded(true);
	World->FlushLevelStreaming();
	ASSERT_TRUE(Side->IsLevelLoaded());
	EXPECT_EQ(FindRecorder(TEXT("Visitor")), nullptr) << "a loaded level that is not visible is not in the world";
	EXPECT_FALSE(WallBlocks());

	// Shows the level, hides it and shows it again. The last two fields are running totals, not
	// counts per step: the second show raises the visitor's BeginPlay count to 2 while the EndPlay
	// count stays at 1.
	const struct
	{
		bool bVisible;
		bool bPlaying;
		int32 BeginPlays;
		int32 RemovedEndPlays;
	} Steps[] = {{true, true, 1, 0}, {false, false, 1, 1}, {true, true, 2, 1}};
	for (const auto& Step : Steps)
	{
		Side->SetShouldBeVisible(Step.bVisible);
		World->FlushLevelStreaming();
		EXPECT_EQ(WallBlocks(), Step.bVisible);
		ARecordingActor* const Visitor = FindRecorder(TEXT("Visitor"));
		EXPECT_EQ(Visitor != nullptr, Step.bVisible);
		// Looks the actor up by its object path instead of through the world, so it is found while
		// hidden too. Hiding must leave the object in memory and only end its play.
		ARecordingActor* const Loaded =
			Cast<ARecordingActor>(StaticFindObject(nullptr, nullptr, TEXT("/Game/Maps/Side.Side:PersistentLevel.Visitor")));
		ASSERT_NE(Loaded, nullptr);
		EXPECT_EQ(Loaded->HasActorBegunPlay(), Step.bPlaying);
		const int32 TicksBefore = Loaded->Ticks;
		Engine.Tick();
		// A hidden level's actor gets no ticks, although its object still exists.
		EXPECT_EQ(Loaded->Ticks - TicksBefore, Step.bPlaying ? 1 : 0);
		EXPECT_EQ(JournalCount(TEXT("Actor.BeginPlay")), Step.BeginPlays + 1) << "the start map's keeper began once";
		EXPECT_EQ(JournalCount(TEXT("Actor.EndPlay(RemovedFromWorld)")), Step.RemovedEndPlays);
	}
}

TEST_F(FMapContentTest, APrimitiveTakesTheSettingsOfItsConfiguredProfile)
{
	ABlockingVolume* const Volume = World->SpawnActor<ABlockingVolume>();
	UBrushComponent* const Brush = Volume->GetBrushComponent();
	EXPECT_EQ(Brush->GetCollisionResponseToChannel(ECC_Pawn), ECR_Block) << "no BlockAll profile: blocks as it was";
	// The expected values below come from the ini text: query only, WorldDynamic, Pawn overlaps
	// and Visibility is ignored. Camera is not named there, so it goes on blocking.
	Brush->SetCollisionProfileName(TEXT("Trigger"));
	EXPECT_EQ(Brush->GetCollisionProfileName(), FName(TEXT("Trigger")));
	EXPECT_EQ(Brush->GetCollisionEnabled(), ECollisionEnabled::QueryOnly);
	EXPECT_EQ(Brush->GetCollisionObjectType(), ECC_WorldDynamic);
	EXPECT_EQ(Brush->GetCollisionResponseToChannel(ECC_Pawn), ECR_Overlap);
	EXPECT_EQ(Brush->GetCollisionResponseToChannel(ECC_Visibility), ECR_Ignore);
	EXPECT_EQ(Brush->GetCollisionResponseToChannel(ECC_Camera), ECR_Block) << "unnamed channels keep the default";
	// Pawn still overlaps afterwards, so the settings of "Trigger" survive an unknown name instead
	// of falling back to blocking.
	Brush->SetCollisionProfileName(TEXT("Unconfigured"));
	EXPECT_EQ(Brush->GetCollisionResponseToChannel(ECC_Pawn), ECR_Overlap) << "an unknown profile changes nothing";
}
} // namespace
