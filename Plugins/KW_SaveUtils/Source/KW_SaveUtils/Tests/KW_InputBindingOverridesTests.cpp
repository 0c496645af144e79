/*
 * Checks how input-binding overrides in the system save combine with a project's default bindings
 * and reach the input settings, the player's key maps and the disk. The fixture starts a game,
 * builds a set of defaults and fetches the cached system save, the same object the library
 * functions work on, so a test can plant or read overrides through it. Tests then apply, set or
 * revert bindings through the library and compare up to four views: the merged bindings the
 * library returns, the input settings, the overrides in memory and the save file. Slot positions
 * matter throughout, since an override replaces defaults by index.
 */
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "KW_DefaultInputBindings.h"
#include "KW_SaveSystem_FunctionLibrary.h"
#include "KW_SaveUtilsTestTypes.h"
#include "Kismet/GameplayStatics.h"
#include "SaveGameSystem.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace
{
using ULib = UKW_SaveSystem_FunctionLibrary;

// Builds a slot list in the order of the given keys. The mapping name defaults to a dummy because
// the library names mappings after their map key, so the name stored inside a slot must not
// matter.
FKW_SavableActionBinding ActionSlots(std::initializer_list<FKey> Keys, FName Name = TEXT("Unused"))
{
	FKW_SavableActionBinding Slots;
	for (const FKey& Key : Keys)
	{
		Slots.Bindings.Add(FInputActionKeyMapping(Name, Key));
	}
	return Slots;
}

// Reduces mappings to their keys in order, so that a comparison checks slot positions and count
// but not names or modifier flags.
TArray<FKey> KeysOf(const TArray<FInputActionKeyMapping>& Mappings)
{
	TArray<FKey> Keys;
	for (const FInputActionKeyMapping& Mapping : Mappings)
	{
		Keys.Add(Mapping.Key);
	}
	return Keys;
}

/**
 * Defaults: Jump {SpaceBar, bottom face button}, Fire {F, left mouse button},
 * MoveForward {left stick Y}, Strafe {D, A, X, A, A, A, X} with scales 1, -1, ...
 * The input settings also hold a Crouch mapping the defaults do not name.
 */
class FKW_InputBindingOverridesTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(Engine.StartGame(), nullptr);
		World = Engine.GetWorld();
		// The subsystem is requested by its base class and cast to the test class; a null here
		// means that another subsystem class was created.
		Saves = Cast<UTestSaveSubsystem>(World->GetGameInstance()->GetSubsystem<UKW_SaveSubsystem>());
		ASSERT_NE(Saves, nullptr);
		Settings = UInputSettings::GetInputSettings();
		Defaults = NewObject<UKW_DefaultInputBindings>();
		// Defaults is held by a plain pointer, so it needs rooting to outlive a garbage collection
		// during the test.
		Defaults->AddToRoot();
		FKW_SavableActionBinding Jump = ActionSlots({EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom});
		// A flag on the second slot shows whether untouched slots are carried over whole or
		// rebuilt from their key alone.
		Jump.Bindings[1].bShift = true;
		Defaults->Actions.Add(TEXT("Jump"), Jump);
		Defaults->Actions.Add(TEXT("Fire"), ActionSlots({EKeys::F, EKeys::LeftMouseButton}));
		FKW_SavableAxisBinding Forward;
		Forward.Bindings.Add(FInputAxisKeyMapping(TEXT("Unused"), EKeys::Gamepad_LeftY, 1.0f));
		Defaults->Axes.Add(TEXT("MoveForward"), Forward);
		FKW_SavableAxisBinding Strafe;
		const FKey StrafeKeys[] = {EKeys::D, EKeys::A, EKeys::X, EKeys::A, EKeys::A, EKeys::A, EKeys::X};
		for (int32 Slot = 0; Slot < 7; ++Slot)
		{
			// Even slots get scale 1 and odd slots -1, so slot 1 holds A at -1 and slot 4 holds A
			// at 1. The repeated A and X let one rebind hit several slots at once.
			Strafe.Bindings.Add(FInputAxisKeyMapping(TEXT("Strafe"), StrafeKeys[Slot], Slot % 2 == 0 ? 1.0f : -1.0f));
		}
		Defaults->Axes.Add(TEXT("Strafe"), Strafe);
		// Passing false returns the cached save, creating it if needed. Later library calls find
		// the same object, which is why edits made through Save take effect without a reload.
		Save = Cast<UTestSystemSave>(Saves->GetActiveSystemSave(false));
		ASSERT_NE(Save, nullptr);
	}
	void TearDown() override { Defaults->RemoveFromRoot(); }

	TArray<FKey> SettingsKeys(FName Action) const
	{
		TArray<FInputActionKeyMapping> Mappings;
		Settings->GetActionMappingByName(Action, Mappings);
		return KeysOf(Mappings);
	}

	/** The system save file's bytes. */
	TArray<uint8> SaveFile() const
	{
		TArray<uint8> Bytes;
		ISaveGameSystem::Get().LoadGame(false, TEXT("SystemSave_0"), 0, Bytes);
		return Bytes;
	}

	/** The system save as it was last written. */
	UKW_SystemSaveGame* SavedOnDisk() const
	{
		// Loading from the slot builds a separate object, so changes made only in memory cannot
		// pass for saved ones.
		return Cast<UKW_SystemSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("SystemSave_0"), 0));
	}

	// Jump starts on J, a key the defaults do not use, so a test can tell settings that were never
	// touched from settings that were rewritten. Crouch is there to show that unrelated names
	// survive.
	FTestEngine Engine{FTestEngine::FOptions().InputIni(TEXT("[/Script/Engine.InputSettings]\n"
															 "+ActionMappings=(ActionName=\"Jump\",Key=J)\n"
															 "+ActionMappings=(ActionName=\"Crouch\",Key=C)\n"))};
	UWorld* World = nullptr;
	UTestSaveSubsystem* Saves = nullptr;
	UInputSettings* Settings = nullptr;
	UKW_DefaultInputBindings* Defaults = nullptr;
	UTestSystemSave* Save = nullptr;
};
} // namespace

