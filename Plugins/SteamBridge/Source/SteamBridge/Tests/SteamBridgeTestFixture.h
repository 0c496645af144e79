// A booted engine whose Steam start-up initialised the Steamworks stand-in, with the library's
// test control reached the way the bridge reaches the library: loaded by its documented path at
// run time, never linked. Each test starts with Steam running and nothing queued or programmed.
#pragma once

#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"
#include "SteamBridgeModule.h"
#include "SteamworksTestControl.h"
#include "TestEngine.h"
#include "TestStrings.h"

#include <gtest/gtest.h>

#include <memory>

/** The stand-in library, loaded by path for its test control; released when the test ends. */
class FSteamworksControlHandle
{
public:
	FSteamworksControlHandle() : Handle(FPlatformProcess::GetDllHandle(*EngineLibraryPath())) {}
	~FSteamworksControlHandle() { FPlatformProcess::FreeDllHandle(Handle); }
	FSteamworksControlHandle(const FSteamworksControlHandle&) = delete;
	FSteamworksControlHandle& operator=(const FSteamworksControlHandle&) = delete;

	ISteamworksTestControl* Get() const
	{
		const auto Find = Resolve<SteamworksTestControl_t>(TEXT("SteamworksTestControl"));
		return Find != nullptr ? Find() : nullptr;
	}

	/** An export of the library by name, or null. */
	template <typename TFunction>
	TFunction Resolve(const TCHAR* Name) const
	{
		return reinterpret_cast<TFunction>(FPlatformProcess::GetDllExport(Handle, Name));
	}

	/** The library path of the engine folder a test engine boots with (the executable's ../Engine/). */
	static FString EngineLibraryPath()
	{
		FPaths::SetEngineDir(
			FPaths::ConvertRelativePathToFull(FPaths::Combine(FPlatformProcess::BaseDir(), TEXT("../Engine/"))));
		return FSteamBridgeModule::GetLibraryPath();
	}

private:
	void* Handle;
};

inline FTestEngine::FOptions SteamEnabledOptions()
{
	return FTestEngine::FOptions().EngineIni(TEXT("[OnlineSubsystemSteam]\nbEnabled=true\n"));
}

class FSteamBridgeTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(Library.Get(), nullptr) << "The Steamworks stand-in is missing from the engine folder.";
		Control().Reset();
		Engine = std::make_unique<FTestEngine>(SteamEnabledOptions());
		ASSERT_TRUE(Control().IsClientRunning()) << "The engine's Steam start-up did not initialise Steam.";
	}

	void TearDown() override
	{
		Engine.reset();
		Control().Reset();
	}

	ISteamworksTestControl& Control() const { return *Library.Get(); }

	/** Runs one frame: the core ticker pumps the Steam callbacks. */
	void Pump() { Engine->Tick(); }

	FSteamworksControlHandle Library;
	std::unique_ptr<FTestEngine> Engine;
};
