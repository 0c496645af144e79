/*
 * Loads the Steamworks library at engine start-up, initialises Steam through entry points looked
 * up by name, and undoes both at shutdown. LibraryHandle records whether there is something to
 * release, while bSteamInitialized records only whether initialisation succeeded. A failure logs
 * one warning and start-up carries on without Steam.
 */
#include "OnlineSubsystemSteamModule.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Logging/LogMacros.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "SteamworksTestControl.h"
#include "steam/steam_api.h"

DEFINE_LOG_CATEGORY_STATIC(LogOnlineSteam, Log, All);

namespace
{
template <typename TFunction>
TFunction Resolve(void* Handle, const TCHAR* Name)
{
	// A missing export comes back as null and stays null through the cast, so callers test the
	// result before calling it.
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
	// LibraryHandle stays null here, which makes ShutdownModule return at once.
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
	// Covers both a failed load and a missing entry point, with LoadError filled by whichever step
	// failed. In the second case the handle is kept, and ShutdownModule frees it.
	if (Init == nullptr)
	{
		UE_LOG(LogOnlineSteam, Warning, TEXT("The Steamworks library could not be loaded from %s: %s"),
			   *GetLibraryPath(), *LoadError);
		return;
	}
	ConfigureStandInApp();
	// Zero-filled, so the text is terminated even if Init writes nothing to it.
	SteamErrMsg Error = {};
	bSteamInitialized = Init(STEAMWORKS_CLIENT_INTERFACE_VERSIONS, &Error) == k_ESteamAPIInitResult_OK;
	if (!bSteamInitialized)
	{
		UE_LOG(LogOnlineSteam, Warning, TEXT("Steam could not be initialised: %s"), UTF8_TO_TCHAR(Error));
	}
}

void FOnlineSubsystemSteamModule::ConfigureStandInApp() const
{
	const auto Control = Resolve<SteamworksTestControl_t>(LibraryHandle, TEXT("SteamworksTestControl"));
	// A library without this export yields null, and the configuration is then left unread.
	ISteamworksTestControl* const App = Control != nullptr ? Control() : nullptr;
	if (App == nullptr)
	{
		return;
	}
	TArray<FString> Names;
	GConfig->GetArray(TEXT("OnlineSubsystemSteam"), TEXT("StandInAchievements"), Names, GEngineIni);
	for (const FString& Name : Names)
	{
		App->DefineAchievement(TCHAR_TO_UTF8(*Name), false);
	}
	// Keeps achievement names from being defined again as statistics.
	Names.Reset();
	GConfig->GetArray(TEXT("OnlineSubsystemSteam"), TEXT("StandInIntStats"), Names, GEngineIni);
	for (const FString& Name : Names)
	{
		App->DefineStatInt(TCHAR_TO_UTF8(*Name), 0);
	}
	FString StatsFile;
	if (GConfig->GetString(TEXT("OnlineSubsystemSteam"), TEXT("StandInStatsFile"), StatsFile, GEngineIni) &&
		!StatsFile.IsEmpty())
	{
		const FString Path = FPaths::ProjectSavedDir() + StatsFile;
		// StatsFile may include folders: "Steam/stats.bin" needs Steam under the saved folder, so
		// the whole path is created first.
		IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true);
		App->SetStatsPersistenceFile(TCHAR_TO_UTF8(*Path));
	}
}

void FOnlineSubsystemSteamModule::ShutdownModule()
{
	if (LibraryHandle == nullptr)
	{
		return;
	}
	// Must run before the handle is freed, because the function's code lives in the library.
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
