#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"

class AHV_EnemyCharacterBase;

/** How an enemy action ended. */
UENUM(BlueprintType)
enum class EHV_EnemyActionResponse : uint8
{
	EEAR_Finished = 0,
	EEAR_Cancelled = 1,
};

/** Why an enemy action was cancelled. */
UENUM(BlueprintType)
enum class EHV_EnemyActionCancelReason : uint8
{
	EEAR_Staggered = 0,
	EEAR_Died = 1,
	EEAR_Behaviour = 2,
	EEAR_Interrupted = 3,
};

DECLARE_DYNAMIC_DELEGATE_OneParam(EnemyActionFinishedCallback, EHV_EnemyActionResponse, Response);

/**
 * Performs one attack of an enemy: starts the enemy's attack state, runs the
 * script logic and answers whoever started it through the finish callback.
 * While running it listens to the enemy's stagger and death notifications
 * and cancels itself on either. Script subclasses supply the behaviour
 * (InitAction_BP, RunAction_BP, CanExecuteAction, CancelAction). The enemy
 * is the action's outer and holds it in its ActionObjects.
 */
UCLASS(Blueprintable, BlueprintType)
class WRENHOLLOW_API UHV_EnemyAction : public UObject
{
	DECLARE_UCLASS(UHV_EnemyAction, UObject)
public:
	/** OwningActor becomes Context, then InitAction_BP. */
	UFUNCTION(BlueprintCallable)
	void InitAction(AHV_EnemyCharacterBase* Context);

	UFUNCTION(BlueprintImplementableEvent)
	void InitAction_BP(AHV_EnemyCharacterBase* Context);

	/** Stores Callback, subscribes to the enemy's stagger and death, starts the attack state and RunAction_BP. */
	UFUNCTION(BlueprintCallable)
	void RunAction(const EnemyActionFinishedCallback& Callback);

	UFUNCTION(BlueprintImplementableEvent)
	void RunAction_BP();

	/** Ends the attack state, answers the callback (when its object lives), then drops it and the subscriptions. */
	UFUNCTION(BlueprintCallable)
	void FinishAction(EHV_EnemyActionResponse Response);

	/** Native default: FinishAction with EEAR_Cancelled, whatever the reason. */
	UFUNCTION(BlueprintNativeEvent)
	void CancelAction(EHV_EnemyActionCancelReason Reason);

	/** Whether the attack may be chosen now; native default true. */
	UFUNCTION(BlueprintNativeEvent)
	bool CanExecuteAction();

	/** Raises BP_StartAttackState with AttackIndex on the enemy. */
	UFUNCTION(BlueprintCallable)
	void ForceStartAttackState();

	/** Raises BP_EndCurrentAttackState on the enemy. */
	UFUNCTION(BlueprintCallable)
	void ForceEndAttackState();

	/** None for the class default; the enemy's world while it is set and alive; else the outer's. */
	UWorld* GetWorld() const override;

	virtual void CancelAction_Implementation(EHV_EnemyActionCancelReason Reason);
	virtual bool CanExecuteAction_Implementation();

	UPROPERTY(BlueprintReadOnly)
	int32 AttackIndex = 0;

	UPROPERTY(BlueprintReadOnly)
	AHV_EnemyCharacterBase* OwningActor = nullptr;

private:
	UFUNCTION()
	void OnEnemyStaggered(AHV_EnemyCharacterBase* EnemyThatStaggered);

	UFUNCTION()
	void OnEnemyDied(bool bNoRewards, AHV_EnemyCharacterBase* EnemyThatDied);

	/** Usable enemy: set and not being destroyed. */
	AHV_EnemyCharacterBase* GetLiveOwner() const;

	/** The callback given to RunAction; unbound while idle. */
	EnemyActionFinishedCallback FinishCallback;
};
