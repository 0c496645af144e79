/*
 * Ties the lifetime of the Steam library to that of the engine module: startup loads it, the
 * engine's core ticker pumps client and game-server callbacks, and shutdown closes both sides
 * before releasing it.
 */
#include "SteamBridgeModule.h"

#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "SteamworksFlat.h"
#include "SteamworksRuntime.h"
#include "UObject/UObjectGlobals.h"

FString FSteamBridgeModule::GetLibraryPath()
{
	FString Folder = FPaths::EngineDir();
	Folder /= TEXT("Binaries/ThirdParty/Steamworks");
	Folder /= TEXT("Steamv163");
	// The platform's folder and library name in place of "Win64/" and "steam_api64.dll".
	Folder = FString::Printf(TEXT("%s/%s"), *Folder, TEXT("Linux/"));
	const FString FileName = FString::Printf(TEXT("libsteam_api%s.so"), TEXT(""));
	return FPaths::Combine(Folder, FileName);
}

// A delay of zero makes the ticker call Tick on every pass.
FSteamBridgeModule::FSteamBridgeModule() : FTickerObjectBase(0.0f, FTicker::GetCoreTicker()) {}

void FSteamBridgeModule::StartupModule()
{
	FSteamworksRuntime::Load(GetLibraryPath());
	SteamDLLHandle = FSteamworksRuntime::GetHandle();
}

void FSteamBridgeModule::ShutdownModule()
{
	if (!UObjectInitialized())
	{
		return;
	}
	// Both shutdown calls go through the loaded library, so they must run before Release.
	STEAMWORKS_FLAT_CALL(SteamAPI_Shutdown)();
	STEAMWORKS_FLAT_CALL(SteamGameServer_Shutdown)();
	if (SteamDLLHandle != nullptr)
	{
		FSteamworksRuntime::Release();
		SteamDLLHandle = nullptr;
	}
}

bool FSteamBridgeModule::Tick(float DeltaTime)
{
	STEAMWORKS_FLAT_CALL(SteamAPI_RunCallbacks)();
	STEAMWORKS_FLAT_CALL(SteamGameServer_RunCallbacks)();
	// Returning true keeps the ticker registered; false would end the callbacks.
	return true;
}

IMPLEMENT_MODULE(FSteamBridgeModule, SteamBridge)
