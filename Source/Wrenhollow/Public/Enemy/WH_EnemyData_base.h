#pragma once

#include "CoreMinimal.h"
#include "Enemy/HV_EnemyAttackConfig.h"
#include "Journal/WH_Journal_Data.h"

/**
 * An enemy's data asset (content uses script subclasses); primary asset type
 * "HV_Enemy". The attack list's index is the attack index everywhere; the
 * two key maps are derived from it when the asset is saved or loaded.
 */
UCLASS(Abstract, BlueprintType)
class WRENHOLLOW_API UWH_EnemyData_base : public UWH_Journal_Data
{
	DECLARE_UCLASS(UWH_EnemyData_base, UWH_Journal_Data)
public:
	/** Rebuilds both key maps from AttackConfiguration; a repeated key maps to its last index. */
	void BuildAttackKeyMaps();

	void PreSave(const class ITargetPlatform* TargetPlatform) override;
	void PostLoad() override;
	FPrimaryAssetId GetPrimaryAssetId() const override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDoNotAllowInBestiary = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FHV_EnemyAttackConfig> AttackConfiguration;

	/** AttackKey to attack index (derived). */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	TMap<FName, int32> KeyToAttackIndex;

	/** Attack index to AttackKey (derived). */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	TMap<int32, FName> AttackIndexToKey;
};
