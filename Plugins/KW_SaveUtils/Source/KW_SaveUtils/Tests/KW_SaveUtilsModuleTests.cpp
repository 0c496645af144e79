/*
 * Checks that the KW_SaveUtils module loads with the test engine and that the console's
 * KW.CurrentSaveSlot and the C++ object CVarCurrentSaveSlot are the same variable. The value is
 * driven from its default 0 to 3 by console input, a lower-priority write is tried against it, and
 * a reset brings it back to 0.
 */
#include "HAL/ConsoleManagerTestHooks.h"
#include "HAL/IConsoleManager.h"
#include "Modules/ModuleManager.h"
#include "TestEngine.h"
#include "TestStrings.h"

#include "KW_SaveSlotConsoleVariables.h"

#include <gtest/gtest.h>

TEST(KW_SaveUtilsModule, ModuleIsLoadedAndTheSaveSlotVariableFollowsTheConsole)
{
	FTestEngine Engine;
	ASSERT_TRUE(FModuleManager::Get().IsModuleLoaded(FName(TEXT("KW_SaveUtils"))));

	IConsoleVariable* Slot = IConsoleManager::Get().FindConsoleVariable(TEXT("KW.CurrentSaveSlot"));
	ASSERT_NE(Slot, nullptr);
	EXPECT_EQ(Slot, CVarCurrentSaveSlot.AsVariable());
	EXPECT_EQ(CVarCurrentSaveSlot.GetValueOnGameThread(), 0);
	EXPECT_PRED2(ExactlyEqual, FString(Slot->GetHelp()), TEXT("Save slot for KW saves"));

	FStringOutputDevice Output;
	IConsoleManager::Get().ProcessUserConsoleInput(TEXT("KW.CurrentSaveSlot 3"), Output, nullptr);
	EXPECT_EQ(CVarCurrentSaveSlot.GetValueOnGameThread(), 3);

	// Code sets rank below the console's, so the console's 3 stays.
	Slot->Set(TEXT("5"), ECVF_SetByCode);
	EXPECT_EQ(CVarCurrentSaveSlot.GetValueOnGameThread(), 3);
	FConsoleManagerTestHooks::ResetAll();
	EXPECT_EQ(CVarCurrentSaveSlot.GetValueOnGameThread(), 0);
}
