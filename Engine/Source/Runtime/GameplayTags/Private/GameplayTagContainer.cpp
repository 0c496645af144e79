/*
 * Keeps a list of gameplay tags together with the parents they imply, so a hierarchical query
 * needs only two list lookups. GameplayTags holds what was added; ParentTags is derived from it
 * through the tags manager and must follow each change, by AddParentsOf when a tag is added and by
 * RebuildParentTags when one is removed.
 */
#include "GameplayTagContainer.h"

#include "GameplayTagsManager.h"

IMPLEMENT_USTRUCT(FGameplayTagContainer, "/Script/GameplayTags")
{
	Builder.Property(TEXT("GameplayTags"), &FGameplayTagContainer::GameplayTags, CPF_Edit);
	Builder.Property(TEXT("ParentTags"), &FGameplayTagContainer::ParentTags, CPF_Transient);
}

const FGameplayTagContainer FGameplayTagContainer::EmptyContainer;

FGameplayTagContainer::FGameplayTagContainer(const FGameplayTag& Tag)
{
	AddTag(Tag);
}

bool FGameplayTagContainer::HasTag(const FGameplayTag& Tag) const
{
	return Tag.IsValid() && (GameplayTags.Contains(Tag) || ParentTags.Contains(Tag));
}

bool FGameplayTagContainer::HasTagExact(const FGameplayTag& Tag) const
{
	return Tag.IsValid() && GameplayTags.Contains(Tag);
}

// Each tag of Other is looked up in this container and its parents: {A.B} has any of {A}, but {A}
// has none of {A.B}. An empty Other gives false here and true in HasAll.
bool FGameplayTagContainer::HasAny(const FGameplayTagContainer& Other) const
{
	for (const FGameplayTag& Tag : Other.GameplayTags)
	{
		if (HasTag(Tag))
		{
			return true;
		}
	}
	return false;
}

bool FGameplayTagContainer::HasAll(const FGameplayTagContainer& Other) const
{
	for (const FGameplayTag& Tag : Other.GameplayTags)
	{
		if (!HasTag(Tag))
		{
			return false;
		}
	}
	return true;
}

void FGameplayTagContainer::AddTag(const FGameplayTag& Tag)
{
	if (Tag.IsValid() && !GameplayTags.Contains(Tag))
	{
		AddTagFast(Tag);
	}
}

// Skips the validity and duplicate checks of AddTag, so the caller must have made sure of both.
void FGameplayTagContainer::AddTagFast(const FGameplayTag& Tag)
{
	GameplayTags.Add(Tag);
	AddParentsOf(Tag);
}

bool FGameplayTagContainer::RemoveTag(const FGameplayTag& Tag)
{
	if (GameplayTags.Remove(Tag) == 0)
	{
		return false;
	}
	// Parents can be shared: after removing A.B from {A.B, A.C}, A must stay because of A.C, so
	// the list is built anew rather than trimmed.
	RebuildParentTags();
	return true;
}

void FGameplayTagContainer::AppendTags(const FGameplayTagContainer& Other)
{
	for (const FGameplayTag& Tag : Other.GameplayTags)
	{
		AddTag(Tag);
	}
}

void FGameplayTagContainer::Reset()
{
	GameplayTags.Reset();
	ParentTags.Reset();
}

FString FGameplayTagContainer::ToStringSimple() const
{
	FString Result;
	for (const FGameplayTag& Tag : GameplayTags)
	{
		if (!Result.IsEmpty())
		{
			Result += TEXT(", ");
		}
		Result += Tag.ToString();
	}
	return Result;
}

bool FGameplayTagContainer::operator==(const FGameplayTagContainer& Other) const
{
	if (GameplayTags.Num() != Other.GameplayTags.Num())
	{
		return false;
	}
	for (const FGameplayTag& Tag : GameplayTags)
	{
		if (!Other.GameplayTags.Contains(Tag))
		{
			return false;
		}
	}
	return true;
}

void FGameplayTagContainer::AddParentsOf(const FGameplayTag& Tag)
{
	for (const FName& ParentName : UGameplayTagsManager::ParentNamesOf(Tag.GetTagName()))
	{
		// Passing false makes an unregistered parent no error; it comes back invalid and is left
		// out.
		const FGameplayTag Parent = FGameplayTag::RequestGameplayTag(ParentName, false);
		if (Parent.IsValid())
		{
			ParentTags.AddUnique(Parent);
		}
	}
}

void FGameplayTagContainer::RebuildParentTags()
{
	ParentTags.Reset();
	for (const FGameplayTag& Tag : GameplayTags)
	{
		AddParentsOf(Tag);
	}
}
