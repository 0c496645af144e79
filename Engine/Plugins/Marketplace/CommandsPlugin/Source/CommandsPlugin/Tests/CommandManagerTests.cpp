/*
 * Runs a console command in a started game to show that an exec function overridden in a subclass
 * is the one called, then checks the registered types.
 */
#include "CommandManager.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

/** A game's command manager with its own Slomo. */
UCLASS()
class UHalvingCommandManager : public UCommandManager
{
	DECLARE_UCLASS(UHalvingCommandManager, UCommandManager)
public:
	// Halves before calling the parent, so the resulting dilation tells which version ran.
	void Slomo(float NewTimeDilation) override { UCommandManager::Slomo(NewTimeDilation / 2.0f); }
};

IMPLEMENT_UCLASS(UHalvingCommandManager, "/Script/CommandsPluginTests") {}

TEST(CommandManagerTest, ConsoleCommandsReachTheOverridesOfItsExecFunctions)
{
	FTestEngine Engine;
	UWorld* const World = Engine.StartGame();
	ASSERT_NE(World, nullptr);
	APlayerController* const Player = World->GetFirstPlayerController();
	// Set before EnableCheats, which creates the cheat manager from this class.
	Player->CheatClass = UHalvingCommandManager::StaticClass();
	Player->EnableCheats();
	ASSERT_NE(Cast<UHalvingCommandManager>(Player->CheatManager), nullptr);
	Player->ConsoleCommand(TEXT("Slomo 3"), false);
	// 3 / 2 = 1.5; the inherited Slomo alone would have given 3.
	EXPECT_FLOAT_EQ(World->GetWorldSettings()->TimeDilation, 1.5f);
	EXPECT_TRUE(UCommandManager::StaticClass()->IsChildOf(UCheatManager::StaticClass()));
	ExpectEveryRegisteredTypeRoundTrips();
}
