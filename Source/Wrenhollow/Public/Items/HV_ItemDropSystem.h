#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

/**
 * Pity-weighted drop rolls. Every drop of every source keeps statistics in
 * the active save's DropCache; a miss raises the next roll's chance by the
 * pity rate until a roll drops. Draws come from the named random pool
 * "Drops", so drops follow the game's seeded streams. The save changes in
 * memory only.
 */
UCLASS()
class WRENHOLLOW_API UHV_ItemDropSystem : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UHV_ItemDropSystem, UBlueprintFunctionLibrary)
public:
	/** The class's own object name (number suffix included); none for none. */
	UFUNCTION(BlueprintCallable)
	static FName GetDropSourceIDFromClass(UClass* Source);

	/** The object's own name (number suffix included); none for none. */
	UFUNCTION(BlueprintCallable)
	static FName GetDropSourceIDFromDataAsset(UObject* Source);

	/**
	 * One roll of drop SourceDropIndex of Source. Chance = BaseChance x
	 * ChanceModifier x (RollsSinceLastDrop x PityRate x (PityRateModifier + 1)
	 * + 1); at 0.999 or more it drops without drawing. False without a
	 * context, a source name or an active save, and nothing changes then.
	 */
	UFUNCTION(BlueprintCallable)
	static bool RollItemDrop(UObject* WorldContext, FName Source, int32 SourceDropIndex, float BaseChance,
							 float ChanceModifier, float PityRate, float PityRateModifier);
};
