#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/ScriptDelegates.h"

class UHV_LevelList;
class UHV_LevelManagerEntry;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLevelManagerUpdate, FString, LevelName);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FLevelManagerDoneLoading);

/** One element of a level-list stack. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_LevelListStackEntry
{
	DECLARE_USTRUCT(FHV_LevelListStackEntry)

	UPROPERTY(BlueprintReadWrite)
	UHV_LevelList* List = nullptr;

	/** The list's own priority unless overridden when pushed. */
	UPROPERTY(BlueprintReadWrite)
	int32 Priority = 0;

	/** True on the trigger stack. */
	UPROPERTY(BlueprintReadWrite)
	bool bTrigger = false;
};

/** A show (bHide false) or hide of one entry's level; an action without an entry is empty. */
USTRUCT()
struct WRENHOLLOW_API FHV_LevelManagerAction
{
	DECLARE_USTRUCT(FHV_LevelManagerAction)

	UPROPERTY()
	UHV_LevelManagerEntry* Entry = nullptr;

	bool bHide = false;
};

/** The two stacks as scripts keep them with their other suspend data. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_LevelLoadSuspendState
{
	DECLARE_USTRUCT(FHV_LevelLoadSuspendState)

	UPROPERTY(BlueprintReadWrite)
	TArray<FHV_LevelListStackEntry> SafeLocLevelListStack;

	UPROPERTY(BlueprintReadWrite)
	TArray<FHV_LevelListStackEntry> SafeLocTriggerLevelListStack;
};

/** What HV_WaitForLevelManagement does. */
UENUM(BlueprintType)
enum class EHV_WaitForLevelManagementMode : uint8
{
	WFLM_Run = 0,
	WFLM_Cancel = 1,
};
