#pragma once

#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "Modules/ModuleInterface.h"

/**
 * The Steam bridge module: loads the Steamworks library when it starts (the engine's Steam
 * start-up initialises Steam itself), pumps the client and game-server callbacks on every core
 * ticker pass, and shuts both sides down and releases the library when it shuts down. Once the
 * library is released, or when it could not be loaded, Steam counts as absent: the pump, late
 * unregistrations and every wrapper call do nothing and answer neutral values.
 */
class STEAMBRIDGE_API FSteamBridgeModule : public IModuleInterface, public FTickerObjectBase
{
public:
	/** EngineDir + Binaries/ThirdParty/Steamworks/Steamv163/Linux/libsteam_api.so, built step by step as the engine
	 * does. */
	static FString GetLibraryPath();

	FSteamBridgeModule();

	void StartupModule() override;
	void ShutdownModule() override;

	/** Pumps the client, then the game-server callbacks; always stays registered. */
	bool Tick(float DeltaTime) override;

	/** The loaded library, or null before start-up, after shutdown and when loading failed. */
	void* SteamDLLHandle = nullptr;
};
