/*
 * Holds the challenge definitions, keyed by ID, and derives part of them when the asset is saved:
 * PreSave has BuildChallengeTables fill in stat totals and IDs. Readers get the definitions sorted
 * through a copy.
 */
#include "Challenges/HV_ChallengeData.h"

IMPLEMENT_UCLASS(UHV_ChallengeData, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("GetSortedChallenges"), &UHV_ChallengeData::GetSortedChallenges, FUNC_BlueprintCallable);
	Builder.Property(TEXT("ChallengeDefinitions"), &UHV_ChallengeData::ChallengeDefinitions,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

namespace
{
template <typename TKey>
int32 SumOfCounts(const TMap<TKey, int32>& Condition)
{
	int32 Sum = 0;
	for (const TPair<TKey, int32>& Entry : Condition)
	{
		Sum += Entry.Value;
	}
	return Sum;
}
} // namespace

TArray<FHV_ChallengeDefinition> UHV_ChallengeData::GetSortedChallenges()
{
	TArray<FHV_ChallengeDefinition> Sorted;
	ChallengeDefinitions.GenerateValueArray(Sorted);
	// The sort is not stable, so definitions with equal ImportedSort may come out in either order.
	Sorted.Sort([](const FHV_ChallengeDefinition& A, const FHV_ChallengeDefinition& B)
				{ return A.ImportedSort < B.ImportedSort; });
	return Sorted;
}

// An automatic mode gets the sum of its condition's counts as StatMax, so counts of 3 and 2 give
// 5. Other modes keep the value entered by hand.
void UHV_ChallengeData::BuildChallengeTables()
{
	for (TPair<FName, FHV_ChallengeDefinition>& Entry : ChallengeDefinitions)
	{
		FHV_ChallengeDefinition& Definition = Entry.Value;
		switch (Definition.CompleteConditionMode)
		{
			case EHV_ChallengeMode::Stat_AutoInventory:
				Definition.StatMax = SumOfCounts(Definition.InventoryCondition);
				break;
			case EHV_ChallengeMode::Stat_AutoNSD:
				Definition.StatMax = SumOfCounts(Definition.NSDCondition);
				break;
			case EHV_ChallengeMode::Stat_AutoItemTag:
				Definition.StatMax = SumOfCounts(Definition.ItemTagCondition);
				break;
			default:
				break;
		}
		// The map key is the authority, so an ID follows a renamed key at the next save.
		Definition.ID = Entry.Key;
	}
}

void UHV_ChallengeData::PreSave(const ITargetPlatform* TargetPlatform)
{
	Super::PreSave(TargetPlatform);
	BuildChallengeTables();
}

FPrimaryAssetId UHV_ChallengeData::GetPrimaryAssetId() const
{
	return FPrimaryAssetId(FPrimaryAssetType(TEXT("HV_ChallengeData")), GetFName());
}
