#include "Misc/OutputDeviceFile.h"

#include "Containers/StringConv.h"
#include "HAL/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
std::filesystem::path ToPath(const FString& Path)
{
	const FTCHARToUTF8 Utf8(*Path);
	return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(Utf8.Get()), SIZE_T(Utf8.Length())));
}
} // namespace

FOutputDeviceFile::FOutputDeviceFile(const TCHAR* InFilename) : Filename(InFilename) {}

FOutputDeviceFile::~FOutputDeviceFile()
{
	TearDown();
}

bool FOutputDeviceFile::OpenIfNeeded()
{
	if (File != nullptr)
	{
		return true;
	}
	if (bOpenFailed)
	{
		return false;
	}
	const std::filesystem::path Path = ToPath(Filename);
	std::error_code Error;
	if (Path.has_parent_path())
	{
		std::filesystem::create_directories(Path.parent_path(), Error);
	}
	// A pipe or a device in the log file's place is refused, not waited on.
	int64 Size = 0;
	errno = 0;
	File = UE::Core::Private::OpenRegularFile(Path.c_str(), O_WRONLY | O_CREAT | (bTruncateOnOpen ? O_TRUNC : O_APPEND),
											  bTruncateOnOpen ? "wb" : "ab", Size);
	bTruncateOnOpen = false;
	bOpenFailed = File == nullptr;
	if (bOpenFailed)
	{
		const int OpenError = errno;
		std::error_code StatusError;
		const bool bNotRegular = std::filesystem::exists(Path, StatusError) &&
								 !std::filesystem::is_regular_file(Path, StatusError);
		SayTheLogIsNotKept(bNotRegular || OpenError == 0 ? "it is not a regular file" : std::strerror(OpenError));
	}
	return File != nullptr;
}

void FOutputDeviceFile::SayTheLogIsNotKept(const char* Reason) const
{
	// Straight to the console: this runs inside the log's own write, which must not log again.
	std::fprintf(stderr, "LogInit: Warning: The log file %s cannot be opened (%s); this run's log is not kept.\n",
				 TCHAR_TO_UTF8(*Filename), Reason);
}

void FOutputDeviceFile::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	if (!OpenIfNeeded())
	{
		return;
	}
	const FString Line = FOutputDeviceHelper::FormatLogLine(Verbosity, Category, V);
	const FTCHARToUTF8 Utf8(*Line);
	std::fwrite(Utf8.Get(), 1, SIZE_T(Utf8.Length()), File);
	std::fputc('\n', File);
	// Each line is flushed so that the log survives a crash of the process.
	std::fflush(File);
}

void FOutputDeviceFile::Flush()
{
	if (File != nullptr)
	{
		std::fflush(File);
	}
}

void FOutputDeviceFile::TearDown()
{
	if (File != nullptr)
	{
		std::fclose(File);
		File = nullptr;
	}
}
