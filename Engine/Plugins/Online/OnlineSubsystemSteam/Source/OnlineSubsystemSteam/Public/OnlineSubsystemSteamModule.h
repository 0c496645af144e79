// Stand-in of the engine's Steam online subsystem, reduced to what the game relies on: when
// [OnlineSubsystemSteam] bEnabled is true in the engine configuration, the module loads the
// Steamworks library from the engine folder and initialises Steam's client side at start-up, and
// shuts it down and releases the library at shutdown. Leaves out sessions, identity, friends,
// achievements and every other online interface, and the game-server start.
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
	void* LibraryHandle = nullptr;
	bool bSteamInitialized = false;
};