// Merging runs over the default slots: Jump has two defaults and one override, giving Enter plus
// the default gamepad button, while Fire has two defaults and three overrides, so K is dropped.
TEST_F(FKW_InputBindingOverridesTest, ApplyWritesEachDefaultSlotFromTheOverrideWhenItHasOne)
{
	Save->ActionBindingOverrides.Add(TEXT("Jump"), ActionSlots({EKeys::Enter}));
	Save->ActionBindingOverrides.Add(TEXT("Fire"), ActionSlots({EKeys::G, EKeys::H, EKeys::K}));
	// The overrides just added exist in memory only, so a write during the apply would change
	// these bytes.
	const TArray<uint8> Before = SaveFile();
	ULib::ApplyOverriddenInputBindings(World, Defaults);

	EXPECT_EQ(SettingsKeys(TEXT("Jump")), (TArray<FKey>{EKeys::Enter, EKeys::Gamepad_FaceButton_Bottom}))
		<< "J is gone; a missing override slot falls back to the defaults";
	EXPECT_EQ(SettingsKeys(TEXT("Fire")), (TArray<FKey>{EKeys::G, EKeys::H}))
		<< "override slots past the defaults are unused";
	EXPECT_EQ(SettingsKeys(TEXT("Crouch")), (TArray<FKey>{EKeys::C})) << "names outside the defaults stay";
	TArray<FInputActionKeyMapping> Jump;
	Settings->GetActionMappingByName(TEXT("Jump"), Jump);
	EXPECT_TRUE(Jump[1].bShift) << "a default slot keeps its flags";
	EXPECT_EQ(Jump[0].ActionName, FName(TEXT("Jump"))) << "the map key names the mapping";
	TArray<FInputAxisKeyMapping> Strafe;
	Settings->GetAxisMappingByName(TEXT("Strafe"), Strafe);
	EXPECT_EQ(Strafe.Num(), 7) << "appended plainly, equal mappings included";

	UPlayerInput* const PlayerInput = World->GetFirstPlayerController()->PlayerInput;
	// Player input keeps its own key lookup; changed settings reach a running game only once that
	// lookup is rebuilt.
	EXPECT_EQ(KeysOf(PlayerInput->GetKeysForAction(TEXT("Jump"))),
			  (TArray<FKey>{EKeys::Enter, EKeys::Gamepad_FaceButton_Bottom}))
		<< "the key maps were rebuilt";
	EXPECT_EQ(SaveFile(), Before) << "applying does not write the save";
}

