/*
 * Adds the settings of a throwing weapon to the shared item stats, as plain data with defaults
 * that the editor and scripts can change.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Items/HV_ItemStats.h"
#include "Items/HV_WeaponTypes.h"

/* A pointer member needs only this declaration, while the enum members below are held by value and
   need their full header. */
class UTexture2D;

/** The stats asset of a throwing weapon (a dagger); primary asset type "HV_ThrowingWeaponStats". */
UCLASS(BlueprintType)
class WRENHOLLOW_API UHV_DaggerStats : public UHV_ItemStats
{
	DECLARE_UCLASS(UHV_DaggerStats, UHV_ItemStats)
public:
	FPrimaryAssetId GetPrimaryAssetId() const override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float DamageMult = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EHV_AttackAggroNoise AttackNoise = EHV_AttackAggroNoise::EAAN_None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float CooldownTime = 15.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Force = 0.33f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDontRequireBelt = false;

	/* Kept apart from DamageTypeDisplay: nothing in this class derives one from the other, so
	   changing the kind of damage means editing both. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FGameplayTagContainer DamageTypes;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText SpeedText;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float TopSpacing = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EHV_WeaponDamageTypeDisplay DamageTypeDisplay = EHV_WeaponDamageTypeDisplay::EWDTD_Slash;

	/** Distance-field texture of the dagger's icon; may be none. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UTexture2D* DistanceField = nullptr;
};
