/*
 * Finds the display text for a piece of source text, by namespace and key, in tables loaded from
 * localization directories. A refresh works out the paths and the culture list, loads a native and
 * a localized table, and publishes both behind shared pointers in FState. Lookups copy those
 * pointers under the mutex and search without it, so a slow load does not hold them up. Paths come
 * from the override when one is set, else from the game and engine ini files. The mutex is not
 * recursive, so no method may hold it while calling another that locks.
 */
#include "Internationalization/TextLocalizationManager.h"

#include "Internationalization/Internationalization.h"
#include "Internationalization/LocalizationResourceTextSource.h"
#include "Internationalization/TextLocalizationResource.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"

#include <mutex>

namespace
{
const TCHAR* const InternationalizationSection = TEXT("Internationalization");

FString ExpandPathVariables(const FString& Path)
{
	// Whitespace goes first, since quotes can only be stripped once they are the outermost
	// characters.
	FString Expanded = Path.TrimStartAndEnd().TrimQuotes();
	Expanded.ReplaceInline(TEXT("%GAMEDIR%"), *FPaths::ProjectDir());
	Expanded.ReplaceInline(TEXT("%ENGINEDIR%"), *FPaths::EngineDir());
	FPaths::NormalizeFilename(Expanded);
	// A directory that ends in a slash, followed by "/Content" in the setting, would otherwise
	// leave a double slash.
	FPaths::RemoveDuplicateSlashes(Expanded);
	return Expanded;
}

// The game's directories come first: game translations override engine ones.
TArray<FString> ReadConfiguredPaths()
{
	TArray<FString> Paths;
	if (!GConfig)
	{
		return Paths;
	}
	for (const FString* Filename : {&GGameIni, &GEngineIni})
	{
		if (Filename->IsEmpty())
		{
			continue;
		}
		TArray<FString> Values;
		GConfig->GetArray(InternationalizationSection, TEXT("LocalizationPaths"), Values, *Filename);
		Paths.Append(Values);
	}
	return Paths;
}

// Returns null unless the entry exists and was made from the same source text: a translation of
// older wording has another hash and is passed over. The pointer leads into Resource, so the
// caller must keep the table alive while using it.
const FString* FindDisplayString(const FTextLocalizationResource* Resource, const FString& Namespace,
								 const FString& Key, uint32 SourceHash)
{
	if (!Resource)
	{
		return nullptr;
	}
	const FTextLocalizationResource::FEntry* Entry = Resource->FindEntry(Namespace, Key);
	return Entry && Entry->SourceStringHash == SourceHash ? &Entry->LocalizedString : nullptr;
}
} // namespace

struct FTextLocalizationManager::FState
{
	mutable std::mutex Mutex;
	std::shared_ptr<const FTextLocalizationResource> LocalizedResource;
	std::shared_ptr<const FTextLocalizationResource> NativeResource;
	TArray<FString> PathsOverride;
	// Kept apart from the array so that an empty override still counts as one and means no paths
	// at all.
	bool bHasPathsOverride = false;
};

FTextLocalizationManager& FTextLocalizationManager::Get()
{
	static FTextLocalizationManager Manager;
	return Manager;
}

FTextLocalizationManager::FTextLocalizationManager() : State(std::make_unique<FState>()) {}

FTextLocalizationManager::~FTextLocalizationManager() = default;

FString FTextLocalizationManager::GetDisplayString(const FString& Namespace, const FString& Key,
												   const FString& Source) const
{
	std::shared_ptr<const FTextLocalizationResource> Localized;
	std::shared_ptr<const FTextLocalizationResource> Native;
	{
		std::lock_guard Lock(State->Mutex);
		Localized = State->LocalizedResource;
		Native = State->NativeResource;
	}
	if (!Localized && !Native)
	{
		return Source;
	}
	const uint32 SourceHash = FTextLocalizationResource::HashString(Source);
	if (const FString* Found = FindDisplayString(Localized.get(), Namespace, Key, SourceHash))
	{
		return *Found;
	}
	if (const FString* Found = FindDisplayString(Native.get(), Namespace, Key, SourceHash))
	{
		return *Found;
	}
	return Source;
}

void FTextLocalizationManager::SetLocalizationPaths(const TArray<FString>& Paths)
{
	{
		std::lock_guard Lock(State->Mutex);
		State->PathsOverride = Paths;
		State->bHasPathsOverride = true;
	}
	// Runs after the lock above is released, because it takes the same mutex again through
	// GetLocalizationPaths.
	RefreshResources();
}

// Drops the override without reloading; the tables in use stay until the next RefreshResources.
void FTextLocalizationManager::ClearLocalizationPathsOverride()
{
	std::lock_guard Lock(State->Mutex);
	State->PathsOverride.Empty();
	State->bHasPathsOverride = false;
}

TArray<FString> FTextLocalizationManager::GetLocalizationPaths() const
{
	TArray<FString> RawPaths;
	bool bHasOverride = false;
	{
		std::lock_guard Lock(State->Mutex);
		bHasOverride = State->bHasPathsOverride;
		RawPaths = State->PathsOverride;
	}
	if (!bHasOverride)
	{
		RawPaths = ReadConfiguredPaths();
	}
	TArray<FString> Paths;
	for (const FString& Path : RawPaths)
	{
		const FString Expanded = ExpandPathVariables(Path);
		if (!Expanded.IsEmpty())
		{
			Paths.Add(Expanded);
		}
	}
	return Paths;
}

void FTextLocalizationManager::RefreshResources()
{
	const TArray<FString> Paths = GetLocalizationPaths();
	const FString CultureName = FInternationalization::Get().GetCurrentCulture()->GetName();
	const TArray<FString> Cultures = FInternationalization::Get().GetPrioritizedCultureNames(CultureName);

	// Built outside the lock and swapped in whole: readers keep the table they
	// took until they finish.
	auto Native = std::make_shared<FTextLocalizationResource>();
	auto Localized = std::make_shared<FTextLocalizationResource>();
	FLocalizationResourceTextSource().LoadLocalizedResourcesFromPaths(Paths, Paths, Cultures, *Native, *Localized);

	// One lock covers both assignments, so a reader cannot pair a new native table with an old
	// localized one.
	std::lock_guard Lock(State->Mutex);
	State->NativeResource = MoveTemp(Native);
	State->LocalizedResource = MoveTemp(Localized);
}

int32 FTextLocalizationManager::GetNumLocalizedEntries() const
{
	std::lock_guard Lock(State->Mutex);
	return State->LocalizedResource ? State->LocalizedResource->Num() : 0;
}

void FTextLocalizationManager::LoadLocalizationResources()
{
	FString Culture;
	if (GConfig)
	{
		// The user's saved culture wins; the game ini is read only when that file has no name or
		// holds no such key.
		bool bFound = !GGameUserSettingsIni.IsEmpty() &&
					  GConfig->GetString(InternationalizationSection, TEXT("Culture"), Culture, GGameUserSettingsIni);
		if (!bFound && !GGameIni.IsEmpty())
		{
			GConfig->GetString(InternationalizationSection, TEXT("Culture"), Culture, GGameIni);
		}
	}
	// A switch to another culture reloads by itself; otherwise load here.
	const FCultureRef Before = FInternationalization::Get().GetCurrentCulture();
	if (!Culture.IsEmpty())
	{
		FInternationalization::Get().SetCurrentCulture(Culture);
	}
	if (FInternationalization::Get().GetCurrentCulture() == Before)
	{
		RefreshResources();
	}
}

void InitGameTextLocalization()
{
	FTextLocalizationManager::Get().LoadLocalizationResources();
}
