/*
 * Supplies the shared vocabulary of weapon data: byte-sized enums that classify noise, swing,
 * reach and displayed damage, and structs that hold the settings for charge drawing, evolution
 * effects and arm poses. Nothing here computes a result; the values are set in the editor or by
 * scripts. The dagger stats hold two of the enums, and the weapon pose utility takes two arm
 * poses, one for the weapon and one for the base.
 */
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"
#include "UObject/ObjectMacros.h"

class UAnimMontage;
class UMaterialInterface;
class UNiagaraSystem;

/** How much noise a player's attack makes towards enemies. */
UENUM(BlueprintType)
enum class EHV_AttackAggroNoise : uint8
{
	/* The numbers rise with the noise, so two values can be compared by size; a new level has to
	   keep that order. */
	EAAN_None = 0,
	EAAN_Small = 1,
	EAAN_Medium = 2,
	EAAN_Large = 3,
};

/** How wide a weapon's swing is. */
UENUM(BlueprintType)
enum class EHV_WeaponWidth : uint8
{
	/* The EWR_ names also appear in EHV_WeaponRange; both enums are scoped, so EWR_Normal needs
	   its enum's name in front. */
	EWR_Normal = 0,
	EWR_Narrow = 1,
	EWR_Big = 2,
	EWR_Wide = 3,
};

/** How far a weapon reaches; Normal is 0 although it is listed fourth. */
UENUM(BlueprintType)
enum class EHV_WeaponRange : uint8
{
	EWR_VeryShort = 1,
	EWR_Short = 2,
	EWR_SlightlyShort = 3,
	/* Being 0, this is what a zeroed value means, but it breaks numeric order: Normal (0) compares
	   below VeryShort (1), although its reach lies between SlightlyShort (3) and SlightlyLong (4). */
	EWR_Normal = 0,
	EWR_SlightlyLong = 4,
	EWR_Long = 5,
	EWR_VeryLong = 6,
	EWR_ExtremelyLong = 7,
};

/** The damage kinds a weapon's card shows; there is no value 11. */
UENUM(BlueprintType)
enum class EHV_WeaponDamageTypeDisplay : uint8
{
	EWDTD_Slash = 0,
	EWDTD_Pierce = 1,
	EWDTD_Impact = 2,
	EWDTD_Absolute = 3,
	EWDTD_PierceOrSlash = 4,
	EWDTD_SlashOrImpact = 5,
	EWDTD_SlashOrAbsolute = 6,
	EWDTD_PierceOrAbsolute = 7,
	EWDTD_ImpactOrAbsolute = 8,
	EWDTD_PierceAndSlash = 9,
	EWDTD_SlashAndImpact = 10,
	/* These values are not bit flags: Pierce (1) | Impact (2) gives 3, which is Absolute, while
	   the pair is 12. Without its explicit number this entry would become 11. */
	EWDTD_PierceAndImpact = 12,
	EWDTD_SlashOrMagicFire = 13,
	EWDTD_PierceOrStatus = 14,
	EWDTD_AbsoluteOrStatus = 15,
	EWDTD_MagicFire = 16,
	EWDTD_PierceAndPoison = 17,
	EWDTD_SlashOrDisease = 18,
	EWDTD_SlashOrParalyze = 19,
	EWDTD_SlashOrWeaken = 20,
	EWDTD_Weaken = 21,
	EWDTD_Poison = 22,
	EWDTD_Heavy = 23,
	EWDTD_Paralyze = 24,
	EWDTD_Disease = 25,
	EWDTD_Status = 26,
	/* Lies far from the other "Or" kinds at 4 to 8, so a number range cannot tell "Or" kinds from
	   "And" kinds. */
	EWDTD_PierceOrImpact = 27,
	EWDTD_MagicFireParalysis = 28,
	EWDTD_SlashAndHeavy = 29,
};

/** How a weapon's charges are drawn on the HUD. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_WeaponChargeVisuals
{
	DECLARE_USTRUCT(FHV_WeaponChargeVisuals)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FSlateBrush ChargeImage;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector2D Offset = FVector2D(0.0f, 0.0f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor ChargeFullColor = FLinearColor::White;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FVector2D> ChargeGlowPositions;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector2D ChargeGlowScale = FVector2D(1.0f, 1.0f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor ChargeGlowColor = FLinearColor::White;

	/** Glow material per charge index. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<int32, UMaterialInterface*> ChargeGlowMaterialOverrides;
};

/** What plays when a weapon evolves. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_WeaponEvolutionConfig
{
	/* The object pointers below need their UPROPERTY marks, through which the garbage collector
	   sees the references. */
	DECLARE_USTRUCT(FHV_WeaponEvolutionConfig)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UAnimMontage* EvolveMontage = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UNiagaraSystem* EvolveVFX = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor FXColor1 = FLinearColor::White;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor FXColor2 = FLinearColor::White;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FXRadiusMult = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FXHeight = 50.0f;
};

/**
 * A first-person arm pose. Rotations are three angles in degrees about X, Y
 * and Z (roll, pitch, yaw); the intensities scale the idle, walk and jump
 * animations.
 */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_WeaponViewConfig
{
	DECLARE_USTRUCT(FHV_WeaponViewConfig)

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay)
	FVector HandPosition = FVector::ZeroVector;

	/* FRotator's constructor takes pitch, yaw, roll, so the angles must be reordered: X 10, Y 20,
	   Z 30 becomes FRotator(20, 30, 10). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay)
	float HandRotationX = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay)
	float HandRotationY = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay)
	float HandRotationZ = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay)
	FVector ShoulderPosition = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay)
	float ShoulderRotationX = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay)
	float ShoulderRotationY = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay)
	float ShoulderRotationZ = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector WholeArmOffset = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float WholeArmOffsetRotationX = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float WholeArmOffsetRotationY = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float WholeArmOffsetRotationZ = 0.0f;

	/* The pose utility multiplies this and the three intensities across both poses, so 1 is
	   neutral and 0 in either pose cancels the other: 1 x 0.5 gives 0.5. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float LocalToMeshSpaceInterp = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float JumpAnimIntensity = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float WalkAnimIntensity = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float IdleAnimIntensity = 1.0f;
};
