#include "OnlineSubsystemSteamModule.h"

#include "HAL/PlatformProcess.h"
#include "Logging/LogMacros.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "steam/steam_api.h"

DEFINE_LOG_CATEGORY_STATIC(LogOnlineSteam, Log, All);

namespace
{
template <typename TFunction>
TFunction Resolve(void* Handle, const TCHAR* Name)
{
	return reinterpret_cast<TFunction>(FPlatformProcess::GetDllExport(Handle, Name));
}
} // namespace

FString FOnlineSubsystemSteamModule::GetLibraryPath()
{
	return FPaths::Combine(FPaths::EngineDir(), TEXT("Binaries/ThirdParty/Steamworks/Steamv163/Linux/libsteam_api.so"));
}

void FOnlineSubsystemSteamModule::StartupModule()
{
	bool bEnabled = false;
	GConfig->GetBool(TEXT("OnlineSubsystemSteam"), TEXT("bEnabled"), bEnabled, GEngineIni);
	if (!bEnabled)
	{
		return;
	}
	// The reason is the loader's own: a missing file, a file that is not a library, a missing symbol.
	FString LoadError;
	LibraryHandle = FPlatformProcess::GetDllHandle(*GetLibraryPath(), LoadError);
	const auto Init = LibraryHandle != nullptr
						  ? reinterpret_cast<decltype(FSteamworksFlatTable::SteamInternal_SteamAPI_Init)>(
								FPlatformProcess::GetDllExport(LibraryHandle, TEXT("SteamInternal_SteamAPI_Init"), LoadError))
						  : nullptr;
	if (Init == nullptr)
	{
		UE_LOG(LogOnlineSteam, Warning, TEXT("The Steamworks library could not be loaded from %s: %s"),
			   *GetLibraryPath(), *LoadError);
		return;
	}
	SteamErrMsg Error = {};
	bSteamInitialized = Init(STEAMWORKS_CLIENT_INTERFACE_VERSIONS, &Error) == k_ESteamAPIInitResult_OK;
	if (!bSteamInitialized)
	{
		UE_LOG(LogOnlineSteam, Warning, TEXT("Steam could not be initialised: %s"), UTF8_TO_TCHAR(Error));
	}
}

void FOnlineSubsystemSteamModule::ShutdownModule()
{
	if (LibraryHandle == nullptr)
	{
		return;
	}
	if (const auto Shutdown =
			Resolve<decltype(FSteamworksFlatTable::SteamAPI_Shutdown)>(LibraryHandle, TEXT("SteamAPI_Shutdown")))
	{
		Shutdown();
	}
	FPlatformProcess::FreeDllHandle(LibraryHandle);
	LibraryHandle = nullptr;
	bSteamInitialized = false;
}

IMPLEMENT_MODULE(FOnlineSubsystemSteamModule, OnlineSubsystemSteam)
