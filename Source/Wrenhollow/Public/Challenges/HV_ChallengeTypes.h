#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class UHV_Item;
class UTexture2D;

/** How a challenge is evaluated. */
UENUM(BlueprintType)
enum class EHV_ChallengeMode : uint8
{
	/** Completed only by an explicit call. */
	Manual = 0,
	/** Counted from carried items. */
	Stat_AutoInventory = 1,
	/** Counted from named save data. */
	Stat_AutoNSD = 2,
	/** A stat set by scripts, completed when it reaches StatMax. */
	Stat_Manual = 3,
	/** Counted from the tags of carried items. */
	Stat_AutoItemTag = 4,
};

/** One challenge of the challenge data asset, keyed there by its ID. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_ChallengeDefinition
{
	DECLARE_USTRUCT(FHV_ChallengeDefinition)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UTexture2D* UnlockedIcon = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UTexture2D* LockedIcon = nullptr;

	/** Completed in memory only, until the next map start: no stat, never saved, counted or sent to Steam. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bActivityTask = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EHV_ChallengeMode CompleteConditionMode = EHV_ChallengeMode::Manual;

	/** Items and the count of each that is needed. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<UHV_Item*, int32> InventoryCondition;

	/** Named save data and the value each needs. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FName, int32> NSDCondition;

	/** Item tags and the number of carried items bearing each that is needed. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FGameplayTag, int32> ItemTagCondition;

	/** The stat value that completes the challenge; the condition's sum for the automatic modes. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 StatMax = 0;

	/** The stat is not mirrored to a Steam statistic. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bForceConditionIsNotStatTotal = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText ImportedName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText ImportedDescription;

	/** Display order key. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 ImportedSort = 0;

	/** Equal to the definition's key in the data asset once the asset is saved. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	FName ID;
};
