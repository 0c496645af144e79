// For tests only: the Steamworks stand-in's test control, reached the way the bridge reaches the
// library (loaded by its documented path at run time, never linked), for tests of the bridge and
// of the modules that use it.
#pragma once

#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"
#include "SteamBridgeModule.h"
#include "SteamworksTestControl.h"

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
