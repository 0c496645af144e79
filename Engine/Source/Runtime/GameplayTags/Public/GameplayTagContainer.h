// A set of gameplay tags: the explicit tags in insertion order, plus the
// parents they imply ("A.B.C" implies "A.B" and "A"), which queries see but
// iteration does not.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTag.h"

USTRUCT(BlueprintType)
struct GAMEPLAYTAGS_API FGameplayTagContainer
{
	DECLARE_USTRUCT(FGameplayTagContainer)

	FGameplayTagContainer() = default;
	explicit FGameplayTagContainer(const FGameplayTag& Tag);

	/** True for an explicit tag or for a parent of one; false for the empty tag. */
	bool HasTag(const FGameplayTag& Tag) const;

	/** True for an explicit tag only. */
	bool HasTagExact(const FGameplayTag& Tag) const;

	/** True when any tag of Other passes HasTag. */
	bool HasAny(const FGameplayTagContainer& Other) const;

	/** True when every tag of Other passes HasTag (true for an empty Other). */
	bool HasAll(const FGameplayTagContainer& Other) const;

	/** Adds Tag and its parents unless it is already explicit; the empty tag is ignored. */
	void AddTag(const FGameplayTag& Tag);

	/** Adds Tag and its parents without checking for a duplicate. */
	void AddTagFast(const FGameplayTag& Tag);

	/** Removes an explicit tag and rebuilds the parents; false when Tag was not explicit. */
	bool RemoveTag(const FGameplayTag& Tag);

	/** Adds each explicit tag of Other once. */
	void AppendTags(const FGameplayTagContainer& Other);

	/** Empties the container. */
	void Reset();

	int32 Num() const { return GameplayTags.Num(); }
	bool IsEmpty() const { return GameplayTags.Num() == 0; }
	bool IsValid() const { return GameplayTags.Num() > 0; }

	/** The explicit tags, in insertion order. */
	const TArray<FGameplayTag>& GetGameplayTagArray() const { return GameplayTags; }

	/** The tags named in a comma-separated list, e.g. "A.B, C". */
	FString ToStringSimple() const;

	/** Same explicit tags, in any order. */
	bool operator==(const FGameplayTagContainer& Other) const;
	bool operator!=(const FGameplayTagContainer& Other) const { return !(*this == Other); }

	auto begin() const { return GameplayTags.begin(); }
	auto end() const { return GameplayTags.end(); }

	static const FGameplayTagContainer EmptyContainer;

private:
	void AddParentsOf(const FGameplayTag& Tag);
	void RebuildParentTags();

	UPROPERTY(EditAnywhere)
	TArray<FGameplayTag> GameplayTags;

	/** The implied parents; derived from GameplayTags, so never saved. */
	UPROPERTY(Transient)
	TArray<FGameplayTag> ParentTags;
};
