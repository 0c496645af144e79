/*
 * Checks the game's viewport client, HUD, cheat manager and asset-keeping subsystem in a started
 * engine. The fixture's ini text selects the viewport client and game mode, and SetUp declares the
 * scripted controller and mode before it starts the game with them. The tests then inspect class
 * objects, or drive what the engine made through Init, console commands and garbage collection,
 * and read the effects from recorded calls, world settings and weak pointers.
 */
#include "Core/HV_AssetToolsSubsystem.h"
#include "Core/HV_CheatManagerBase.h"
#include "Core/HV_CheatManagerExtension.h"
#include "Core/HV_GameViewport.h"
#include "Core/HV_HUD_Base.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "HV_InputTestTypes.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

namespace
{
class FHV_FrameworkClassesTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// The order is a chain: the game mode's defaults capture this controller class, and
		// StartGame needs the game mode that the ini text names. The cheat class set here is what
		// EnableCheats later instantiates.
		UClass* const Controller = Engine.DeclareScriptClass<APlayerController>(
			TEXT("BP_CheatController_C"),
			[](APlayerController* Default) { Default->CheatClass = UHV_CheatManagerBase::StaticClass(); });
		Engine.DeclareScriptClass<AGameModeBase>(TEXT("BP_FrameworkMode_C"), [Controller](AGameModeBase* Default)
												 { Default->PlayerControllerClass = Controller; });
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Player = World->GetFirstPlayerController();
		ASSERT_NE(Player, nullptr);
	}

	FTestEngine Engine{FTestEngine::FOptions().EngineIni(
		TEXT("[/Script/Engine.Engine]\n"
			 "GameViewportClientClassName=/Script/WrenhollowTests.TestHVGameViewport\n"
			 "[/Script/EngineSettings.GameMapsSettings]\n"
			 "GlobalDefaultGameMode=/Game/Scripts.BP_FrameworkMode_C\n"))};
	UWorld* World = nullptr;
	APlayerController* Player = nullptr;
};
} // namespace

TEST_F(FHV_FrameworkClassesTest, TheViewportStartsAsIfTheMouseHadEnteredIt)
{
	// The cast yields null unless the engine built its viewport client from the class named in the
	// ini text.
	UTestHVGameViewport* const Client = Cast<UTestHVGameViewport>(GEngine->GameViewport);
	ASSERT_NE(Client, nullptr);
	EXPECT_TRUE(Client->IsA(UCommonGameViewportClient::StaticClass()));
	EXPECT_NE(Client->ViewportConsole, nullptr) << "the engine's set-up ran";
	EXPECT_TRUE(Client->IsMouseOverClient());
	EXPECT_EQ(Client->MouseEnters, (TArray<FIntPoint>{FIntPoint(0, 0)})) << "the mouse started outside the window";

	// Init is run again by hand after moving the mouse, so the last recorded enter belongs to the
	// new position; earlier enters stay in the array.
	Client->Viewport->SetMouse(300, 200);
	Client->Init(*World->GetGameInstance()->GetWorldContext(), World->GetGameInstance(), false);
	EXPECT_EQ(Client->MouseEnters.Last(), FIntPoint(300, 200));
	// One coordinate outside is enough: with X at -5, the valid Y of 200 is dropped too and the
	// enter is reported at (0, 0).
	Client->Viewport->SetMouse(-5, 200);
	Client->Init(*World->GetGameInstance()->GetWorldContext(), World->GetGameInstance(), false);
	EXPECT_EQ(Client->MouseEnters.Last(), FIntPoint(0, 0)) << "a position outside is none";
	EXPECT_EQ(UHV_GameViewport::StaticClass()->ClassConfigName, FName(TEXT("Engine")));
}