TEST_F(FKW_InputBindingOverridesTest, RebindingAKeyInUseSwapsTheKeysAndStoresBothOverrides)
{
	// Brings the settings from the J of the ini to the defaults first, as a game would at startup.
	ULib::ApplyOverriddenInputBindings(World, Defaults);
	// Jump's slot 0 gives up SpaceBar for F. F sits in Fire's slot 0, so that slot receives
	// SpaceBar and both actions gain an override.
	ULib::SetInputActionBinding(World, TEXT("Jump"), EKeys::F, 0, false, Defaults);

	EXPECT_EQ(KeysOf(ULib::GetBindingsForAction(World, TEXT("Jump"), Defaults)),
			  (TArray<FKey>{EKeys::F, EKeys::Gamepad_FaceButton_Bottom}));
	EXPECT_EQ(KeysOf(ULib::GetBindingsForAction(World, TEXT("Fire"), Defaults)),
			  (TArray<FKey>{EKeys::SpaceBar, EKeys::LeftMouseButton}));
	ASSERT_TRUE(Save->ActionBindingOverrides.Contains(TEXT("Jump")));
	ASSERT_TRUE(Save->ActionBindingOverrides.Contains(TEXT("Fire")));
	EXPECT_EQ(SettingsKeys(TEXT("Jump")), (TArray<FKey>{EKeys::F, EKeys::Gamepad_FaceButton_Bottom}));
	EXPECT_EQ(SettingsKeys(TEXT("Fire")), (TArray<FKey>{EKeys::SpaceBar, EKeys::LeftMouseButton}));
	EXPECT_FALSE(Save->ActionBindingOverrides[TEXT("Jump")].Bindings[0].bShift) << "the new binding has no flags";
	// An override stores the whole slot list, so the untouched second slot must be copied from the
	// defaults with its shift flag.
	EXPECT_TRUE(Save->ActionBindingOverrides[TEXT("Jump")].Bindings[1].bShift);

	const UKW_SystemSaveGame* const OnDisk = SavedOnDisk();
	ASSERT_NE(OnDisk, nullptr);
	ASSERT_EQ(OnDisk->ActionBindingOverrides.Num(), 2) << "the save on disk has both";
	EXPECT_EQ(OnDisk->ActionBindingOverrides.FindChecked(TEXT("Fire")).Bindings[0].Key, EKeys::SpaceBar);
	EXPECT_EQ(OnDisk->ActionBindingOverrides.FindChecked(TEXT("Jump")).Bindings[0].Key, EKeys::F);
}

