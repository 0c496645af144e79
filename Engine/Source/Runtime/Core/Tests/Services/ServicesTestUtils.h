// Helpers shared by the Core service tests: a unique temporary folder per
// test and whole-file reads and writes in it.
#pragma once

#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace ServicesTest
{
inline std::string ToUtf8(const FString& Text)
{
	const FTCHARToUTF8 Utf8(*Text, Text.Len());
	return std::string(Utf8.Get(), SIZE_T(Utf8.Length()));
}

inline FString FromUtf8(const std::string& Text)
{
	const FUTF8ToTCHAR Wide(Text.data(), int32(Text.size()));
	return FString(Wide.Length(), Wide.Get());
}

// Creates a fresh folder under the system temporary folder and removes it (with everything in it) on destruction.
class FScopedTempDir
{
public:
	FScopedTempDir()
	{
		static std::atomic<int> Counter{0};
		const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
		std::string Name = std::string("wh_services_") + std::to_string(::getpid()) + "_" +
						   std::to_string(Counter.fetch_add(1)) + "_" + (Info != nullptr ? Info->name() : "none");
		for (char& Char : Name)
		{
			Char = std::isalnum(static_cast<unsigned char>(Char)) ? Char : '_';
		}
		Path = std::filesystem::temp_directory_path() / Name;
		std::filesystem::remove_all(Path);
		std::filesystem::create_directories(Path);
	}
	~FScopedTempDir()
	{
		std::error_code Error;
		std::filesystem::remove_all(Path, Error);
	}
	FScopedTempDir(const FScopedTempDir&) = delete;
	FScopedTempDir& operator=(const FScopedTempDir&) = delete;

	const std::filesystem::path& GetPath() const { return Path; }
	// The folder as an FString with a trailing '/', as the engine's directory getters return them.
	FString GetDir() const { return FromUtf8(Path.string() + "/"); }

	// Writes Bytes to the relative path, creating folders.
	void WriteFile(const std::string& RelativePath, const std::string& Bytes) const
	{
		const std::filesystem::path Target = Path / RelativePath;
		std::filesystem::create_directories(Target.parent_path());
		std::ofstream Stream(Target, std::ios::binary | std::ios::trunc);
		Stream << Bytes;
	}

	bool Exists(const std::string& RelativePath) const { return std::filesystem::exists(Path / RelativePath); }

	std::string ReadFile(const std::string& RelativePath) const
	{
		std::ifstream Stream(Path / RelativePath, std::ios::binary);
		return std::string((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
	}

private:
	std::filesystem::path Path;
};
} // namespace ServicesTest
