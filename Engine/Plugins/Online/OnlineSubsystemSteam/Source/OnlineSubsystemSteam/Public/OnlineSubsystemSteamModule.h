// Stand-in of the engine's Steam online subsystem, reduced to what the game relies on: when
// [OnlineSubsystemSteam] bEnabled is true in the engine configuration, the module loads the
// Steamworks library from the engine folder and initialises Steam's client side at start-up, and
// shuts it down and releases the library at shutdown. With the bundled stand-in library it first
// gives the stand-in's Steam client the app it plays: the achievements and integer statistics the
// app defines (StandInAchievements, StandInIntStats) and the file under the saved folder where
// the user's values are kept between runs (StandInStatsFile), as the Steam backend would. Leaves
// out sessions, identity, friends, achievements and every other online interface, and the
// game-server start.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

class FOnlineSubsystemSteamModule : public IModuleInterface
{
public:
	/** EngineDir + Binaries/ThirdParty/Steamworks/Steamv163/Linux/libsteam_api.so. */
	static FString GetLibraryPath();

	void StartupModule() override;
	void ShutdownModule() override;

	/** Whether the start-up initialised Steam. */
	bool IsSteamInitialized() const { return bSteamInitialized; }

private:
	/** The stand-in's app definitions from the configuration; nothing with another library. */
	void ConfigureStandInApp() const;

	void* LibraryHandle = nullptr;
	bool bSteamInitialized = false;
};
