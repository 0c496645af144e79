// A booted engine whose Steam start-up initialised the Steamworks stand-in, with the library's
// test control reached the way the bridge reaches the library: loaded by its documented path at
// run time, never linked. Each test starts with Steam running and nothing queued or programmed.
#pragma once

#include "SteamBridgeTestControl.h"
#include "TestEngine.h"
#include "TestStrings.h"

#include <gtest/gtest.h>

#include <memory>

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
		Control().SetCallLogging(true);
		Engine = std::make_unique<FTestEngine>(SteamEnabledOptions());
		ASSERT_TRUE(Control().IsClientRunning()) << "The engine's Steam start-up did not initialise Steam.";
	}

	// A set-up that found no library leaves nothing to reset in it.
	void TearDown() override
	{
		Engine.reset();
		if (Library.Get() != nullptr)
		{
			Control().Reset();
		}
	}

	ISteamworksTestControl& Control() const { return *Library.Get(); }

	/** Runs one frame: the core ticker pumps the Steam callbacks. */
	void Pump() { Engine->Tick(); }

	FSteamworksControlHandle Library;
	std::unique_ptr<FTestEngine> Engine;
};
