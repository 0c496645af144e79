// One drop of an enemy kind: the item it gives and the chances of its roll.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UHV_Item;

USTRUCT(BlueprintType)
struct WRENHOLLOWCONTENT_API FS_EnemyDrop
{
	DECLARE_USTRUCT(FS_EnemyDrop)

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UHV_Item* Item = nullptr;

	/** How many of Item the drop gives. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	int32 Count = 1;

	/** Chance of the first roll. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float BaseChance = 0.5f;

	/** What each roll without a drop adds to the next one's chance, as a share of the base chance. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float PityRate = 0.0f;
};
