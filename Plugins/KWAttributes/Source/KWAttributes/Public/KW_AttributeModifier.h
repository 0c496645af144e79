#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"
#include "UObject/ObjectMacros.h"

/** How a modifier changes an attribute's value; every mode but EAMM_Add acts as EAMM_Multiply. */
UENUM(BlueprintType)
enum EKW_AttributeModifierMode : uint8
{
	/** The modifier is added to the value. */
	EAMM_Add = 1,
	/** The modifier adds to the factor the value is multiplied by. */
	EAMM_Multiply = 0,
};

/**
 * Identifies one modifier: a 16-byte GUID without reflected fields. Every
 * default-made identifier is new, so two default-made identifiers never match.
 */
USTRUCT(BlueprintType)
struct KWATTRIBUTES_API FKW_AttributeModifierUID
{
	DECLARE_USTRUCT(FKW_AttributeModifierUID)

	FKW_AttributeModifierUID() : Guid(FGuid::NewGuid()) {}

	bool operator==(const FKW_AttributeModifierUID& Other) const { return Guid == Other.Guid; }
	bool operator!=(const FKW_AttributeModifierUID& Other) const { return !(*this == Other); }

	/** CityHash64 of the 16 bytes, folded to 32 bits. */
	friend KWATTRIBUTES_API uint32 GetTypeHash(const FKW_AttributeModifierUID& UID);

	FGuid Guid;
};

/** One modifier of an attribute, filed in the priority group of its mode. */
USTRUCT(BlueprintType)
struct KWATTRIBUTES_API FKW_AttributeModifier
{
	DECLARE_USTRUCT(FKW_AttributeModifier)

	/** Replaced by a fresh identifier when the modifier is applied through a component. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	FKW_AttributeModifierUID ID;

	/** The group the modifier belongs to; groups are visited in the order their priority is first met. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Priority = 0;

	/** The amount added to the value (EAMM_Add) or to the group's factor (any other mode). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Modifier = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EKW_AttributeModifierMode ModifierMode = EAMM_Add;

	bool operator==(const FKW_AttributeModifier& Other) const
	{
		return ID == Other.ID && Priority == Other.Priority && Modifier == Other.Modifier &&
			   ModifierMode == Other.ModifierMode;
	}
};
