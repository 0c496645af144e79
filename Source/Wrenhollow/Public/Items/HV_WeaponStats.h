#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Items/HV_ItemStats.h"
#include "Items/HV_WeaponTypes.h"

class UHV_Item;

/**
 * The stats asset of a weapon; primary asset type "HV_WeaponStats". The
 * scripts give most numbers their meaning (power, force, energy, charges,
 * levels). An equipped item whose stats are a weapon's adds nothing to the
 * stats container.
 */
UCLASS(BlueprintType)
class WRENHOLLOW_API UHV_WeaponStats : public UHV_ItemStats
{
	DECLARE_UCLASS(UHV_WeaponStats, UHV_ItemStats)
public:
	FPrimaryAssetId GetPrimaryAssetId() const override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PrimaryAttackPower = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PrimaryAttackPower_Upgraded = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EHV_AttackAggroNoise PrimaryAttackNoise = EHV_AttackAggroNoise::EAAN_None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PrimaryAttackForce = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float SecondaryAttackPower = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float SecondaryAttackPower_Upgraded = 1.1f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float SecondaryResourceGenMult = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EHV_AttackAggroNoise SecondaryAttackNoise = EHV_AttackAggroNoise::EAAN_None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float SecondaryAttackForce = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float GunFireRate = 60.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AttackAnimSpeed = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PrimaryEnergyConsumption = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float SecondaryEnergyConsumption = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PowerMeterTime = 3.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PrimaryPowerMeterMinStrength = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PrimaryPowerMeterMaxStrength = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float SecondaryPowerMeterMinStrength = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float SecondaryPowerMeterMaxStrength = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 UpgradeUnlockIndex = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 MaxCharges = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AbilityPointsPerCharge = 10.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool ChargeOverTime = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool ChargeViaResourceGen = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FHV_WeaponChargeVisuals ChargeVisuals;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float XPPerWeaponLevelMult = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 MaxWeaponLevel = 10;

	/** The item this weapon evolves into; may be none. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UHV_Item* Evolution = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FHV_WeaponEvolutionConfig EvolutionGraphics;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AttackPowerIncreasePerLevel = 0.03f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PowerMeterTimeDecreasePerLevel = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FGameplayTagContainer DamageTypes;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EHV_WeaponDamageTypeDisplay DamageTypeDisplay = EHV_WeaponDamageTypeDisplay::EWDTD_Slash;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EHV_WeaponRange WeaponRange = EHV_WeaponRange::EWR_Normal;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EHV_WeaponWidth WeaponWidth = EHV_WeaponWidth::EWR_Normal;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FHV_WeaponViewConfig PoseAdjustments;
};
