#pragma once

#include "CoreMinimal.h"
#include "Navigation/PathFollowingComponent.h"

/**
 * The enemies' path following: navigation data chosen by agent name, a
 * no-strafing mode that turns the move input gradually from the agent's
 * facing towards the path (NoStrafeTurnSpeed × frame time of the angle per
 * frame, unlimited, so it can overshoot), root-motion navigation that hands
 * the direction to the enemy's animation (RootMotionMoveReq and
 * BP_DoRootMotionMove) instead of moving it, a reach test that also counts a
 * target the agent has run past, and the jump links of AHV_NavLinkProxy
 * handed to the controller's scripts. The move input of the last
 * input-driven frame is kept and stands in for the root-motion request of a
 * velocity-driven one.
 */
UCLASS()
class WRENHOLLOW_API UHV_PathFollowingComponent : public UPathFollowingComponent
{
	DECLARE_UCLASS(UHV_PathFollowingComponent, UPathFollowingComponent)
public:
	/** Factor of the no-strafing turn, per second. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float NoStrafeTurnSpeed = 200.0f;

	/** Turn the move input gradually instead of moving straight at the path. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDisableStrafing = false;

	/** The enemy's animation moves it; path following only says where. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bRootMotionNav = false;

	/** The navigation data (agent) to use. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName AgentName = FName(TEXT("Default"));

	/** The move input of the last input-driven frame; zero until one ran. */
	const FVector& GetLastMoveInput() const { return LastMoveInput; }

	void SetMovementComponent(UNavMovementComponent* MoveComp) override;
	void FinishUsingCustomLink(INavLinkCustomInterface* CustomNavLink) override;
	void FollowPathSegment(float DeltaTime) override;
	void StartUsingCustomLink(INavLinkCustomInterface* CustomNavLink, const FVector& DestPoint) override;
	bool HasReachedCurrentTarget(const FVector& CurrentLocation) const override;
	void OnNavigationInitDone() override;

protected:
	/** The goal actor of the current path; none without a path or goal. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	AActor* GetPathTargetActor() const;

	/** Whether the current path follows a live goal actor. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsFollowingTargetActor() const;

	/** The length from the path's first point through the current segment's start to the end; 0 without a path. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	float GetRemainingPathLength();

	/** The path points from the current segment's start to the end; empty without a path. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	TArray<FVector> GetRemainingPathNodes();

	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsOnValidPath() const;

private:
	/**
	 * The first registered data named AgentName that is not being destroyed; when
	 * none matches and none is in use, the data for the movement's agent properties.
	 */
	void SelectNavDataByAgentName();
	/** The enemy owning the movement, for root-motion requests; null for any other owner. */
	class AHV_EnemyCharacterBase* GetEnemy() const;
	/** Hands Move to the enemy's animation. */
	void RequestRootMotionMove(const FVector& Move) const;

	FVector LastMoveInput = FVector::ZeroVector;
};