TEST_F(FKW_InputBindingOverridesTest, ASwapReachesAxesWithTheScaleOfTheirSlot)
{
	// X sits in Strafe's slots 2 and 6, so both take Jump's old SpaceBar. Slot 6 had scale 1 by
	// default and comes out at -1, because the swap derives the scale from the slot index.
	ULib::SetInputActionBinding(World, TEXT("Jump"), EKeys::X, 0, false, Defaults);
	const TArray<FInputAxisKeyMapping> Strafe = ULib::GetBindingsForAxis(World, TEXT("Strafe"), Defaults);
	ASSERT_EQ(Strafe.Num(), 7);
	EXPECT_EQ(Strafe[2].Key, EKeys::SpaceBar);
	EXPECT_FLOAT_EQ(Strafe[2].Scale, 1.0f);
	EXPECT_EQ(Strafe[6].Key, EKeys::SpaceBar);
	EXPECT_FLOAT_EQ(Strafe[6].Scale, -1.0f) << "slot 6 is a negative direction";
	EXPECT_EQ(Strafe[1].Key, EKeys::A);
	EXPECT_FLOAT_EQ(Strafe[1].Scale, -1.0f) << "untouched slots keep their scale";

	// Slot 5 holds A, so D's slot 0 receives A at scale 1, while slot 5 itself takes the 0.5
	// passed in: the index rule covers the swapped slot, not the one being set.
	ULib::SetInputAxisBinding(World, TEXT("Strafe"), EKeys::D, 5, 0.5f, false, Defaults);
	const TArray<FInputAxisKeyMapping> Swapped = ULib::GetBindingsForAxis(World, TEXT("Strafe"), Defaults);
	EXPECT_EQ(Swapped[0].Key, EKeys::A) << "D's old slot takes slot 5's key A";
	EXPECT_FLOAT_EQ(Swapped[0].Scale, 1.0f);
	EXPECT_EQ(Swapped[5].Key, EKeys::D);
	EXPECT_FLOAT_EQ(Swapped[5].Scale, 0.5f);
}

TEST_F(FKW_InputBindingOverridesTest, SwappedAxisSlotsTakeScaleOneUpToSlotFourAndMinusOneFromSlotFive)
{
	// Strafe holds A in slots 1, 3, 4 and 5; Fire's slot 0 holds F.
	ULib::SetInputActionBinding(World, TEXT("Fire"), EKeys::A, 0, false, Defaults);
	const TArray<FInputAxisKeyMapping> Strafe = ULib::GetBindingsForAxis(World, TEXT("Strafe"), Defaults);
	ASSERT_EQ(Strafe.Num(), 7);
	const struct
	{
		int32 Slot;
		FKey Key;
		float Scale;
	} Cases[] = {{0, EKeys::D, 1.0f}, {1, EKeys::F, 1.0f},	{2, EKeys::X, 1.0f}, {3, EKeys::F, 1.0f},
				 {4, EKeys::F, 1.0f}, {5, EKeys::F, -1.0f}, {6, EKeys::X, 1.0f}};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Strafe[Case.Slot].Key, Case.Key) << "slot " << Case.Slot;
		EXPECT_FLOAT_EQ(Strafe[Case.Slot].Scale, Case.Scale) << "slot " << Case.Slot << ": the old scale is not kept";
	}
}

TEST_F(FKW_InputBindingOverridesTest, BindingPastTheLastSlotOfAnAxisFillsTheSlotsBetween)
{
	// MoveForward has one default slot, so index 3 grows the list to four and leaves 1 and 2 as
	// fillers with no name and no key.
	ULib::SetInputAxisBinding(World, TEXT("MoveForward"), EKeys::W, 3, 1.0f, false, Defaults);
	const TArray<FInputAxisKeyMapping> Forward = ULib::GetBindingsForAxis(World, TEXT("MoveForward"), Defaults);
	ASSERT_EQ(Forward.Num(), 4);
	EXPECT_EQ(Forward[0].Key, EKeys::Gamepad_LeftY);
	for (const int32 Filler : {1, 2})
	{
		EXPECT_EQ(Forward[Filler].AxisName, NAME_None);
		EXPECT_FLOAT_EQ(Forward[Filler].Scale, 1.0f);
		EXPECT_EQ(Forward[Filler].Key, EKeys::Invalid);
	}
	EXPECT_EQ(Forward[3], FInputAxisKeyMapping(TEXT("MoveForward"), EKeys::W, 1.0f));
	TArray<FInputAxisKeyMapping> InSettings;
	Settings->GetAxisMappingByName(TEXT("MoveForward"), InSettings);
	// Fillers get the axis name on their way into the settings, which makes the two identical, and
	// setting a binding adds equal mappings once. The apply path, in contrast, appends duplicates.
	ASSERT_EQ(InSettings.Num(), 3) << "the stick, one unbound filler (the second equals it) and W";
	EXPECT_EQ(InSettings[1].Key, EKeys::Invalid);
}

