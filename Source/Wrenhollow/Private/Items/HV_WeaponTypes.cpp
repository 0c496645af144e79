/*
 * Registers the enums and structs that describe weapons with Unreal's reflection, so that editor
 * and Blueprint can use them. There is no logic here, just a text name paired with each enumerator
 * or field. Those names matter beyond this code: Unreal stores enum values and struct fields in
 * assets by name, so a renamed entry no longer matches saved data unless a redirect is set up. A
 * new enumerator or field needs its own line here to be visible to reflection.
 */
#include "Items/HV_WeaponTypes.h"

#include "Animation/AnimMontage.h"
#include "Materials/MaterialInterface.h"
#include "NiagaraSystem.h"

IMPLEMENT_UENUM(EHV_AttackAggroNoise, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EAAN_None"), EHV_AttackAggroNoise::EAAN_None)
		.Entry(TEXT("EAAN_Small"), EHV_AttackAggroNoise::EAAN_Small)
		.Entry(TEXT("EAAN_Medium"), EHV_AttackAggroNoise::EAAN_Medium)
		.Entry(TEXT("EAAN_Large"), EHV_AttackAggroNoise::EAAN_Large);
}

// Width and range both have an entry called EWR_Normal. They don't clash, because each is
// registered with its own enum and qualified by its type in C++.
IMPLEMENT_UENUM(EHV_WeaponWidth, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EWR_Normal"), EHV_WeaponWidth::EWR_Normal)
		.Entry(TEXT("EWR_Narrow"), EHV_WeaponWidth::EWR_Narrow)
		.Entry(TEXT("EWR_Big"), EHV_WeaponWidth::EWR_Big)
		.Entry(TEXT("EWR_Wide"), EHV_WeaponWidth::EWR_Wide);
}

// Entries run from the shortest reach to the longest, with EWR_Normal fourth of eight, so it is
// neither the first entry nor a neutral default by position.
IMPLEMENT_UENUM(EHV_WeaponRange, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EWR_VeryShort"), EHV_WeaponRange::EWR_VeryShort)
		.Entry(TEXT("EWR_Short"), EHV_WeaponRange::EWR_Short)
		.Entry(TEXT("EWR_SlightlyShort"), EHV_WeaponRange::EWR_SlightlyShort)
		.Entry(TEXT("EWR_Normal"), EHV_WeaponRange::EWR_Normal)
		.Entry(TEXT("EWR_SlightlyLong"), EHV_WeaponRange::EWR_SlightlyLong)
		.Entry(TEXT("EWR_Long"), EHV_WeaponRange::EWR_Long)
		.Entry(TEXT("EWR_VeryLong"), EHV_WeaponRange::EWR_VeryLong)
		.Entry(TEXT("EWR_ExtremelyLong"), EHV_WeaponRange::EWR_ExtremelyLong);
}

