#include "HAL/PlatformProcess.h"

#include "Logging/LogMacros.h"
#include "Misc/Paths.h"
#include "Misc/UnicodeCodec.h"

#include <cerrno>
#include <chrono>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogPlatformProcess, Log, All);

extern char** environ;

namespace
{
using namespace UE::Core::Private;

struct FDllNameMapping
{
	FString From;
	FString To;
};

struct FProcessState
{
	std::mutex Mutex;
	std::vector<FDllNameMapping> DllNameMappings;
	TArray<FString> ExploredFolders;
	FString FileBrowserProgram = TEXT("xdg-open");
};

FProcessState& GetProcessState()
{
	static FProcessState State;
	return State;
}

FString ReadExecutableDirectory()
{
	std::vector<char> Buffer(4096);
	const ssize_t Length = readlink("/proc/self/exe", Buffer.data(), Buffer.size() - 1);
	if (Length <= 0)
	{
		return FString(TEXT("./"));
	}
	const FString ExecutablePath = FromUtf8(std::string_view(Buffer.data(), static_cast<size_t>(Length)));
	return FPaths::GetPath(ExecutablePath) + TEXT("/");
}

// The library to open for a requested name: a mapped name wins; relative
// paths with a directory part are anchored at the base directory so loading
// does not depend on the working directory.
std::string ResolveLibraryPath(const FString& Requested)
{
	FString Resolved = Requested;
	{
		FProcessState& State = GetProcessState();
		std::lock_guard Lock(State.Mutex);
		const FString CleanName = FPaths::GetCleanFilename(Requested);
		const FDllNameMapping* ByCleanName = nullptr;
		const FDllNameMapping* ByFullPath = nullptr;
		for (const FDllNameMapping& Mapping : State.DllNameMappings)
		{
			if (Mapping.From.Equals(Requested, ESearchCase::IgnoreCase))
			{
				ByFullPath = &Mapping;
			}
			else if (Mapping.From.Equals(CleanName, ESearchCase::IgnoreCase))
			{
				ByCleanName = &Mapping;
			}
		}
		if (ByFullPath)
		{
			Resolved = ByFullPath->To;
		}
		else if (ByCleanName)
		{
			Resolved = ByCleanName->To;
		}
	}
	FPaths::NormalizeFilename(Resolved);
	if (FPaths::IsRelative(Resolved) && Resolved.Contains(TEXT("/")))
	{
		Resolved = FPaths::ConvertRelativePathToFull(Resolved);
	}
	return ToUtf8(Resolved);
}
} // namespace

void FPlatformProcess::Sleep(float Seconds)
{
	SleepNoStats(Seconds);
}

void FPlatformProcess::SleepNoStats(float Seconds)
{
	if (Seconds > 0.0f)
	{
		std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
	}
	else
	{
		std::this_thread::yield();
	}
}

void* FPlatformProcess::GetDllHandle(const TCHAR* Filename)
{
	if (!Filename || !*Filename)
	{
		return nullptr;
	}
	const std::string Path = ResolveLibraryPath(FString(Filename));
	void* Handle = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (!Handle)
	{
		// Clear the pending error text so a later dlerror() caller does not
		// see ours.
		dlerror();
	}
	return Handle;
}

void FPlatformProcess::FreeDllHandle(void* DllHandle)
{
	if (DllHandle)
	{
		dlclose(DllHandle);
	}
}

void* FPlatformProcess::GetDllExport(void* DllHandle, const TCHAR* ProcName)
{
	if (!DllHandle || !ProcName)
	{
		return nullptr;
	}
	void* Symbol = dlsym(DllHandle, ToUtf8(ProcName).c_str());
	if (!Symbol)
	{
		dlerror();
	}
	return Symbol;
}

void FPlatformProcess::AddDllNameMapping(const FString& From, const FString& To)
{
	FProcessState& State = GetProcessState();
	std::lock_guard Lock(State.Mutex);
	for (FDllNameMapping& Mapping : State.DllNameMappings)
	{
		if (Mapping.From.Equals(From, ESearchCase::IgnoreCase))
		{
			Mapping.To = To;
			return;
		}
	}
	State.DllNameMappings.push_back({From, To});
}

void FPlatformProcess::RemoveDllNameMapping(const FString& From)
{
	FProcessState& State = GetProcessState();
	std::lock_guard Lock(State.Mutex);
	std::erase_if(State.DllNameMappings, [&From](const FDllNameMapping& Mapping)
				  { return Mapping.From.Equals(From, ESearchCase::IgnoreCase); });
}

const TCHAR* FPlatformProcess::BaseDir()
{
	static const FString Directory = ReadExecutableDirectory();
	return *Directory;
}

const TCHAR* FPlatformProcess::UserDir()
{
	static const FString Directory = []
	{
		const char* Home = getenv("HOME");
		FString Result = Home && *Home ? FromUtf8(Home) : FString(TEXT("/tmp"));
		if (!Result.EndsWith(TEXT("/")))
		{
			Result += TEXT('/');
		}
		return Result;
	}();
	return *Directory;
}

void FPlatformProcess::ExploreFolder(const TCHAR* FilePath)
{
	const FString Folder(FilePath);
	FString Program;
	{
		FProcessState& State = GetProcessState();
		std::lock_guard Lock(State.Mutex);
		State.ExploredFolders.Add(Folder);
		Program = State.FileBrowserProgram;
	}
	if (Program.IsEmpty())
	{
		return;
	}
	std::string ProgramText = ToUtf8(Program);
	std::string FolderText = ToUtf8(Folder);
	char* const Arguments[] = {ProgramText.data(), FolderText.data(), nullptr};
	pid_t Child = 0;
	if (posix_spawnp(&Child, ProgramText.c_str(), nullptr, nullptr, Arguments, environ) != 0)
	{
		UE_LOG(LogPlatformProcess, Warning, TEXT("The file browser '%s' could not be started."), *Program);
		return;
	}
	// The browser may stay open for as long as the user likes: the game never
	// waits for it; a detached reaper collects its exit status.
	std::thread(
		[Child]
		{
			int Status = 0;
			while (waitpid(Child, &Status, 0) < 0 && errno == EINTR)
			{
			}
		})
		.detach();
}

void FPlatformProcess::SetFileBrowserProgram(const FString& Program)
{
	FProcessState& State = GetProcessState();
	std::lock_guard Lock(State.Mutex);
	State.FileBrowserProgram = Program;
}

TArray<FString> FPlatformProcess::GetExploredFolders()
{
	FProcessState& State = GetProcessState();
	std::lock_guard Lock(State.Mutex);
	return State.ExploredFolders;
}

void FPlatformProcess::ResetExploredFolders()
{
	FProcessState& State = GetProcessState();
	std::lock_guard Lock(State.Mutex);
	State.ExploredFolders.Empty();
}
