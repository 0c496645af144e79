// A culture (language and region) the game can run in.
//
// Models: the identity part of the engine's FCulture: its canonical name
// ("fr-CA"), English and native display names, and the names of its parent
// cultures. Leaves out: number, date and plural formatting rules (text
// formatting uses fixed en-US rules) and ICU data.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"

class CORE_API FCulture
{
public:
	FCulture(const FString& InName, const FString& InEnglishName, const FString& InNativeName);

	// Canonical name, such as "en", "en-US" or "zh-Hans".
	const FString& GetName() const { return Name; }
	const FString& GetEnglishName() const { return EnglishName; }
	const FString& GetNativeName() const { return NativeName; }
	const FString& GetDisplayName() const { return EnglishName; }

	// The language part of the name ("fr" for "fr-CA").
	FString GetTwoLetterISOLanguageName() const;

	// This culture's name followed by its parents', most specific first:
	// "zh-Hans-CN" gives {"zh-Hans-CN", "zh-Hans", "zh"}.
	TArray<FString> GetPrioritizedParentCultureNames() const;

	// The same chain for any culture name (known or not); '_' separators are
	// read as '-'. An empty name gives an empty list.
	static TArray<FString> GetPrioritizedParentCultureNames(const FString& CultureName);

private:
	FString Name;
	FString EnglishName;
	FString NativeName;
};

using FCulturePtr = TSharedPtr<const FCulture>;
using FCultureRef = TSharedRef<const FCulture>;
