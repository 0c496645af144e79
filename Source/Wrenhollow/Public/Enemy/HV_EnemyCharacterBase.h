#pragma once

#include "CoreMinimal.h"
#include "Enemy/EnemySecondaryTickFunction.h"
#include "Enemy/HV_EnemyAttackConfig.h"
#include "GameFramework/Character.h"
#include "UObject/ScriptDelegates.h"

class UAnimMontage;
class UHV_EnemyAction;
class UWH_EnemyData_base;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(EnemyDiedEvent, bool, bNoRewards, AHV_EnemyCharacterBase*, EnemyThatDied);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(EnemyStaggeredEvent, AHV_EnemyCharacterBase*, EnemyThatStaggered);

/**
 * The native base of every enemy; each kind of enemy is a script subclass
 * that carries the behaviour. The native class holds what they share: state
 * flags, status-effect counters, per-attack cooldowns and the recovery time,
 * one action object per attack, the movement and root-motion bookkeeping of
 * path following and turning, and the link to the enemy's data asset, whose
 * attack list drives selection and the action objects. The data asset is
 * asked for through GetData_BP the first time it is needed (or on
 * RefreshDataCache); without one the attack list is empty. Every event is
 * raised through the class's event dispatch, so script overrides apply.
 * Times are in seconds, distances in world units, angles in degrees.
 */
UCLASS(Config = Game)
class WRENHOLLOW_API AHV_EnemyCharacterBase : public ACharacter
{
	DECLARE_UCLASS(AHV_EnemyCharacterBase, ACharacter)
public:
	// Attack configuration getters: the attack's record, or the defaults for an index outside the list.

	UFUNCTION(BlueprintCallable)
	FHV_EnemyAttackConfig GetAttackConfig_Base(int32 Attack);

	UFUNCTION(BlueprintCallable)
	UAnimMontage* GetAttackMontage_Base(int32 Attack);

	UFUNCTION(BlueprintCallable)
	void GetAttackRange_Base(int32 Attack, float& MinRange, float& MaxRange);

	/** The reaction-time range, each end at least 0.1. */
	UFUNCTION(BlueprintCallable)
	void GetAttackReactionTime_Base(int32 Attack, float& MinReactTime, float& MaxReactTime);

	UFUNCTION(BlueprintCallable)
	void GetAttackRecoveryTime_Base(int32 Attack, float& ShortTime, float& MaxTime, float& LongChance);

	UFUNCTION(BlueprintCallable)
	void GetAttackRotationOffsetAndTurnRate_Base(int32 Attack, float& TurnRateMult, float& RotationOffset);

	/** Asks GetData_BP again, unconditionally, and rebuilds the action objects. */
	UFUNCTION(BlueprintCallable)
	void RefreshDataCache();

	/** Sets CurrentStateIndex and raises OnStateIndexChanged, also when the value is unchanged. */
	UFUNCTION(BlueprintCallable)
	void SetCurrentStateIndex(int32 State);

	/** Sets CurrentSubState and raises OnSubStateChanged, also when the value is unchanged. */
	UFUNCTION(BlueprintCallable)
	void SetCurrentSubState(int32 Phase);

	/**
	 * Bosses always tick their pose; other enemies only tick montages while
	 * unseen when the first player's camera is 5000 units away or more.
	 */
	UFUNCTION(BlueprintCallable)
	void UpdateMeshVisTickMode(bool bBoss);

	// Attack selection, cooldowns and recovery.

	/** The chosen attack index by weighted random choice among the usable attacks, or -1. */
	UFUNCTION(BlueprintCallable)
	int32 ConditionalSelectAttack_Native();

	/** True unless the attack has cooldown left. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsAttackOffCooldown(int32 Index) const;

	/** Starts the attack's cooldown, drawn from the default pool unless overridden; never shortens one. */
	UFUNCTION(BlueprintCallable)
	void StartAttackCooldown(int32 AttackIndex, bool bOverrideDuration, float OverriddenDuration);

	UFUNCTION(BlueprintCallable)
	void ClearAttackCooldown(int32 AttackIndex);

	UFUNCTION(BlueprintCallable)
	void ClearAllAttackCooldowns();

	/** Starts (or replaces) the recovery time; 0.01 s or less ends recovery at once. */
	UFUNCTION(BlueprintCallable)
	void StartRecoveryTime(float Time);

	/** Ends a running recovery at once; nothing outside recovery. */
	UFUNCTION(BlueprintCallable)
	void CancelRecoveryTime();

	// Status effects.

