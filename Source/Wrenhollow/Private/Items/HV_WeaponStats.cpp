#include "Items/HV_WeaponStats.h"

#include "Items/HV_Item.h"

IMPLEMENT_UCLASS(UHV_WeaponStats, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("PrimaryAttackPower"), &UHV_WeaponStats::PrimaryAttackPower, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PrimaryAttackPower_Upgraded"), &UHV_WeaponStats::PrimaryAttackPower_Upgraded,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PrimaryAttackNoise"), &UHV_WeaponStats::PrimaryAttackNoise, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PrimaryAttackForce"), &UHV_WeaponStats::PrimaryAttackForce, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SecondaryAttackPower"), &UHV_WeaponStats::SecondaryAttackPower,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SecondaryAttackPower_Upgraded"), &UHV_WeaponStats::SecondaryAttackPower_Upgraded,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SecondaryResourceGenMult"), &UHV_WeaponStats::SecondaryResourceGenMult,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SecondaryAttackNoise"), &UHV_WeaponStats::SecondaryAttackNoise,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SecondaryAttackForce"), &UHV_WeaponStats::SecondaryAttackForce,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("GunFireRate"), &UHV_WeaponStats::GunFireRate, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AttackAnimSpeed"), &UHV_WeaponStats::AttackAnimSpeed, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PrimaryEnergyConsumption"), &UHV_WeaponStats::PrimaryEnergyConsumption,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SecondaryEnergyConsumption"), &UHV_WeaponStats::SecondaryEnergyConsumption,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PowerMeterTime"), &UHV_WeaponStats::PowerMeterTime, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PrimaryPowerMeterMinStrength"), &UHV_WeaponStats::PrimaryPowerMeterMinStrength,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PrimaryPowerMeterMaxStrength"), &UHV_WeaponStats::PrimaryPowerMeterMaxStrength,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SecondaryPowerMeterMinStrength"), &UHV_WeaponStats::SecondaryPowerMeterMinStrength,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SecondaryPowerMeterMaxStrength"), &UHV_WeaponStats::SecondaryPowerMeterMaxStrength,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("UpgradeUnlockIndex"), &UHV_WeaponStats::UpgradeUnlockIndex, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("MaxCharges"), &UHV_WeaponStats::MaxCharges, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AbilityPointsPerCharge"), &UHV_WeaponStats::AbilityPointsPerCharge,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ChargeOverTime"), &UHV_WeaponStats::ChargeOverTime, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ChargeViaResourceGen"), &UHV_WeaponStats::ChargeViaResourceGen,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ChargeVisuals"), &UHV_WeaponStats::ChargeVisuals, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("XPPerWeaponLevelMult"), &UHV_WeaponStats::XPPerWeaponLevelMult,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("MaxWeaponLevel"), &UHV_WeaponStats::MaxWeaponLevel, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Evolution"), &UHV_WeaponStats::Evolution, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("EvolutionGraphics"), &UHV_WeaponStats::EvolutionGraphics, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AttackPowerIncreasePerLevel"), &UHV_WeaponStats::AttackPowerIncreasePerLevel,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PowerMeterTimeDecreasePerLevel"), &UHV_WeaponStats::PowerMeterTimeDecreasePerLevel,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DamageTypes"), &UHV_WeaponStats::DamageTypes, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DamageTypeDisplay"), &UHV_WeaponStats::DamageTypeDisplay, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("WeaponRange"), &UHV_WeaponStats::WeaponRange, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("WeaponWidth"), &UHV_WeaponStats::WeaponWidth, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PoseAdjustments"), &UHV_WeaponStats::PoseAdjustments, CPF_Edit | CPF_BlueprintVisible);
}

FPrimaryAssetId UHV_WeaponStats::GetPrimaryAssetId() const
{
	return FPrimaryAssetId(FPrimaryAssetType(TEXT("HV_WeaponStats")), GetFName());
}
