/*
 * Implements lookup, parents and matching for a single hierarchical tag. Parent names are worked
 * out from the tag's own name by ParentNamesOf on each call, so no parent list is kept here.
 */
#include "GameplayTag.h"

#include "GameplayTagContainer.h"
#include "GameplayTagsManager.h"

IMPLEMENT_USTRUCT(FGameplayTag, "/Script/GameplayTags")
{
	Builder.Property(TEXT("TagName"), &FGameplayTag::TagName, CPF_Edit);
}

const FGameplayTag FGameplayTag::EmptyTag;

FGameplayTag FGameplayTag::RequestGameplayTag(const FName& TagName, bool ErrorIfNotFound)
{
	return UGameplayTagsManager::Get().RequestGameplayTag(TagName, ErrorIfNotFound);
}

FGameplayTag FGameplayTag::RequestDirectParent() const
{
	const TArray<FName> Parents = UGameplayTagsManager::ParentNamesOf(TagName);
	return Parents.Num() > 0 ? FGameplayTag(Parents[0]) : FGameplayTag();
}

FGameplayTagContainer FGameplayTag::GetGameplayTagParents() const
{
	FGameplayTagContainer Result;
	if (!IsValid())
	{
		return Result;
	}
	// The result starts with the tag itself, followed by its parents.
	Result.AddTagFast(*this);
	for (const FName& ParentName : UGameplayTagsManager::ParentNamesOf(TagName))
	{
		Result.AddTagFast(FGameplayTag(ParentName));
	}
	return Result;
}

// Matching runs one way: A.B matches A, but A does not match A.B. An invalid tag matches nothing,
// not even another invalid one.
bool FGameplayTag::MatchesTag(const FGameplayTag& Other) const
{
	if (!Other.IsValid() || !IsValid())
	{
		return false;
	}
	if (TagName == Other.TagName)
	{
		return true;
	}
	for (const FName& ParentName : UGameplayTagsManager::ParentNamesOf(TagName))
	{
		if (ParentName == Other.TagName)
		{
			return true;
		}
	}
	return false;
}
