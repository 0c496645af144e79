// The text source that reads compiled localization files from directories.
//
// Models: the engine's FLocalizationResourceTextSource with the studio rule
// that files under a directory whose path contains "UserLoc" (in any case,
// anywhere in the path) win over the other files of their culture. For a
// directory D with base name N the files read are:
//   D/N.locmeta                              names the native culture;
//   D/<culture>/N.locres                     a culture's translations;
//   D/Platforms/Linux/<culture>/N.locres     the platform's additions,
// loaded after the culture's own file. Leaves out: the other text sources
// (string tables, polyglot data) and chunked loading.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

class FTextLocalizationResource;

namespace ELocalizedTextSourcePriority
{
enum Type : int32
{
	Lowest = -1000,
	Low = -100,
	Normal = 0,
	High = 100,
	Highest = 1000
};
}

class CORE_API FLocalizationResourceTextSource
{
public:
	virtual ~FLocalizationResourceTextSource() = default;

	// This source's rank among text sources; a higher value wins. Resource
	// priorities are derived from its negation.
	virtual int32 GetPriority() const { return ELocalizedTextSourcePriority::Highest; }

	// Loads the native and localized resources. With B = -GetPriority():
	// 1. for each native directory that exists, in order, its ".locmeta" is
	//    read; when it names a native culture that is not one of
	//    PrioritizedCultures, the ".locres" it names is loaded into
	//    NativeResource with priority B;
	// 2. for each culture index k (0 = most preferred) and, within it, each
	//    localization directory that exists, in order, the culture's file and
	//    then its platform variant are loaded into LocalizedResource with
	//    priority B + k, or B + k - 1 when the directory's path contains
	//    "UserLoc" ignoring case.
	// Missing directories and files are skipped; a corrupt file adds nothing.
	void LoadLocalizedResourcesFromPaths(const TArray<FString>& PrioritizedLocalizationPaths,
										 const TArray<FString>& PrioritizedNativePaths,
										 const TArray<FString>& PrioritizedCultures,
										 FTextLocalizationResource& NativeResource,
										 FTextLocalizationResource& LocalizedResource) const;

	// The ".locres"/".locmeta" base name for a localization directory: the
	// directory's last path component (trailing separators ignored).
	static FString GetResourceBaseName(const FString& LocalizationPath);

	// The priority LoadLocalizedResourcesFromPaths gives a localization
	// directory's files for the culture at CultureIndex.
	int32 GetLocalizedResourcePriority(const FString& LocalizationPath, int32 CultureIndex) const;
};
