// The engine's Steam start-up: Steam initialised at boot when enabled, a warning naming the cause
// when it cannot be, and nothing at all when disabled.
#include "OnlineSubsystemSteamModule.h"

#include "HAL/PlatformProcess.h"
#include "Logging/LogCaptureTestHooks.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "SteamworksTestControl.h"
#include "TestEngine.h"
#include "TestFifo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
class OnlineSubsystemSteamStartUp : public testing::Test
{
protected:
	void SetUp() override
	{
		FPaths::SetEngineDir(
			FPaths::ConvertRelativePathToFull(FPaths::Combine(FPlatformProcess::BaseDir(), TEXT("../Engine/"))));
		Handle = FPlatformProcess::GetDllHandle(*FOnlineSubsystemSteamModule::GetLibraryPath());
		ASSERT_NE(Handle, nullptr);
		const auto Find = reinterpret_cast<SteamworksTestControl_t>(
			FPlatformProcess::GetDllExport(Handle, TEXT("SteamworksTestControl")));
		ASSERT_NE(Find, nullptr);
		Control = Find();
		Control->Reset();
	}

	void TearDown() override
	{
		if (Control != nullptr)
		{
			Control->Reset();
		}
		FPlatformProcess::FreeDllHandle(Handle);
	}

	static FOnlineSubsystemSteamModule* Module()
	{
		return FModuleManager::GetModulePtr<FOnlineSubsystemSteamModule>(TEXT("OnlineSubsystemSteam"));
	}

	static FTestEngine::FOptions Enabled(bool bEnabled)
	{
		return FTestEngine::FOptions().EngineIni(
			FString::Printf(TEXT("[OnlineSubsystemSteam]\nbEnabled=%s\n"), bEnabled ? TEXT("true") : TEXT("false")));
	}

	void* Handle = nullptr;
	ISteamworksTestControl* Control = nullptr;
};

TEST_F(OnlineSubsystemSteamStartUp, AnEnabledStartUpInitialisesSteamUntilShutdown)
{
	{
		FTestEngine Engine(Enabled(true));
		ASSERT_NE(Module(), nullptr);
		EXPECT_TRUE(Module()->IsSteamInitialized());
		EXPECT_TRUE(Control->IsClientRunning());
	}
	EXPECT_FALSE(Control->IsClientRunning()) << "the engine's exit shuts Steam down";
}

TEST_F(OnlineSubsystemSteamStartUp, WithoutASteamClientTheCauseIsLoggedAndSteamStaysOff)
{
	Control->SetSteamClientAvailable(false);
	FScopedLogCapture Capture;
	FTestEngine Engine(Enabled(true));
	EXPECT_FALSE(Module()->IsSteamInitialized());
	EXPECT_FALSE(Control->IsClientRunning());
	EXPECT_TRUE(Capture.Contains(TEXT("LogOnlineSteam"), ELogVerbosity::Warning,
								 TEXT("Steam could not be initialised: No Steam client is running.")));
}

TEST_F(OnlineSubsystemSteamStartUp, ADisabledOrUnconfiguredStartUpDoesNothing)
{
	for (const bool bConfigured : {false, true})
	{
		FTestEngine Engine(bConfigured ? Enabled(false) : FTestEngine::FOptions());
		EXPECT_FALSE(Module()->IsSteamInitialized());
		EXPECT_FALSE(Control->IsClientRunning());
	}
}
// A library that is missing, empty, of another kind, without the entry point
// or cut short: the game runs on without Steam, and one warning names the
// library and the reason in the loader's words (a library cut short is never
// handed to the loader, which would fault reading past its end).
struct FBrokenLibrary
{
	const char* Label;
	// "missing", "empty", "text", "other library", a "pipe" (which the loader would wait on for
	// ever), or the real library cut within its program "headers" or within its loadable "segments".
	const char* Kind;
	const TCHAR* Reason;

	friend void PrintTo(const FBrokenLibrary& Library, std::ostream* Stream) { *Stream << Library.Label; }
};

