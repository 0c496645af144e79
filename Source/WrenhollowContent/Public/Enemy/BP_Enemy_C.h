// The sample content's enemy: one script class for every enemy kind, driven
// by its data asset. It notices the player through its line-of-sight sweeps
// and its awareness profile's vision cones, chases with its AI controller,
// chooses its attacks by the game's weighted selection and runs them as
// enemy actions, cools down and recovers, suffers the status effects the
// player inflicts, and when it dies rolls its drops, counts towards its kill
// challenge and tells its spawner.
#pragma once

#include "CoreMinimal.h"
#include "Enemy/HV_EnemyAction.h"
#include "Enemy/HV_EnemyCharacterBase.h"

class ABP_EnemySpawner_C;
class UActorUROManager;
class UBP_EnemyData_C;
class UEnemyLineOfSightComponent;

UCLASS()
class WRENHOLLOWCONTENT_API ABP_Enemy_C : public AHV_EnemyCharacterBase
{
	DECLARE_UCLASS(ABP_Enemy_C, AHV_EnemyCharacterBase)
public:
	// Script events of the enemy.
	UWH_EnemyData_base* GetData_BP();
	AActor* GetTargetPlayer();
	FVector GetAIForwardVector();
	float GetAIDefaultAttackFacingPercent();
	FTransform GetLOSParams(float& Range, float& Height);
	void BP_StartAttackState(int32 AttackState);
	void BP_EndCurrentAttackState();
	void ApplyPoisonDamageTick(float Amt);
	// Script events of the actor.
	void ReceiveBeginPlay();
	void ReceiveTick(float DeltaSeconds);
	void ReceiveEndPlay(EEndPlayReason::Type EndPlayReason);

	/** Takes the kind's data: attacks, sight, health (StartHealth, or the kind's full health when 0 or less). */
	UFUNCTION(BlueprintCallable)
	void SetEnemyData(UBP_EnemyData_C* Data, float StartHealth);

	/** A blow of the player: damage, and the status it inflicts (Amount: poison damage or seconds). */
	UFUNCTION(BlueprintCallable)
	void ReceiveHit(float Damage, EEnemyStatusType Status, float Amount, AActor* Attacker);

	/** The running attack's action ended. */
	UFUNCTION()
	void OnAttackFinished(EHV_EnemyActionResponse Response);

	explicit ABP_Enemy_C(const FObjectInitializer& ObjectInitializer);

	/** What a weakened enemy's blows deal, as a share of their damage. */
	static constexpr float WeakenedDamageShare = 0.6f;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UEnemyLineOfSightComponent* LineOfSight = nullptr;

	/** Lowers how often far enemies tick. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UActorUROManager* UpdateRate = nullptr;

	UPROPERTY(BlueprintReadOnly)
	UBP_EnemyData_C* EnemyData = nullptr;

	UPROPERTY(BlueprintReadWrite)
	float Health = 100.0f;

	/** Grows while the player is perceived; aggression at 1. */
	UPROPERTY(BlueprintReadOnly)
	float Awareness = 0.0f;

	/** The attack being run; -1 between attacks. */
	UPROPERTY(BlueprintReadOnly)
	int32 RunningAttack = -1;

	/** Degrees per second an aggressive enemy turns towards its target. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float TurnSpeed = 420.0f;

	/** Aggression ends when the player is farther than this. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float LoseInterestDistance = 3000.0f;

private:
	void UpdateAwareness(float DeltaSeconds);
	void ChooseAttack();
	void Chase();
	void Die();
	/** Poison ticks and blows deal damage here. */
	void Hurt(float Damage);
	static const FString& StatusName(EEnemyStatusType Status);
};
