/*
 * Runs an enemy's strike as a delayed hit: starting the action sets a wind-up timer, and the timer
 * calls Strike, which deals damage if the player is still in reach. Each path, whether hit, miss,
 * cancellation or failed start, ends in FinishAction.
 */
#include "Enemy/BP_EnemyAction_Strike_C.h"

#include "Data/BP_EnemyData_C.h"
#include "Enemy/BP_Enemy_C.h"
#include "Engine/World.h"
#include "Player/BP_PlayerCharacter_C.h"

IMPLEMENT_UCLASS(UBP_EnemyAction_Strike_C, "/Script/WrenhollowContent")
{
	Builder.Function(TEXT("Strike"), &UBP_EnemyAction_Strike_C::Strike);
	Builder.Property(TEXT("ReachSlack"), &UBP_EnemyAction_Strike_C::ReachSlack,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.ScriptOverride(TEXT("RunAction_BP"), &UBP_EnemyAction_Strike_C::RunAction_BP);
	Builder.ScriptOverride(TEXT("CancelAction"), &UBP_EnemyAction_Strike_C::CancelAction);
	Builder.ScriptOverride(TEXT("CanExecuteAction"), &UBP_EnemyAction_Strike_C::CanExecuteAction);
}

void UBP_EnemyAction_Strike_C::RunAction_BP()
{
	UWorld* const World = GetWorld();
	if (OwningActor == nullptr || World == nullptr)
	{
		FinishAction(EHV_EnemyActionResponse::EEAR_Cancelled);
		return;
	}
	float MinReact = 0.0f;
	float MaxReact = 0.0f;
	OwningActor->GetAttackReactionTime_Base(AttackIndex, MinReact, MaxReact);
	// The delay is drawn anew for each attack between the two reaction times; the timer fires once
	// and its handle is kept for cancelling.
	World->GetTimerManager().SetTimer(WindUpTimer, this, &UBP_EnemyAction_Strike_C::Strike,
									  FMath::FRandRange(MinReact, MaxReact), false);
}

void UBP_EnemyAction_Strike_C::Strike()
{
	ABP_Enemy_C* const Enemy = Cast<ABP_Enemy_C>(OwningActor);
	ABP_PlayerCharacter_C* const Player =
		Enemy != nullptr ? Cast<ABP_PlayerCharacter_C>(Enemy->GetTargetPlayer()) : nullptr;
	if (Enemy != nullptr && Player != nullptr && Enemy->EnemyData != nullptr)
	{
		float MinRange = 0.0f;
		float MaxRange = 0.0f;
		Enemy->GetAttackRange_Base(AttackIndex, MinRange, MaxRange);
		// Reach is measured when the blow lands, so a player can step away during the wind-up.
		// Height is ignored: a maximum range of 200 with a slack of 50 hits up to 250 units away
		// on the ground plane.
		if (FVector::Dist2D(Enemy->GetActorLocation(), Player->GetActorLocation()) <= MaxRange + ReachSlack)
		{
			const float Motion = Enemy->GetAttackConfig_Base(AttackIndex).DefaultAttackMotionValue;
			const float Weakened = Enemy->WeakenDuration > 0.0f ? ABP_Enemy_C::WeakenedDamageShare : 1.0f;
			// A base damage of 20 with a motion value of 1.5 deals 30, before any weakening.
			Player->TakeEnemyHit(Enemy->EnemyData->AttackDamage * Motion * Weakened, Enemy);
		}
	}
	FinishAction(EHV_EnemyActionResponse::EEAR_Finished);
}

void UBP_EnemyAction_Strike_C::CancelAction(EHV_EnemyActionCancelReason Reason)
{
	if (UWorld* const World = GetWorld())
	{
		// Without this the timer would still fire, strike after the cancellation and finish the
		// action a second time.
		World->GetTimerManager().ClearTimer(WindUpTimer);
	}
	FinishAction(EHV_EnemyActionResponse::EEAR_Cancelled);
}

bool UBP_EnemyAction_Strike_C::CanExecuteAction()
{
	return OwningActor != nullptr && !OwningActor->bIsParalyzed;
}
