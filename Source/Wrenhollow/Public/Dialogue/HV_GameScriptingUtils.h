#pragma once

#include "CoreMinimal.h"
#include "Dialogue/HV_DialogueTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class UHV_GameInstanceBase;

/**
 * Evaluates save-data conditions through the game instance's script
 * events ReadNamedSaveData and ReadInventoryItemCount. Without a game
 * instance every condition is false.
 */
UCLASS()
class WRENHOLLOW_API UHV_GameScriptingUtils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UHV_GameScriptingUtils, UBlueprintFunctionLibrary)
public:
	/** Measures the condition's value (named data, summed item counts, or -1 for an unknown type) and compares it. */
	UFUNCTION(BlueprintCallable)
	static bool EvaluateSingleCondition(const S_SaveDataCondition& Condition,
										UHV_GameInstanceBase* GameInstanceContext);

	/**
	 * True for an empty set; otherwise when the show conditions combine to
	 * true and the hide conditions combine to false (so a set of hide
	 * conditions only is false).
	 */
	UFUNCTION(BlueprintCallable)
	static bool EvaluateConditionSet(const TArray<S_SaveDataCondition>& Conditions,
									 UHV_GameInstanceBase* GameInstanceContext);

	/**
	 * Every condition evaluated in order, strictly left to right: each result
	 * joins the running one with AND when the previous condition has an AND
	 * behaviour, else with OR. An empty list is false.
	 */
	static bool CombineConditions(const TArray<const S_SaveDataCondition*>& Conditions,
								  UHV_GameInstanceBase* GameInstanceContext);
};