// Combinations are entries of their own, not flags: a weapon that shows two damage types needs one
// enumerator for the pair, and values can't be joined with a bitwise or. "Or" and "And" are kept
// apart, so EWDTD_PierceOrSlash and EWDTD_PierceAndSlash are different values. The list isn't
// sorted by kind, so look through all of it before adding a pair; EWDTD_PierceOrImpact, for one,
// stands near the end, away from the other "Or" entries.
IMPLEMENT_UENUM(EHV_WeaponDamageTypeDisplay, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EWDTD_Slash"), EHV_WeaponDamageTypeDisplay::EWDTD_Slash)
		.Entry(TEXT("EWDTD_Pierce"), EHV_WeaponDamageTypeDisplay::EWDTD_Pierce)
		.Entry(TEXT("EWDTD_Impact"), EHV_WeaponDamageTypeDisplay::EWDTD_Impact)
		.Entry(TEXT("EWDTD_Absolute"), EHV_WeaponDamageTypeDisplay::EWDTD_Absolute)
		.Entry(TEXT("EWDTD_PierceOrSlash"), EHV_WeaponDamageTypeDisplay::EWDTD_PierceOrSlash)
		.Entry(TEXT("EWDTD_SlashOrImpact"), EHV_WeaponDamageTypeDisplay::EWDTD_SlashOrImpact)
		.Entry(TEXT("EWDTD_SlashOrAbsolute"), EHV_WeaponDamageTypeDisplay::EWDTD_SlashOrAbsolute)
		.Entry(TEXT("EWDTD_PierceOrAbsolute"), EHV_WeaponDamageTypeDisplay::EWDTD_PierceOrAbsolute)
		.Entry(TEXT("EWDTD_ImpactOrAbsolute"), EHV_WeaponDamageTypeDisplay::EWDTD_ImpactOrAbsolute)
		.Entry(TEXT("EWDTD_PierceAndSlash"), EHV_WeaponDamageTypeDisplay::EWDTD_PierceAndSlash)
		.Entry(TEXT("EWDTD_SlashAndImpact"), EHV_WeaponDamageTypeDisplay::EWDTD_SlashAndImpact)
		.Entry(TEXT("EWDTD_PierceAndImpact"), EHV_WeaponDamageTypeDisplay::EWDTD_PierceAndImpact)
		.Entry(TEXT("EWDTD_SlashOrMagicFire"), EHV_WeaponDamageTypeDisplay::EWDTD_SlashOrMagicFire)
		.Entry(TEXT("EWDTD_PierceOrStatus"), EHV_WeaponDamageTypeDisplay::EWDTD_PierceOrStatus)
		.Entry(TEXT("EWDTD_AbsoluteOrStatus"), EHV_WeaponDamageTypeDisplay::EWDTD_AbsoluteOrStatus)
		.Entry(TEXT("EWDTD_MagicFire"), EHV_WeaponDamageTypeDisplay::EWDTD_MagicFire)
		.Entry(TEXT("EWDTD_PierceAndPoison"), EHV_WeaponDamageTypeDisplay::EWDTD_PierceAndPoison)
		.Entry(TEXT("EWDTD_SlashOrDisease"), EHV_WeaponDamageTypeDisplay::EWDTD_SlashOrDisease)
		.Entry(TEXT("EWDTD_SlashOrParalyze"), EHV_WeaponDamageTypeDisplay::EWDTD_SlashOrParalyze)
		.Entry(TEXT("EWDTD_SlashOrWeaken"), EHV_WeaponDamageTypeDisplay::EWDTD_SlashOrWeaken)
		.Entry(TEXT("EWDTD_Weaken"), EHV_WeaponDamageTypeDisplay::EWDTD_Weaken)
		.Entry(TEXT("EWDTD_Poison"), EHV_WeaponDamageTypeDisplay::EWDTD_Poison)
		.Entry(TEXT("EWDTD_Heavy"), EHV_WeaponDamageTypeDisplay::EWDTD_Heavy)
		.Entry(TEXT("EWDTD_Paralyze"), EHV_WeaponDamageTypeDisplay::EWDTD_Paralyze)
		.Entry(TEXT("EWDTD_Disease"), EHV_WeaponDamageTypeDisplay::EWDTD_Disease)
		.Entry(TEXT("EWDTD_Status"), EHV_WeaponDamageTypeDisplay::EWDTD_Status)
		.Entry(TEXT("EWDTD_PierceOrImpact"), EHV_WeaponDamageTypeDisplay::EWDTD_PierceOrImpact)
		.Entry(TEXT("EWDTD_MagicFireParalysis"), EHV_WeaponDamageTypeDisplay::EWDTD_MagicFireParalysis)
		.Entry(TEXT("EWDTD_SlashAndHeavy"), EHV_WeaponDamageTypeDisplay::EWDTD_SlashAndHeavy);
}

// Every field can be edited per weapon and used from Blueprint. The glow is described by several
// fields, with its positions, scale, color and material overrides set separately from the charge
// image and its offset.
IMPLEMENT_USTRUCT(FHV_WeaponChargeVisuals, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("ChargeImage"), &FHV_WeaponChargeVisuals::ChargeImage, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Offset"), &FHV_WeaponChargeVisuals::Offset, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ChargeFullColor"), &FHV_WeaponChargeVisuals::ChargeFullColor,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ChargeGlowPositions"), &FHV_WeaponChargeVisuals::ChargeGlowPositions,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ChargeGlowScale"), &FHV_WeaponChargeVisuals::ChargeGlowScale,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ChargeGlowColor"), &FHV_WeaponChargeVisuals::ChargeGlowColor,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ChargeGlowMaterialOverrides"), &FHV_WeaponChargeVisuals::ChargeGlowMaterialOverrides,
					 CPF_Edit | CPF_BlueprintVisible);
}

// Pairs a montage with a visual effect and the effect's two colors, radius multiplier and height,
// so one struct carries what an evolution needs to show.
IMPLEMENT_USTRUCT(FHV_WeaponEvolutionConfig, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("EvolveMontage"), &FHV_WeaponEvolutionConfig::EvolveMontage, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("EvolveVFX"), &FHV_WeaponEvolutionConfig::EvolveVFX, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FXColor1"), &FHV_WeaponEvolutionConfig::FXColor1, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FXColor2"), &FHV_WeaponEvolutionConfig::FXColor2, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FXRadiusMult"), &FHV_WeaponEvolutionConfig::FXRadiusMult, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FXHeight"), &FHV_WeaponEvolutionConfig::FXHeight, CPF_Edit | CPF_BlueprintVisible);
}

