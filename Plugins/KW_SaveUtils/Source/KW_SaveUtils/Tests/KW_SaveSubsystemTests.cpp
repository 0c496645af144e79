/*
 * Checks the save subsystem's slot naming, its caching of the play-through and system saves, and
 * what survives a trip through the disk. The fixture runs a game instance without a world and
 * takes the subsystem from it; the test subclass counts the saves it creates, which tells a fresh
 * save from a loaded one. Most accessor tests follow the same order of sources: a live cached
 * object first, then the slot file, then a new save that is written at once. Changing the current
 * slot or deleting a file does not touch the cache; a forced reload does.
 */
#include "Engine/GameInstance.h"
#include "HAL/ConsoleManagerTestHooks.h"
#include "HAL/IConsoleManager.h"
#include "KW_SaveUtilsTestTypes.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/FileHelper.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "TestStrings.h"

#include <gtest/gtest.h>

namespace
{
// Owns a bare game instance. Init has to come before the subsystem lookup, since subsystems are
// created during it.
class FKW_SaveSubsystemTest : public testing::Test
{
protected:
	void SetUp() override
	{
		GameInstance = NewObject<UGameInstance>();
		GameInstance->AddToRoot();
		GameInstance->Init();
		Subsystem = Cast<UTestSaveSubsystem>(GameInstance->GetSubsystem<UKW_SaveSubsystem>());
		ASSERT_NE(Subsystem, nullptr);
	}
	void TearDown() override
	{
		// Shuts the instance down while it is still rooted, then releases it. The console
		// variables are reset last, so a slot number set by one test does not leak into the next.
		GameInstance->Shutdown();
		GameInstance->RemoveFromRoot();
		FConsoleManagerTestHooks::ResetAll();
	}

	FTestEngine Engine;
	UGameInstance* GameInstance = nullptr;
	UTestSaveSubsystem* Subsystem = nullptr;
};
} // namespace

TEST_F(FKW_SaveSubsystemTest, SlotNamesFollowTheConsoleVariable)
{
	EXPECT_EQ(Subsystem->InitializeCount, 1);
	EXPECT_PRED2(ExactlyEqual, UKW_SaveSubsystem::GetSaveFileName(true, 5), TEXT("SystemSave_0"));
	EXPECT_PRED2(ExactlyEqual, UKW_SaveSubsystem::GetSaveFileName(false, 5), TEXT("Save_5"));
	// The slot number is formatted as it is; a negative one is neither rejected nor clamped.
	EXPECT_PRED2(ExactlyEqual, UKW_SaveSubsystem::GetSaveFileName(false, -2), TEXT("Save_-2"));
	EXPECT_PRED2(ExactlyEqual, UKW_SaveSubsystem::GetCurrentSaveFileName(false), TEXT("Save_0"));

	UKW_SaveSubsystem::SetCurrentSaveFileSlot(3);
	EXPECT_EQ(UKW_SaveSubsystem::GetCurrentSaveFileSlot(), 3);
	EXPECT_PRED2(ExactlyEqual, UKW_SaveSubsystem::GetCurrentSaveFileName(false), TEXT("Save_3"));
	EXPECT_PRED2(ExactlyEqual, UKW_SaveSubsystem::GetCurrentSaveFileName(true), TEXT("SystemSave_0"));

	// A value typed at the console outranks code.
	FStringOutputDevice Output;
	IConsoleManager::Get().ProcessUserConsoleInput(TEXT("KW.CurrentSaveSlot 4"), Output, nullptr);
	// Console variables keep the priority of their last setter. The console ranks above code, so
	// this 6 is ignored and the slot stays at 4.
	UKW_SaveSubsystem::SetCurrentSaveFileSlot(6);
	EXPECT_EQ(UKW_SaveSubsystem::GetCurrentSaveFileSlot(), 4);
}

