/*
 * Checks what the module sets up as a whole: its registration, its console variables, the bug
 * database endpoint read from the engine configuration, and the round trips of its registered
 * types. A test that needs configuration builds a test engine with its own ini text. Console
 * variables outlive such an engine, so the fixture resets them after each test.
 */
#include "HAL/ConsoleManagerTestHooks.h"
#include "HAL/IConsoleManager.h"
#include "KW_BugDBEndpoint.h"
#include "Logging/LogCaptureTestHooks.h"
#include "Modules/ModuleManager.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "TestStrings.h"

#include "KW_SlateNavConsoleVariables.h"

#include <gtest/gtest.h>

namespace
{
class KW_UtilsModuleTest : public testing::Test
{
protected:
	// The destructor runs after the test body, when any local engine is already gone, so values
	// set by configuration or console input do not reach the next test.
	~KW_UtilsModuleTest() override { FConsoleManagerTestHooks::ResetAll(); }
};
} // namespace

TEST_F(KW_UtilsModuleTest, ModuleIsRegisteredAndLoadedWithTheDefaultImplementation)
{
	FTestEngine Engine;
	IModuleInterface* Module = FModuleManager::Get().GetModule(FName(TEXT("KW_Utils")));
	ASSERT_NE(Module, nullptr);
	EXPECT_NE(dynamic_cast<FDefaultModuleImpl*>(Module), nullptr);
	// The stock implementation for game modules would answer true here.
	EXPECT_FALSE(Module->IsGameModule());
}

TEST_F(KW_UtilsModuleTest, GamepadNavigationVariableIsRegisteredOnceWithItsHelpText)
{
	IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("kw.Slate.EnableGamePadNav"));
	ASSERT_NE(Variable, nullptr);
	EXPECT_TRUE(Variable->GetBool());
	EXPECT_PRED2(
		ExactlyEqual, FString(Variable->GetHelp()),
		TEXT("if false, nav in the UI will be disabled. requires call of InitKWGamepadSupport to begin working."));

	// A second registration under the same name hands back the first variable.
	const TAutoConsoleVariable<bool> SecondRegistration(TEXT("kw.Slate.EnableGamePadNav"), true, TEXT("other help"));
	EXPECT_EQ(SecondRegistration.AsVariable(), Variable);
	EXPECT_EQ(CVarEnableGamePadNav.AsVariable(), Variable);

	FStringOutputDevice Output;
	// The change is made by name and must show through both objects, because they share one
	// underlying variable.
	IConsoleManager::Get().ProcessUserConsoleInput(TEXT("kw.Slate.EnableGamePadNav 0"), Output, nullptr);
	EXPECT_FALSE(CVarEnableGamePadNav.GetValueOnGameThread());
	EXPECT_FALSE(SecondRegistration.GetValueOnGameThread());
}

TEST_F(KW_UtilsModuleTest, LookedUpVariablesReadFalseWhenAbsentAndFollowTheEngineConfiguration)
{
	for (const TCHAR* Name : {TEXT("kw.DisableFocusHacks"), TEXT("kw.EnableStickDebugging")})
	{
		// Looked up by name and never registered: absent until configuration creates them.
		EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(Name), nullptr) << TCHAR_TO_UTF8(Name);
	}

	FTestEngine Engine(FTestEngine::FOptions().EngineIni(TEXT("[ConsoleVariables]\nkw.EnableStickDebugging=1\n")));
	// The name is looked up in capitals although the configuration spells it in mixed case:
	// console variable names ignore case.
	const IConsoleVariable* StickDebugging =
		IConsoleManager::Get().FindConsoleVariable(TEXT("KW.ENABLESTICKDEBUGGING"));
	ASSERT_NE(StickDebugging, nullptr);
	EXPECT_TRUE(StickDebugging->GetBool());
	// Only names listed in the configuration are created, so code that looks this one up has to
	// cope with null.
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("kw.DisableFocusHacks")), nullptr);
}

TEST_F(KW_UtilsModuleTest, BugDatabaseEndpointComesFromTheEngineConfigurationWithPlaceholderDefaults)
{
	{
		// The inner scope destroys this engine before the configured one is built, so the two
		// never exist together.
		FTestEngine Engine;
		const FKW_BugDBEndpoint Endpoint = FKW_BugDBEndpoint::Load();
		EXPECT_EQ(Endpoint.BugDBURL, TEXT("blah"));
		// A placeholder of 10 lower-case letters, not a real key.
		EXPECT_EQ(Endpoint.BugDBKey, TEXT("nokeygiven"));
		EXPECT_EQ(Endpoint.BugDBKey.Len(), 10);
		for (int32 Index = 0; Index < Endpoint.BugDBKey.Len(); ++Index)
		{
			EXPECT_TRUE(Endpoint.BugDBKey[Index] >= 'a' && Endpoint.BugDBKey[Index] <= 'z');
		}
	}
	// Capturing starts before the engine is built, so lines logged during its startup are searched
	// for the key as well.
	FScopedLogCapture Capture;
	FTestEngine Engine(FTestEngine::FOptions().EngineIni(TEXT("[/Script/KW_Utils.BugDB]\n"
															  "BugDBURL=http://127.0.0.1:8080/bugs\n"
															  "BugDBKey=abcdefghij\n")));
	const FKW_BugDBEndpoint Endpoint = FKW_BugDBEndpoint::Load();
	EXPECT_EQ(Endpoint.BugDBURL, TEXT("http://127.0.0.1:8080/bugs"));
	EXPECT_EQ(Endpoint.BugDBKey, TEXT("abcdefghij"));
	for (const auto& Line : Capture.GetLines())
	{
		EXPECT_FALSE(Line.Text.Contains(TEXT("abcdefghij"))) << "the access key must never be logged";
	}
}

TEST_F(KW_UtilsModuleTest, EveryRegisteredTypeHasADefaultObjectAndRoundTripsItsProperties)
{
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
}