TEST_F(FKW_InputBindingOverridesTest, OutOfRangeSlotsAreIgnoredAndTheLastPlusOneAppends)
{
	const struct
	{
		bool bAxis;
		int32 BindingIndex;
		bool bChanges;
	} Cases[] = {{false, -1, false}, {false, 3, false}, {true, -1, false}, {false, 2, true}, {true, 2, true}};
	for (const auto& Case : Cases)
	{
		Save->ActionBindingOverrides.Empty();
		Save->AxisBindingOverrides.Empty();
		// Writes the emptied save first, so that Before describes a file without overrides and the
		// cases do not depend on each other.
		UGameplayStatics::SaveGameToSlot(Save, TEXT("SystemSave_0"), 0);
		const TArray<uint8> Before = SaveFile();
		// Changes a value unrelated to bindings, so that any write at all alters the file, even
		// one that stores no override.
		Save->Volume += 0.25f;
		if (Case.bAxis)
		{
			ULib::SetInputAxisBinding(World, TEXT("MoveForward"), EKeys::Q, Case.BindingIndex, 1.0f, false, Defaults);
		}
		else
		{
			ULib::SetInputActionBinding(World, TEXT("Jump"), EKeys::Q, Case.BindingIndex, false, Defaults);
		}
		const int32 Overrides = Save->ActionBindingOverrides.Num() + Save->AxisBindingOverrides.Num();
		EXPECT_EQ(Overrides, Case.bChanges ? 1 : 0) << Case.bAxis << " " << Case.BindingIndex;
		EXPECT_EQ(SaveFile() == Before, !Case.bChanges) << "an ignored call writes nothing";
	}
	// The last case cleared the action overrides and then set an axis, so Jump is back on its
	// defaults while MoveForward keeps its filled list.
	EXPECT_EQ(KeysOf(ULib::GetBindingsForAction(World, TEXT("Jump"), Defaults)),
			  (TArray<FKey>{EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom}));
	const TArray<FInputAxisKeyMapping> Forward = ULib::GetBindingsForAxis(World, TEXT("MoveForward"), Defaults);
	ASSERT_EQ(Forward.Num(), 3);
	EXPECT_EQ(Forward[1].Key, EKeys::Invalid) << "the axis filled slot 1";

	Save->AxisBindingOverrides.Empty();
	ULib::SetInputActionBinding(World, TEXT("Jump"), EKeys::Q, 2, false, Defaults);
	EXPECT_EQ(KeysOf(ULib::GetBindingsForAction(World, TEXT("Jump"), Defaults)),
			  (TArray<FKey>{EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom, EKeys::Q}));
	EXPECT_FALSE(Save->ActionBindingOverrides[TEXT("Jump")].Bindings[2].bShift);
}

TEST_F(FKW_InputBindingOverridesTest, BindingOutsideTheSlotsUnbindsTheKeysConflicts)
{
	// Index 2 is one past Jump's last slot, so there is no previous key to trade and Fire's slot 0
	// ends up with the invalid key.
	ULib::SetInputActionBinding(World, TEXT("Jump"), EKeys::F, 2, false, Defaults);
	EXPECT_EQ(KeysOf(ULib::GetBindingsForAction(World, TEXT("Fire"), Defaults)),
			  (TArray<FKey>{EKeys::Invalid, EKeys::LeftMouseButton}))
		<< "with no old key to swap in, F's other slot is left unbound";
	EXPECT_EQ(KeysOf(ULib::GetBindingsForAction(World, TEXT("Jump"), Defaults)),
			  (TArray<FKey>{EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom, EKeys::F}));
	// With the skip flag set, F goes into slot 0 although slot 2 already holds it, and neither
	// slot is changed to resolve the clash.
	ULib::SetInputActionBinding(World, TEXT("Jump"), EKeys::F, 0, true, Defaults);
	EXPECT_EQ(KeysOf(ULib::GetBindingsForAction(World, TEXT("Jump"), Defaults)),
			  (TArray<FKey>{EKeys::F, EKeys::Gamepad_FaceButton_Bottom, EKeys::F}))
		<< "skipping the resolution keeps duplicates";
}

