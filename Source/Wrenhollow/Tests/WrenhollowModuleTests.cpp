/*
 * Checks the game module inside a started test engine: its identity and load behaviour, the
 * defaults and help of its console variables, and that console input reaches the C++ holders. Each
 * test constructs its own FTestEngine on the stack, so the engine lives exactly as long as that
 * test's body.
 */
#include "HAL/IConsoleManager.h"
#include "HV_ConsoleVariables.h"
#include "Misc/App.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Modules/ModuleManager.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "TestStrings.h"

#include <gtest/gtest.h>

TEST(FWrenhollowModuleTest, NamesTheProjectAndLoadsAsAGameModule)
{
	// This runs before the engine is constructed, so the project name has to be known without a
	// boot.
	EXPECT_TRUE(ExactlyEqual(FApp::GetProjectName(), TEXT("Wrenhollow")));
	FTestEngine Engine;
	IModuleInterface* const Module = FModuleManager::Get().LoadModule(TEXT("Wrenhollow"));
	ASSERT_NE(Module, nullptr);
	EXPECT_TRUE(Module->IsGameModule());
	EXPECT_TRUE(Module->SupportsDynamicReloading());
	EXPECT_TRUE(Module->SupportsAutomaticShutdown());
	ExpectEveryRegisteredTypeRoundTrips();
}

TEST(FWrenhollowModuleTest, ConsoleVariablesStartAtTheirDefaultsWithTheirHelp)
{
	FTestEngine Engine;
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Value;
		const TCHAR* Help;
	};
	for (const FCase& Case :
		 {FCase{TEXT("hv.DisableScreenShake"), TEXT("false"), TEXT("disables screen shake if set to true")},
		  FCase{TEXT("HV.MaxFogLights"), TEXT("32"),
				TEXT("The number of fog lights allowed to be active at once. Valid values between 1 and 64")},
		  FCase{TEXT("hv.EditorStartupLevelList"), TEXT(""), TEXT("Path to level list")}})
	{
		const IConsoleVariable* const Variable = IConsoleManager::Get().FindConsoleVariable(Case.Name);
		// The assertion leaves the test on a missing variable, because the lines below dereference
		// it; the cases after it are then not checked.
		ASSERT_NE(Variable, nullptr) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_TRUE(ExactlyEqual(Variable->GetString(), Case.Value)) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_TRUE(ExactlyEqual(Variable->GetHelp(), Case.Help)) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_FALSE(Variable->TestFlags(ECVF_Unregistered)) << TCHAR_TO_UTF8(Case.Name);
	}
}

TEST(FWrenhollowModuleTest, AConsoleSetIsReadThroughTheHolderAtOnce)
{
	FTestEngine Engine;
	// No frame is run between the input and the read, so the new value has to show in the holder
	// immediately.
	IConsoleManager::Get().ProcessUserConsoleInput(TEXT("HV.MaxFogLights 8"), *GLog, nullptr);
	EXPECT_EQ(CVarMaxFogLights.GetValueOnGameThread(), 8);
	IConsoleManager::Get().ProcessUserConsoleInput(TEXT("hv.DisableScreenShake 1"), *GLog, nullptr);
	EXPECT_TRUE(CVarDisableScreenShake.GetValueOnGameThread());
}
