// The identity of an AI move request and what a move asks for.
//
// Models the engine's FAIRequestID and FAIMoveRequest. Leaves out query
// filter classes and user data.
#pragma once

#include "AI/NavigationSystemBase.h"
#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;

/** The id of a move request; AnyRequest matches every id, InvalidRequest none. */
USTRUCT(BlueprintType)
struct AIMODULE_API FAIRequestID
{
	DECLARE_USTRUCT(FAIRequestID)

	static const FAIRequestID AnyRequest;
	static const FAIRequestID CurrentRequest;
	static const FAIRequestID InvalidRequest;

	FAIRequestID(uint32 InRequestID = InvalidRequestID) : RequestID(InRequestID) {}

	bool IsValid() const { return RequestID != InvalidRequestID; }
	/** Equal ids, or one of them is AnyRequest. */
	bool IsEquivalent(FAIRequestID Other) const
	{
		return RequestID == Other.RequestID || RequestID == AnyRequestID || Other.RequestID == AnyRequestID;
	}
	uint32 GetID() const { return RequestID; }
	operator uint32() const { return RequestID; }
	bool operator==(const FAIRequestID& Other) const { return RequestID == Other.RequestID; }

	UPROPERTY()
	uint32 RequestID = InvalidRequestID;

private:
	static constexpr uint32 AnyRequestID = 0;
	static constexpr uint32 CurrentRequestID = uint32(-2);
	static constexpr uint32 InvalidRequestID = uint32(-1);
};

/** A move to a location or to an actor. */
struct AIMODULE_API FAIMoveRequest
{
	FAIMoveRequest() = default;
	explicit FAIMoveRequest(const FVector& InGoalLocation) { SetGoalLocation(InGoalLocation); }
	explicit FAIMoveRequest(AActor* InGoalActor) { SetGoalActor(InGoalActor); }

	FAIMoveRequest& SetGoalLocation(const FVector& InGoalLocation);
	FAIMoveRequest& SetGoalActor(AActor* InGoalActor);
	/** Within this distance of the goal (plus the agent's and the goal's radius when asked) the move is done; negative: 0. */
	FAIMoveRequest& SetAcceptanceRadius(float Radius)
	{
		AcceptanceRadius = Radius;
		return *this;
	}
	FAIMoveRequest& SetUsePathfinding(bool bPathfinding)
	{
		bUsePathfinding = bPathfinding;
		return *this;
	}
	FAIMoveRequest& SetAllowPartialPath(bool bAllowPartial)
	{
		bAllowPartialPath = bAllowPartial;
		return *this;
	}
	FAIMoveRequest& SetProjectGoalLocation(bool bProject)
	{
		bProjectGoalOnNavigation = bProject;
		return *this;
	}
	FAIMoveRequest& SetCanStrafe(bool bStrafe)
	{
		bCanStrafe = bStrafe;
		return *this;
	}
	FAIMoveRequest& SetReachTestIncludesAgentRadius(bool bInclude)
	{
		bReachTestIncludesAgentRadius = bInclude;
		return *this;
	}
	FAIMoveRequest& SetReachTestIncludesGoalRadius(bool bInclude)
	{
		bReachTestIncludesGoalRadius = bInclude;
		return *this;
	}

	/** A request has a goal: a live actor, or a location. */
	bool IsValid() const { return bInitialized && (!bMoveToActor || GoalActor.IsValid()); }
	bool IsMoveToActorRequest() const { return bMoveToActor; }
	AActor* GetGoalActor() const { return bMoveToActor ? GoalActor.Get() : nullptr; }
	FVector GetGoalLocation() const { return GoalLocation; }
	/** The goal actor's location for an actor request, else the goal location. */
	FVector GetDestination() const;
	float GetAcceptanceRadius() const { return AcceptanceRadius; }
	bool IsUsingPathfinding() const { return bUsePathfinding; }
	bool IsUsingPartialPaths() const { return bAllowPartialPath; }
	bool IsProjectingGoal() const { return bProjectGoalOnNavigation; }
	bool CanStrafe() const { return bCanStrafe; }
	bool IsReachTestIncludingAgentRadius() const { return bReachTestIncludesAgentRadius; }
	bool IsReachTestIncludingGoalRadius() const { return bReachTestIncludesGoalRadius; }

private:
	TWeakObjectPtr<AActor> GoalActor;
	FVector GoalLocation = FNavigationSystem::InvalidLocation;
	float AcceptanceRadius = -1.0f;
	bool bInitialized = false;
	bool bMoveToActor = false;
	bool bUsePathfinding = true;
	bool bAllowPartialPath = true;
	bool bProjectGoalOnNavigation = true;
	bool bCanStrafe = true;
	bool bReachTestIncludesAgentRadius = true;
	bool bReachTestIncludesGoalRadius = true;
};
