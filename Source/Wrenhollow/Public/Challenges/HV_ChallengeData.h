#pragma once

#include "Challenges/HV_ChallengeTypes.h"
#include "CoreMinimal.h"
#include "Engine/DataAsset.h"

/**
 * The game's challenges by ID; primary asset type "HV_ChallengeData". Saving
 * the asset makes every definition's ID its key and the StatMax of each
 * automatic mode the sum of its condition's counts.
 */
UCLASS(BlueprintType)
class WRENHOLLOW_API UHV_ChallengeData : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UHV_ChallengeData, UPrimaryDataAsset)
public:
	/** Copies of every definition, by ImportedSort ascending (equal keys in no fixed order). */
	UFUNCTION(BlueprintCallable)
	TArray<FHV_ChallengeDefinition> GetSortedChallenges();

	/** Gives every definition its key as ID and the automatic modes their condition's sum as StatMax. */
	void BuildChallengeTables();

	void PreSave(const class ITargetPlatform* TargetPlatform) override;
	FPrimaryAssetId GetPrimaryAssetId() const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TMap<FName, FHV_ChallengeDefinition> ChallengeDefinitions;
};
