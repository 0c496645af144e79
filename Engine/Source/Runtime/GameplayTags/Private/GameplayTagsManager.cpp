/*
 * Keeps one flat set of registered tag names and answers lookups from it. Names from the
 * configuration are cut out of their entry text and checked for form, then take the same
 * registration path that code uses. That path adds the parents along with the tag, so a lookup
 * needs no walk up the hierarchy. A reload empties the set first, so tags added from code are gone
 * until they are registered again.
 */
#include "GameplayTagsManager.h"

#include "Logging/LogMacros.h"
#include "Misc/ConfigCacheIni.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameplayTags, Log, All);

namespace
{
constexpr const TCHAR* SettingsSection = TEXT("/Script/GameplayTags.GameplayTagsSettings");

/** The Tag="..." value of one GameplayTagList entry, e.g. (Tag="A.B",DevComment=""). */
FString ParseTagListEntry(const FString& Entry)
{
	FString Rest;
	FString Ignored;
	if (!Entry.Split(TEXT("Tag="), &Ignored, &Rest))
	{
		return FString();
	}
	Rest.TrimStartAndEndInline();
	if (Rest.StartsWith(TEXT("\"")))
	{
		Rest = Rest.RightChop(1);
		int32 Quote = INDEX_NONE;
		// Without a closing quote the result is empty, which the caller rejects as an invalid tag.
		return Rest.FindChar(TEXT('"'), Quote) ? Rest.Left(Quote) : FString();
	}
	// An unquoted value ends at the first comma or bracket: Tag=A.B,DevComment="" gives A.B.
	int32 End = Rest.Len();
	for (int32 Index = 0; Index < Rest.Len(); ++Index)
	{
		if (Rest[Index] == TEXT(',') || Rest[Index] == TEXT(')'))
		{
			End = Index;
			break;
		}
	}
	return Rest.Left(End).TrimStartAndEnd();
}
}

UGameplayTagsManager& UGameplayTagsManager::Get()
{
	static UGameplayTagsManager Manager;
	return Manager;
}

UGameplayTagsManager::UGameplayTagsManager()
{
	ReloadFromConfig();
}

void UGameplayTagsManager::ReloadFromConfig()
{
	RegisteredTags.Empty();
	// A first Get() before the configuration exists leaves the set empty; a later reload fills it.
	if (GConfig == nullptr)
	{
		return;
	}
	TArray<FString> Entries;
	GConfig->GetArray(SettingsSection, TEXT("GameplayTagList"), Entries, GGameIni);
	for (const FString& Entry : Entries)
	{
		const FString TagString = ParseTagListEntry(Entry);
		if (!IsValidTagString(TagString))
		{
			UE_LOG(LogGameplayTags, Warning, TEXT("Skipped the gameplay tag entry '%s': it names no valid tag."), *Entry);
			continue;
		}
		AddNativeGameplayTag(FName(*TagString));
	}
}

FGameplayTag UGameplayTagsManager::RequestGameplayTag(const FName& TagName, bool ErrorIfNotFound) const
{
	if (RegisteredTags.Contains(TagName))
	{
		return FGameplayTag(TagName);
	}
	// None gives the empty tag without a warning, even when ErrorIfNotFound is set.
	if (ErrorIfNotFound && !TagName.IsNone())
	{
		UE_LOG(LogGameplayTags, Warning, TEXT("Requested gameplay tag %s was not found."), *TagName.ToString());
	}
	return FGameplayTag();
}

FGameplayTag UGameplayTagsManager::AddNativeGameplayTag(const FName& TagName)
{
	if (!IsValidTagString(TagName.ToString()))
	{
		return FGameplayTag();
	}
	RegisteredTags.Add(TagName);
	for (const FName& ParentName : ParentNamesOf(TagName))
	{
		RegisteredTags.Add(ParentName);
	}
	return FGameplayTag(TagName);
}

bool UGameplayTagsManager::IsRegistered(const FName& TagName) const
{
	return RegisteredTags.Contains(TagName);
}

TArray<FName> UGameplayTagsManager::ParentNamesOf(const FName& TagName)
{
	TArray<FName> Parents;
	if (TagName.IsNone())
	{
		return Parents;
	}
	FString Name = TagName.ToString();
	int32 Dot = INDEX_NONE;
	// Each pass cuts at the last dot: "A.B.C" gives "A.B", then "A", which has no dot and ends the
	// loop.
	while (Name.FindLastChar(TEXT('.'), Dot))
	{
		Name = Name.Left(Dot);
		Parents.Add(FName(*Name));
	}
	return Parents;
}

bool UGameplayTagsManager::IsValidTagString(const FString& Name)
{
	// Together these checks rule out an empty part at the start, at the end or between two dots.
	if (Name.IsEmpty() || Name.StartsWith(TEXT(".")) || Name.EndsWith(TEXT(".")) || Name.Contains(TEXT("..")))
	{
		return false;
	}
	for (int32 Index = 0; Index < Name.Len(); ++Index)
	{
		const TCHAR Character = Name[Index];
		if (Character == TEXT(' ') || Character == TEXT(',') || Character == TEXT('"') || Character == TEXT('\t'))
		{
			return false;
		}
	}
	return true;
}