TEST_F(FKW_SaveSubsystemTest, EmptySlotGetsAFreshSaveWrittenAtOnceAndCachedAfterwards)
{
	UKW_SaveGame* const First = Subsystem->GetActiveSave(false);
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(Subsystem->CreatedSaves, 1);
	EXPECT_EQ(ProgressOnDisk(TEXT("Save_0")), 0);

	// The cache answers without the disk: a different file now lies in the slot.
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(SaveWithProgress(9), TEXT("Save_0"), 0));
	EXPECT_EQ(Subsystem->GetActiveSave(false), First);

	// Drops the cached save; the next accessor call then finds the file with progress 9 and loads
	// it instead of creating another save.
	Subsystem->ForceReloadSave();
	UTestSlotSave* const Reloaded = Cast<UTestSlotSave>(Subsystem->GetActiveSave(false));
	ASSERT_NE(Reloaded, nullptr);
	EXPECT_NE(Reloaded, First);
	EXPECT_EQ(Reloaded->Progress, 9);
	EXPECT_EQ(Subsystem->CreatedSaves, 1);

	// A dying cached save is not handed out.
	Reloaded->MarkPendingKill();
	UTestSlotSave* const Fresh = Cast<UTestSlotSave>(Subsystem->GetActiveSave(false));
	ASSERT_NE(Fresh, nullptr);
	EXPECT_NE(Fresh, Reloaded);
	// Progress 9 shows that the replacement for the dying save was read from the file, not newly
	// created.
	EXPECT_EQ(Fresh->Progress, 9);
}

TEST_F(FKW_SaveSubsystemTest, UnusableSlotFilesAreReplacedByAFreshSave)
{
	struct FCase
	{
		const char* What;
		// Preparation is deferred because both cases write the same slot file; each must run just
		// before its own load.
		TFunction<void()> Prepare;
	};
	const FString SlotFile = Engine.GetProject().GetSavedDir() + TEXT("/SaveGames/Save_0.sav");
	const FCase Cases[] = {
		{"another class",
		 [] { ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(NewObject<UTestSystemSave>(), TEXT("Save_0"), 0)); }},
		{"unreadable bytes", [&] { ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("torn"), *SlotFile)); }},
	};
	for (const FCase& Case : Cases)
	{
		Case.Prepare();
		const int32 CreatedBefore = Subsystem->CreatedSaves;
		// Passing true forces a reload. Without it the second case would get the save cached by
		// the first and never look at the damaged file.
		UKW_SaveGame* const Save = Subsystem->GetActiveSave(true);
		ASSERT_NE(Save, nullptr) << Case.What;
		EXPECT_EQ(Save->GetClass(), UTestSlotSave::StaticClass()) << Case.What;
		EXPECT_EQ(Subsystem->CreatedSaves, CreatedBefore + 1) << Case.What;
		// Reads the file independently of the subsystem, so the check covers what was written and
		// not just what was returned.
		const USaveGame* const OnDisk = UGameplayStatics::LoadGameFromSlot(TEXT("Save_0"), 0);
		ASSERT_NE(OnDisk, nullptr) << Case.What << ": the fresh save overwrites the file";
		EXPECT_EQ(OnDisk->GetClass(), UTestSlotSave::StaticClass()) << Case.What;
	}
}

TEST_F(FKW_SaveSubsystemTest, SlotChangesAndDeletesLeaveTheCachedSave)
{
	UKW_SaveGame* const First = Subsystem->GetActiveSave(false);
	UKW_SaveSubsystem::SetCurrentSaveFileSlot(2);
	// The slot number is consulted when a save is loaded or created, not on a cache hit, so slot 2
	// gets no file.
	EXPECT_EQ(Subsystem->GetActiveSave(false), First);
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Save_2"), 0));

	UKW_SaveSubsystem::SetCurrentSaveFileSlot(0);
	UKW_SaveSubsystem::DeleteCurrentSaveFile();
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Save_0"), 0));
	EXPECT_EQ(Subsystem->GetActiveSave(false), First);

	Subsystem->ForceReloadSave();
	EXPECT_NE(Subsystem->GetActiveSave(false), First);
	// With the cache dropped and the file deleted, neither source is left, hence a second creation
	// and a new file in slot 0.
	EXPECT_EQ(Subsystem->CreatedSaves, 2);
	EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("Save_0"), 0));

	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(SaveWithProgress(1), TEXT("Save_7"), 0));
	UKW_SaveSubsystem::DeleteSaveFile(7);
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Save_7"), 0));
}

