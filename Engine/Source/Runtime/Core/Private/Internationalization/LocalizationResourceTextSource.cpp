/*
 * Finds the localization files on disk and loads them into two resources, one for native texts and
 * one for translated texts. Native files are named by a metadata file in each native folder;
 * translated files are looked up by culture, path and platform. Each load carries a priority
 * number, in which earlier cultures get smaller values. Missing files are passed over silently and
 * damaged ones are logged, so one bad file does not stop the rest.
 */
#include "Internationalization/LocalizationResourceTextSource.h"

#include "HAL/PlatformMisc.h"
#include "Internationalization/TextLocalizationResource.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"

DEFINE_LOG_CATEGORY_STATIC(LogLocalization, Log, All);

namespace
{
const TCHAR* const UserLocMarker = TEXT("UserLoc");

bool ContainsCulture(const TArray<FString>& Cultures, const FString& Culture)
{
	for (const FString& Candidate : Cultures)
	{
		if (Candidate.Equals(Culture, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}

void LoadIfPresent(FTextLocalizationResource& Resource, const FString& FilePath, int32 Priority)
{
	if (FPaths::FileExists(FilePath) && !Resource.LoadFromFile(FilePath, Priority))
	{
		UE_LOG(LogLocalization, Warning,
			   TEXT("Skipped the localization resource '%s': it is damaged or not a localization resource."),
			   *FilePath);
	}
}
} // namespace

// The last folder name is the base name of the files inside: "Content/Localization/Game/" gives
// "Game", and so "Game.locres" and "Game.locmeta".
FString FLocalizationResourceTextSource::GetResourceBaseName(const FString& LocalizationPath)
{
	FString Directory = LocalizationPath;
	FPaths::NormalizeDirectoryName(Directory);
	return FPaths::GetBaseFilename(Directory);
}

int32 FLocalizationResourceTextSource::GetLocalizedResourcePriority(const FString& LocalizationPath,
																	int32 CultureIndex) const
{
	// The sign is flipped so that a source with a higher priority yields a smaller number. With
	// GetPriority() at 0, culture index 2 gives 2, or 1 when the path contains the user marker in
	// any casing.
	const int32 BasePriority = -GetPriority();
	int32 Priority = BasePriority + CultureIndex;
	if (LocalizationPath.Contains(UserLocMarker, ESearchCase::IgnoreCase))
	{
		Priority -= 1;
	}
	return Priority;
}

void FLocalizationResourceTextSource::LoadLocalizedResourcesFromPaths(
	const TArray<FString>& PrioritizedLocalizationPaths, const TArray<FString>& PrioritizedNativePaths,
	const TArray<FString>& PrioritizedCultures, FTextLocalizationResource& NativeResource,
	FTextLocalizationResource& LocalizedResource) const
{
	const int32 BasePriority = -GetPriority();

	for (const FString& NativePath : PrioritizedNativePaths)
	{
		if (!FPaths::DirectoryExists(NativePath))
		{
			continue;
		}
		const FString BaseName = GetResourceBaseName(NativePath);
		const FString MetaDataPath = FPaths::Combine(NativePath, BaseName + TEXT(".locmeta"));
		FTextLocalizationMetaDataResource MetaData;
		if (!FPaths::FileExists(MetaDataPath))
		{
			continue;
		}
		if (!MetaData.LoadFromFile(MetaDataPath))
		{
			UE_LOG(LogLocalization, Warning,
				   TEXT("Skipped the localization metadata '%s': it is damaged or not a metadata file."),
				   *MetaDataPath);
			continue;
		}
		// The native resource is left out when its culture is among the requested ones, whose
		// files the second loop looks for, or when the metadata lacks a culture or file name.
		if (MetaData.NativeCulture.IsEmpty() || MetaData.NativeLocRes.IsEmpty() ||
			ContainsCulture(PrioritizedCultures, MetaData.NativeCulture))
		{
			continue;
		}
		LoadIfPresent(NativeResource, FPaths::Combine(NativePath, MetaData.NativeLocRes), BasePriority);
	}

	const FString PlatformFolder = FPaths::Combine(TEXT("Platforms"), FPlatformMisc::GetPlatformName());
	for (int32 CultureIndex = 0; CultureIndex < PrioritizedCultures.Num(); ++CultureIndex)
	{
		const FString& Culture = PrioritizedCultures[CultureIndex];
		for (const FString& LocalizationPath : PrioritizedLocalizationPaths)
		{
			if (!FPaths::DirectoryExists(LocalizationPath))
			{
				continue;
			}
			const FString FileName = GetResourceBaseName(LocalizationPath) + TEXT(".locres");
			const int32 Priority = GetLocalizedResourcePriority(LocalizationPath, CultureIndex);
			// The general file and the platform's file are loaded in this order with the same
			// priority number.
			LoadIfPresent(LocalizedResource, FPaths::Combine(LocalizationPath, Culture, FileName), Priority);
			LoadIfPresent(LocalizedResource, FPaths::Combine(LocalizationPath, PlatformFolder, Culture, FileName),
						  Priority);
		}
	}
}
