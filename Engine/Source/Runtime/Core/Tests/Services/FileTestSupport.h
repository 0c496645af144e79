// Helpers shared by the file, path, archive and localization tests: a unique
// temporary directory per test and a case-sensitive string assertion.
#pragma once

#include "Containers/UnrealString.h"
#include "Misc/UnicodeCodec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// Exact (case-sensitive) string equality with a readable failure message.
inline testing::AssertionResult FStringsMatch(const FString& Actual, const FString& Expected)
{
	if (Actual.Equals(Expected, ESearchCase::CaseSensitive))
	{
		return testing::AssertionSuccess();
	}
	return testing::AssertionFailure() << "got \"" << UE::Core::Private::ToUtf8(Actual) << "\", expected \""
									   << UE::Core::Private::ToUtf8(Expected) << "\"";
}

#define EXPECT_FSTREQ(Actual, Expected) EXPECT_TRUE(FStringsMatch(FString(Actual), FString(Expected)))

// A unique temporary directory for one test, removed with everything in it
// when the test ends.
class FScopedTestDirectory
{
public:
	FScopedTestDirectory()
	{
		static std::atomic<int> Counter{0};
		Path = std::filesystem::temp_directory_path() /
			   ("wh-services-" + std::to_string(getpid()) + "-" + std::to_string(Counter.fetch_add(1)));
		std::filesystem::remove_all(Path);
		std::filesystem::create_directories(Path);
	}

	~FScopedTestDirectory()
	{
		std::error_code Error;
		std::filesystem::remove_all(Path, Error);
	}

	FScopedTestDirectory(const FScopedTestDirectory&) = delete;
	FScopedTestDirectory& operator=(const FScopedTestDirectory&) = delete;

	// Absolute path of the directory, without a trailing slash.
	FString Dir() const { return UE::Core::Private::FromUtf8(Path.native()); }

	// Absolute path of a file or folder inside the directory.
	FString operator/(const char* Relative) const { return UE::Core::Private::FromUtf8((Path / Relative).native()); }

	// Writes raw bytes, creating folders as needed.
	void WriteBytes(const char* Relative, const std::vector<unsigned char>& Bytes) const
	{
		const std::filesystem::path File = Path / Relative;
		std::filesystem::create_directories(File.parent_path());
		std::ofstream Stream(File, std::ios::binary);
		Stream.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
	}

	std::vector<unsigned char> ReadBytes(const char* Relative) const
	{
		std::ifstream Stream(Path / Relative, std::ios::binary);
		return std::vector<unsigned char>(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
	}

	std::filesystem::path NativePath() const { return Path; }

private:
	std::filesystem::path Path;
};