	/** One update of every status counter; called by scripts (the native tick does not). */
	UFUNCTION(BlueprintCallable)
	void UpdateStatusEffects(float DeltaTime);

	/** Adds a poisoning of Damage, keeping the undealt share of the current one. */
	UFUNCTION(BlueprintCallable)
	void ApplyPoisonInternal(float Damage);

	UFUNCTION(BlueprintCallable)
	void CancelPoison();

	UFUNCTION(BlueprintCallable)
	void CancelWeaken();

	UFUNCTION(BlueprintCallable)
	void CancelDisease();

	UFUNCTION(BlueprintCallable)
	void CancelHeavy();

	UFUNCTION(BlueprintCallable)
	void CancelParalysis();

	/** The five cancels in the order poison, weaken, disease, heavy, paralysis. */
	UFUNCTION(BlueprintCallable)
	void CancelBasicStatusEffects();

	// Actions.

	/** The action object of the attack; none outside ActionObjects. */
	UFUNCTION(BlueprintCallable)
	UHV_EnemyAction* GetActionForAttackIndex(int32 AttackIndex);

	/** Runs the attack's action with an unbound callback; false without one. */
	UFUNCTION(BlueprintCallable)
	bool RunActionForAttackIndex(int32 AttackIndex);

	/** CancelAction with EEAR_Interrupted on every action object, running or not. */
	UFUNCTION(BlueprintCallable)
	void CancelAllActionObjects();

	/** Starts a hit jiggle on the mesh's enemy animation instance, if it has one. */
	UFUNCTION(BlueprintCallable)
	void TriggerHitImpulseOnAnim(FVector Dir, FVector HitLocation, float Intensity);

	// Turning.

	/** CalculateTurnSpeed, then UpdateCharacterRotation with the resulting speed scaled by the animation. */
	UFUNCTION(BlueprintCallable)
	void DoBasicCharacterRotationUpdate(float AttackTurnSpeedMult, float BaseTargetOffset, bool CurrentOffsetDirection,
										float BaseTurnSpeed, float AttackTargetoffset, float CurrentTurnSpeedMult,
										AActor* Target);

	UFUNCTION(BlueprintCallable)
	void SetAttackScriptedTargetRotationOffset(float RTO);

	UFUNCTION(BlueprintCallable)
	void ClearAttackScriptedTargetRotationOffset();

	// Script events without a native default.

	UFUNCTION(BlueprintImplementableEvent)
	UWH_EnemyData_base* GetData_BP();

	/** The actor attacks are tested against and turned towards. */
	UFUNCTION(BlueprintImplementableEvent)
	AActor* GetTargetPlayer();

	UFUNCTION(BlueprintImplementableEvent)
	FVector GetAIForwardVector();

	/** Least dot product between forward and target direction for an attack; 0 when not implemented. */
	UFUNCTION(BlueprintImplementableEvent)
	float GetAIDefaultAttackFacingPercent();

	/**
	 * Script event: the eye transform relative to the enemy's root, and in Range and
	 * Height the horizontal range and the height limit of its line of sight. Without
	 * a script the outputs keep the caller's values and the result is the identity.
	 */
	UFUNCTION(BlueprintImplementableEvent)
	FTransform GetLOSParams(float& Range, float& Height);

	UFUNCTION(BlueprintImplementableEvent)
	void BP_StartAttackState(int32 AttackState);

	UFUNCTION(BlueprintImplementableEvent)
	void BP_EndCurrentAttackState();

	UFUNCTION(BlueprintImplementableEvent)
	void BP_DoRootMotionMove(FVector Move);

	UFUNCTION(BlueprintImplementableEvent)
	void ApplyPoisonDamageTick(float Amt);

	UFUNCTION(BlueprintImplementableEvent)
	void EndPoison();

	UFUNCTION(BlueprintImplementableEvent)
	void EndWeaken();

	UFUNCTION(BlueprintImplementableEvent)
	void EndDisease();

	UFUNCTION(BlueprintImplementableEvent)
	void EndHeavy();

	UFUNCTION(BlueprintImplementableEvent)
	void EndParalysis();

	UFUNCTION(BlueprintImplementableEvent)
	void RecoveryTimeEnded();

	UFUNCTION(BlueprintImplementableEvent)
	void OnStateIndexChanged(int32 NewState);

	UFUNCTION(BlueprintImplementableEvent)
	void OnSubStateChanged(int32 NewPhase);

	// Native events: scripts may override them.

