// A smart navigation link as a component: its two ends are relative to the
// owning actor, it registers with the world's navigation system while it is
// registered itself, and an agent that reaches it is handed to whoever bound
// OnMoveReachedLink (a navigation link proxy), which takes over the
// crossing. Enabling or disabling it changes paths at once, without a
// rebuild; moving its ends takes effect with the next rebuild of its area.
//
// Models the engine's UNavLinkCustomComponent. Leaves out area classes, the
// broadcast to nearby agents when the link is toggled, and obstacles.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "NavLinkCustomInterface.h"

class UNavLinkCustomComponent;

/** The link was reached by the agent of PathComp, heading for DestPoint. */
DECLARE_DELEGATE_ThreeParams(FOnMoveReachedLink, UNavLinkCustomComponent* /*ThisComp*/, UObject* /*PathComp*/,
							 const FVector& /*DestPoint*/);

UCLASS()
class NAVIGATIONSYSTEM_API UNavLinkCustomComponent : public UActorComponent, public INavLinkCustomInterface
{
	DECLARE_UCLASS(UNavLinkCustomComponent, UActorComponent)
public:
	/** Sets both ends (relative to the owner) and the direction; the mesh takes them at its next rebuild here. */
	void SetLinkData(const FVector& RelativeStart, const FVector& RelativeEnd, ENavLinkDirection::Type Direction);

	/** The ends in world space (the relative ends without an owner). */
	FVector GetStartPoint() const;
	FVector GetEndPoint() const;

	/** Enables or disables the link; paths take it or avoid it from now on. */
	void SetEnabled(bool bNewEnabled);
	bool IsEnabled() const { return bLinkEnabled; }

	/** Whether the link is part of the navigation mesh (a proxy may keep its smart link out). */
	void SetNavigationRelevancy(bool bRelevant);

	/** Hands agents that reach the link to Delegate. */
	void SetMoveReachedLink(const FOnMoveReachedLink& Delegate) { OnMoveReachedLink = Delegate; }
	template <typename UserClass>
	void SetMoveReachedLink(UserClass* Object,
							void (UserClass::*Method)(UNavLinkCustomComponent*, UObject*, const FVector&))
	{
		OnMoveReachedLink = FOnMoveReachedLink::CreateUObject(Object, Method);
	}

	/** Whether any agent is crossing the link now. */
	bool HasMovingAgents() const;

	UNavLinkCustomComponent();

	// INavLinkCustomInterface
	void GetLinkData(FVector& LeftPt, FVector& RightPt, ENavLinkDirection::Type& Direction) const override;
	uint32 GetLinkId() const override { return NavLinkUserId; }
	void SetLinkId(uint32 NewUniqueId) override;
	UObject* GetLinkOwner() const override { return const_cast<UNavLinkCustomComponent*>(this); }
	bool IsLinkEnabled() const override { return bLinkEnabled; }
	bool IsLinkNavigationRelevant() const override { return bNavigationRelevant; }
	bool OnLinkMoveStarted(UObject* PathComp, const FVector& DestPoint) override;
	void OnLinkMoveFinished(UObject* PathComp) override;

	void OnRegister() override;
	void OnUnregister() override;

	/** The link's id; unique among the links of a navigation system once registered. */
	UPROPERTY()
	uint32 NavLinkUserId = 0;

	UPROPERTY(EditAnywhere)
	FVector LinkRelativeStart = FVector(70.0f, 0.0f, 0.0f);

	UPROPERTY(EditAnywhere)
	FVector LinkRelativeEnd = FVector(-70.0f, 0.0f, 0.0f);

	UPROPERTY(EditAnywhere)
	TEnumAsByte<ENavLinkDirection::Type> LinkDirection = ENavLinkDirection::BothWays;

	UPROPERTY(EditAnywhere)
	bool bLinkEnabled = true;

private:
	/** Asks the navigation system to rebuild around both ends (the link moved or came and went). */
	void MarkLinkAreaDirty() const;

	FOnMoveReachedLink OnMoveReachedLink;
	TArray<TWeakObjectPtr<UObject>> MovingAgents;
	bool bNavigationRelevant = true;
};
