/*
 * Keeps the table of selectable cultures and which of them is current. A requested code is tidied,
 * matched against the table without regard to case, and from then on represented by the shared
 * culture object with the canonical spelling. A switch stores the new culture under the mutex,
 * then refreshes the localized texts and finally tells the listeners, both with the mutex
 * released. Saving to the config is a separate step on top of a successful switch.
 */
#include "Internationalization/Internationalization.h"

#include "Internationalization/TextLocalizationManager.h"
#include "Misc/ConfigCacheIni.h"

#include <mutex>

namespace
{
struct FKnownCulture
{
	const TCHAR* Name;
	const TCHAR* EnglishName;
	const TCHAR* NativeName;
};

// The cultures the game may be switched to. Names follow the engine's
// canonical spelling (language lower case, script title case, region upper
// case), which lookups restore from any casing.
const FKnownCulture KnownCultures[] = {
	{TEXT("en"), TEXT("English"), TEXT("English")},
	{TEXT("en-US"), TEXT("English (United States)"), TEXT("English (United States)")},
	{TEXT("en-GB"), TEXT("English (United Kingdom)"), TEXT("English (United Kingdom)")},
	{TEXT("en-AU"), TEXT("English (Australia)"), TEXT("English (Australia)")},
	{TEXT("en-CA"), TEXT("English (Canada)"), TEXT("English (Canada)")},
	{TEXT("fr"), TEXT("French"), TEXT("fran\u00E7ais")},
	{TEXT("fr-FR"), TEXT("French (France)"), TEXT("fran\u00E7ais (France)")},
	{TEXT("fr-CA"), TEXT("French (Canada)"), TEXT("fran\u00E7ais (Canada)")},
	{TEXT("de"), TEXT("German"), TEXT("Deutsch")},
	{TEXT("de-DE"), TEXT("German (Germany)"), TEXT("Deutsch (Deutschland)")},
	{TEXT("de-AT"), TEXT("German (Austria)"), TEXT("Deutsch (\u00D6sterreich)")},
	{TEXT("es"), TEXT("Spanish"), TEXT("espa\u00F1ol")},
	{TEXT("es-ES"), TEXT("Spanish (Spain)"), TEXT("espa\u00F1ol (Espa\u00F1a)")},
	{TEXT("es-MX"), TEXT("Spanish (Mexico)"), TEXT("espa\u00F1ol (M\u00E9xico)")},
	{TEXT("es-419"), TEXT("Spanish (Latin America)"), TEXT("espa\u00F1ol (Latinoam\u00E9rica)")},
	{TEXT("it"), TEXT("Italian"), TEXT("italiano")},
	{TEXT("it-IT"), TEXT("Italian (Italy)"), TEXT("italiano (Italia)")},
	{TEXT("ja"), TEXT("Japanese"), TEXT("\u65E5\u672C\u8A9E")},
	{TEXT("ja-JP"), TEXT("Japanese (Japan)"), TEXT("\u65E5\u672C\u8A9E (\u65E5\u672C)")},
	{TEXT("ko"), TEXT("Korean"), TEXT("\uD55C\uAD6D\uC5B4")},
	{TEXT("ko-KR"), TEXT("Korean (South Korea)"), TEXT("\uD55C\uAD6D\uC5B4 (\uB300\uD55C\uBBFC\uAD6D)")},
	{TEXT("pt"), TEXT("Portuguese"), TEXT("portugu\u00EAs")},
	{TEXT("pt-BR"), TEXT("Portuguese (Brazil)"), TEXT("portugu\u00EAs (Brasil)")},
	{TEXT("pt-PT"), TEXT("Portuguese (Portugal)"), TEXT("portugu\u00EAs (Portugal)")},
	{TEXT("ru"), TEXT("Russian"), TEXT("\u0440\u0443\u0441\u0441\u043A\u0438\u0439")},
	{TEXT("ru-RU"), TEXT("Russian (Russia)"),
	 TEXT("\u0440\u0443\u0441\u0441\u043A\u0438\u0439 (\u0420\u043E\u0441\u0441\u0438\u044F)")},
	{TEXT("zh"), TEXT("Chinese"), TEXT("\u4E2D\u6587")},
	{TEXT("zh-Hans"), TEXT("Chinese (Simplified)"), TEXT("\u4E2D\u6587 (\u7B80\u4F53)")},
	{TEXT("zh-Hant"), TEXT("Chinese (Traditional)"), TEXT("\u4E2D\u6587 (\u7E41\u9AD4)")},
	{TEXT("zh-CN"), TEXT("Chinese (China)"), TEXT("\u4E2D\u6587 (\u4E2D\u56FD)")},
	{TEXT("zh-TW"), TEXT("Chinese (Taiwan)"), TEXT("\u4E2D\u6587 (\u53F0\u7063)")},
	{TEXT("pl"), TEXT("Polish"), TEXT("polski")},
	{TEXT("pl-PL"), TEXT("Polish (Poland)"), TEXT("polski (Polska)")},
	{TEXT("nl"), TEXT("Dutch"), TEXT("Nederlands")},
	{TEXT("sv"), TEXT("Swedish"), TEXT("svenska")},
	{TEXT("tr"), TEXT("Turkish"), TEXT("T\u00FCrk\u00E7e")},
	{TEXT("uk"), TEXT("Ukrainian"), TEXT("\u0443\u043A\u0440\u0430\u0457\u043D\u0441\u044C\u043A\u0430")},
	{TEXT("cs"), TEXT("Czech"), TEXT("\u010De\u0161tina")},
	{TEXT("hu"), TEXT("Hungarian"), TEXT("magyar")},
};

// Trims the code and turns underscores into hyphens, so " en_us " becomes "en-us". Casing is left
// alone; GetCulture ignores it when comparing and returns the table's spelling.
FString CanonicalCode(const FString& Code)
{
	FString Result = Code.TrimStartAndEnd();
	Result.ReplaceCharInline(TEXT('_'), TEXT('-'));
	return Result;
}

TArray<FCultureRef> BuildKnownCultures()
{
	TArray<FCultureRef> Cultures;
	for (const FKnownCulture& Known : KnownCultures)
	{
		Cultures.Add(
			MakeShared<const FCulture>(FString(Known.Name), FString(Known.EnglishName), FString(Known.NativeName)));
	}
	return Cultures;
}
} // namespace

