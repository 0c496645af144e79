/*
 * Defines two independent value records for describing attributes in content. The first is edited
 * on defaults and writable by script; the second is also editable on instances but read-only to
 * script. Neither validates its numbers, so any range check belongs to the reader.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

/** How content describes one attribute to create; no native code reads it. */
USTRUCT(BlueprintType)
struct KWATTRIBUTES_API FAttributeSettings
{
	DECLARE_USTRUCT(FAttributeSettings)

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	FGameplayTag AttributeTag;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	float BaseValue = 0.0f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	bool Clamped = false;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	bool ClampByAttribute = false;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	FGameplayTag ClampAttributeName;

	/* Starts at 1 where the base value starts at 0, so a default record has its base below its
	   maximum. */
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	float MaxValue = 1.0f;

	/* Compares every field, floats exactly: 0.1f and 0.1001f differ, and a NaN makes a record
	   unequal to itself. */
	bool operator==(const FAttributeSettings& Other) const = default;
};

/** A character's base attribute values as content fills them in; no native code reads it. */
USTRUCT(BlueprintType)
struct KWATTRIBUTES_API FKW_BaseAttributeValueSet
{
	DECLARE_USTRUCT(FKW_BaseAttributeValueSet)

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float CurrentHealth = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float MaxHealth = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float HealthRegen = 0.0f;

	/* Mana and stamina have a maximum and a regeneration figure; only health also has a current
	   value. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float MaxMana = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float ManaRegen = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float MaxStamina = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float StaminaRegen = 0.0f;

	bool operator==(const FKW_BaseAttributeValueSet& Other) const = default;
};
