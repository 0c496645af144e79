/*
 * Checks how UInputSettings stores the configured action and axis mappings and hands them to
 * player inputs. Tests edit the settings object and compare its arrays with the copies that a
 * player input holds. An edit changes the settings at once, but a player input sees it after a
 * rebuild. Adding and removing rebuild by default, while appending leaves that to
 * ForceRebuildKeymaps.
 */
#include "Engine/World.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "InputTestTypes.h"
#include "TestEngine.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

namespace
{
class FInputSettingsTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(Engine.StartGame(), nullptr);
		Settings = UInputSettings::GetInputSettings();
		ASSERT_NE(Settings, nullptr);
		PlayerInput = Engine.GetWorld()->GetFirstPlayerController()->PlayerInput;
		ASSERT_NE(PlayerInput, nullptr);
	}

	// Returns the keys in the order of the mappings and keeps duplicates, so a test can check
	// order and number together. An unknown action gives an empty array.
	TArray<FKey> ActionKeys(FName Action) const
	{
		TArray<FInputActionKeyMapping> Mappings;
		Settings->GetActionMappingByName(Action, Mappings);
		TArray<FKey> Keys;
		for (const FInputActionKeyMapping& Mapping : Mappings)
		{
			Keys.Add(Mapping.Key);
		}
		return Keys;
	}

	FTestEngine Engine{FTestEngine::FOptions().InputIni(TestInputIni)};
	UInputSettings* Settings = nullptr;
	UPlayerInput* PlayerInput = nullptr;
};

// Removed is the mapping passed to the removal, and Remaining is how many of the four configured
// actions are left: 3 after a match, 4 when nothing is equal.
struct FActionRemovalCase
{
	FInputActionKeyMapping Removed;
	int32 Remaining;
};

class FActionRemovalTest : public FInputSettingsTest, public testing::WithParamInterface<FActionRemovalCase>
{
};

// The flags after the key are shift, ctrl, alt and cmd. Jump on SpaceBar is configured without
// flags and Fire on F with shift, so just the first and fourth cases match. Jump with
// LeftMouseButton uses a name and a key that both exist, but not as a pair.
const FActionRemovalCase ActionRemovalCases[] = {
	{FInputActionKeyMapping(TEXT("Jump"), EKeys::SpaceBar), 3},
	{FInputActionKeyMapping(TEXT("Jump"), EKeys::SpaceBar, true), 4},
	{FInputActionKeyMapping(TEXT("Jump"), EKeys::SpaceBar, false, false, false, true), 4},
	{FInputActionKeyMapping(TEXT("Fire"), EKeys::F, true), 3},
	{FInputActionKeyMapping(TEXT("Fire"), EKeys::F), 4},
	{FInputActionKeyMapping(TEXT("Jump"), EKeys::LeftMouseButton), 4},
	{FInputActionKeyMapping(TEXT("Fire"), EKeys::LeftMouseButton, false, true), 4},
};
} // namespace

TEST_F(FInputSettingsTest, TheDefaultObjectHoldsTheConfiguredMappings)
{
	// The settings are the class default object, so the tests edit the same instance the engine
	// reads.
	EXPECT_EQ(Settings, GetMutableDefault<UInputSettings>());
	ASSERT_EQ(Settings->ActionMappings.Num(), 4);
	EXPECT_EQ(Settings->ActionMappings[3], FInputActionKeyMapping(TEXT("Fire"), EKeys::F, true));
	ASSERT_EQ(Settings->AxisMappings.Num(), 4);
	EXPECT_EQ(Settings->AxisMappings[1], FInputAxisKeyMapping(TEXT("MoveForward"), EKeys::S, -1.0f));
	EXPECT_EQ(PlayerInput->ActionMappings, Settings->ActionMappings) << "a player input starts from the settings";
	EXPECT_EQ(PlayerInput->AxisMappings, Settings->AxisMappings);
}

TEST_F(FInputSettingsTest, QueriesByNameKeepTheOrderAndEmptyTheOutput)
{
	EXPECT_EQ(ActionKeys(TEXT("Jump")), (TArray<FKey>{EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom}));
	EXPECT_EQ(ActionKeys(TEXT("Nothing")).Num(), 0);

	// Starts with a stale entry: had the query appended to it, there would be 4 entries instead of
	// 3.
	TArray<FInputAxisKeyMapping> Axes{FInputAxisKeyMapping(TEXT("Stale"), EKeys::Z)};
	Settings->GetAxisMappingByName(TEXT("MoveForward"), Axes);
	ASSERT_EQ(Axes.Num(), 3);
	EXPECT_EQ(Axes[0].Key, EKeys::W);
	EXPECT_EQ(Axes[1].Key, EKeys::S);
	EXPECT_EQ(Axes[2].Key, EKeys::Gamepad_LeftY);
}

TEST_P(FActionRemovalTest, RemovesOnlyMappingsEqualInNameKeyAndFlags)
{
	Settings->RemoveActionMapping(GetParam().Removed);
	EXPECT_EQ(Settings->ActionMappings.Num(), GetParam().Remaining);
	EXPECT_FALSE(Settings->ActionMappings.Contains(GetParam().Removed));
	EXPECT_EQ(PlayerInput->ActionMappings, Settings->ActionMappings) << "removal rebuilds by default";
}