TEST_F(FKW_InputBindingOverridesTest, ANameWithoutDefaultsStartsFromNoBindings)
{
	// Dodge has no defaults and therefore zero slots: index 0 appends, while index 1 is already
	// out of range for an action.
	ULib::SetInputActionBinding(World, TEXT("Dodge"), EKeys::Q, 1, false, Defaults);
	EXPECT_FALSE(Save->ActionBindingOverrides.Contains(TEXT("Dodge"))) << "slot 1 lies past its end";
	ULib::SetInputActionBinding(World, TEXT("Dodge"), EKeys::F, 0, false, Defaults);
	EXPECT_EQ(KeysOf(ULib::GetBindingsForAction(World, TEXT("Dodge"), Defaults)), (TArray<FKey>{EKeys::F}));
	EXPECT_EQ(SettingsKeys(TEXT("Dodge")), (TArray<FKey>{EKeys::F}));
	EXPECT_EQ(KeysOf(ULib::GetBindingsForAction(World, TEXT("Fire"), Defaults)),
			  (TArray<FKey>{EKeys::Invalid, EKeys::LeftMouseButton}))
		<< "the new slot had no key to hand over";
	// An axis without defaults follows the filling rule as well, so index 1 creates an unbound
	// slot 0 before the new binding.
	ULib::SetInputAxisBinding(World, TEXT("Lean"), EKeys::E, 1, -1.0f, false, Defaults);
	const TArray<FInputAxisKeyMapping> Lean = ULib::GetBindingsForAxis(World, TEXT("Lean"), Defaults);
	ASSERT_EQ(Lean.Num(), 2);
	EXPECT_EQ(Lean[0].Key, EKeys::Invalid);
	EXPECT_EQ(Lean[1], FInputAxisKeyMapping(TEXT("Lean"), EKeys::E, -1.0f));
}

TEST_F(FKW_InputBindingOverridesTest, RevertingEmptiesTheOverridesAndRestoresTheDefaults)
{
	// The first call also gives Fire an override through the swap, so the revert has three names
	// to restore, one of which was never set directly.
	ULib::SetInputActionBinding(World, TEXT("Jump"), EKeys::F, 0, false, Defaults);
	ULib::SetInputAxisBinding(World, TEXT("MoveForward"), EKeys::W, 0, 1.0f, false, Defaults);
	ULib::RevertToOverriddenInputBindings(World, Defaults);
	EXPECT_EQ(Save->ActionBindingOverrides.Num(), 0);
	EXPECT_EQ(Save->AxisBindingOverrides.Num(), 0);
	EXPECT_EQ(SettingsKeys(TEXT("Jump")), (TArray<FKey>{EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom}));
	EXPECT_EQ(SettingsKeys(TEXT("Fire")), (TArray<FKey>{EKeys::F, EKeys::LeftMouseButton}));
	TArray<FInputAxisKeyMapping> Forward;
	Settings->GetAxisMappingByName(TEXT("MoveForward"), Forward);
	ASSERT_EQ(Forward.Num(), 1);
	EXPECT_EQ(Forward[0].Key, EKeys::Gamepad_LeftY);
	const UKW_SystemSaveGame* const OnDisk = SavedOnDisk();
	ASSERT_NE(OnDisk, nullptr);
	EXPECT_EQ(OnDisk->ActionBindingOverrides.Num(), 0) << "the emptied save was written";
	// Checks the live key lookup too, since resetting the settings alone would leave the player on
	// the old keys.
	EXPECT_EQ(KeysOf(World->GetFirstPlayerController()->PlayerInput->GetKeysForAction(TEXT("Fire"))),
			  (TArray<FKey>{EKeys::F, EKeys::LeftMouseButton}));
}

