/*
 * Decides whether a set of save data and inventory conditions passes. Each condition is reduced to
 * an integer, compared with its reference value, and sorted into a show or a hide group. Each
 * group is folded into one bool, and the set passes when the show group is true and the hide group
 * is false. The game instance supplies all measured values, so callers must pass one for any set
 * that is not empty.
 */
#include "Dialogue/HV_GameScriptingUtils.h"

#include "Core/HV_GameInstanceBase.h"
#include "Engine/Engine.h"
#include "Items/HV_Item.h"

namespace
{
// Result for a type without a case. It still goes through Compare, so a test such as "less than 0"
// would pass with it.
constexpr int32 UnknownConditionValue = -1;

int32 MeasureCondition(const S_SaveDataCondition& Condition, UHV_GameInstanceBase* GameInstance)
{
	switch (Condition.Type)
	{
		case EHV_DialogueConditionType::EDCT_NamedSaveData:
			return GameInstance->ReadNamedSaveData(Condition.DataToCheck);
		case EHV_DialogueConditionType::EDCT_Inventory:
		{
			// Items holding 2 and 3 pieces measure as 5. An empty list measures as 0, and an item
			// listed twice is counted twice.
			int32 Total = 0;
			for (UHV_Item* const Item : Condition.ItemsToCheck)
			{
				Total += GameInstance->ReadInventoryItemCount(Item);
			}
			return Total;
		}
	}
	return UnknownConditionValue;
}

bool Compare(EHV_Comparator Comparison, int32 Value, int32 Reference)
{
	switch (Comparison)
	{
		case EHV_Comparator::EC_Equal:
			return Value == Reference;
		case EHV_Comparator::EC_NotEqual:
			return Value != Reference;
		case EHV_Comparator::EC_LessThan:
			return Value < Reference;
		case EHV_Comparator::EC_LessThanOrEqual:
			return Value <= Reference;
		case EHV_Comparator::EC_GreaterThan:
			return Value > Reference;
		case EHV_Comparator::EC_GreaterThanOrEqual:
			return Value >= Reference;
	}
	return false;
}

// Anything that is not a show behaviour falls into the hide group in EvaluateConditionSet.
bool IsShowCondition(const S_SaveDataCondition& Condition)
{
	return Condition.Behaviour == EHV_DialogueConditionBehaviour::EDCB_ShowOR ||
		   Condition.Behaviour == EHV_DialogueConditionBehaviour::EDCB_ShowAND;
}

bool JoinsWithAnd(const S_SaveDataCondition& Condition)
{
	return Condition.Behaviour == EHV_DialogueConditionBehaviour::EDCB_ShowAND ||
		   Condition.Behaviour == EHV_DialogueConditionBehaviour::EDCB_HideAND;
}
} // namespace

IMPLEMENT_UCLASS(UHV_GameScriptingUtils, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("EvaluateSingleCondition"), &UHV_GameScriptingUtils::EvaluateSingleCondition,
					 FUNC_BlueprintCallable, {TEXT("Condition"), TEXT("GameInstanceContext")});
	Builder.Function(TEXT("EvaluateConditionSet"), &UHV_GameScriptingUtils::EvaluateConditionSet,
					 FUNC_BlueprintCallable, {TEXT("Conditions"), TEXT("GameInstanceContext")});
}

bool UHV_GameScriptingUtils::EvaluateSingleCondition(const S_SaveDataCondition& Condition,
													 UHV_GameInstanceBase* GameInstanceContext)
{
	if (GameInstanceContext == nullptr)
	{
		if (GEngine != nullptr)
		{
			// Key -1 adds a new message each time instead of replacing an earlier one, so a set of
			// three conditions prints three lines.
			GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red,
											 TEXT("EvaluateSingleCondition called with no game instance context!"));
		}
		return false;
	}
	return Compare(Condition.Comparison, MeasureCondition(Condition, GameInstanceContext), Condition.ValueToCompare);
}

bool UHV_GameScriptingUtils::EvaluateConditionSet(const TArray<S_SaveDataCondition>& Conditions,
												  UHV_GameInstanceBase* GameInstanceContext)
{
	// No conditions means no restriction, and this is decided before the game instance is needed.
	if (Conditions.IsEmpty())
	{
		return true;
	}
	// The lists hold pointers into Conditions, so that array must not change while they are in
	// use. Relative order is kept within each group, which matters for the joins.
	TArray<const S_SaveDataCondition*> Show;
	TArray<const S_SaveDataCondition*> Hide;
	for (const S_SaveDataCondition& Condition : Conditions)
	{
		(IsShowCondition(Condition) ? Show : Hide).Add(&Condition);
	}
	// Both lists are evaluated whole: script events run for every condition.
	const bool bShown = CombineConditions(Show, GameInstanceContext);
	const bool bHidden = CombineConditions(Hide, GameInstanceContext);
	// A true hide group wins over a true show group.
	return bShown && !bHidden;
}

// Folds the list from left to right without operator precedence, using the join of the previous
// condition. With A as ShowOR, B as ShowAND and C last, the result is (A || B) && C. An empty list
// gives false, so a set without hide conditions is never hidden.
bool UHV_GameScriptingUtils::CombineConditions(const TArray<const S_SaveDataCondition*>& Conditions,
											   UHV_GameInstanceBase* GameInstanceContext)
{
	bool bResult = false;
	for (int32 Index = 0; Index < Conditions.Num(); ++Index)
	{
		// Evaluated before the join is chosen, so && and || below cannot skip the call.
		const bool bValue = EvaluateSingleCondition(*Conditions[Index], GameInstanceContext);
		if (Index == 0)
		{
			bResult = bValue;
		}
		else if (JoinsWithAnd(*Conditions[Index - 1]))
		{
			bResult = bResult && bValue;
		}
		else
		{
			bResult = bResult || bValue;
		}
	}
	return bResult;
}