// The first known culture, English, is current until a switch.
struct FInternationalization::FState
{
	// Guards CurrentCulture and walks over Cultures. The event is handed out and broadcast without
	// it.
	mutable std::mutex Mutex;
	TArray<FCultureRef> Cultures = BuildKnownCultures();
	// Members are initialized in declaration order, so Cultures must stay declared above this one.
	FCultureRef CurrentCulture = Cultures[0];
	FCultureChangedEvent CultureChangedEvent;
};

FInternationalization& FInternationalization::Get()
{
	static FInternationalization Instance;
	return Instance;
}

FInternationalization::FInternationalization() : State(std::make_unique<FState>()) {}

// Defined here because unique_ptr needs the complete FState to destroy it.
FInternationalization::~FInternationalization() = default;

FCultureRef FInternationalization::GetCurrentCulture() const
{
	std::lock_guard Lock(State->Mutex);
	return State->CurrentCulture;
}

FCulturePtr FInternationalization::GetCulture(const FString& Code) const
{
	const FString Wanted = CanonicalCode(Code);
	std::lock_guard Lock(State->Mutex);
	for (const FCultureRef& Culture : State->Cultures)
	{
		if (Culture->GetName().Equals(Wanted, ESearchCase::IgnoreCase))
		{
			return Culture;
		}
	}
	// An unknown code gives null; there is no fallback from "en-NZ" to "en" here.
	return nullptr;
}

bool FInternationalization::SetCurrentCulture(const FString& Code)
{
	// GetCulture takes the mutex itself, and std::mutex is not recursive, so the lookup has to
	// finish before the lock below.
	const FCulturePtr Culture = GetCulture(Code);
	if (!Culture.IsValid())
	{
		return false;
	}
	{
		std::lock_guard Lock(State->Mutex);
		// Both names come from the table, so their spelling is already canonical. Choosing the
		// current culture again counts as success but causes neither a refresh nor a broadcast.
		if (State->CurrentCulture->GetName().Equals(Culture->GetName()))
		{
			return true;
		}
		State->CurrentCulture = Culture.ToSharedRef();
	}
	// The lock has ended by now, so a listener can call GetCurrentCulture without deadlocking. The
	// refresh comes before the broadcast so that listeners run after the texts were reloaded for
	// the new culture.
	FTextLocalizationManager::Get().RefreshResources();
	State->CultureChangedEvent.Broadcast();
	return true;
}

FCultureChangedEvent& FInternationalization::OnCultureChanged()
{
	return State->CultureChangedEvent;
}

bool FInternationalization::SetCurrentCultureAndSaveToConfig(const FString& Code)
{
	if (!SetCurrentCulture(Code))
	{
		return false;
	}
	if (GConfig && !GGameUserSettingsIni.IsEmpty())
	{
		// Saves the canonical name and not the caller's spelling: a request for "EN_us" is stored
		// as "en-US".
		const FString Name = GetCurrentCulture()->GetName();
		GConfig->SetString(TEXT("Internationalization"), TEXT("Culture"), *Name, GGameUserSettingsIni);
		GConfig->Flush(false, GGameUserSettingsIni);
	}
	// True reports the switch alone. It is also returned when there is no config to write to, and
	// the result of the flush is not looked at.
	return true;
}

TArray<FString> FInternationalization::GetKnownCultureNames() const
{
	TArray<FString> Names;
	std::lock_guard Lock(State->Mutex);
	for (const FCultureRef& Culture : State->Cultures)
	{
		Names.Add(Culture->GetName());
	}
	return Names;
}

TArray<FString> FInternationalization::GetPrioritizedCultureNames(const FString& Code) const
{
	const FCulturePtr Known = GetCulture(Code);
	// An unknown code still gets its chain: "xx_YY" gives "xx-YY", then "xx". A known one starts
	// from the table's casing.
	return FCulture::GetPrioritizedParentCultureNames(Known.IsValid() ? Known->GetName() : CanonicalCode(Code));
}
