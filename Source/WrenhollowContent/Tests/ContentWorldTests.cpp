// The sample content at play in-process: a gamepad's left stick walks the
// player, the map's areas stream in as the player walks through their volumes, the music follows the music volumes, enemies come from their spawners and
// fight, items are taken, challenges complete and the world is saved; the
// fog processor draws the map's fog lights and the save points name their areas.
#include "ContentSessionFixture.h"
#include "Core/BP_GameInstance_C.h"
#include "Core/BP_WorldSave_C.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "EngineUtils.h"
#include "Levels/HV_LevelManagerVolume.h"
#include "Components/BrushComponent.h"
#include "Components/CapsuleComponent.h"
#include "Fog/HV_FogData_Base.h"
#include "Fog/HV_FogLightComponent.h"
#include "Levels/HV_Destination.h"
#include "Levels/HV_LocationData.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "Music/HV_MusicVolume.h"
#include "World/BP_FogLight_C.h"
#include "World/BP_FogProcessor_C.h"
#include "World/BP_HollowScript_C.h"
#include "World/BP_SavePoint_C.h"
#include "Music/HV_MusicAreaData.h"
#include "Music/HV_MusicAreaInstance.h"
#include "Player/BP_PlayerCharacter_C.h"
#include "World/BP_MusicSystem_C.h"