TEST_F(FKW_SaveSubsystemTest, SystemSaveLivesInItsOwnSlotWhateverTheCurrentSlot)
{
	// A current slot other than 0 would reveal a system save that wrongly followed the console
	// variable, as it would land in Save_5.
	UKW_SaveSubsystem::SetCurrentSaveFileSlot(5);
	UKW_SystemSaveGame* const System = Subsystem->BP_GetActiveSystemSave();
	ASSERT_NE(System, nullptr);
	EXPECT_EQ(Subsystem->CreatedSystemSaves, 1);
	EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("SystemSave_0"), 0));
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Save_5"), 0));
	EXPECT_EQ(Subsystem->GetActiveSystemSave(false), System);

	Cast<UTestSystemSave>(System)->Volume = 0.25f;
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(System, TEXT("SystemSave_0"), 0));
	// The forced reload replaces the cached object, so a volume of 0.25 must have come from the
	// file. That value is exact in binary, which allows a plain equality check.
	UTestSystemSave* const Reloaded = Cast<UTestSystemSave>(Subsystem->GetActiveSystemSave(true));
	ASSERT_NE(Reloaded, nullptr);
	EXPECT_EQ(Reloaded->Volume, 0.25f);

	UKW_SaveSubsystem::DeleteSystemSaveFile();
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("SystemSave_0"), 0));
	// Deleting the system file leaves its cached object in place, just as for the play-through
	// save.
	EXPECT_EQ(Subsystem->BP_GetActiveSystemSave(), Reloaded);
}

