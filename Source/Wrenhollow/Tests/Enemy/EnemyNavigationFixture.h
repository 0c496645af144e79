// Enemies driven by the studio's AI controller on a navigation mesh built
// from test level geometry; the controller's script performs jumps across
// links by placing the enemy at the link's end and letting it go on.
#pragma once

#include "Enemy/HV_AIController.h"
#include "Enemy/HV_NavLinkProxy.h"
#include "Enemy/HV_PathFollowingComponent.h"
#include "EnemyTestFixture.h"
#include "NavigationSystem.h"
#include "TestLevelGeometry.h"

/** Records the results of the moves that ended, as a script bound to ReceiveMoveCompleted. */
UCLASS()
class UTestMoveListener : public UObject
{
	DECLARE_UCLASS(UTestMoveListener, UObject)
public:
	UFUNCTION()
	void OnMoveCompleted(FAIRequestID RequestID, EPathFollowingResult::Type Result) { Ended.Add(Result); }

	TArray<EPathFollowingResult::Type> Ended;
};

class FEnemyNavigationTest : public FEnemyTest
{
protected:
	FEnemyNavigationTest();

	/** An enemy standing at Feet, possessed by a controller of the test script. */
	AHV_EnemyCharacterBase* SpawnEnemyWithAI(const FVector& Feet, AHV_AIController** OutController = nullptr);

	/** A jump link from (-250, Y, 0) to (250, Y, 0) over the gap between the test islands. */
	AHV_NavLinkProxy* SpawnJumpLink(float Y = 0.0f);

	/** A listener bound to Controller's ReceiveMoveCompleted. */
	UTestMoveListener* ListenTo(AHV_AIController* Controller);

	/** Frames of 1/60 s until Controller's move ends or Seconds pass; true when it ended. */
	bool RunUntilIdle(const AHV_AIController* Controller, float Seconds);

	static FVector FeetOf(const AHV_EnemyCharacterBase* Enemy);

	UNavigationSystemV1* NavSys = nullptr;
	UClass* ControllerClass = nullptr;
	/** Jumps the script was asked to make: the link and the destination. */
	TArray<TPair<AHV_NavLinkProxy*, FVector>> Jumps;
	/** Whether the script completes each jump at once. */
	bool bJumpAtOnce = true;
};