	/** Whether the attack passes the selection checks. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	bool CanUseAttack(bool bIgnoreWeight, int32 Index);

	/** The attack's weight for this selection round; native default BaseWeight. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	float ModifyAttackWeight(int32 AttackIndex, float BaseWeight);

	/** Builds ActionObjects: one entry per attack, none where the attack has no usable action class. */
	UFUNCTION(BlueprintNativeEvent)
	void InitActionObjects();

	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	void CalculateTurnSpeed(float AttackTurnSpeedMult, float BaseTargetOffset, bool CurrentOffsetDirection,
							float BaseTurnSpeed, float AttackTargetoffset);

	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	void UpdateCharacterRotation(float TurnSpeed, AActor* TargetPlayer, bool bDisableUprighting,
								 float RotationTargetOffset);

	/** Native default: no override, zero location. */
	UFUNCTION(BlueprintNativeEvent)
	void GetRotationTargetLocationOverride(bool& bOverride, FVector& Location);

	/** Native default: the root component's location (zero without one). */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	FVector GetCenterPointForAI();

	/** Native default: 3-D and horizontal distance from GetCenterPointForAI to the target's root; 0 without one. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	void GetDistanceToPlayerForAI(float& Dist3D, float& Dist2D);

	/** Native default: falling (unless that check is off), dead, paralysed, jumping, staggered or AI off. */
	UFUNCTION(BlueprintCallable, BlueprintPure, BlueprintNativeEvent)
	bool IsAIBlocked();

	/** Poison ticks of a poisoning; native default 30. */
	UFUNCTION(BlueprintNativeEvent)
	int32 GetMaxPoisonTicks();

	explicit AHV_EnemyCharacterBase(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(BlueprintAssignable, BlueprintCallable)
	EnemyDiedEvent OnEnemyDied;

	UPROPERTY(BlueprintAssignable, BlueprintCallable)
	EnemyStaggeredEvent OnEnemyStaggered;

	/** One entry per attack (index = attack index); none where the attack has no action class. */
	UPROPERTY()
	TArray<UHV_EnemyAction*> ActionObjects;

	/** Direction requested by root-motion path following this frame. */
	UPROPERTY(BlueprintReadWrite)
	FVector RootMotionMoveReq = FVector::ZeroVector;

	/** The previous request, kept when the turning code consumes the current one. */
	UPROPERTY(BlueprintReadWrite)
	FVector LastRootMotionMoveReq = FVector::ZeroVector;

	/** An editor preview placed by a spawner: it destroys itself in play. */
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	bool bSpawnerPreviewInstance = false;

	UPROPERTY(BlueprintReadOnly)
	FVector LastMovementInput = FVector::ZeroVector;

	UPROPERTY(BlueprintReadOnly)
	FVector CurrentMovementInput = FVector::ZeroVector;

	UPROPERTY(BlueprintReadWrite)
	bool bIsParalyzed = false;

	UPROPERTY(BlueprintReadWrite)
	bool bIsJumping = false;

	/** Dead: blocks the AI; spawners treat the enemy as gone. */
	UPROPERTY(BlueprintReadWrite)
	bool bDead = false;

	UPROPERTY(BlueprintReadWrite)
	bool bIsStaggered = false;

	UPROPERTY(BlueprintReadWrite)
	bool bIsAIDisabled = false;

	/** Falling does not block the AI. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDisableFallingCheckForAIBlock = false;

	/** Poison damage of the current poisoning, dealt in equal ticks. */
	UPROPERTY(BlueprintReadWrite)
	float PoisonDamagePool = 0.0f;

	UPROPERTY(BlueprintReadWrite)
	int32 RemainingPoisonTicks = 0;

	/** Seconds gathered towards the next poison tick. */
	UPROPERTY(BlueprintReadWrite)
	float PoisonTickBuildup = 0.0f;

	/** Seconds between poison ticks. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PoisonTickRate = 1.0f;

	UPROPERTY(BlueprintReadWrite)
	float WeakenDuration = 0.0f;

	UPROPERTY(BlueprintReadWrite)
	float DiseaseDuration = 0.0f;

	UPROPERTY(BlueprintReadWrite)
	float HeavyDuration = 0.0f;

	UPROPERTY(BlueprintReadWrite)
	float ParalyzeDuration = 0.0f;

	UPROPERTY(BlueprintReadWrite)
	bool bIsChasing = false;

	UPROPERTY(BlueprintReadWrite)
	bool bPlayerIsSeen = false;

	/** Aggressive towards the player. */
	UPROPERTY(BlueprintReadWrite)
	bool bAggrod = false;

	UPROPERTY(BlueprintReadWrite)
	bool bIsCirclingEnabled = false;

	UPROPERTY(BlueprintReadWrite)
	bool bIsAttacking = false;

	UPROPERTY(BlueprintReadWrite)
	bool bIsWandering = false;

	/** Behaviour state chosen by scripts; attacks may be limited to one state. */
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	int32 CurrentStateIndex = 0;

	/** Phase within the state; attacks may be limited to one phase. */
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	int32 CurrentSubState = 0;

	/** Degrees per second. */
	UPROPERTY(BlueprintReadWrite)
	float CurrentTurnSpeed = 0.0f;

	/** Yaw offset added to the facing target. */
	UPROPERTY(BlueprintReadWrite)
	float CurrentTargetRotationOffset = 0.0f;

	/** The scripted offset below replaces the rotation target offset. */
	UPROPERTY(BlueprintReadOnly)
	bool bEnableAttackScriptedTargetRotationOffset = false;

	UPROPERTY(BlueprintReadOnly)
	float AttackScriptedTargetRotationOffset = 0.0f;

	/** Delta time of the last actor tick; the turning code uses it. */
	UPROPERTY(BlueprintReadWrite)
	float LocalDT = 0.1f;

	/** Turn-speed factor read from the animation after the world update. */
	UPROPERTY(BlueprintReadWrite)
	float AnimCurveRotationModifier = 1.0f;

	/** The cached data asset; filled on first need. */
	UPROPERTY()
	UWH_EnemyData_base* NativeData = nullptr;

	/** Seconds of cooldown left per attack index; an entry at 0 stays until cleared. */
	UPROPERTY(VisibleAnywhere)
	TMap<int32, float> RemainingCooldownTimeOnAttacks;

	/** The weight of every attack in the last selection round. */
	UPROPERTY()
	TArray<float> CurrentSelectionWeights;

	UPROPERTY(VisibleAnywhere)
	float RecoveryTimeRemaining = 0.0f;

	UPROPERTY(BlueprintReadWrite)
	bool bInRecoveryTime = false;

	/** Runs after the world update each frame (see FEnemySecondaryTickFunction). */
	FEnemySecondaryTickFunction SecondaryTick;

	/** Ends recovery at once, running or not, and raises RecoveryTimeEnded. */
	UFUNCTION()
	void RecoveryTimeEnded_Internal();

	void PostDuplicate(bool bDuplicateForPIE) override;
	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	void PreInitializeComponents() override;
	void RegisterActorTickFunctions(bool bRegister) override;
	void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false) override;