TEST_F(FKW_SaveSubsystemTest, BindingOverridesComeBackFromTheSystemSlotKeyForKeyAndBitForBit)
{
	UKW_SystemSaveGame* const System = Subsystem->BP_GetActiveSystemSave();
	ASSERT_NE(System, nullptr);
	// Every modifier bit set alone and in pairs, so that a bit read from a neighbour's place shows.
	TArray<FInputActionKeyMapping>& Jump = System->ActionBindingOverrides.Add(TEXT("Jump")).Bindings;
	// The four flags are shift, ctrl, alt and cmd in that order: this slot sets shift and alt, the
	// next ctrl and cmd, and the third none.
	Jump.Add(FInputActionKeyMapping(TEXT("Jump"), FKey(TEXT("SpaceBar")), true, false, true, false));
	Jump.Add(FInputActionKeyMapping(TEXT("Jump"), EKeys::Invalid, false, true, false, true));
	Jump.Add(FInputActionKeyMapping(TEXT("Jump"), FKey(TEXT("Gamepad_FaceButton_Bottom"))));
	// The mapping's own name differs from its map key on purpose, to show that loading does not
	// rewrite it.
	System->ActionBindingOverrides.Add(TEXT("Use")).Bindings.Add(
		FInputActionKeyMapping(TEXT("Stale"), FKey(TEXT("E")), false, false, false, true));
	TArray<FInputAxisKeyMapping>& Forward = System->AxisBindingOverrides.Add(TEXT("MoveForward")).Bindings;
	Forward.Add(FInputAxisKeyMapping(TEXT("MoveForward"), FKey(TEXT("W")), 1.f));
	Forward.Add(FInputAxisKeyMapping(TEXT("MoveForward"), FKey(TEXT("S")), -1.f));
	Forward.Add(FInputAxisKeyMapping(TEXT("MoveForward"), FKey(TEXT("Gamepad_LeftY")), 0.75f));
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(System, TEXT("SystemSave_0"), 0));

	const UKW_SystemSaveGame* const Reloaded = Subsystem->GetActiveSystemSave(true);
	ASSERT_NE(Reloaded, nullptr);
	// A distinct object rules out comparing the cached save with itself.
	ASSERT_NE(Reloaded, System);
	ASSERT_EQ(Reloaded->ActionBindingOverrides.Num(), 2);
	const TArray<FInputActionKeyMapping>& JumpBack = Reloaded->ActionBindingOverrides.FindChecked(TEXT("Jump")).Bindings;
	ASSERT_EQ(JumpBack.Num(), 3);
	for (int32 Slot = 0; Slot < JumpBack.Num(); ++Slot)
	{
		EXPECT_EQ(JumpBack[Slot].ActionName, Jump[Slot].ActionName) << "slot " << Slot;
		EXPECT_EQ(JumpBack[Slot].Key, Jump[Slot].Key) << "slot " << Slot;
		EXPECT_EQ(JumpBack[Slot].bShift, Jump[Slot].bShift) << "slot " << Slot;
		EXPECT_EQ(JumpBack[Slot].bCtrl, Jump[Slot].bCtrl) << "slot " << Slot;
		EXPECT_EQ(JumpBack[Slot].bAlt, Jump[Slot].bAlt) << "slot " << Slot;
		EXPECT_EQ(JumpBack[Slot].bCmd, Jump[Slot].bCmd) << "slot " << Slot;
	}
	EXPECT_FALSE(JumpBack[1].Key.IsValid()) << "no key stays no key";
	const FInputActionKeyMapping& Use = Reloaded->ActionBindingOverrides.FindChecked(TEXT("Use")).Bindings[0];
	EXPECT_EQ(Use.ActionName, FName(TEXT("Stale"))) << "the stored name is kept as it was written";
	EXPECT_TRUE(Use.bCmd && !Use.bShift && !Use.bCtrl && !Use.bAlt);

	const TArray<FInputAxisKeyMapping>& ForwardBack =
		Reloaded->AxisBindingOverrides.FindChecked(TEXT("MoveForward")).Bindings;
	ASSERT_EQ(ForwardBack.Num(), 3);
	for (int32 Slot = 0; Slot < ForwardBack.Num(); ++Slot)
	{
		EXPECT_EQ(ForwardBack[Slot].Key, Forward[Slot].Key) << "slot " << Slot;
		// Scales are compared exactly, because saving must not round them; 1, -1 and 0.75 all have
		// exact binary forms.
		EXPECT_EQ(ForwardBack[Slot].Scale, Forward[Slot].Scale) << "slot " << Slot;
	}
}

TEST_F(FKW_SaveSubsystemTest, WithoutFreshSavesTheAccessorsAnswerNullAndWriteNothing)
{
	// Makes the test subclass refuse to create saves, which leaves the cache and the disk as the
	// remaining sources; both are empty at this point.
	Subsystem->bCreateNothing = true;
	EXPECT_EQ(Subsystem->GetActiveSave(false), nullptr);
	EXPECT_EQ(Subsystem->GetActiveSystemSave(false), nullptr);
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Save_0"), 0));
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("SystemSave_0"), 0));

	// A usable file is still found.
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(SaveWithProgress(4), TEXT("Save_0"), 0));
	// The earlier null result must not have been cached as an answer, or the file written since
	// then would be missed.
	const UTestSlotSave* const Loaded = Cast<UTestSlotSave>(Subsystem->GetActiveSave(false));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->Progress, 4);
}

TEST(FKW_SaveUtilsReflection, TypesRoundTrip)
{
	// Type registration and reflection need a running engine, so one is created here without the
	// fixture.
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
}