TEST_F(FHV_FrameworkClassesTest, TheHudIsTheStudioHudUnderTheGamesName)
{
	const UClass* const Hud = AHV_HUD_Base::StaticClass();
	EXPECT_EQ(Hud->GetSuperClass(), AKW_HUD_Base::StaticClass());
	EXPECT_TRUE(Hud->HasAllClassFlags(CLASS_Transient | CLASS_NotPlaceable));
	EXPECT_EQ(Hud->ClassConfigName, FName(TEXT("Game")));
	EXPECT_EQ(UHV_CheatManagerExtension::StaticClass()->GetSuperClass(), UCheatManagerExtension::StaticClass());
}

TEST_F(FHV_FrameworkClassesTest, TheSlomoCommandReachesBPSlomo)
{
	// The cheat manager has to exist before the console command, which is routed through the
	// player to it.
	Player->EnableCheats();
	ASSERT_NE(Cast<UHV_CheatManagerBase>(Player->CheatManager), nullptr);
	Player->ConsoleCommand(TEXT("Slomo 0.5"), false);
	EXPECT_FLOAT_EQ(World->GetWorldSettings()->TimeDilation, 0.5f) << "the native default dilates time";

	TArray<float> Overridden;
	// Replaces the event on this one instance. The native body no longer runs, so the second
	// command records 2.0 while time dilation stays at the 0.5 left by the first.
	OverrideInstanceEvent(Player->CheatManager, TEXT("BPSlomo"),
						  [&Overridden](UHV_CheatManagerBase*, float NewSlomo) { Overridden.Add(NewSlomo); });
	Player->ConsoleCommand(TEXT("Slomo 2"), false);
	EXPECT_EQ(Overridden, (TArray<float>{2.0f}));
	EXPECT_FLOAT_EQ(World->GetWorldSettings()->TimeDilation, 0.5f) << "only the override runs";
}

TEST_F(FHV_FrameworkClassesTest, KeptObjectsAndClassesSurviveCollectionUntilReleased)
{
	UHV_AssetToolsSubsystem* const Tools = GEngine->GetEngineSubsystem<UHV_AssetToolsSubsystem>();
	ASSERT_NE(Tools, nullptr);
	UObject* const Object = NewObject<UHV_InputTestListener>();
	UClass* const Class = ::DeclareScriptClass(TEXT("BP_KeptThing_C"), UHV_InputTestListener::StaticClass());
	// Weak pointers do not keep their targets alive, so they show whether the subsystem's own
	// references carried the object and the class through a collection.
	const TWeakObjectPtr<UObject> WeakObject(Object);
	const TWeakObjectPtr<UClass> WeakClass(Class);
	Tools->KeepObjectLoaded(Object);
	// A repeated keep must not add a second entry, so the list still counts 1 below.
	Tools->KeepObjectLoaded(Object);
	Tools->KeepClassLoaded(Class);
	EXPECT_EQ(Tools->KeepLoadedObjectList.Num(), 1) << "each object once";
	Engine.CollectGarbage();
	EXPECT_TRUE(WeakObject.IsValid());
	EXPECT_TRUE(WeakClass.IsValid());

	Tools->StopKeepingObjectLoaded(Object);
	Tools->StopKeepingObjectLoaded(Object);
	Tools->StopKeepingClassLoaded(Class);
	EXPECT_EQ(Tools->KeepLoadedObjectList.Num(), 0) << "one stop unkeeps it";
	// Collection is what destroys the released objects; until it runs, the weak pointers could
	// still be valid.
	Engine.CollectGarbage();
	EXPECT_FALSE(WeakObject.IsValid());
	EXPECT_FALSE(WeakClass.IsValid());

	// Both lists are filled again first, so that the zero counts after Deinitialize show it
	// emptied them.
	Tools->KeepObjectLoaded(NewObject<UHV_InputTestListener>());
	Tools->KeepClassLoaded(UHV_InputTestListener::StaticClass());
	Tools->Deinitialize();
	EXPECT_EQ(Tools->KeepLoadedObjectList.Num(), 0);
	EXPECT_EQ(Tools->KeepLoadedClassList.Num(), 0);
}
