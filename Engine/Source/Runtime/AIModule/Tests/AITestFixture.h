// A playing world with navigation, and agents: characters possessed by AI
// controllers, with a recorder of their moves' ends.
#pragma once

#include "AIController.h"
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "NavigationSystem.h"
#include "TestEngine.h"
#include "TestLevelGeometry.h"

#include <gtest/gtest.h>

/** Records the moves that ended, as a script bound to ReceiveMoveCompleted would. */
UCLASS()
class UTestMoveRecorder : public UObject
{
	DECLARE_UCLASS(UTestMoveRecorder, UObject)
public:
	UFUNCTION()
	void OnMoveCompleted(FAIRequestID RequestID, EPathFollowingResult::Type Result);

	TArray<TPair<uint32, EPathFollowingResult::Type>> Completed;
};

/** A path follower whose state tests can read. */
UCLASS()
class UTestPathFollowingComponent : public UPathFollowingComponent
{
	DECLARE_UCLASS(UTestPathFollowingComponent, UPathFollowingComponent)
public:
	bool IsDecelerating() const { return bIsDecelerating; }
	float GetCachedBrakingDistance() const { return CachedBrakingDistance; }
	int32 GetDecelerationSegmentIndex() const { return DecelerationSegmentIndex; }
};

/** An AI controller with the readable path follower in place of the default one. */
UCLASS()
class ATestAIController : public AAIController
{
	DECLARE_UCLASS(ATestAIController, AAIController)
public:
	explicit ATestAIController(const FObjectInitializer& ObjectInitializer);
};

class FAITest : public testing::Test
{
protected:
	/** A character standing at Location (its feet) with a test controller; the mesh is built first unless told. */
	ACharacter* SpawnAgent(const FVector& Location, bool bBuildFirst = true);

	/** Frames of 1/60 s until the agent's move ends or Seconds pass; true when it ended. */
	bool RunUntilIdle(float Seconds);

	ATestAIController* Controller() const { return AgentController; }
	UTestPathFollowingComponent* Follower() const;
	FVector Feet() const;

	FTestEngine Engine;
	UWorld* const World = Engine.StartGame();
	UNavigationSystemV1* const NavSys = UNavigationSystemV1::InitializeForWorld(*World);
	ACharacter* Agent = nullptr;
	ATestAIController* AgentController = nullptr;
	UTestMoveRecorder* Recorder = nullptr;
};
