/*
 * Spawns the agent that movement tests drive and steps the engine until its move is over.
 * SpawnAgent has to run first, since it fills the Agent, AgentController and Recorder that the
 * other helpers read without a null check. A second call replaces all three.
 */
#include "AITestFixture.h"

#include "Components/CapsuleComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

IMPLEMENT_UCLASS(UTestMoveRecorder, "/Script/AIModuleTests")
{
	// AddDynamic binds by function name, so the handler must be registered here.
	Builder.Function(TEXT("OnMoveCompleted"), &UTestMoveRecorder::OnMoveCompleted, FUNC_None,
					 {TEXT("RequestID"), TEXT("Result")});
}

void UTestMoveRecorder::OnMoveCompleted(FAIRequestID RequestID, EPathFollowingResult::Type Result)
{
	Completed.Add({RequestID.GetID(), Result});
}

IMPLEMENT_UCLASS(UTestPathFollowingComponent, "/Script/AIModuleTests") {}

IMPLEMENT_UCLASS(ATestAIController, "/Script/AIModuleTests") {}

// The class is swapped before Super runs because the parent constructor creates the component.
ATestAIController::ATestAIController(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<UTestPathFollowingComponent>(
		  AAIController::PathFollowingComponentName))
{
}

ACharacter* FAITest::SpawnAgent(const FVector& Location, bool bBuildFirst)
{
	if (bBuildFirst)
	{
		NavSys->Build();
	}
	// An actor's location is its capsule's centre: feet at Z 0 put it at Z 88.
	Agent = Engine.SpawnActor<ACharacter>(ACharacter::StaticClass(),
										  FTransform(Location + FVector(0.0f, 0.0f, 88.0f)));
	AgentController = Engine.SpawnActor<ATestAIController>(ATestAIController::StaticClass());
	AgentController->Possess(Agent);
	Recorder = NewObject<UTestMoveRecorder>(World);
	AgentController->ReceiveMoveCompleted.AddDynamic(Recorder, &UTestMoveRecorder::OnMoveCompleted);
	return Agent;
}

bool FAITest::RunUntilIdle(float Seconds)
{
	// Ticks before testing, so an already idle agent costs one frame.
	for (float Time = 0.0f; Time < Seconds; Time += FTestEngine::DefaultStep)
	{
		Engine.Tick();
		if (AgentController->GetMoveStatus() == EPathFollowingStatus::Idle)
		{
			return true;
		}
	}
	return false;
}

UTestPathFollowingComponent* FAITest::Follower() const
{
	return Cast<UTestPathFollowingComponent>(AgentController->GetPathFollowingComponent());
}

FVector FAITest::Feet() const
{
	return Agent->GetCharacterMovement()->GetActorFeetLocation();
}
