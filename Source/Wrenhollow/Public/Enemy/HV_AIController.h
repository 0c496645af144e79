#pragma once

#include "AIController.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AHV_NavLinkProxy;
class UGameInstance;
class UHV_PathFollowingComponent;

/**
 * The enemies' AI controller: it follows paths with UHV_PathFollowingComponent,
 * reports every enemy as team 1, reserves the jump links (AHV_NavLinkProxy)
 * on each path it starts so that two enemies do not take one link at once,
 * releases them when the move ends or a new one starts, and hands each jump
 * to scripts (ExecuteNavLinkAction). It keeps the world's game instance from
 * begin play to find its world while it has none of its own.
 */
UCLASS()
class WRENHOLLOW_API AHV_AIController : public AAIController
{
	DECLARE_UCLASS(AHV_AIController, AAIController)
public:
	/** The controller's path-following component. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	UHV_PathFollowingComponent* GetVQ_PathFollowingComponent();

	/** Script event: perform the jump across NavLink to Destination, then let the agent go on. */
	UFUNCTION(BlueprintImplementableEvent)
	void ExecuteNavLinkAction(AHV_NavLinkProxy* NavLink, FVector Destination);

	explicit AHV_AIController(const FObjectInitializer& ObjectInitializer);

	/** The links this controller reserved on its current path. */
	UPROPERTY(Transient)
	TArray<AHV_NavLinkProxy*> ReservedNavLinks;

	/** For scripts; the native code does not read it. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bClaimNavLinksOnMove = false;

	UWorld* GetWorld() const override;
	void BeginPlay() override;
	FPathFollowingRequestResult MoveTo(const FAIMoveRequest& MoveRequest, FNavPathSharedPtr* OutPath = nullptr) override;
	void OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result) override;

	/** Ignored: every enemy is on team 1. */
	void SetGenericTeamId(const FGenericTeamId& NewTeamID) override {}
	FGenericTeamId GetGenericTeamId() const override { return FGenericTeamId(1); }

private:
	/** Reserves every jump link on the current path for this controller. */
	void ReserveNavLinksOnPath();
	/** Starts the release of every reserved link and forgets them. */
	void ReleaseReservedNavLinks();

	TWeakObjectPtr<UGameInstance> CachedGameInstance;
};
