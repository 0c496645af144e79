// Process-level services: sleeping, shared libraries, the executable's
// directory and the file browser.
//
// Models: the engine's FPlatformProcess on Linux. Shared libraries are loaded
// with dlopen (RTLD_NOW | RTLD_LOCAL) and never show an error (overloads hand
// the reason for a failure to the caller); Windows library
// names ("user32.dll", "steam_api64.dll") reach our stand-in libraries through
// a name map. ExploreFolder starts the file browser program ("xdg-open")
// with the folder as its one argument, never through a shell.
// Leaves out: child processes, pipes, semaphores and process priorities.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

class CORE_API FPlatformProcess
{
public:
	// Blocks the calling thread for at least Seconds (negative counts as 0).
	static void Sleep(float Seconds);
	static void SleepNoStats(float Seconds);

	// Loads a shared library. Filename goes through the name map first (whole
	// path, then file name alone, both ignoring case); a relative path that
	// contains a '/' is taken relative to the base directory, a bare name uses
	// the system search. Returns null on failure. Every successful call must
	// be paired with FreeDllHandle.
	static void* GetDllHandle(const TCHAR* Filename);

	// As GetDllHandle; on failure OutError says why, in the system loader's
	// own words (a missing file, a file that is not a shared library), or
	// that the file is cut short: a file named by a path is loaded only once
	// its program headers and segments are seen to lie inside it, since the
	// loader would fault reading past its end.
	static void* GetDllHandle(const TCHAR* Filename, FString& OutError);

	// Releases a handle from GetDllHandle; null is ignored.
	static void FreeDllHandle(void* DllHandle);

	// Address of an exported symbol, or null (also for a null handle).
	static void* GetDllExport(void* DllHandle, const TCHAR* ProcName);

	// As GetDllExport; on failure OutError holds the loader's message (a missing symbol).
	static void* GetDllExport(void* DllHandle, const TCHAR* ProcName, FString& OutError);

	// Makes GetDllHandle(From) load To instead. From is matched ignoring case,
	// against the full requested path or its file name; a later mapping of
	// the same name replaces the earlier one.
	static void AddDllNameMapping(const FString& From, const FString& To);
	static void RemoveDllNameMapping(const FString& From);

	// The directory of the running executable, absolute, ending in "/".
	static const TCHAR* BaseDir();

	// The user's home directory, absolute, ending in "/".
	static const TCHAR* UserDir();

	// Opens the system file browser on FilePath: starts the file browser
	// program with FilePath as its single argument (no shell, so no character
	// of the path has a meaning of its own) and returns without waiting for it
	// (a detached reaper collects its exit). A program that cannot be started
	// is logged. The folder is also recorded (see GetExploredFolders).
	static void ExploreFolder(const TCHAR* FilePath);

	// The program ExploreFolder starts, looked up on PATH when it has no '/';
	// "xdg-open" until set. Empty starts nothing (the folder is still recorded).
	static void SetFileBrowserProgram(const FString& Program);

	// Folders passed to ExploreFolder, oldest first (test access).
	static TArray<FString> GetExploredFolders();
	static void ResetExploredFolders();
};
