// Where the user32 stand-in lies in the engine folder, and the test handle
// that reaches its control the way the platform reaches the library: by the
// name "user32.dll", which the engine maps to the stand-in when it starts.
// Tests can make the name resolve to no library, or to a library without the
// SendInput export, and restore it.
#pragma once

#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"
#include "User32TestControl.h"

/** The stand-in library; the engine maps "user32.dll" to it. */
inline FString User32StandInLibraryPath()
{
	return FPaths::Combine(FPaths::EngineDir(), TEXT("Binaries/ThirdParty/User32/Linux/libuser32.so"));
}

/** For tests only: the stand-in's control, released when the test ends. */
class FUser32TestHandle
{
public:
	FUser32TestHandle() : Handle(FPlatformProcess::GetDllHandle(*User32StandInLibraryPath())) {}
	~FUser32TestHandle() { FPlatformProcess::FreeDllHandle(Handle); }
	FUser32TestHandle(const FUser32TestHandle&) = delete;
	FUser32TestHandle& operator=(const FUser32TestHandle&) = delete;

	/** Null when the library could not be loaded. */
	IUser32TestControl* Get() const
	{
		const auto Find = reinterpret_cast<User32TestControlFunction>(
			FPlatformProcess::GetDllExport(Handle, TEXT(USER32_TEST_CONTROL_EXPORT)));
		return Find != nullptr ? Find() : nullptr;
	}

	/** "user32.dll" names no library. */
	static void MakeLibraryAbsent()
	{
		FPlatformProcess::AddDllNameMapping(
			TEXT("user32.dll"), FPaths::Combine(FPaths::EngineDir(), TEXT("Binaries/NoSuchFolder/libuser32.so")));
	}

	/** "user32.dll" names a library without the SendInput export. */
	static void MakeExportAbsent()
	{
		FPlatformProcess::AddDllNameMapping(
			TEXT("user32.dll"),
			FPaths::Combine(FPaths::EngineDir(), TEXT("Binaries/ThirdParty/User32/Linux/libuser32_nosendinput.so")));
	}

	/** "user32.dll" names the stand-in again. */
	static void Restore() { FPlatformProcess::AddDllNameMapping(TEXT("user32.dll"), User32StandInLibraryPath()); }

private:
	void* Handle;
};
