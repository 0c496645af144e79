#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"

class UHV_DialogueAction;
class UHV_DialogueData;
class UHV_Item;

/** What a save-data condition measures. */
UENUM(BlueprintType)
enum class EHV_DialogueConditionType : uint8
{
	EDCT_NamedSaveData = 0,
	EDCT_Inventory = 1,
};

/** How the measured value is compared with the condition's value. */
UENUM(BlueprintType)
enum class EHV_Comparator : uint8
{
	EC_Equal = 0,
	EC_NotEqual = 1,
	EC_LessThan = 2,
	EC_LessThanOrEqual = 3,
	EC_GreaterThan = 4,
	EC_GreaterThanOrEqual = 5,
};

/** Show or hide condition, and how it joins the next condition of its kind. */
UENUM(BlueprintType)
enum class EHV_DialogueConditionBehaviour : uint8
{
	EDCB_ShowOR = 0,
	EDCB_ShowAND = 1,
	EDCB_HideOR = 2,
	EDCB_HideAND = 3,
};

/** Whether a change sets named save data or adds to it. */
UENUM(BlueprintType)
enum class EHV_NamedSaveDataChangeMode : uint8
{
	ENSDCM_Set = 0,
	ENSDCM_Add = 1,
};

/** A condition over named save data or carried item counts. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API S_SaveDataCondition
{
	DECLARE_USTRUCT(S_SaveDataCondition)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EHV_DialogueConditionType Type = EHV_DialogueConditionType::EDCT_NamedSaveData;

	/** The named save data entry (EDCT_NamedSaveData). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName DataToCheck;

	/** The items whose carried counts are added up (EDCT_Inventory). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<UHV_Item*> ItemsToCheck;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EHV_Comparator Comparison = EHV_Comparator::EC_Equal;

	/** The right-hand side of the comparison. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 ValueToCompare = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EHV_DialogueConditionBehaviour Behaviour = EHV_DialogueConditionBehaviour::EDCB_ShowOR;
};

/** A change of one named save data entry. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_NamedSaveDataChange
{
	DECLARE_USTRUCT(FHV_NamedSaveDataChange)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Value = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EHV_NamedSaveDataChangeMode ChangeType = EHV_NamedSaveDataChangeMode::ENSDCM_Set;
};

/** A fix-up of old saves: item rewards granted (by script) when the conditions pass. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_SaveFixupData
{
	DECLARE_USTRUCT(FHV_SaveFixupData)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<S_SaveDataCondition> Conditions;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<UHV_Item*, int32> Rewards;
};

/** One line of a dialogue sequence. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API S_DialogueSequenceEntry
{
	DECLARE_USTRUCT(S_DialogueSequenceEntry)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSubclassOf<UHV_DialogueAction> ActionToRun;

	/** The line shown. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText Entry;

	/** Hide the speaker's name. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bHideName = false;
};

USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_DialogueSequence
{
	DECLARE_USTRUCT(FHV_DialogueSequence)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<S_DialogueSequenceEntry> DialogueSequence;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSubclassOf<UHV_DialogueAction> ActionToRunAtEnd;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UHV_DialogueData* OptionalDialogueToRunAfter = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bSkipGreeting = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool AutoClose = false;
};

/** One option of a dialogue, offered when its conditions pass. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API S_DialogueOption
{
	DECLARE_USTRUCT(S_DialogueOption)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName DevName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText OptionText;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FName, FHV_NamedSaveDataChange> NamedSaveDataValueChanges;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<S_SaveDataCondition> Conditions;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FHV_DialogueSequence DialogueSequence;
};
