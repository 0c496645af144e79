/*
 * Builds the world for the navigation tests: a navigation system, an AI controller class whose
 * script answers jump requests, and helpers that spawn enemies, links and listeners. A test adds
 * its geometry and links, builds the mesh, orders a move and ticks until it ends. The controller's
 * script records each requested jump in Jumps, which the tests read afterwards.
 */
#include "EnemyNavigationFixture.h"

#include "GameFramework/CharacterMovementComponent.h"
#include "NavLinkCustomComponent.h"
#include "UObject/CoreUObjectTestHooks.h"

IMPLEMENT_UCLASS(UTestMoveListener, "/Script/WrenhollowTests")
{
	Builder.Function(TEXT("OnMoveCompleted"), &UTestMoveListener::OnMoveCompleted, FUNC_None,
					 {TEXT("RequestID"), TEXT("Result")});
}

FEnemyNavigationTest::FEnemyNavigationTest()
{
	NavSys = UNavigationSystemV1::InitializeForWorld(*Test.World);
	// The player stays out of the way of the paths and does not shape the mesh.
	Test.Player->SetActorLocation(FVector(0.0f, 3000.0f, 0.0f));
	Test.Player->Capsule->SetCanEverAffectNavigation(false);
	ControllerClass = DeclareScriptClass(TEXT("BP_TestEnemyAI_C"), AHV_AIController::StaticClass());
	OverrideScriptEvent(ControllerClass, TEXT("ExecuteNavLinkAction"),
						[this](AHV_AIController* Controller, AHV_NavLinkProxy* NavLink, FVector Destination)
						{
							Jumps.Add({NavLink, Destination});
							// The flag is read at each jump, so a test can clear it after
							// construction. The pawn is moved before path following resumes, so
							// the follower goes on from the far side of the gap.
							if (bJumpAtOnce)
							{
								APawn* const Pawn = Controller->GetPawn();
								Pawn->SetActorLocation(Destination + FVector(0.0f, 0.0f, 88.0f));
								NavLink->ResumePathFollowing(Pawn);
							}
						});
}

AHV_EnemyCharacterBase* FEnemyNavigationTest::SpawnEnemyWithAI(const FVector& Feet, AHV_AIController** OutController)
{
	// Callers think in feet positions, while an actor's location is its capsule's centre, 88 units
	// higher.
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy(Feet + FVector(0.0f, 0.0f, 88.0f));
	AHV_AIController* const Controller = Test.Engine.SpawnActor<AHV_AIController>(ControllerClass);
	Controller->Possess(Enemy);
	if (OutController != nullptr)
	{
		*OutController = Controller;
	}
	return Enemy;
}

AHV_NavLinkProxy* FEnemyNavigationTest::SpawnJumpLink(float Y)
{
	AHV_NavLinkProxy* const Proxy =
		Test.Engine.SpawnActor<AHV_NavLinkProxy>(AHV_NavLinkProxy::StaticClass(), FTransform(FVector(0.0f, Y, 0.0f)));
	// The ends are relative to the proxy, so its own Y carries over to both.
	Proxy->GetSmartLinkComp()->SetLinkData(FVector(-250.0f, 0.0f, 0.0f), FVector(250.0f, 0.0f, 0.0f),
										   ENavLinkDirection::BothWays);
	return Proxy;
}

UTestMoveListener* FEnemyNavigationTest::ListenTo(AHV_AIController* Controller)
{
	UTestMoveListener* const Listener = NewObject<UTestMoveListener>(Test.World);
	Controller->ReceiveMoveCompleted.AddDynamic(Listener, &UTestMoveListener::OnMoveCompleted);
	return Listener;
}

// Ticks before looking, so at least one frame runs even for a controller that is already idle.
bool FEnemyNavigationTest::RunUntilIdle(const AHV_AIController* Controller, float Seconds)
{
	for (float Time = 0.0f; Time < Seconds; Time += FTestEngine::DefaultStep)
	{
		Test.Engine.Tick();
		if (Controller->GetMoveStatus() == EPathFollowingStatus::Idle)
		{
			return true;
		}
	}
	return false;
}

FVector FEnemyNavigationTest::FeetOf(const AHV_EnemyCharacterBase* Enemy)
{
	return Enemy->GetCharacterMovement()->GetActorFeetLocation();
}