// One half of a weapon pose. UHV_WeaponPoseUtil::CalculateFullWeaponPose takes two of these, a
// weapon pose and a base pose, and the comments below say how it combines their fields. Not every
// field is read from both, so a value can matter in one role and do nothing in the other. Hand and
// shoulder fields are placed in the advanced section of the details panel.
IMPLEMENT_USTRUCT(FHV_WeaponViewConfig, "/Script/Wrenhollow")
{
	// Added to the other pose's hand position: (1, 0, 2) and (10, 5, 0) give (11, 5, 2).
	Builder.Property(TEXT("HandPosition"), &FHV_WeaponViewConfig::HandPosition,
					 CPF_Edit | CPF_BlueprintVisible | CPF_AdvancedDisplay);
	// The three hand angles are in degrees: X becomes roll, Y pitch and Z yaw. The weapon's
	// rotation is applied first, then the base's.
	Builder.Property(TEXT("HandRotationX"), &FHV_WeaponViewConfig::HandRotationX,
					 CPF_Edit | CPF_BlueprintVisible | CPF_AdvancedDisplay);
	Builder.Property(TEXT("HandRotationY"), &FHV_WeaponViewConfig::HandRotationY,
					 CPF_Edit | CPF_BlueprintVisible | CPF_AdvancedDisplay);
	Builder.Property(TEXT("HandRotationZ"), &FHV_WeaponViewConfig::HandRotationZ,
					 CPF_Edit | CPF_BlueprintVisible | CPF_AdvancedDisplay);
	// Read from the base pose only.
	Builder.Property(TEXT("ShoulderPosition"), &FHV_WeaponViewConfig::ShoulderPosition,
					 CPF_Edit | CPF_BlueprintVisible | CPF_AdvancedDisplay);
	// The shoulder angles follow the same axis order as the hand's. The composed rotation isn't
	// output itself; it turns the elbow's rest position.
	Builder.Property(TEXT("ShoulderRotationX"), &FHV_WeaponViewConfig::ShoulderRotationX,
					 CPF_Edit | CPF_BlueprintVisible | CPF_AdvancedDisplay);
	Builder.Property(TEXT("ShoulderRotationY"), &FHV_WeaponViewConfig::ShoulderRotationY,
					 CPF_Edit | CPF_BlueprintVisible | CPF_AdvancedDisplay);
	Builder.Property(TEXT("ShoulderRotationZ"), &FHV_WeaponViewConfig::ShoulderRotationZ,
					 CPF_Edit | CPF_BlueprintVisible | CPF_AdvancedDisplay);
	// Read from the weapon pose only, and added to the translation of the global arm transform.
	Builder.Property(TEXT("WholeArmOffset"), &FHV_WeaponViewConfig::WholeArmOffset, CPF_Edit | CPF_BlueprintVisible);
	// These angles too are read from the weapon pose only. They are applied before the rotation of
	// the global arm transform.
	Builder.Property(TEXT("WholeArmOffsetRotationX"), &FHV_WeaponViewConfig::WholeArmOffsetRotationX,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("WholeArmOffsetRotationY"), &FHV_WeaponViewConfig::WholeArmOffsetRotationY,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("WholeArmOffsetRotationZ"), &FHV_WeaponViewConfig::WholeArmOffsetRotationZ,
					 CPF_Edit | CPF_BlueprintVisible);
	// Multiplied with the other pose's value, so 0 in either one gives 0 and two values of 1 give
	// 1.
	Builder.Property(TEXT("LocalToMeshSpaceInterp"), &FHV_WeaponViewConfig::LocalToMeshSpaceInterp,
					 CPF_Edit | CPF_BlueprintVisible);
	// The three animation intensities are multiplied between the poses as well: 1.5 on the weapon
	// and 0.5 on the base give 0.75. A value left at 0 therefore removes that animation's strength
	// altogether.
	Builder.Property(TEXT("JumpAnimIntensity"), &FHV_WeaponViewConfig::JumpAnimIntensity,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("WalkAnimIntensity"), &FHV_WeaponViewConfig::WalkAnimIntensity,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("IdleAnimIntensity"), &FHV_WeaponViewConfig::IdleAnimIntensity,
					 CPF_Edit | CPF_BlueprintVisible);
}
