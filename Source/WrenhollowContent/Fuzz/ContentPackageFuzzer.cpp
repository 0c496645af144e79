// libFuzzer target for the content text-package reader, in an engine booted
// over the project's content, so that the sections' classes are the game's
// and their references reach real packages. Each input is written to a
// package file, read back as the asset store reads one (decoded, with its
// lines checked), and built into a package of its own; its top-level names
// are listed as mounting lists them. Nothing may crash, read outside a
// buffer or stall.
#include "Containers/StringConv.h"
#include "FuzzEngine.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Package.h"
#include "UObject/TextPackages.h"
#include "UObject/UObjectGlobals.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
constexpr int32 InputsBetweenCollections = 64;

const FString& PackageFile()
{
	static const FString Path = UTF8_TO_TCHAR(
		(std::filesystem::temp_directory_path() / ("wh-content-fuzz-" + std::to_string(getpid()) + ".asset")).c_str());
	return Path;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	BootFuzzEngine();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	static int32 Inputs = 0;
	{
		std::ofstream Stream(TCHAR_TO_UTF8(*PackageFile()), std::ios::binary | std::ios::trunc);
		Stream.write(reinterpret_cast<const char*>(Data), std::streamsize(Size));
	}
	FString Text;
	if (FConfigFile::ReadText(PackageFile(), Text))
	{
		FTextPackages::GetTopLevelNames(Text);
		UPackage* const Package = CreatePackage(*FString::Printf(TEXT("/Game/Fuzz/Package%d"), Inputs));
		FTextPackages::BuildPackage(Package, Text, PackageFile());
	}
	if (++Inputs % InputsBetweenCollections == 0)
	{
		CollectGarbage(RF_NoFlags);
	}
	return 0;
}
