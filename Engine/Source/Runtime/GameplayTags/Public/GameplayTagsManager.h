// The project's tag registry. Tags come from the game configuration's
// "/Script/GameplayTags.GameplayTagsSettings" section (+GameplayTagList=(Tag="A.B")
// lines) and from code (AddNativeGameplayTag). Registering "A.B.C" registers
// "A.B" and "A" too. Left out: tag sources other than those two, redirects,
// and the editor's tag tree.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTag.h"

class GAMEPLAYTAGS_API UGameplayTagsManager
{
public:
	/** The process-wide registry; it reads the configuration on first use. */
	static UGameplayTagsManager& Get();

	/** The registered tag TagName, or the empty tag (reported when ErrorIfNotFound). */
	FGameplayTag RequestGameplayTag(const FName& TagName, bool ErrorIfNotFound = true) const;

	/** Registers TagName with its parents and returns it; the empty tag for an invalid name. */
	FGameplayTag AddNativeGameplayTag(const FName& TagName);

	/** Whether TagName is registered. */
	bool IsRegistered(const FName& TagName) const;

	/** Drops every tag and reads the configuration again (after the configuration changed). */
	void ReloadFromConfig();

	/** The tag names of TagName's parents, nearest first ("A.B", "A" for "A.B.C"). */
	static TArray<FName> ParentNamesOf(const FName& TagName);

private:
	UGameplayTagsManager();

	/** Whether Name is a well-formed tag: dot-separated, non-empty parts, no spaces or commas. */
	static bool IsValidTagString(const FString& Name);

	TSet<FName> RegisteredTags;
};
