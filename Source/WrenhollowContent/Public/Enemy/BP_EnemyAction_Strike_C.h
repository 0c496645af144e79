// A melee attack of the sample content's enemies: it winds up for the
// attack's reaction time, then strikes the player when the player is still
// within the attack's range, and finishes. Cancelled (stagger, death), it
// stops its wind-up and finishes as cancelled.
#pragma once

#include "CoreMinimal.h"
#include "Enemy/HV_EnemyAction.h"
#include "TimerManager.h"

UCLASS()
class WRENHOLLOWCONTENT_API UBP_EnemyAction_Strike_C : public UHV_EnemyAction
{
	DECLARE_UCLASS(UBP_EnemyAction_Strike_C, UHV_EnemyAction)
public:
	void RunAction_BP();
	void CancelAction(EHV_EnemyActionCancelReason Reason);
	bool CanExecuteAction();

	/** The end of the wind-up. */
	UFUNCTION()
	void Strike();

	/** Extra reach of the blow beyond the attack's range. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float ReachSlack = 100.0f;

	FTimerHandle WindUpTimer;
};
