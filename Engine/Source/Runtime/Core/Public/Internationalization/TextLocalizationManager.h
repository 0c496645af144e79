// The live localization table that text literals resolve through.
//
// Models: one process-wide table of localized strings for the current culture,
// filled from the compiled ".locres" files of the configured localization
// directories and rebuilt whenever the culture changes. Leaves out: string
// tables, per-text display-string sharing (FText keeps its own copy), live
// culture preview and asynchronous loading.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

#include <memory>

// Owns the localized and native resources for the current culture. All
// members are safe to call from any thread; resources are swapped whole, so a
// reader never sees a half-loaded table.
class CORE_API FTextLocalizationManager
{
public:
	// The process-wide manager, created on first use.
	static FTextLocalizationManager& Get();

	// The text shown for the literal (Namespace, Key) whose native text is
	// Source: the localized string when the current culture has an entry for
	// the key that was compiled from the same source text, else the native
	// culture's entry under the same rule, else Source itself. Namespace and
	// key compare case-sensitively.
	FString GetDisplayString(const FString& Namespace, const FString& Key, const FString& Source) const;

	// Replaces the localization directories (normally read from the
	// configuration's [Internationalization] LocalizationPaths) with Paths,
	// highest priority first, and reloads. Paths may use %GAMEDIR% and
	// %ENGINEDIR%.
	void SetLocalizationPaths(const TArray<FString>& Paths);

	// Forgets paths set by SetLocalizationPaths; the next refresh reads the
	// configuration again.
	void ClearLocalizationPathsOverride();

	// The directories the next refresh loads from, expanded, in priority order.
	TArray<FString> GetLocalizationPaths() const;

	// Rebuilds the table for the current culture from the localization
	// directories. Called by the culture switch; call it after changing files.
	void RefreshResources();

	// Start-up load: applies the culture stored in the configuration
	// ([Internationalization] Culture in GameUserSettings, else in the game
	// configuration) when it names a known culture, then loads the table for
	// the resulting culture. Safe to call more than once.
	void LoadLocalizationResources();

	// Number of localized entries for the current culture (native ones aside).
	int32 GetNumLocalizedEntries() const;

	FTextLocalizationManager();
	~FTextLocalizationManager();
	FTextLocalizationManager(const FTextLocalizationManager&) = delete;
	FTextLocalizationManager& operator=(const FTextLocalizationManager&) = delete;

private:
	struct FState;
	std::unique_ptr<FState> State;
};

// The engine's start-up entry point: FTextLocalizationManager::Get().LoadLocalizationResources().
CORE_API void InitGameTextLocalization();
