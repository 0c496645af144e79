#include "HAL/PlatformProcess.h"

#include "Logging/LogMacros.h"
#include "Misc/Paths.h"
#include "Misc/UnicodeCodec.h"

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <elf.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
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
// Whether the 64-bit ELF file at Path holds all of its program headers and
// of its loadable segments: the loader maps those and faults on any byte past
// the end of the file. Something there that is not a regular file (a pipe,
// which the loader would wait on forever, a device, a folder) is refused. A
// regular file that is not such an ELF file passes, for the loader to refuse
// in its own words. False with OutError saying so otherwise.
bool IsWholeSharedObject(const std::string& Path, std::string& OutError)
{
	const int File = open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	if (File < 0)
	{
		return true;
	}
	struct stat Status;
	if (fstat(File, &Status) != 0)
	{
		close(File);
		return true;
	}
	if (!S_ISREG(Status.st_mode))
	{
		close(File);
		OutError = Path + ": not a regular file";
		return false;
	}
	Elf64_Ehdr Header;
	bool bWhole = true;
	if (pread(File, &Header, sizeof(Header), 0) == ssize_t(sizeof(Header)) &&
		std::memcmp(Header.e_ident, ELFMAG, SELFMAG) == 0 && Header.e_ident[EI_CLASS] == ELFCLASS64 &&
		Header.e_phentsize == sizeof(Elf64_Phdr))
	{
		const uint64 Size = uint64(Status.st_size);
		uint64 Needed = uint64(Header.e_phoff) + uint64(Header.e_phnum) * sizeof(Elf64_Phdr);
		bWhole = Header.e_phoff <= Size && Needed <= Size;
		for (uint16 Index = 0; bWhole && Index < Header.e_phnum; ++Index)
		{
			Elf64_Phdr Segment;
			bWhole = pread(File, &Segment, sizeof(Segment), off_t(Header.e_phoff + Index * sizeof(Elf64_Phdr))) ==
					 ssize_t(sizeof(Segment));
			if (bWhole && Segment.p_type == PT_LOAD)
			{
				Needed = std::max<uint64>(Needed, Segment.p_offset + Segment.p_filesz);
				bWhole = Segment.p_offset <= Size && Segment.p_filesz <= Size - Segment.p_offset;
			}
		}
		if (!bWhole)
		{
			OutError = Path + ": the shared library is cut short (" + std::to_string(Size) +
					   " bytes, its headers and segments need " + std::to_string(Needed) + ")";
		}
	}
	close(File);
	return bWhole;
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
	FString Ignored;
	return GetDllHandle(Filename, Ignored);
}

void* FPlatformProcess::GetDllHandle(const TCHAR* Filename, FString& OutError)
{
	OutError.Empty();
	if (!Filename || !*Filename)
	{
		OutError = TEXT("no library name");
		return nullptr;
	}
	const std::string Path = ResolveLibraryPath(FString(Filename));
	std::string CutShort;
	if (Path.find('/') != std::string::npos && !IsWholeSharedObject(Path, CutShort))
	{
		OutError = FromUtf8(CutShort);
		return nullptr;
	}
	void* Handle = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (!Handle)
	{
		// Reading the error text also clears it, so a later dlerror() caller
		// does not see ours.
		const char* const Error = dlerror();
		OutError = Error != nullptr ? FromUtf8(Error) : FString(TEXT("the library could not be loaded"));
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
	FString Ignored;
	return GetDllExport(DllHandle, ProcName, Ignored);
}

void* FPlatformProcess::GetDllExport(void* DllHandle, const TCHAR* ProcName, FString& OutError)
{
	OutError.Empty();
	if (!DllHandle || !ProcName)
	{
		OutError = DllHandle ? TEXT("no symbol name") : TEXT("no library");
		return nullptr;
	}
	dlerror();
	void* Symbol = dlsym(DllHandle, ToUtf8(ProcName).c_str());
	if (!Symbol)
	{
		const char* const Error = dlerror();
		OutError = Error != nullptr ? FromUtf8(Error) : FString(TEXT("the symbol is null"));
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
