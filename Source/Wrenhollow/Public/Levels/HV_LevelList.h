#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "UObject/SoftObjectPtr.h"

class UWorld;

/**
 * A set of level-name fragments with a priority, authored in content and
 * pushed onto the level manager's stacks: the levels whose package names
 * contain a fragment are the ones the list wants visible.
 */
UCLASS()
class WRENHOLLOW_API UHV_LevelList : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UHV_LevelList, UPrimaryDataAsset)
public:
	/** The list's priority on a stack (the highest wins). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Priority = 0;

	/** The fragments the level manager matches against package names, ignoring case. */
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	TArray<FString> LevelNames;

	/** The list's levels as assets (the level manager reads LevelNames only). */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<TSoftObjectPtr<UWorld>> Levels;

	/** For scripts. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bEnableOceanLightBlocker = false;

	/** The Zovavovo level joins the wanted set while the save's "ZovavovoEventState" is above 0. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bLoadsZovavovo = false;

	/** For scripts. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bHideBaseLighting = false;
};
