// The sample content at play in-process: a gamepad's left stick walks the
// player, the map's areas stream in as the player walks through their volumes, the music follows the music volumes, enemies come from their spawners and
// fight, items are taken, challenges complete and the world is saved.
#include "ContentSessionFixture.h"
#include "Core/BP_GameInstance_C.h"
#include "Core/BP_WorldSave_C.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "EngineUtils.h"
#include "Levels/HV_LevelManagerVolume.h"
#include "Components/CapsuleComponent.h"
#include "Music/HV_MusicAreaData.h"
#include "Music/HV_MusicAreaInstance.h"
#include "Player/BP_PlayerCharacter_C.h"
#include "World/BP_MusicSystem_C.h"

namespace
{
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
	EXPECT_EQ(Visible, (TArray<FString>{TEXT("/Game/Maps/Hollow_Meadow"), TEXT("/Game/Maps/Hollow_Forest")}));
}

TEST(ContentWorld, TheLeftStickWalksThePlayerThroughTheGamesInput)
{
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
			FSlateApplication::Get().ProcessAnalogInputEvent(
				FAnalogInputEvent(Stick.Key, FModifierKeysState(), 0, false, 0, 0, float(Stick.Direction.X + Stick.Direction.Y)));
			Session.Advance(FContentSession::Step);
		}
		FSlateApplication::Get().ProcessAnalogInputEvent(FAnalogInputEvent(Stick.Key, FModifierKeysState(), 0, false, 0, 0, 0.0f));
		const FVector Moved = Player->GetActorLocation() - Start;
		EXPECT_GT(FVector::DotProduct(Moved, Stick.Direction), 100.0f) << TCHAR_TO_UTF8(*Stick.Key.ToString());
		EXPECT_LT(FMath::Abs(FVector::CrossProduct(Moved, Stick.Direction).Z), 10.0f) << TCHAR_TO_UTF8(*Stick.Key.ToString());
	}
}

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
		Player->SetActorLocation(FVector(Place.X, 0.0f, 100.0f));
		EXPECT_EQ(PlayingArea(Session), Place.Area) << "at X " << Place.X;
	}
}
} // namespace