TEST_F(FKW_InputBindingOverridesTest, MissingObjectsGiveNothingAndChangeNothing)
{
	EXPECT_EQ(ULib::GetBindingsForAxis(World, TEXT("Nowhere"), Defaults).Num(), 0);
	// Runs through a missing name, world and defaults object in turn. The J still present in the
	// settings afterwards shows that none of the calls got as far as applying the defaults.
	EXPECT_EQ(ULib::GetBindingsForAction(nullptr, TEXT("Jump"), Defaults).Num(), 0);
	EXPECT_EQ(ULib::GetBindingsForAction(World, TEXT("Jump"), nullptr).Num(), 0);
	ULib::ApplyOverriddenInputBindings(nullptr, Defaults);
	ULib::RevertToOverriddenInputBindings(World, nullptr);
	ULib::SetInputActionBinding(nullptr, TEXT("Jump"), EKeys::F, 0, false, Defaults);
	ULib::SetInputAxisBinding(World, TEXT("MoveForward"), EKeys::F, 0, 1.0f, false, nullptr);
	EXPECT_EQ(SettingsKeys(TEXT("Jump")), (TArray<FKey>{EKeys::J}));
	EXPECT_EQ(Save->ActionBindingOverrides.Num() + Save->AxisBindingOverrides.Num(), 0);

	// A project without a system save: the defaults still apply, nothing is stored.
	Saves->bCreateNothing = true;
	// All sources of a system save have to be closed: the flag stops a fresh one, deleting the
	// file stops a load, and killing the cached object stops its reuse.
	ISaveGameSystem::Get().DeleteGame(false, TEXT("SystemSave_0"), 0);
	Save->MarkPendingKill();
	// Setting a binding needs somewhere to store the override, so without a save it leaves even
	// the settings alone. Applying, below, can go ahead with the defaults by themselves.
	ULib::SetInputActionBinding(World, TEXT("Jump"), EKeys::F, 0, false, Defaults);
	EXPECT_EQ(SettingsKeys(TEXT("Jump")), (TArray<FKey>{EKeys::J}));
	ULib::ApplyOverriddenInputBindings(World, Defaults);
	EXPECT_EQ(SettingsKeys(TEXT("Jump")), (TArray<FKey>{EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom}));
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("SystemSave_0"), 0));
}

// Blueprint callers depend on the reflected names and their order. A function that returns a value
// lists ReturnValue as its last parameter, and a void one has no such entry.
TEST_F(FKW_InputBindingOverridesTest, TheLibraryIsReflectedWithItsParameterOrder)
{
	const UClass* const Library = ULib::StaticClass();
	const struct
	{
		const TCHAR* Function;
		TArray<FName> Parameters;
	} Cases[] = {
		{TEXT("ApplyOverriddenInputBindings"), {TEXT("WorldContextObject"), TEXT("Defaults")}},
		{TEXT("GetBindingsForAxis"),
		 {TEXT("WorldContextObject"), TEXT("Action"), TEXT("Defaults"), TEXT("ReturnValue")}},
		{TEXT("SetInputAxisBinding"),
		 {TEXT("WorldContextObject"), TEXT("Action"), TEXT("Key"), TEXT("BindingIndex"), TEXT("Scale"),
		  TEXT("bSkipConflictResolution"), TEXT("Defaults")}},
	};
	for (const auto& Case : Cases)
	{
		const UFunction* const Function = Library->FindFunctionByName(FName(Case.Function));
		ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Case.Function);
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_BlueprintCallable | FUNC_Static));
		EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_BlueprintPure));
		TArray<FName> Names;
		for (const FProperty* Parameter : Function->GetParameters())
		{
			Names.Add(Parameter->GetFName());
		}
		EXPECT_EQ(Names, Case.Parameters) << TCHAR_TO_UTF8(Case.Function);
	}
}
