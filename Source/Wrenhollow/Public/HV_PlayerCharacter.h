#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "Misc/Guid.h"
#include "TimerManager.h"

/**
 * Native base of the player's pawn. Adds a script switch that allows any
 * jump, a register of hit identifiers that have already generated resources
 * (pruned every 30 s of world time of entries older than 30 s), and the
 * charge computation of a charged normal attack. World time is the world's
 * game time: it stops while paused and follows time dilation.
 */
UCLASS(Config = Game)
class WRENHOLLOW_API AHV_PlayerCharacter : public ACharacter
{
	DECLARE_UCLASS(AHV_PlayerCharacter, ACharacter)
public:
	/**
	 * Charge progress of the current normal attack: Alpha = elapsed time since
	 * AttackChargeStartTime over WeaponChargeDuration / ChargeRateMult, in
	 * [0, 1] (0 when not a number); Mult = 1 + (ChargedNormalAttackMult - 1) x
	 * Alpha. Both are 1 and 0 while not charging.
	 */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	void CalculateChargeMultiplier_Internal(float WeaponChargeDuration, float ChargedNormalAttackMult,
											bool bNormalAttackCharging, float ChargeRateMult, float& Mult,
											float& Alpha) const;

	/** True, and Source recorded at the current world time, when Source was not in the register. */
	UFUNCTION(BlueprintCallable)
	bool UseResourceGenGUIDIfUnused(FGuid Source);

	/** Removes every entry older than ResourceHitLifetime seconds; run by the clean-up timer. */
	UFUNCTION()
	void CleanUpResourceHits();

	explicit AHV_PlayerCharacter(const FObjectInitializer& ObjectInitializer);

	/** Seconds between clean-ups, and the age an entry must exceed to be removed. */
	static constexpr float ResourceHitLifetime = 30.0f;

	/** When true every jump is allowed. */
	UPROPERTY(BlueprintReadWrite)
	bool bForceCanJump = false;

	/** Hit identifier -> world time at which it first generated resources. */
	UPROPERTY(BlueprintReadWrite)
	TMap<FGuid, float> HitsThatHaveGeneratedResourcesRecently;

	/** World time at which the current charge began; written by scripts. */
	UPROPERTY(BlueprintReadWrite)
	float AttackChargeStartTime = 0.0f;

	FTimerHandle CleanUpTimerHandle;

	void BeginPlay() override;
	bool CanJumpInternal_Implementation() const override;

private:
	float GetWorldTime() const;
};