class OnlineSubsystemSteamBrokenLibrary : public OnlineSubsystemSteamStartUp,
										  public testing::WithParamInterface<FBrokenLibrary>
{
protected:
	void TearDown() override
	{
		FPlatformProcess::RemoveDllNameMapping(TEXT("libsteam_api.so"));
		Pipe.reset();
		std::filesystem::remove_all(Folder);
		OnlineSubsystemSteamStartUp::TearDown();
	}

	// The file that stands in for the library, made as the case asks.
	FString MakeBroken(const FBrokenLibrary& Library)
	{
		std::filesystem::create_directories(Folder);
		const std::filesystem::path Path = Folder / "libbroken.so";
		const std::string Kind = Library.Kind;
		if (Kind == "missing")
		{
			return UTF8_TO_TCHAR((Folder / "absent" / "libsteam_api.so").c_str());
		}
		if (Kind == "other library")
		{
			return TEXT("libm.so.6");
		}
		if (Kind == "pipe")
		{
			Pipe = std::make_unique<FTestFifo>(Path.string());
			return UTF8_TO_TCHAR(Path.c_str());
		}
		std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
		if (Kind == "text")
		{
			Out << "This is not a shared library at all, only some text that is long enough to be read.\n";
		}
		else if (Kind == "headers" || Kind == "segments")
		{
			std::ifstream In(TCHAR_TO_UTF8(*FOnlineSubsystemSteamModule::GetLibraryPath()), std::ios::binary);
			const std::string Whole((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
			Out << Whole.substr(0, Kind == "headers" ? sizeof(Elf64_Ehdr) + sizeof(Elf64_Phdr) / 2
													  : LoadableEnd(Whole) / 2);
		}
		return UTF8_TO_TCHAR(Path.c_str());
	}

	// Where the last loadable segment of an ELF image ends (the debug sections may follow it).
	static size_t LoadableEnd(const std::string& Image)
	{
		Elf64_Ehdr Header;
		std::memcpy(&Header, Image.data(), sizeof(Header));
		size_t End = 0;
		for (int32 Index = 0; Index < Header.e_phnum; ++Index)
		{
			Elf64_Phdr Segment;
			std::memcpy(&Segment, Image.data() + Header.e_phoff + Index * sizeof(Elf64_Phdr), sizeof(Segment));
			if (Segment.p_type == PT_LOAD)
			{
				End = std::max<size_t>(End, Segment.p_offset + Segment.p_filesz);
			}
		}
		return End;
	}

	std::filesystem::path Folder = std::filesystem::temp_directory_path() /
								   ("wh-broken-steam-" + std::to_string(getpid()));
	std::unique_ptr<FTestFifo> Pipe;
};

TEST_P(OnlineSubsystemSteamBrokenLibrary, TheGameRunsOnWithOneWarningThatSaysWhy)
{
	const FBrokenLibrary& Library = GetParam();
	FPlatformProcess::AddDllNameMapping(TEXT("libsteam_api.so"), MakeBroken(Library));
	FScopedLogCapture Capture;
	{
		FTestEngine Engine(Enabled(true));
		EXPECT_FALSE(Module()->IsSteamInitialized());
		Engine.TickFrames(2);
	}
	const FName LogOnlineSteam(TEXT("LogOnlineSteam"));
	EXPECT_EQ(Capture.Count(LogOnlineSteam, ELogVerbosity::Warning), 1);
	EXPECT_EQ(Capture.Count(LogOnlineSteam, ELogVerbosity::Warning,
							*(TEXT("could not be loaded from ") + FOnlineSubsystemSteamModule::GetLibraryPath())),
			  1);
	EXPECT_EQ(Capture.Count(LogOnlineSteam, ELogVerbosity::Warning, Library.Reason), 1) << Library.Label;
	EXPECT_FALSE(Pipe && Pipe->WasWaitedOn()) << "the start-up waited on the pipe";
}

INSTANTIATE_TEST_SUITE_P(
	Libraries, OnlineSubsystemSteamBrokenLibrary,
	testing::Values(FBrokenLibrary{"missing", "missing", TEXT("No such file or directory")},
					FBrokenLibrary{"empty", "empty", TEXT("file too short")},
					FBrokenLibrary{"text", "text", TEXT("invalid ELF header")},
					FBrokenLibrary{"without the entry point", "other library",
								   TEXT("undefined symbol: SteamInternal_SteamAPI_Init")},
					FBrokenLibrary{"a pipe", "pipe", TEXT("not a regular file")},
					FBrokenLibrary{"cut in its program headers", "headers", TEXT("the shared library is cut short")},
					FBrokenLibrary{"cut in its segments", "segments", TEXT("the shared library is cut short")}),
	[](const testing::TestParamInfo<FBrokenLibrary>& Info)
	{
		std::string Name = Info.param.Label;
		std::replace(Name.begin(), Name.end(), ' ', '_');
		return Name;
	});
} // namespace
