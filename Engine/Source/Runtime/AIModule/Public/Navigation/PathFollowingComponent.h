// Path following: moves an agent along a navigation path by asking its
// movement component, each tick, for a move towards the current segment's
// end.
//
// A request (RequestMove) starts on segment 0; each tick the component first
// tests whether the agent reached the segment's end (HasReachedCurrentTarget:
// within the acceptance radius at the goal, past or on the point elsewhere),
// moves on to the next segment or finishes, then follows the segment
// (FollowPathSegment): acceleration-based movement gets a direction as input
// (scaled down within the braking distance of the goal), velocity-based
// movement the velocity that reaches the target this frame. A segment that
// starts at a custom navigation link uses the link (StartUsingCustomLink);
// when the link takes the crossing over, the move pauses until ResumeMove,
// and the link is released when its segment ends (FinishUsingCustomLink).
// The path is followed again from the agent's location when its goal actor
// moves away from where the path leads. An agent that stays within the block
// detection distance for the sampled time is blocked. Every request ends in
// OnRequestFinished with its id and result (a new request aborts the old).
//
// Models the engine's UPathFollowingComponent. Leaves out meta paths,
// crowd following, the off-path test and partial-path repathing.
#pragma once

#include "AITypes.h"
#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "NavigationPath.h"

class ANavigationData;
class INavLinkCustomInterface;
class UNavMovementComponent;
class UPathFollowingComponent;

UENUM(BlueprintType)
namespace EPathFollowingStatus
{
enum Type : int
{
	/** No request. */
	Idle,
	/** A request waits for its path. */
	Waiting,
	/** A request is held (a link is crossing the agent). */
	Paused,
	/** The agent follows its path. */
	Moving,
};
}

UENUM(BlueprintType)
namespace EPathFollowingResult
{
enum Type : int
{
	Success,
	Blocked,
	OffPath,
	Aborted,
	Skipped_DEPRECATED,
	Invalid,
};
}

UENUM(BlueprintType)
namespace EPathFollowingRequestResult
{
enum Type : int
{
	Failed,
	AlreadyAtGoal,
	RequestSuccessful,
};
}

/** How a request ended. */
struct AIMODULE_API FPathFollowingResult
{
	FPathFollowingResult(EPathFollowingResult::Type InCode = EPathFollowingResult::Invalid) : Code(InCode) {}

	bool IsSuccess() const { return Code == EPathFollowingResult::Success; }
	bool IsFailure() const { return Code != EPathFollowingResult::Success; }

	TEnumAsByte<EPathFollowingResult::Type> Code;
};

/** What a move request gave: its id, and whether it started. */
struct AIMODULE_API FPathFollowingRequestResult
{
	FAIRequestID MoveId;
	TEnumAsByte<EPathFollowingRequestResult::Type> Code = EPathFollowingRequestResult::Failed;

	operator EPathFollowingRequestResult::Type() const { return Code; }
};

DECLARE_MULTICAST_DELEGATE_TwoParams(FPathFollowingRequestCompletedSignature, FAIRequestID,
									 const FPathFollowingResult&);
/** Lets the owner adjust the move of a frame (an input direction or a velocity) before it is requested. */
DECLARE_DELEGATE_TwoParams(FPostProcessMoveSignature, UPathFollowingComponent* /*Comp*/, FVector& /*Velocity*/);

UCLASS()
class AIMODULE_API UPathFollowingComponent : public UActorComponent
{
	DECLARE_UCLASS(UPathFollowingComponent, UActorComponent)
public:
	UFUNCTION(BlueprintCallable)
	EPathFollowingStatus::Type GetPathFollowingStatus() const { return Status; }

	/** The destination of the current path; the invalid location without one. */
	UFUNCTION(BlueprintCallable)
	FVector GetPathDestination() const;

	/**
	 * Follows InPath for RequestData (aborting a request in progress first).
	 * The invalid id when the path is not valid or there is no movement.
	 */
	FAIRequestID RequestMove(const FAIMoveRequest& RequestData, FNavPathSharedPtr InPath);
	/** Makes a request that finishes at once with Result; its id. */
	FAIRequestID RequestMoveWithImmediateFinish(EPathFollowingResult::Type Result);
	/** Ends the current request (if RequestID matches it) with Result. */
	void AbortMove(EPathFollowingResult::Type Result = EPathFollowingResult::Aborted,
				   FAIRequestID RequestID = FAIRequestID::CurrentRequest);
	void PauseMove(FAIRequestID RequestID = FAIRequestID::CurrentRequest);
	void ResumeMove(FAIRequestID RequestID = FAIRequestID::CurrentRequest);

	EPathFollowingStatus::Type GetStatus() const { return Status; }
	FAIRequestID GetCurrentRequestId() const { return CurrentRequestId; }
	const FNavPathSharedPtr& GetPath() const { return Path; }
	bool HasValidPath() const { return Path.IsValid() && Path->IsValid(); }
	uint32 GetCurrentPathIndex() const { return uint32(MoveSegmentStartIndex); }
	uint32 GetNextPathIndex() const { return uint32(MoveSegmentEndIndex); }

	/** Whether the agent is at Request's goal already (the request's acceptance and radii). */
	bool HasReached(const FAIMoveRequest& Request) const;

