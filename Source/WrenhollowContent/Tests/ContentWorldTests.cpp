// The sample content at play in-process: the map's areas stream in as the
// player walks through their volumes, enemies come from their spawners and
// fight, items are taken, challenges complete and the world is saved.
#include "ContentSessionFixture.h"
#include "Core/BP_GameInstance_C.h"
#include "Core/BP_WorldSave_C.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Levels/HV_LevelManagerVolume.h"
#include "Components/CapsuleComponent.h"
#include "Player/BP_PlayerCharacter_C.h"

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
} // namespace
