// A placed navigation link: plain point links that the mesh joins like its
// own edges, and one smart link (a custom link component) whose crossing is
// handed to scripts. An agent reaching the smart link waits on it; scripts
// hear OnSmartLinkReached (and ReceiveSmartLinkReached), move the agent and
// let it go on with ResumePathFollowing.
//
// Models the engine's ANavLinkProxy. Leaves out the editor sprite and the
// link's area classes.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "NavLinkDefinition.h"
#include "NavLinkHostInterface.h"

class UNavLinkCustomComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSmartLinkReachedSignature, AActor*, MovingActor, const FVector&,
											 DestinationPoint);

UCLASS(Blueprintable)
class AIMODULE_API ANavLinkProxy : public AActor, public INavLinkHostInterface
{
	DECLARE_UCLASS(ANavLinkProxy, AActor)
public:
	/** Opens or closes the smart link for paths, at once. */
	UFUNCTION(BlueprintCallable)
	void SetSmartLinkEnabled(bool bEnabled);

	UFUNCTION(BlueprintCallable)
	bool IsSmartLinkEnabled() const;

	/** Whether an agent is crossing the smart link now. */
	UFUNCTION(BlueprintCallable)
	bool HasMovingAgents() const;

	/** Lets Agent (a pawn, or the owner of a path-following component) go on along its path. */
	UFUNCTION(BlueprintCallable)
	void ResumePathFollowing(AActor* Agent);

	/** Script event: Agent reached the smart link heading for Destination. */
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveSmartLinkReached(AActor* Agent, const FVector& Destination);

	UNavLinkCustomComponent* GetSmartLinkComp() const { return SmartLinkComp; }

	explicit ANavLinkProxy(const FObjectInitializer& ObjectInitializer);

	/** The plain links, in the proxy's space; the constructor adds one. */
	UPROPERTY(EditAnywhere)
	TArray<FNavigationLink> PointLinks;

	/** Whether the smart link is part of the navigation mesh. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bSmartLinkIsRelevant = false;

	/** An agent reached the smart link. */
	UPROPERTY(BlueprintAssignable)
	FSmartLinkReachedSignature OnSmartLinkReached;

	void PostLoad() override;
	void PostRegisterAllComponents() override;

	// INavLinkHostInterface
	bool GetNavigationLinksArray(TArray<FNavigationLink>& OutLink) const override;

protected:
	/** The smart link's handler: tells scripts which actor arrived. */
	void NotifySmartLinkReached(UNavLinkCustomComponent* LinkComp, UObject* PathingAgent, const FVector& DestPoint);

private:
	UPROPERTY(VisibleAnywhere)
	UNavLinkCustomComponent* SmartLinkComp = nullptr;
};
