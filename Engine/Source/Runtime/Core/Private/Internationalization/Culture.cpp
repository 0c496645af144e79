/*
 * Holds the names of a culture and derives less specific cultures from its code by cutting at
 * hyphens.
 */
#include "Internationalization/Culture.h"

FCulture::FCulture(const FString& InName, const FString& InEnglishName, const FString& InNativeName)
	: Name(InName), EnglishName(InEnglishName), NativeName(InNativeName)
{
}

FString FCulture::GetTwoLetterISOLanguageName() const
{
	int32 Separator = INDEX_NONE;
	return Name.FindChar(TEXT('-'), Separator) ? Name.Left(Separator) : Name;
}

TArray<FString> FCulture::GetPrioritizedParentCultureNames() const
{
	return GetPrioritizedParentCultureNames(Name);
}

TArray<FString> FCulture::GetPrioritizedParentCultureNames(const FString& CultureName)
{
	TArray<FString> Result;
	FString Current = CultureName.TrimStartAndEnd();
	Current.ReplaceCharInline(TEXT('_'), TEXT('-'));
	// Most specific first: "zh_Hans_CN" gives "zh-Hans-CN", "zh-Hans", "zh". A blank name gives an
	// empty list.
	while (!Current.IsEmpty())
	{
		Result.Add(Current);
		int32 Separator = INDEX_NONE;
		if (!Current.FindLastChar(TEXT('-'), Separator))
		{
			break;
		}
		Current = Current.Left(Separator);
	}
	return Result;
}
