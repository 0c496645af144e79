// The engine's Steam start-up: Steam initialised at boot when enabled, a warning naming the cause
// when it cannot be, and nothing at all when disabled.
#include "OnlineSubsystemSteamModule.h"

#include "HAL/PlatformProcess.h"
#include "Logging/LogCaptureTestHooks.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "SteamworksTestControl.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace
{
class OnlineSubsystemSteamStartUp : public testing::Test
{
protected:
	void SetUp() override
	{
		FPaths::SetEngineDir(
			FPaths::ConvertRelativePathToFull(FPaths::Combine(FPlatformProcess::BaseDir(), TEXT("../Engine/"))));
		Handle = FPlatformProcess::GetDllHandle(*FOnlineSubsystemSteamModule::GetLibraryPath());
		ASSERT_NE(Handle, nullptr);
		const auto Find = reinterpret_cast<SteamworksTestControl_t>(
			FPlatformProcess::GetDllExport(Handle, TEXT("SteamworksTestControl")));
		ASSERT_NE(Find, nullptr);
		Control = Find();
		Control->Reset();
	}

	void TearDown() override
	{
		if (Control != nullptr)
		{
			Control->Reset();
		}
		FPlatformProcess::FreeDllHandle(Handle);
	}

	static FOnlineSubsystemSteamModule* Module()
	{
		return FModuleManager::GetModulePtr<FOnlineSubsystemSteamModule>(TEXT("OnlineSubsystemSteam"));
	}

	static FTestEngine::FOptions Enabled(bool bEnabled)
	{
		return FTestEngine::FOptions().EngineIni(
			FString::Printf(TEXT("[OnlineSubsystemSteam]\nbEnabled=%s\n"), bEnabled ? TEXT("true") : TEXT("false")));
	}

	void* Handle = nullptr;
	ISteamworksTestControl* Control = nullptr;
};

TEST_F(OnlineSubsystemSteamStartUp, AnEnabledStartUpInitialisesSteamUntilShutdown)
{
	{
		FTestEngine Engine(Enabled(true));
		ASSERT_NE(Module(), nullptr);
		EXPECT_TRUE(Module()->IsSteamInitialized());
		EXPECT_TRUE(Control->IsClientRunning());
	}
	EXPECT_FALSE(Control->IsClientRunning()) << "the engine's exit shuts Steam down";
}

TEST_F(OnlineSubsystemSteamStartUp, WithoutASteamClientTheCauseIsLoggedAndSteamStaysOff)
{
	Control->SetSteamClientAvailable(false);
	FScopedLogCapture Capture;
	FTestEngine Engine(Enabled(true));
	EXPECT_FALSE(Module()->IsSteamInitialized());
	EXPECT_FALSE(Control->IsClientRunning());
	EXPECT_TRUE(Capture.Contains(TEXT("LogOnlineSteam"), ELogVerbosity::Warning,
								 TEXT("Steam could not be initialised: No Steam client is running.")));
}

TEST_F(OnlineSubsystemSteamStartUp, ADisabledOrUnconfiguredStartUpDoesNothing)
{
	for (const bool bConfigured : {false, true})
	{
		FTestEngine Engine(bConfigured ? Enabled(false) : FTestEngine::FOptions());
		EXPECT_FALSE(Module()->IsSteamInitialized());
		EXPECT_FALSE(Control->IsClientRunning());
	}
}
} // namespace