namespace
{
// The session stays on here, so the autopilot is already walking the player during the two seconds
// given to streaming. The volume overlap is read before any frame is advanced: the player must
// already be counted in exactly one level volume when the game has started.
TEST(ContentWorld, ThePlayerStartsInTheMeadowVolumeWithItsLevelsVisible)
{
	FContentSession Session;
	ABP_PlayerCharacter_C* const Player = Session.GetPlayer();
	ASSERT_NE(Player, nullptr);
	TArray<AActor*> Volumes;
	Player->GetCapsuleComponent()->GetOverlappingActors(Volumes, AHV_LevelManagerVolume::StaticClass());
	EXPECT_EQ(Volumes.Num(), 1);
	Session.Advance(2.0f);
	TArray<FString> Visible;
	for (const ULevelStreaming* Level : Session.GetWorld()->GetStreamingLevels())
	{
		if (Level->IsLevelVisible())
		{
			Visible.Add(Level->GetWorldAssetPackageName());
		}
	}
	// Arrays compare element by element, so this also fixes the order of the streaming levels and
	// fails when a third level is visible.
	EXPECT_EQ(Visible, (TArray<FString>{TEXT("/Game/Maps/Hollow_Meadow"), TEXT("/Game/Maps/Hollow_Forest")}));
}

TEST(ContentWorld, TheLeftStickWalksThePlayerThroughTheGamesInput)
{
	// Without -NoSession the autopilot would send its own left stick values and compete with the
	// ones sent below.
	FContentSession Session(1, FString(), TEXT("-NoSession"));
	ABP_PlayerCharacter_C* const Player = Session.GetPlayer();
	ASSERT_NE(Player, nullptr);
	Session.Advance(0.5f);
	struct FStick
	{
		FKey Key;
		FVector Direction;
	};
	// Held for a second each, as a device reports a held stick: every frame.
	for (const FStick& Stick : {FStick{EKeys::Gamepad_LeftY, FVector(1, 0, 0)}, FStick{EKeys::Gamepad_LeftX, FVector(0, 1, 0)},
								FStick{EKeys::Gamepad_LeftX, FVector(0, -1, 0)}})
	{
		const FVector Start = Player->GetActorLocation();
		for (int32 Frame = 0; Frame < 60; ++Frame)
		{
			// Only one component of Direction is non-zero, so the sum of X and Y is the signed
			// stick value: (0, -1, 0) sends -1 on the X axis. One event goes out before each
			// single-frame advance.
			FSlateApplication::Get().ProcessAnalogInputEvent(
				FAnalogInputEvent(Stick.Key, FModifierKeysState(), 0, false, 0, 0, float(Stick.Direction.X + Stick.Direction.Y)));
			Session.Advance(FContentSession::Step);
		}
		// Centres the axis before the next direction is tried; otherwise the last value reported
		// for LeftY would still be 1 while LeftX is tested.
		FSlateApplication::Get().ProcessAnalogInputEvent(FAnalogInputEvent(Stick.Key, FModifierKeysState(), 0, false, 0, 0, 0.0f));
		const FVector Moved = Player->GetActorLocation() - Start;
		// Direction has length one, so the dot product is the distance walked the intended way,
		// and the cross product's Z is the sideways drift. A move of (3, 200, 0) under the
		// direction (0, 1, 0) gives 200 and 3, which passes both checks.
		EXPECT_GT(FVector::DotProduct(Moved, Stick.Direction), 100.0f) << TCHAR_TO_UTF8(*Stick.Key.ToString());
		EXPECT_LT(FMath::Abs(FVector::CrossProduct(Moved, Stick.Direction).Z), 10.0f) << TCHAR_TO_UTF8(*Stick.Key.ToString());
	}
}

// Names the data asset of the area now playing. A missing music system gets a text of its own, so
// a check that expects "none" cannot pass merely because the map has no music system.
FString PlayingArea(const FContentSession& Session)
{
	const ABP_MusicSystem_C* const Music =
		Cast<ABP_MusicSystem_C>(AHV_MusicSystemBase::GetMusicSystemFromGM(Session.GetWorld()));
	if (Music == nullptr)
	{
		return TEXT("no music system");
	}
	return Music->CurrentArea != nullptr ? Music->CurrentArea->Data->GetName() : TEXT("none");
}

TEST(ContentWorld, TheMusicIsTheHighestPriorityAreaHoldingThePlayer)
{
	FContentSession Session(1, FString(), TEXT("-NoSession"));
	ABP_PlayerCharacter_C* const Player = Session.GetPlayer();
	ASSERT_NE(Player, nullptr);
	Session.Advance(FContentSession::Step);
	// The player starts inside the meadow's volume, before it is the player's pawn.
	EXPECT_EQ(PlayingArea(Session), TEXT("DA_Music_Meadow"));
	struct FPlace
	{
		float X;
		const TCHAR* Area;
	};
	// Where the forest's and the crypt's volumes overlap, the crypt's higher priority wins.
	for (const FPlace& Place : {FPlace{4000.0f, TEXT("DA_Music_Forest")}, FPlace{5975.0f, TEXT("DA_Music_Crypt")},
								FPlace{4000.0f, TEXT("DA_Music_Forest")}, FPlace{9800.0f, TEXT("none")},
								FPlace{1000.0f, TEXT("DA_Music_Meadow")}})
	{
		// No frame runs between the move and the check, so the area has to be chosen again while
		// SetActorLocation updates the overlaps. The places run in sequence on one player: the
		// second forest visit tests leaving the crypt, and the last one tests entering an area
		// when none was playing.
		Player->SetActorLocation(FVector(Place.X, 0.0f, 100.0f));
		EXPECT_EQ(PlayingArea(Session), Place.Area) << "at X " << Place.X;
	}
}

// Copies the world's actors of one class into an array, so that callers can count and index them;
// it is empty when there are none.
template <typename TActor>
TArray<TActor*> ActorsOf(UWorld* World)
{
	TArray<TActor*> Actors;
	for (TActorIterator<TActor> It(World); It; ++It)
	{
		Actors.Add(*It);
	}
	return Actors;
}

// Finds the first volume whose box contains Point, or null. The box is the brush's location plus
// and minus its extent, without rotation or scale, so it suits only unrotated, unscaled volumes: a
// centre at X 1000 with an extent of 500 covers X from 500 to 1500.
template <typename TVolume>
TVolume* VolumeHolding(UWorld* World, const FVector& Point)
{
	for (TVolume* const Volume : ActorsOf<TVolume>(World))
	{
		const UBrushComponent* const Brush = Volume->GetBrushComponent();
		const FVector Center = Brush->GetComponentLocation();
		if (FBox(Center - Brush->BrushExtent, Center + Brush->BrushExtent).IsInside(Point))
		{
			return Volume;
		}
	}
	return nullptr;
}

TEST(ContentWorld, TheFogProcessorDrawsTheMapsFogLightsNearestFirst)
{
	FContentSession Session;
	UWorld* const World = Session.GetWorld();
	const TArray<ABP_FogProcessor_C*> Processors = ActorsOf<ABP_FogProcessor_C>(World);
	ASSERT_EQ(Processors.Num(), 1);
	const ABP_FogProcessor_C* const Processor = Processors[0];
	const TArray<ABP_FogLight_C*> Lights = ActorsOf<ABP_FogLight_C>(World);
	ASSERT_EQ(Lights.Num(), 3);
	for (const ABP_FogLight_C* const Light : Lights)
	{
		ASSERT_NE(Light->FogLightComponent, nullptr);
		EXPECT_EQ(Light->FogLightComponent->OwningProcessor, Processor) << TCHAR_TO_UTF8(*Light->GetName());
		EXPECT_TRUE(Processor->GetFogLightComps().Contains(Light->FogLightComponent));
	}
	// Waits up to 600 frames for a first visible light while the autopilot walks the player.
	ASSERT_TRUE(Session.AdvanceUntil([Processor] { return !Processor->GetVisibleLights().IsEmpty(); }, 10.0f));
	// Once drawn, the light fades in over half a second.
	Session.Advance(1.0f);
	UMaterialParameterCollectionInstance* const Params = World->GetParameterCollectionInstance(Processor->Params);
	ASSERT_NE(Params, nullptr);
	float DrawCount = 0.0f;
	ASSERT_TRUE(Params->GetScalarParameterValue(TEXT("DrawCount"), DrawCount));
	// The expected count is fixed at 32 and does not follow the number of visible lights, which is
	// read separately below.
	EXPECT_EQ(DrawCount, 32.0f);
	// Read after the extra second, because the set of visible lights may have changed since the
	// wait ended.
	const int32 Drawn = Processor->GetVisibleLights().Num();
	for (int32 Slot = 0; Slot < Drawn; ++Slot)
	{
		const UHV_FogLightComponent* const Light = Processor->GetVisibleLights()[Slot];
		const FVector Location = Light->GetComponentLocation();
		FLinearColor Position;
		FLinearColor Parameters;
		ASSERT_TRUE(Params->GetVectorParameterValue(FName(*FString::Printf(TEXT("Vector%d"), Slot)), Position));
		// Each slot uses two vectors 64 apart: slot 2 has its position in Vector2 and its
		// parameters in Vector66.
		ASSERT_TRUE(Params->GetVectorParameterValue(FName(*FString::Printf(TEXT("Vector%d"), Slot + 64)), Parameters));
		EXPECT_EQ(Position, FLinearColor(Location.X, Location.Y, Location.Z, 1.0f)) << "slot " << Slot;
		EXPECT_GT(Parameters.R, 0.0f) << "slot " << Slot;
		EXPECT_EQ(Parameters.G, Light->GetLightRadius()) << "slot " << Slot;
	}
	FLinearColor Unused;
	// The first slot after the drawn lights must hold the empty position, whose alpha is 0 where a
	// used slot has 1. With two lights drawn this is Vector2.
	ASSERT_TRUE(Params->GetVectorParameterValue(FName(*FString::Printf(TEXT("Vector%d"), Drawn)), Unused));
	EXPECT_EQ(Unused, FLinearColor(0.0f, 0.0f, -1000.0f, 0.0f));
}

TEST(ContentWorld, TheLevelScriptWritesTheMapsFogSetsOntoItsMeshes)
{
	FContentSession Session(1, FString(), TEXT("-NoSession"));
	const TArray<ABP_HollowScript_C*> Scripts = ActorsOf<ABP_HollowScript_C>(Session.GetWorld());
	ASSERT_EQ(Scripts.Num(), 1);
	const UHV_FogData_Base* const Alpha = Scripts[0]->AlphaFog;
	const UHV_FogData_Base* const Beta = Scripts[0]->BetaFog;
	ASSERT_NE(Alpha, nullptr);
	ASSERT_NE(Beta, nullptr);
	// If both sets had the same colour, the comparison below could not show their colours written
	// in each other's place.
	ASSERT_NE(Alpha->FogColor, Beta->FogColor);
	const AHV_MusicVolume* const Meadow = VolumeHolding<AHV_MusicVolume>(Session.GetWorld(), FVector(0, 0, 100));
	ASSERT_NE(Meadow, nullptr);
	const TArray<float>& Data = Meadow->GetBrushComponent()->GetDefaultCustomPrimitiveData().Data;
	// Fifteen floats whose order matters: index 0 is 1, the alpha set fills 1 to 6, two zeros
	// follow at 7 and 8, and the beta set fills 9 to 14. Each set is its colour's four channels,
	// then fade range, then start distance.
	const TArray<float> Expected = {1.0f,
									Alpha->FogColor.R,
									Alpha->FogColor.G,
									Alpha->FogColor.B,
									Alpha->FogColor.A,
									Alpha->FogFadeRange,
									Alpha->FogStartDist,
									0.0f,
									0.0f,
									Beta->FogColor.R,
									Beta->FogColor.G,
									Beta->FogColor.B,
									Beta->FogColor.A,
									Beta->FogFadeRange,
									Beta->FogStartDist};
	EXPECT_EQ(Data, Expected);
}

TEST(ContentWorld, EachSavePointNamesTheLevelsAndMusicOfItsAreaAndLandsATeleportOnItself)
{
	FContentSession Session(1, FString(), TEXT("-NoSession"));
	UWorld* const World = Session.GetWorld();
	const TArray<ABP_SavePoint_C*> Points = ActorsOf<ABP_SavePoint_C>(World);
	ASSERT_EQ(Points.Num(), 3);
	ABP_PlayerCharacter_C* const Player = Session.GetPlayer();
	ASSERT_NE(Player, nullptr);
	// Collects the data met so far, so that two save points sharing one asset fail the test.
	TSet<const UHV_LocationData*> Seen;
	for (ABP_SavePoint_C* const Point : Points)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*Point->GetName()));
		// Checked first because the Execute_ calls below require an object that implements the
		// interface.
		ASSERT_TRUE(Point->GetClass()->ImplementsInterface(UHV_Destination::StaticClass()));
		const UHV_LocationData* const Data = IHV_Destination::Execute_GetLocationData(Point);
		ASSERT_NE(Data, nullptr);
		EXPECT_FALSE(Seen.Contains(Data));
		Seen.Add(Data);
		EXPECT_FALSE(Data->Name.IsEmpty());
		EXPECT_EQ(Data->LocationType, EHV_LocationType::HVLT_SavePoint);
		const FVector Location = Point->GetActorLocation();
		// The volumes are looked up from where the save point stands, so moving a point into
		// another area without changing its data makes the comparisons below fail.
		const AHV_LevelManagerVolume* const Levels = VolumeHolding<AHV_LevelManagerVolume>(World, Location);
		const AHV_MusicVolume* const Music = VolumeHolding<AHV_MusicVolume>(World, Location);
		ASSERT_NE(Levels, nullptr);
		ASSERT_NE(Music, nullptr);
		EXPECT_EQ(Data->LevelList, Levels->LevelList);
		EXPECT_EQ(Data->AreaMusic, Music->MusicAreaData);
		IHV_Destination::Execute_ReceiveTeleport(Point, Player, TEXT("SavePoint"));
		// Exact equality works because no frame runs after the teleport, so movement cannot shift
		// the player. The same player goes from point to point, so each teleport starts where the
		// last one landed.
		EXPECT_EQ(Player->GetActorLocation(), Location);
	}
}
} // namespace