	/** The movement component moved; finds the navigation data for its agent. */
	virtual void SetMovementComponent(UNavMovementComponent* MoveComp);
	UNavMovementComponent* GetMovementComponent() const { return MovementComp; }
	/** Takes the movement of the owner (or of the pawn of a controller owner). */
	void UpdateCachedComponents();
	/** The navigation data paths are followed on; null until one is found. */
	ANavigationData* GetNavData() const { return MyNavData; }

	/** The end of the current segment; the agent's feet without a path. */
	FVector GetCurrentTargetLocation() const;
	/** The unit direction of the current segment; the agent's forward without a path. */
	FVector GetCurrentDirection() const;
	/** Whether a request is followed on a valid path. */
	bool IsOnPath() const;

	/** Stores the block detection's distance, sampling interval and sample count, and starts sampling anew. */
	void SetBlockDetection(float DistanceThreshold, float Interval, int32 NumSamples);
	void SetBlockDetectionState(bool bEnable);
	bool IsBlockDetectionActive() const { return bUseBlockDetection; }
	float GetBlockDetectionDistance() const { return BlockDetectionDistance; }
	float GetBlockDetectionInterval() const { return BlockDetectionInterval; }
	int32 GetBlockDetectionSampleCount() const { return BlockDetectionSampleCount; }

	UPathFollowingComponent();

	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	void OnUnregister() override;

	/** One frame's move along the current segment. */
	virtual void FollowPathSegment(float DeltaTime);
	/** The agent starts the link segment leading to DestPoint. */
	virtual void StartUsingCustomLink(INavLinkCustomInterface* CustomNavLink, const FVector& DestPoint);
	/** The agent is done with the link. */
	virtual void FinishUsingCustomLink(INavLinkCustomInterface* CustomNavLink);
	/** Whether the agent at CurrentLocation (its feet) reached the current segment's end. */
	virtual bool HasReachedCurrentTarget(const FVector& CurrentLocation) const;
	/** The navigation system made its first data: the component looks for its own. */
	virtual void OnNavigationInitDone();

	/** Every request's end: its id and result. */
	FPathFollowingRequestCompletedSignature OnRequestFinished;

	/** Adjusts each frame's requested move before it goes to the movement component. */
	FPostProcessMoveSignature PostProcessMove;

protected:
	/** Starts the segment from point SegmentStartIndex, using the link that starts there. */
	virtual void SetMoveSegment(int32 SegmentStartIndex);
	/** The reach test and the segment change of a tick. */
	void UpdatePathSegment();
	/** Ends the request with Result and tells the listeners. */
	void OnPathFinished(const FPathFollowingResult& Result);
	/** The link currently used, if its owner still exists. */
	INavLinkCustomInterface* GetCurrentCustomLink() const;
	/** Follows the path again from the agent to its goal actor; false when no path is found. */
	bool RepathToGoalActor();
	/** From which segment on, and from how far, the agent brakes for the goal. */
	void UpdateDecelerationData();
	/**
	 * Braking for the goal: from the deceleration segment on and within the braking
	 * distance of the path's end, sets bIsDecelerating and scales MoveInput by the
	 * share of the braking distance left.
	 */
	void ApplyDeceleration(const FVector& CurrentLocation, FVector& MoveInput);
	/** Samples the agent's location; true when the samples show it blocked. */
	bool UpdateBlockDetection();
	void ResetBlockDetectionData();
	/** The acceptance test: 2-D distance within Radius of Goal and height within the agent's half height. */
	bool IsWithinReach(const FVector& CurrentLocation, const FVector& Goal, float Radius) const;
	float GetAgentRadius() const;

	UPROPERTY(Transient)
	UNavMovementComponent* MovementComp = nullptr;

	UPROPERTY(Transient)
	ANavigationData* MyNavData = nullptr;

	FNavPathSharedPtr Path;
	int32 MoveSegmentStartIndex = 0;
	int32 MoveSegmentEndIndex = 0;
	/** The unit direction of the current segment. */
	FVector MoveSegmentDirection = FVector::ZeroVector;
	/** From this segment on the agent brakes within CachedBrakingDistance of the goal. */
	int32 DecelerationSegmentIndex = 0;
	float CachedBrakingDistance = 0.0f;
	bool bIsDecelerating = false;

	/** The current request's acceptance radius (0 or more) and what the reach test adds to it. */
	float AcceptanceRadius = 0.0f;
	bool bReachTestIncludesAgentRadius = true;
	bool bReachTestIncludesGoalRadius = true;

	TEnumAsByte<EPathFollowingStatus::Type> Status = EPathFollowingStatus::Idle;
	FAIRequestID CurrentRequestId = FAIRequestID::InvalidRequest;
	TWeakObjectPtr<UObject> CurrentCustomLinkOb;
	uint32 CurrentCustomLinkId = 0;

	bool bUseBlockDetection = true;
	float BlockDetectionDistance = 10.0f;
	float BlockDetectionInterval = 0.5f;
	int32 BlockDetectionSampleCount = 10;
	float BlockDetectionTimeToSample = 0.0f;
	TArray<FVector> LocationSamples;
	int32 NextSampleIndex = 0;

	/** Goal actors moving farther than this from where the path leads are followed anew. */
	static constexpr float GoalActorTetherDistance = 100.0f;

private:
	/** The segment from the current start point to the next is a navigation link. */
	bool IsOnLinkSegment() const;
};
