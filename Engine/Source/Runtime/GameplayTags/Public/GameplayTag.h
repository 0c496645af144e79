// A hierarchical name from the project's tag registry ("Item.Weapon.Sword").
// The empty tag (NAME_None) is invalid. Comparison and hashing go by the name
// and ignore case, so a tag is an exact-match map key.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

struct FGameplayTagContainer;

USTRUCT(BlueprintType)
struct GAMEPLAYTAGS_API FGameplayTag
{
	DECLARE_USTRUCT(FGameplayTag)

	FGameplayTag() = default;

	/**
	 * The registered tag named TagName. An unknown name gives the empty tag, and
	 * is reported to the log when ErrorIfNotFound is set.
	 */
	static FGameplayTag RequestGameplayTag(const FName& TagName, bool ErrorIfNotFound = true);

	/** The empty tag. */
	static const FGameplayTag EmptyTag;

	bool IsValid() const { return !TagName.IsNone(); }
	const FName& GetTagName() const { return TagName; }
	FString ToString() const { return TagName.ToString(); }

	/** The tag one level up ("A.B" for "A.B.C"); the empty tag for a root tag. */
	FGameplayTag RequestDirectParent() const;

	/** This tag and every parent of it, nearest first. */
	FGameplayTagContainer GetGameplayTagParents() const;

	/** True when this tag is Other or lies below it ("A.B" matches "A"); false against the empty tag. */
	bool MatchesTag(const FGameplayTag& Other) const;

	/** True when both are the same valid tag. */
	bool MatchesTagExact(const FGameplayTag& Other) const { return Other.IsValid() && TagName == Other.TagName; }

	bool operator==(const FGameplayTag& Other) const { return TagName == Other.TagName; }
	bool operator!=(const FGameplayTag& Other) const { return TagName != Other.TagName; }

	friend uint32 GetTypeHash(const FGameplayTag& Tag) { return GetTypeHash(Tag.TagName); }

private:
	friend class UGameplayTagsManager;
	explicit FGameplayTag(const FName& InTagName) : TagName(InTagName) {}

	UPROPERTY(VisibleAnywhere)
	FName TagName;
};
