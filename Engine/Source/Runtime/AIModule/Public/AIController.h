// The controller of an AI agent: it possesses a pawn, moves it along
// navigation paths with its path-following component (the default
// sub-object "PathFollowingComponent", whose class a subclass may replace
// with SetDefaultSubobjectClass) and tells scripts when a move ends. It is a
// team agent with a settable team.
//
// Models the engine's AAIController for movement. Leaves out behaviour
// trees, blackboards, perception, focus and gameplay tasks.
#pragma once

#include "AITypes.h"
#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "GenericTeamAgentInterface.h"
#include "Navigation/PathFollowingComponent.h"
#include "NavigationPath.h"

struct FPathFindingQuery;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FAIMoveCompletedSignature, FAIRequestID, RequestID,
											 EPathFollowingResult::Type, Result);

UCLASS()
class AIMODULE_API AAIController : public AController, public IGenericTeamAgentInterface
{
	DECLARE_UCLASS(AAIController, AController)
public:
	/** The name of the path-following default sub-object. */
	static const FName PathFollowingComponentName;

	/** Moves to Dest (see MoveTo); AcceptanceRadius below 0 means 0. */
	UFUNCTION(BlueprintCallable)
	EPathFollowingRequestResult::Type MoveToLocation(const FVector& Dest, float AcceptanceRadius = -1.0f,
													 bool bStopOnOverlap = true, bool bUsePathfinding = true,
													 bool bProjectDestinationToNavigation = false, bool bCanStrafe = true,
													 bool bAllowPartialPath = true);

	/** Moves to Goal and follows it while it moves (see MoveTo). */
	UFUNCTION(BlueprintCallable)
	EPathFollowingRequestResult::Type MoveToActor(AActor* Goal, float AcceptanceRadius = -1.0f,
												  bool bStopOnOverlap = true, bool bUsePathfinding = true,
												  bool bCanStrafe = true, bool bAllowPartialPath = true);

	/** Aborts the move in progress. */
	UFUNCTION(BlueprintCallable)
	void StopMovement();

	UFUNCTION(BlueprintCallable)
	EPathFollowingStatus::Type GetMoveStatus() const;

	UFUNCTION(BlueprintCallable)
	UPathFollowingComponent* GetPathFollowingComponent() const { return PathFollowingComponent; }

	/**
	 * Finds a path for MoveRequest and follows it. Failed for an invalid
	 * request, a missing pawn or path-following component, or no path;
	 * AlreadyAtGoal (the move finishes at once, successfully) when the pawn is
	 * there; RequestSuccessful otherwise, with the path in OutPath.
	 */
	virtual FPathFollowingRequestResult MoveTo(const FAIMoveRequest& MoveRequest, FNavPathSharedPtr* OutPath = nullptr);

	/** A move ended; the base tells scripts through ReceiveMoveCompleted. */
	virtual void OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result);

	explicit AAIController(const FObjectInitializer& ObjectInitializer);

	void Possess(APawn* InPawn) override;
	void UnPossess() override;
	void PostInitializeComponents() override;

	// IGenericTeamAgentInterface
	void SetGenericTeamId(const FGenericTeamId& NewTeamID) override { TeamID = NewTeamID; }
	FGenericTeamId GetGenericTeamId() const override { return TeamID; }

	/** Raised when a move ends. */
	UPROPERTY(BlueprintAssignable)
	FAIMoveCompletedSignature ReceiveMoveCompleted;

protected:
	/** The query for MoveRequest's path: from the pawn to the goal on the path follower's data. */
	virtual bool BuildPathfindingQuery(const FAIMoveRequest& MoveRequest, FPathFindingQuery& OutQuery) const;
	/** The path for MoveRequest: found on the navigation data, or straight without pathfinding. */
	virtual void FindPathForMoveRequest(const FAIMoveRequest& MoveRequest, FPathFindingQuery& Query,
										FNavPathSharedPtr& OutPath) const;

	FGenericTeamId TeamID;

private:
	UPROPERTY(VisibleDefaultsOnly)
	UPathFollowingComponent* PathFollowingComponent = nullptr;
};