	virtual void GetRotationTargetLocationOverride_Implementation(bool& bOverride, FVector& Location);
	virtual void UpdateCharacterRotation_Implementation(float TurnSpeed, AActor* TargetPlayer, bool bDisableUprighting,
														float RotationTargetOffset);
	virtual int32 GetMaxPoisonTicks_Implementation();
	virtual void GetDistanceToPlayerForAI_Implementation(float& Dist3D, float& Dist2D);
	virtual FVector GetCenterPointForAI_Implementation();
	virtual bool CanUseAttack_Implementation(bool bIgnoreWeight, int32 Index);
	virtual float ModifyAttackWeight_Implementation(int32 AttackIndex, float BaseWeight);
	virtual bool IsAIBlocked_Implementation();
	virtual void CalculateTurnSpeed_Implementation(float AttackTurnSpeedMult, float BaseTargetOffset,
												   bool CurrentOffsetDirection, float BaseTurnSpeed,
												   float AttackTargetoffset);
	virtual void InitActionObjects_Implementation();

private:
	/** NativeData, asking GetData_BP while it is none. */
	UWH_EnemyData_base* EnsureNativeData();
	/** The attack list; empty without a data asset. */
	const TArray<FHV_EnemyAttackConfig>& GetAttacks();
	/** The target's root location (zero without a root). */
	static FVector RootLocationOf(const AActor* Actor);
	/** The attack's action object when it exists and is not being destroyed. */
	UHV_EnemyAction* GetLiveAction(int32 AttackIndex) const;
	/** The target, distance, action, local angle and facing checks of attack Index. */
	bool PassesTargetChecks(int32 Index, const FHV_EnemyAttackConfig& Attack);
	void CountDownCooldowns(float DeltaSeconds);
	void CountDownRecovery(float DeltaSeconds);
	/** Counts a duration down by Delta and raises End once when it reaches 0 or less. */
	void CountDownDuration(float& Duration, float Delta, void (AHV_EnemyCharacterBase::*End)());
	void DestroyIfSpawnerPreview();
};