// Jump with SpaceBar occurs three times, so the flag suffixes are what make the test names unique,
// as gtest requires.
INSTANTIATE_TEST_SUITE_P(Mappings, FActionRemovalTest, testing::ValuesIn(ActionRemovalCases),
						 [](const testing::TestParamInfo<FActionRemovalCase>& Info)
						 {
							 const FInputActionKeyMapping& Mapping = Info.param.Removed;
							 return UE::TestParamNames::FromText(*Mapping.ActionName.ToString()) + "_" +
									UE::TestParamNames::FromText(*Mapping.Key.GetFName().ToString()) +
									(Mapping.bShift ? "_Shift" : "") + (Mapping.bCtrl ? "_Ctrl" : "") +
									(Mapping.bAlt ? "_Alt" : "") + (Mapping.bCmd ? "_Cmd" : "");
						 });

TEST_F(FInputSettingsTest, AxisRemovalIgnoresTheScaleAndTakesEveryCopy)
{
	Settings->AppendAxisMapping(FInputAxisKeyMapping(TEXT("MoveForward"), EKeys::S, -0.5f));
	// Matches on name and key, so the scale of 7 does not matter. Both S entries go, -1 and the
	// appended -0.5, which takes the settings from 5 axis mappings to 3.
	Settings->RemoveAxisMapping(FInputAxisKeyMapping(TEXT("MoveForward"), EKeys::S, 7.0f), false);
	TArray<FInputAxisKeyMapping> Axes;
	Settings->GetAxisMappingByName(TEXT("MoveForward"), Axes);
	ASSERT_EQ(Axes.Num(), 2);
	EXPECT_EQ(Axes[1].Key, EKeys::Gamepad_LeftY);
	// Neither the append nor this removal rebuilt, so the player input still has its original 4.
	EXPECT_EQ(PlayerInput->AxisMappings.Num(), 4) << "no rebuild was asked for";
	// LookUp has no mapping on S, so the name and the key must match together for an entry to go.
	Settings->RemoveAxisMapping(FInputAxisKeyMapping(TEXT("LookUp"), EKeys::S));
	EXPECT_EQ(Settings->AxisMappings.Num(), 3) << "another axis's key stays";
}

TEST_F(FInputSettingsTest, AddingSkipsAnEqualMappingAndAppendingDoesNot)
{
	Settings->AddActionMapping(FInputActionKeyMapping(TEXT("Jump"), EKeys::SpaceBar));
	EXPECT_EQ(Settings->ActionMappings.Num(), 4);
	// The last argument is the ctrl flag, which makes this unequal to the plain SpaceBar mapping.
	Settings->AddActionMapping(FInputActionKeyMapping(TEXT("Jump"), EKeys::SpaceBar, false, true));
	EXPECT_EQ(Settings->ActionMappings.Num(), 5) << "a different flag makes a different mapping";
	Settings->AddAxisMapping(FInputAxisKeyMapping(TEXT("MoveForward"), EKeys::W, 1.0f));
	EXPECT_EQ(Settings->AxisMappings.Num(), 4);
	Settings->AddAxisMapping(FInputAxisKeyMapping(TEXT("MoveForward"), EKeys::W, 2.0f));
	EXPECT_EQ(Settings->AxisMappings.Num(), 5) << "a different scale makes a different mapping";
	EXPECT_EQ(PlayerInput->AxisMappings.Num(), 5) << "adding rebuilds by default";

	Settings->AppendActionMapping(FInputActionKeyMapping(TEXT("Jump"), EKeys::SpaceBar));
	Settings->AppendAxisMapping(FInputAxisKeyMapping(TEXT("MoveForward"), EKeys::W, 1.0f));
	// The first two are configured, the third is the ctrl variant and the fourth is the appended
	// duplicate. New mappings go to the end.
	EXPECT_EQ(ActionKeys(TEXT("Jump")),
			  (TArray<FKey>{EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom, EKeys::SpaceBar, EKeys::SpaceBar}));
	EXPECT_EQ(Settings->AxisMappings.Num(), 6);
	// The settings now hold 6 actions; the player input keeps the 5 from the last rebuild.
	EXPECT_EQ(PlayerInput->ActionMappings.Num(), 5) << "appending does not rebuild";
	EXPECT_EQ(PlayerInput->GetKeysForAction(TEXT("Jump")).Num(), 3);

	Settings->ForceRebuildKeymaps();
	EXPECT_EQ(PlayerInput->ActionMappings, Settings->ActionMappings);
	EXPECT_EQ(PlayerInput->GetKeysForAction(TEXT("Jump")).Num(), 4);
	// The keys are W, S and the left stick from the configuration, then W with scale 2 and the
	// appended copy of W.
	EXPECT_EQ(PlayerInput->GetKeysForAxis(TEXT("MoveForward")).Num(), 5);
}

TEST_F(FInputSettingsTest, EveryPlayerInputRebuildsFromTheSettings)
{
	// Created by hand and not the controller's own input, so it shows that a rebuild reaches more
	// than the input the controller uses.
	UPlayerInput* const Second = NewObject<UPlayerInput>(Engine.GetWorld()->GetFirstPlayerController());
	// Emptying the array directly triggers no rebuild, so both inputs keep their old mappings
	// until the forced one.
	Settings->ActionMappings.Empty();
	Settings->AppendActionMapping(FInputActionKeyMapping(TEXT("Dodge"), EKeys::LeftShift));
	EXPECT_EQ(Second->GetKeysForAction(TEXT("Dodge")).Num(), 0);
	Settings->ForceRebuildKeymaps();
	for (UPlayerInput* const Input : {PlayerInput, Second})
	{
		ASSERT_EQ(Input->GetKeysForAction(TEXT("Dodge")).Num(), 1);
		EXPECT_EQ(Input->GetKeysForAction(TEXT("Dodge"))[0].Key, EKeys::LeftShift);
		// A rebuild replaces the old mappings instead of merging with them.
		EXPECT_EQ(Input->GetKeysForAction(TEXT("Jump")).Num(), 0);
	}
}
