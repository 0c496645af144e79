/*
 * Registers the enemy data asset and its drop entry with reflection, so that content can fill in
 * the fields by name. Spawners hand such an asset to the enemy they create, and the strike action
 * reads its damage from there. The flags let the fields be edited in content while scripts can
 * only read them.
 */
#include "Data/BP_EnemyData_C.h"

#include "Enemy/EnemyAwarenessProfile.h"
#include "Items/HV_Item.h"

// Stored values are matched by the names given here, so renaming one means changing the content
// that uses it too.
IMPLEMENT_USTRUCT(FS_EnemyDrop, "/Script/WrenhollowContent")
{
	Builder.Property(TEXT("Item"), &FS_EnemyDrop::Item, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("Count"), &FS_EnemyDrop::Count, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("BaseChance"), &FS_EnemyDrop::BaseChance,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("PityRate"), &FS_EnemyDrop::PityRate, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

IMPLEMENT_UCLASS(UBP_EnemyData_C, "/Script/WrenhollowContent")
{
	Builder.Property(TEXT("DisplayName"), &UBP_EnemyData_C::DisplayName, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("MaxHealth"), &UBP_EnemyData_C::MaxHealth, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("ChaseSpeed"), &UBP_EnemyData_C::ChaseSpeed, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	// This is the base value of a hit, which the strike action multiplies by the attack's motion
	// value and, for a weakened enemy, by a further share.
	Builder.Property(TEXT("AttackDamage"), &UBP_EnemyData_C::AttackDamage, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("SightRange"), &UBP_EnemyData_C::SightRange, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("SightHeight"), &UBP_EnemyData_C::SightHeight, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("EyeHeight"), &UBP_EnemyData_C::EyeHeight, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("AwarenessRate"), &UBP_EnemyData_C::AwarenessRate, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("AwarenessProfile"), &UBP_EnemyData_C::AwarenessProfile, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("Drops"), &UBP_EnemyData_C::Drops, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("KillChallenge"), &UBP_EnemyData_C::KillChallenge, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}
