// The process's current culture.
//
// Models: the culture part of the engine's FInternationalization: a fixed
// table of known cultures, the current culture (English, "en", at start),
// switching by culture code, and the prioritized culture list that
// localization loads. Switching reloads the localization table. Leaves out:
// separate language, locale and asset-group cultures, and ICU.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "Internationalization/Culture.h"

#include <memory>

// Raised on the switching thread after the current culture changed and the
// localization table was reloaded.
DECLARE_MULTICAST_DELEGATE(FCultureChangedEvent);

class CORE_API FInternationalization
{
public:
	// The process-wide instance, created on first use.
	static FInternationalization& Get();

	FCultureRef GetCurrentCulture() const;

	// Switches to the known culture named Code (compared ignoring case, '_'
	// read as '-'). Returns false and keeps the current culture for an
	// unknown code. A switch to another culture reloads the localization
	// table; switching to the current culture only returns true.
	bool SetCurrentCulture(const FString& Code);

	// SetCurrentCulture, then, on success, stores the culture's canonical name
	// in the user settings ([Internationalization] Culture= in the
	// GameUserSettings configuration) and flushes that file. Returns the
	// switch's result; nothing is written on failure.
	bool SetCurrentCultureAndSaveToConfig(const FString& Code);

	FCultureChangedEvent& OnCultureChanged();

	// The known culture named Code, or null.
	FCulturePtr GetCulture(const FString& Code) const;

	// Names of every known culture, in table order.
	TArray<FString> GetKnownCultureNames() const;

	// Code and its parents, most specific first ("fr-CA" gives {"fr-CA",
	// "fr"}); works for unknown codes too.
	TArray<FString> GetPrioritizedCultureNames(const FString& Code) const;

	FInternationalization();
	~FInternationalization();
	FInternationalization(const FInternationalization&) = delete;
	FInternationalization& operator=(const FInternationalization&) = delete;

private:
	struct FState;
	std::unique_ptr<FState> State;
};
