/*
 * Checks the helpers of UKW_BPHelpers that read or change input, focus, navigation and player
 * settings. The tests start a game, call a helper and then look at the engine object behind it:
 * the input settings, the viewport client, the console, the Slate navigation configuration, the
 * local player or a component. Many also pass null or a world without players, where a getter has
 * to give a neutral answer and a setter has to leave the player as it was. Console variables
 * outlive a single engine, so the fixture resets them after each test.
 */
#include "Engine/Console.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Framework/Application/NavigationConfig.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/Actor.h"
#include "GameFramework/InputSettings.h"
#include "HAL/ConsoleManagerTestHooks.h"
#include "HAL/IConsoleManager.h"
#include "KW_BPHelpers.h"
#include "KW_SlateNavUtils.h"
#include "NavLinkCustomComponent.h"
#include "Navigation/PathFollowingComponent.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace
{
FInputActionKeyMapping Mapping(const TCHAR* Action, const FKey& Key, bool bShift = false)
{
	FInputActionKeyMapping Made(FName(Action), Key);
	Made.bShift = bShift;
	return Made;
}

// The options are handed to the engine's constructor, so a derived fixture can change the
// configuration before the game starts.
class KW_BPHelpersInputTest : public testing::Test
{
protected:
	explicit KW_BPHelpersInputTest(const FTestEngine::FOptions& Options = FTestEngine::FOptions()) : Engine(Options)
	{
		World = Engine.StartGame();
	}
	// Members are destroyed after this body, so the reset still happens while Engine is alive.
	~KW_BPHelpersInputTest() override { FConsoleManagerTestHooks::ResetAll(); }

	FTestEngine Engine;
	UWorld* World = nullptr;
};

TEST_F(KW_BPHelpersInputTest, ActionMappingsAreListedInOrderAndKeysComparedByNameOnly)
{
	UInputSettings* const Settings = UInputSettings::GetInputSettings();
	// False skips rebuilding the players' key maps; the helpers under test are expected to find
	// the mappings in the settings without it. Fire is added between the two Jump mappings to show
	// that the list is filtered and keeps its order.
	Settings->AddActionMapping(Mapping(TEXT("Jump"), EKeys::SpaceBar), false);
	Settings->AddActionMapping(Mapping(TEXT("Fire"), EKeys::LeftMouseButton), false);
	Settings->AddActionMapping(Mapping(TEXT("Jump"), EKeys::Gamepad_FaceButton_Bottom, true), false);

	const TArray<FInputActionKeyMapping> Jump = UKW_BPHelpers::GetInputActionMapping(TEXT("Jump"));
	ASSERT_EQ(Jump.Num(), 2);
	EXPECT_EQ(Jump[0].Key, EKeys::SpaceBar);
	EXPECT_EQ(Jump[1].Key, EKeys::Gamepad_FaceButton_Bottom);
	EXPECT_TRUE(UKW_BPHelpers::GetInputActionMapping(TEXT("Crouch")).IsEmpty());

	EXPECT_TRUE(UKW_BPHelpers::IsKeyUsedByAction(TEXT("Jump"), EKeys::SpaceBar));
	EXPECT_TRUE(UKW_BPHelpers::IsKeyUsedByAction(TEXT("Jump"), EKeys::Gamepad_FaceButton_Bottom))
		<< "the mapping's Shift does not matter";
	// The key is mapped, but to Fire: action and key have to match in the same mapping.
	EXPECT_FALSE(UKW_BPHelpers::IsKeyUsedByAction(TEXT("Jump"), EKeys::LeftMouseButton));
	EXPECT_FALSE(UKW_BPHelpers::IsKeyUsedByAction(TEXT("Crouch"), EKeys::SpaceBar));
}

TEST_F(KW_BPHelpersInputTest, TheInputModeIsTheGameViewportsIgnoreInput)
{
	UGameViewportClient* const Viewport = World->GetGameViewport();
	ASSERT_NE(Viewport, nullptr);
	EXPECT_FALSE(UKW_BPHelpers::IsInUIInputMode(World));
	Viewport->SetIgnoreInput(true);
	EXPECT_TRUE(UKW_BPHelpers::IsInUIInputMode(World));
	// The actor serves only as a way to its world, whose viewport is still ignoring input.
	EXPECT_TRUE(UKW_BPHelpers::IsInUIInputMode(Engine.SpawnActor<AActor>())) << "any object of the world";
	// Input is still ignored at this point, so the false comes from the missing context and not
	// from the viewport.
	EXPECT_FALSE(UKW_BPHelpers::IsInUIInputMode(nullptr));
}

TEST_F(KW_BPHelpersInputTest, FocusFixesAreOffWhileTheConsoleIsOpen)
{
	// The starting point: with the console closed and kw.DisableFocusHacks not set by this
	// fixture, the fixes are on.
	EXPECT_TRUE(UKW_BPHelpers::IsFocusFixEnabled(World));
	ULocalPlayer* const Player = World->GetFirstLocalPlayerFromController();
	ASSERT_NE(Player, nullptr);
	ASSERT_NE(Player->ViewportClient, nullptr);
	UConsole* const Console = Player->ViewportClient->ViewportConsole;
	ASSERT_NE(Console, nullptr);
	// Puts the console into its typing state directly, without key presses. NAME_None below is the
	// closed state.
	Console->FakeGotoState(TEXT("Typing"));
	EXPECT_FALSE(UKW_BPHelpers::IsFocusFixEnabled(World));
	Console->FakeGotoState(NAME_None);
	EXPECT_TRUE(UKW_BPHelpers::IsFocusFixEnabled(World)) << "again once it is closed";
	EXPECT_FALSE(UKW_BPHelpers::IsFocusFixEnabled(nullptr));
}

TEST_F(KW_BPHelpersInputTest, AWorldWithoutPlayersGivesTheNeutralAnswers)
{
	// Made beside the engine's own world and given no player. The test owns it and has to destroy
	// it at the end.
	UWorld* const Bare = UWorld::CreateWorld(EWorldType::Game, false, TEXT("Bare"));
	ASSERT_EQ(Bare->GetFirstLocalPlayerFromController(), nullptr);
	EXPECT_FALSE(UKW_BPHelpers::IsFocusFixEnabled(Bare)) << "no local player";
	// A tolerance of 0 asks for the identity itself, not for a matrix close to it.
	EXPECT_TRUE(UKW_BPHelpers::GetPlayerProjectionMatrix(Bare).Equals(FMatrix::Identity, 0.f));
	ULocalPlayer* const Player = World->GetFirstLocalPlayerFromController();
	ASSERT_NE(Player, nullptr);
	const TEnumAsByte<EAspectRatioAxisConstraint> Before = Player->AspectRatioAxisConstraint;
	// The value is chosen to differ from the current one. If the call did reach the player of the
	// other world, the constraint would change and the next check would show it.
	UKW_BPHelpers::SetAspectRatioAxisConstraint(Bare, Before == AspectRatio_MajorAxisFOV ? AspectRatio_MaintainXFOV
																						  : AspectRatio_MajorAxisFOV);
	EXPECT_EQ(Player->AspectRatioAxisConstraint, Before) << "another world's player is not reached";
	Bare->DestroyWorld(false);
}

// Sets the variable through the engine's ini text, so it is already 1 when the base fixture starts
// the game.
class KW_BPHelpersFocusHacksOffTest : public KW_BPHelpersInputTest
{
protected:
	KW_BPHelpersFocusHacksOffTest()
		: KW_BPHelpersInputTest(FTestEngine::FOptions().EngineIni(TEXT("[ConsoleVariables]\nkw.DisableFocusHacks=1\n")))
	{
	}
};

TEST_F(KW_BPHelpersFocusHacksOffTest, TheConsoleVariableTurnsTheFixesOff)
{
	EXPECT_FALSE(UKW_BPHelpers::IsFocusFixEnabled(World));
	// Changed while the game runs, so a value cached at startup or by the call above would still
	// give false. The base fixture's destructor resets it.
	IConsoleManager::Get().FindConsoleVariable(TEXT("kw.DisableFocusHacks"))->Set(TEXT("0"));
	EXPECT_TRUE(UKW_BPHelpers::IsFocusFixEnabled(World)) << "looked up at every call";
}

TEST_F(KW_BPHelpersInputTest, ThumbstickNavigationIsSetOnTheInstalledConfigurationAndReinstalled)
{
	ASSERT_TRUE(FSlateApplication::IsInitialized());
	// The shared reference keeps this configuration alive during the calls, and comparing
	// references later compares the objects' identity, not their contents.
	const TSharedRef<FNavigationConfig> Installed = FSlateApplication::Get().GetNavigationConfig();
	// Navigation has to start switched on, or the first call with false would prove nothing.
	ASSERT_TRUE(Installed->bAnalogNavigation);
	UKW_BPHelpers::ToggleThumbstickUINavigation(false);
	EXPECT_EQ(FSlateApplication::Get().GetNavigationConfig(), Installed) << "the same configuration, installed again";
	EXPECT_FALSE(Installed->bAnalogNavigation);
	// A second false tells setting from flipping: a flip would switch navigation back on here.
	UKW_BPHelpers::ToggleThumbstickUINavigation(false);
	EXPECT_FALSE(Installed->bAnalogNavigation) << "set, not toggled";
	UKW_BPHelpers::ToggleThumbstickUINavigation(true);
	EXPECT_TRUE(Installed->bAnalogNavigation);
}

TEST_F(KW_BPHelpersInputTest, TheStudiosGamepadSupportInstallsAFreshConfigurationWithAnalogueNavigationOn)
{
	// Switched off first, so that the true after InitKWGamepadSupport can only come from that call
	// and not from the earlier state.
	UKW_BPHelpers::ToggleThumbstickUINavigation(false);
	ASSERT_FALSE(FSlateApplication::Get().GetNavigationConfig()->bAnalogNavigation);
	UKW_SlateNavUtils::InitKWGamepadSupport();
	EXPECT_TRUE(FSlateApplication::Get().GetNavigationConfig()->bAnalogNavigation);
	// The switch works on the studio's configuration as on the engine's.
	UKW_BPHelpers::ToggleThumbstickUINavigation(false);
	EXPECT_FALSE(FSlateApplication::Get().GetNavigationConfig()->bAnalogNavigation);
}

TEST_F(KW_BPHelpersInputTest, TheAspectRatioConstraintGoesToTheFirstLocalPlayer)
{
	ULocalPlayer* const Player = World->GetFirstLocalPlayerFromController();
	ASSERT_NE(Player, nullptr);
	// Two different constraints are set in turn, so a player that merely had one of them by
	// default cannot pass both checks.
	UKW_BPHelpers::SetAspectRatioAxisConstraint(World, AspectRatio_MajorAxisFOV);
	EXPECT_EQ(Player->AspectRatioAxisConstraint, AspectRatio_MajorAxisFOV);
	UKW_BPHelpers::SetAspectRatioAxisConstraint(World, AspectRatio_MaintainYFOV);
	EXPECT_EQ(Player->AspectRatioAxisConstraint, AspectRatio_MaintainYFOV);
	// Asks for a value other than the current one, so a write despite the null context would be
	// seen.
	UKW_BPHelpers::SetAspectRatioAxisConstraint(nullptr, AspectRatio_MajorAxisFOV);
	EXPECT_EQ(Player->AspectRatioAxisConstraint, AspectRatio_MaintainYFOV);
}

TEST_F(KW_BPHelpersInputTest, NavigationLinkIdsAndBlockDetectionReachTheirComponents)
{
	AActor* const Owner = Engine.SpawnActor<AActor>();
	UNavLinkCustomComponent* const Link = NewObject<UNavLinkCustomComponent>(Owner);
	Link->SetLinkId(77);
	EXPECT_EQ(UKW_BPHelpers::GetCustomLinkID(Link), 77);
	// The id is 4294967294, above the int32 range. The same 32 bits read as signed give 4294967294
	// - 4294967296 = -2, so a caller may see negative ids.
	Link->SetLinkId(0xFFFFFFFEu);
	EXPECT_EQ(UKW_BPHelpers::GetCustomLinkID(Link), -2) << "the unsigned id handed out as int32";
	EXPECT_EQ(UKW_BPHelpers::GetCustomLinkID(nullptr), 0);

	UPathFollowingComponent* const Following = NewObject<UPathFollowingComponent>(Owner);
	// Distance, interval and sample count all differ, so swapped arguments would show in the
	// getters.
	UKW_BPHelpers::SetBlockDetectionParams(Following, 15.f, 0.75f, 6);
	EXPECT_EQ(Following->GetBlockDetectionDistance(), 15.f);
	EXPECT_EQ(Following->GetBlockDetectionInterval(), 0.75f);
	EXPECT_EQ(Following->GetBlockDetectionSampleCount(), 6);
	// Nothing is left to compare after this call; the test only needs it to return.
	UKW_BPHelpers::SetBlockDetectionParams(nullptr, 1.f, 1.f, 1);
}
} // namespace
