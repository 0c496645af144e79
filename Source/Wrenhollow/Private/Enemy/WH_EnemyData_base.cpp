/*
 * Describes an enemy as a primary asset and derives two lookup maps, key to index and index to
 * key, from AttackConfiguration. The maps are rebuilt on save and on load, so the array is the
 * source to edit.
 */
#include "Enemy/WH_EnemyData_base.h"

#include "Enemy/HV_EnemyAction.h"

IMPLEMENT_UCLASS(UWH_EnemyData_base, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Property(TEXT("bDoNotAllowInBestiary"), &UWH_EnemyData_base::bDoNotAllowInBestiary,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AttackConfiguration"), &UWH_EnemyData_base::AttackConfiguration,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("KeyToAttackIndex"), &UWH_EnemyData_base::KeyToAttackIndex,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("AttackIndexToKey"), &UWH_EnemyData_base::AttackIndexToKey,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

// Both maps are emptied first so that removed attacks leave nothing behind. If entries 0 and 2
// share a key, the key finds 2, while both indices still find the key.
void UWH_EnemyData_base::BuildAttackKeyMaps()
{
	KeyToAttackIndex.Empty();
	AttackIndexToKey.Empty();
	for (int32 Index = 0; Index < AttackConfiguration.Num(); ++Index)
	{
		const FName Key = AttackConfiguration[Index].AttackKey;
		KeyToAttackIndex.Add(Key, Index);
		AttackIndexToKey.Add(Index, Key);
	}
}

void UWH_EnemyData_base::PreSave(const ITargetPlatform* TargetPlatform)
{
	Super::PreSave(TargetPlatform);
	BuildAttackKeyMaps();
}

void UWH_EnemyData_base::PostLoad()
{
	BuildAttackKeyMaps();
	Super::PostLoad();
}

FPrimaryAssetId UWH_EnemyData_base::GetPrimaryAssetId() const
{
	return FPrimaryAssetId(FPrimaryAssetType(TEXT("HV_Enemy")), GetFName());
}
