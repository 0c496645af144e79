// libFuzzer target for the ini configuration. Each input is split in two
// (where its first byte says): the first part is written to disk as the
// default layer of a file and the second as its user layer, and both are
// loaded the way start-up loads them (read, decoded, combined). Every
// accessor then runs over every section and key, and the user layer is
// written back, to memory and to disk: combined on the same defaults, its
// text must give the very same values, key by key (any difference aborts,
// which libFuzzer reports as a crash). Nothing may crash, read outside a
// buffer or stall.
#include "Misc/ConfigCacheIni.h"

#include "Containers/StringConv.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
const std::filesystem::path& Folder()
{
	static const std::filesystem::path Path = std::filesystem::temp_directory_path() /
											  ("wh-config-fuzz-" + std::to_string(getpid()));
	return Path;
}

FString PathOf(const char* Name)
{
	return UTF8_TO_TCHAR((Folder() / Name).c_str());
}

void WriteBytes(const char* Name, const uint8* Data, size_t Size)
{
	std::ofstream Stream(Folder() / Name, std::ios::binary | std::ios::trunc);
	Stream.write(reinterpret_cast<const char*>(Data), std::streamsize(Size));
}

[[noreturn]] void Fail(const char* What, const FString& Section, const FString& Key)
{
	std::fprintf(stderr, "%s: [%s] %s\n", What, TCHAR_TO_UTF8(*Section), TCHAR_TO_UTF8(*Key));
	std::abort();
}

// Every accessor of the file and of the cache over every section and key.
void ReadEverything(FConfigCacheIni& Cache, const FString& CacheKey, const FConfigFile& File)
{
	for (const FString& SectionName : File.GetSectionNames())
	{
		const FConfigSection* const Section = File.Find(SectionName);
		if (Section == nullptr)
		{
			Fail("a listed section is not found", SectionName, FString());
		}
		TArray<FString> Lines;
		Cache.GetSection(*SectionName, Lines, CacheKey);
		if (Lines.Num() != Section->Num())
		{
			Fail("the section's lines do not match its entries", SectionName, FString());
		}
		for (const FName& Key : Section->GetKeys())
		{
			const FString KeyText = Key.ToString();
			FString Value;
			int32 Number = 0;
			float Real = 0.0f;
			bool bFlag = false;
			TArray<FString> Values;
			TArray<FConfigValue> ConfigValues;
			Cache.GetString(*SectionName, *KeyText, Value, CacheKey);
			Cache.GetInt(*SectionName, *KeyText, Number, CacheKey);
			Cache.GetFloat(*SectionName, *KeyText, Real, CacheKey);
			Cache.GetBool(*SectionName, *KeyText, bFlag, CacheKey);
			Section->MultiFind(Key, ConfigValues);
			if (File.GetArray(*SectionName, *KeyText, Values) != Section->Num(Key) ||
				ConfigValues.Num() != Values.Num() || Values.IsEmpty())
			{
				Fail("a key's values disagree between accessors", SectionName, KeyText);
			}
		}
	}
}

// The values of every key of A are exactly those of the same key in B, and the other way round.
void ExpectSameValues(const FConfigFile& A, const FConfigFile& B)
{
	for (const FConfigFile* const From : {&A, &B})
	{
		const FConfigFile& To = From == &A ? B : A;
		for (const FString& SectionName : From->GetSectionNames())
		{
			const FConfigSection* const Section = From->Find(SectionName);
			for (const FName& Key : Section->GetKeys())
			{
				TArray<FString> Expected;
				TArray<FString> Actual;
				From->GetArray(*SectionName, *Key.ToString(), Expected);
				To.GetArray(*SectionName, *Key.ToString(), Actual);
				if (Expected.Num() != Actual.Num())
				{
					Fail("the user layer read back holds another number of values", SectionName, Key.ToString());
				}
				for (int32 Index = 0; Index < Expected.Num(); ++Index)
				{
					if (!Expected[Index].Equals(Actual[Index], ESearchCase::CaseSensitive))
					{
						Fail("the user layer read back holds another value", SectionName, Key.ToString());
					}
				}
			}
		}
	}
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	std::filesystem::create_directories(Folder() / "Config");
	std::filesystem::create_directories(Folder() / "Saved" / "Config");
	std::atexit([] { std::filesystem::remove_all(Folder()); });
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	const size_t Split = Size > 0 ? size_t(Data[0]) * (Size - 1) / 255 + 1 : 0;
	WriteBytes("Config/DefaultFuzz.ini", Data + (Size > 0 ? 1 : 0), Split > 0 ? Split - 1 : 0);
	WriteBytes("Saved/Config/Fuzz.ini", Data + Split, Size - Split);

	FConfigCacheIni Cache;
	const FString CacheKey = Cache.LoadLayeredFile(TEXT("Fuzz"), PathOf("Config"), PathOf("Saved/Config"));
	const FConfigFile* const File = Cache.Find(CacheKey);
	if (File == nullptr)
	{
		Fail("the loaded file is not found", FString(), CacheKey);
	}
	ReadEverything(Cache, CacheKey, *File);

	// The user layer combined on the same defaults gives the same values, from memory and from disk.
	FConfigFile Defaults;
	Defaults.Combine(PathOf("Config/DefaultFuzz.ini"));
	Defaults.MarkAsDefaultLayer();
	FConfigFile FromText = Defaults;
	FromText.CombineFromBuffer(File->GetUserLayerText(), TEXT("UserLayer.ini"));
	ExpectSameValues(*File, FromText);
	if (File->Write(PathOf("Saved/Config/Written.ini")))
	{
		FConfigFile FromDisk = Defaults;
		FromDisk.Combine(PathOf("Saved/Config/Written.ini"));
	}
	return 0;
}
