/*
 * Runs a small game on a test engine and checks that script classes named in the ini, or set on a
 * game mode, become the live objects. The configuration names only the game instance, the game
 * mode and the map; the HUD and pawn classes are reached through the game mode's defaults. Classes
 * therefore have to be declared, and class events overridden, before StartGame. Instance overrides
 * of ReceiveTick come later and need the tick functions registered again.
 */
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "FrameworkTestTypes.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

namespace
{
const TCHAR* const FrameworkIni = TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
									   "GameInstanceClass=/Game/Scripts.BP_GameInstance_C\n"
									   "GlobalDefaultGameMode=/Game/Scripts.BP_GameMode_C\n"
									   "GameDefaultMap=/Game/Maps/Hollow.Hollow\n");
} // namespace

TEST(ScriptFramework, ConfiguredScriptClassesRunTheGameAndOverrideEvents)
{
	FTestEngine Engine(FTestEngine::FOptions().EngineIni(FrameworkIni));
	UClass* const Instance = Engine.DeclareScriptClass<UGameInstance>(TEXT("BP_GameInstance_C"));
	UClass* const Hud = Engine.DeclareScriptClass<AHUD>(TEXT("BP_HUD_C"));
	UClass* const Pawn = Engine.DeclareScriptClass<APawn>(TEXT("BP_Pawn_C"), [](APawn* Default)
														  { Default->PrimaryActorTick.bCanEverTick = true; });
	// Hud and Pawn are captured by value, so both classes must be declared before the mode that
	// refers to them.
	UClass* const Mode = Engine.DeclareScriptClass<AGameModeBase>(TEXT("BP_GameMode_C"),
																  [Hud, Pawn](AGameModeBase* Default)
																  {
																	  Default->HUDClass = Hud;
																	  Default->DefaultPawnClass = Pawn;
																  });
	int32 PawnBeginPlays = 0;
	// The override goes on the class before the game starts, so the pawn that the game start
	// spawns is counted too.
	OverrideScriptEvent(Pawn, TEXT("ReceiveBeginPlay"), [&PawnBeginPlays](APawn*) { ++PawnBeginPlays; });

	UWorld* const World = Engine.StartGame();
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(World->GetMapName(), TEXT("Hollow"));
	EXPECT_EQ(Engine.GetGameInstance()->GetClass(), Instance);
	ASSERT_NE(World->GetAuthGameMode(), nullptr);
	EXPECT_EQ(World->GetAuthGameMode()->GetClass(), Mode);
	APlayerController* const Controller = World->GetFirstPlayerController();
	ASSERT_NE(Controller, nullptr);
	EXPECT_EQ(Controller->GetHUD()->GetClass(), Hud);
	APawn* const Possessed = Controller->GetPawn();
	ASSERT_NE(Possessed, nullptr);
	EXPECT_EQ(Possessed->GetClass(), Pawn);
	EXPECT_EQ(Possessed->GetController(), Controller);
	EXPECT_EQ(PawnBeginPlays, 1) << "the class override ran at BeginPlay";

	// An instance override beats the class (there is none for ticks here) and only for that object.
	APawn* const Other = Engine.SpawnActor<APawn>(Pawn);
	// The world has already begun play, so the spawned pawn begins at once and the class override
	// counts it: one from the start plus one here.
	EXPECT_EQ(PawnBeginPlays, 2);
	float PossessedTime = 0.0f;
	OverrideInstanceEvent(Possessed, TEXT("ReceiveTick"),
						  [&PossessedTime](APawn*, float Delta) { PossessedTime += Delta; });
	// The tick's script part is decided when the tick registers: re-register to pick it up.
	Possessed->RegisterActorTickFunctions(false);
	Possessed->RegisterActorTickFunctions(true);
	// Ten frames of 0.1 s sum to 1.0 s; the tolerance below absorbs float rounding in the
	// additions.
	Engine.TickFrames(10, 0.1f);
	EXPECT_NEAR(PossessedTime, 1.0f, 1e-4f);
	EXPECT_NE(Other, nullptr);
}

TEST(ScriptFramework, AMissingConfiguredClassFallsBackToTheEngineClass)
{
	// The ini still names both script classes, but neither is declared here, so start-up has to
	// fall back rather than fail.
	FTestEngine Engine(FTestEngine::FOptions().EngineIni(FrameworkIni));
	UWorld* const World = Engine.StartGame();
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(Engine.GetGameInstance()->GetClass(), UGameInstance::StaticClass());
	EXPECT_EQ(World->GetAuthGameMode()->GetClass(), AGameModeBase::StaticClass());
	EXPECT_EQ(World->GetActorCount(), 7) << "settings, game mode and state, controller, player state, camera, HUD";
}

TEST(ScriptFramework, AComponentScriptTickRunsFromTheNativeTickOfItsOwnComponentOnly)
{
	FTestEngine Engine;
	ASSERT_NE(Engine.StartGame(), nullptr);
	URecordingComponent* const Scripted = Engine.SpawnActor<ARecordingActor>()->Recorder;
	URecordingComponent* const Plain = Engine.SpawnActor<ARecordingActor>()->Recorder;
	float ScriptTime = 0.0f;
	int32 ScriptTicks = 0;
	OverrideInstanceEvent(Scripted, TEXT("ReceiveTick"),
						  [&ScriptTime, &ScriptTicks](URecordingComponent*, float Delta)
						  {
							  ScriptTime += Delta;
							  ++ScriptTicks;
						  });
	// As for actors, the script part is decided when the tick registers.
	Scripted->RegisterComponentTickFunctions(false);
	Scripted->RegisterComponentTickFunctions(true);
	Engine.TickFrames(10, 0.1f);
	EXPECT_EQ(ScriptTicks, 10);
	EXPECT_NEAR(ScriptTime, 1.0f, 1e-4f);
	// The native counter advances along with the script one, so the override adds to the native
	// tick rather than replacing it.
	EXPECT_EQ(Scripted->Ticks, 10);
	EXPECT_EQ(Plain->Ticks, 10) << "the other component ticks natively, without the script event";
}
