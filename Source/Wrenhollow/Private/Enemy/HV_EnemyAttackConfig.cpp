/*
 * Registers the enemy status enum and the per-attack settings struct with Unreal's reflection
 * system, so that attacks can be tuned as data and read from Blueprints. No logic runs here:
 * attack selection filters on the range, angle, state and weight fields, while the enemy
 * character's getters hand out timings, montage and turning values. Unreal matches saved values by
 * name, so changing one of these strings without a redirect loses what assets have stored under
 * it.
 */
#include "Enemy/HV_EnemyAttackConfig.h"

#include "Animation/AnimMontage.h"
#include "Enemy/HV_EnemyAction.h"

IMPLEMENT_UENUM(EEnemyStatusType, "/Script/Wrenhollow")
{
	// Each string is paired with its enumerator by hand, so a new status needs an entry here as
	// well as in the enum.
	Builder.Entry(TEXT("EST_None"), EEnemyStatusType::EST_None)
		.Entry(TEXT("EST_Poison"), EEnemyStatusType::EST_Poison)
		.Entry(TEXT("EST_Heavy"), EEnemyStatusType::EST_Heavy)
		.Entry(TEXT("EST_Weaken"), EEnemyStatusType::EST_Weaken)
		.Entry(TEXT("EST_Sticky"), EEnemyStatusType::EST_Sticky)
		.Entry(TEXT("EST_Disease"), EEnemyStatusType::EST_Disease)
		.Entry(TEXT("EST_MagicFire"), EEnemyStatusType::EST_MagicFire)
		.Entry(TEXT("EST_MagicPoison"), EEnemyStatusType::EST_MagicPoison)
		.Entry(TEXT("EST_Binding"), EEnemyStatusType::EST_Binding)
		.Entry(TEXT("EST_Wound"), EEnemyStatusType::EST_Wound);
}

IMPLEMENT_USTRUCT(FHV_EnemyAttackConfig, "/Script/Wrenhollow")
{
	// This value, the long one and its chance are passed on together by
	// GetAttackRecoveryTime_Base(), which does no roll of its own.
	Builder.Property(TEXT("GlobalCooldownShort"), &FHV_EnemyAttackConfig::GlobalCooldownShort,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("GlobalCooldownLong"), &FHV_EnemyAttackConfig::GlobalCooldownLong,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("LongGlobalCooldownChance"), &FHV_EnemyAttackConfig::LongGlobalCooldownChance,
					 CPF_Edit | CPF_BlueprintVisible);
	// A Min and Max pair. GetAttackReactionTime_Base() raises either end to at least 0.1 when
	// reading it.
	Builder.Property(TEXT("AttackReactionSpeed"), &FHV_EnemyAttackConfig::AttackReactionSpeed,
					 CPF_Edit | CPF_BlueprintVisible);
	// StartAttackCooldown() draws a random duration between the two ends unless its caller
	// supplies one.
	Builder.Property(TEXT("CooldownMin"), &FHV_EnemyAttackConfig::CooldownMin, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("CooldownMax"), &FHV_EnemyAttackConfig::CooldownMax, CPF_Edit | CPF_BlueprintVisible);
	// Both range ends are inclusive, and are measured from GetCenterPointForAI() to the target's
	// root.
	Builder.Property(TEXT("MinAttackRange"), &FHV_EnemyAttackConfig::MinAttackRange, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AttackRange"), &FHV_EnemyAttackConfig::AttackRange, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bUseLocalAngleRestriction"), &FHV_EnemyAttackConfig::bUseLocalAngleRestriction,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bStopAllMovementOnAttackStart"), &FHV_EnemyAttackConfig::bStopAllMovementOnAttackStart,
					 CPF_Edit | CPF_BlueprintVisible);
	// Degrees to either side of the checked direction, so 45 allows a 90 degree arc. It is read
	// only while bUseLocalAngleRestriction is set.
	Builder.Property(TEXT("LocalAngleCheckWidth"), &FHV_EnemyAttackConfig::LocalAngleCheckWidth,
					 CPF_Edit | CPF_BlueprintVisible);
	// Yaw in degrees added to the enemy's forward vector before the angle test; 90 turns the
	// allowed arc to the enemy's right.
	Builder.Property(TEXT("LocalAngleCheckForward"), &FHV_EnemyAttackConfig::LocalAngleCheckForward,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("StatusOverride"), &FHV_EnemyAttackConfig::StatusOverride, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("StatusOverrideChance"), &FHV_EnemyAttackConfig::StatusOverrideChance,
					 CPF_Edit | CPF_BlueprintVisible);
	// Relative to the other usable attacks: weights 1 and 3 give odds of 25 and 75 percent. Zero
	// keeps the attack out of normal selection.
	Builder.Property(TEXT("Weight"), &FHV_EnemyAttackConfig::Weight, CPF_Edit | CPF_BlueprintVisible);
	// INDEX_NONE here or in AllowedSubState means that the attack fits any state or sub state.
	Builder.Property(TEXT("AllowedState"), &FHV_EnemyAttackConfig::AllowedState, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AllowedSubState"), &FHV_EnemyAttackConfig::AllowedSubState, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("TurnSpeedMultDuringAttack"), &FHV_EnemyAttackConfig::TurnSpeedMultDuringAttack,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("RotationTargetOffset"), &FHV_EnemyAttackConfig::RotationTargetOffset,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AttackMontageDefault"), &FHV_EnemyAttackConfig::AttackMontageDefault,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DefaultAttackMotionValue"), &FHV_EnemyAttackConfig::DefaultAttackMotionValue,
					 CPF_Edit | CPF_BlueprintVisible);
	// InitActionObjects_Implementation() creates an object of this class for the attack. Without a
	// suitable class the attack has no action object and is judged by the other checks alone.
	Builder.Property(TEXT("ActionOverride"), &FHV_EnemyAttackConfig::ActionOverride, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AttackKey"), &FHV_EnemyAttackConfig::AttackKey, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Comments"), &FHV_EnemyAttackConfig::Comments, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AttackCooldownRange"), &FHV_EnemyAttackConfig::AttackCooldownRange,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bEnablePlayerKnockdown"), &FHV_EnemyAttackConfig::bEnablePlayerKnockdown,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PlayerKnockdownStyle"), &FHV_EnemyAttackConfig::PlayerKnockdownStyle,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bEnablePlayerPushback"), &FHV_EnemyAttackConfig::bEnablePlayerPushback,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PushbackBoneOrigin"), &FHV_EnemyAttackConfig::PushbackBoneOrigin,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PlayerPushbackHorizontalStrength"), &FHV_EnemyAttackConfig::PlayerPushbackHorizontalStrength,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PlayerPushbackVerticalStrength"), &FHV_EnemyAttackConfig::PlayerPushbackVerticalStrength,
					 CPF_Edit | CPF_BlueprintVisible);
	// Switches the range test from horizontal to full distance, so height differences count as
	// well.
	Builder.Property(TEXT("b3DDistanceCheck"), &FHV_EnemyAttackConfig::b3DDistanceCheck,
					 CPF_Edit | CPF_BlueprintVisible);
}
