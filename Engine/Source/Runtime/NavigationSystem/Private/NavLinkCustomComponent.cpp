/*
 * Keeps one custom navigation link, whose two ends are stored relative to the owning actor, listed
 * with the navigation system while the component is registered. Changes to the ends or the id
 * dirty the area around the link so that its tiles rebuild, whereas enabling or disabling only
 * passes through UpdateCustomLink. Agents on the link are held as weak pointers, added by
 * OnLinkMoveStarted and removed by OnLinkMoveFinished.
 */
#include "NavLinkCustomComponent.h"

#include "GameFramework/Actor.h"
#include "NavigationSystem.h"

IMPLEMENT_UCLASS(UNavLinkCustomComponent, "/Script/NavigationSystem")
{
	using ThisClass = UNavLinkCustomComponent;
	Builder.Interface<INavLinkCustomInterface>();
	Builder.Property(TEXT("NavLinkUserId"), &ThisClass::NavLinkUserId);
	Builder.Property(TEXT("LinkRelativeStart"), &ThisClass::LinkRelativeStart, CPF_Edit);
	Builder.Property(TEXT("LinkRelativeEnd"), &ThisClass::LinkRelativeEnd, CPF_Edit);
	Builder.Property(TEXT("LinkDirection"), &ThisClass::LinkDirection, CPF_Edit);
	Builder.Property(TEXT("bLinkEnabled"), &ThisClass::bLinkEnabled, CPF_Edit);
}

namespace
{
/** Half-size of the box around each end that a change of the link asks to rebuild. */
constexpr float LinkDirtyExtent = 50.0f;
} // namespace

UNavLinkCustomComponent::UNavLinkCustomComponent() = default;

void UNavLinkCustomComponent::OnRegister()
{
	// MarkLinkAreaDirty does nothing unless IsRegistered() holds, so the base class runs first
	// here and last in OnUnregister.
	Super::OnRegister();
	if (UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetCurrent(GetWorld()))
	{
		NavSys->RegisterCustomLink(*this);
		MarkLinkAreaDirty();
	}
}

void UNavLinkCustomComponent::OnUnregister()
{
	if (UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetCurrent(GetWorld()))
	{
		NavSys->UnregisterCustomLink(*this);
		MarkLinkAreaDirty();
	}
	Super::OnUnregister();
}

void UNavLinkCustomComponent::SetLinkId(uint32 NewUniqueId)
{
	UNavigationSystemV1* const NavSys = IsRegistered() ? UNavigationSystemV1::GetCurrent(GetWorld()) : nullptr;
	// Comparing with this leaves alone another link that is listed under the same id.
	const bool bWasRegistered = NavSys != nullptr && NavSys->GetCustomLink(NavLinkUserId) == this;
	if (bWasRegistered)
	{
		// The system finds links by id, so the entry has to go while NavLinkUserId still holds the
		// old one.
		NavSys->UnregisterCustomLink(*this);
	}
	NavLinkUserId = NewUniqueId;
	if (bWasRegistered)
	{
		NavSys->RegisterCustomLink(*this);
		MarkLinkAreaDirty();
	}
}

void UNavLinkCustomComponent::SetLinkData(const FVector& RelativeStart, const FVector& RelativeEnd,
										  ENavLinkDirection::Type Direction)
{
	// Marked before and after the change: the old ends must lose the link and the new ends must
	// gain it.
	MarkLinkAreaDirty();
	LinkRelativeStart = RelativeStart;
	LinkRelativeEnd = RelativeEnd;
	LinkDirection = Direction;
	MarkLinkAreaDirty();
}

FVector UNavLinkCustomComponent::GetStartPoint() const
{
	const AActor* const Owner = GetOwner();
	return Owner != nullptr ? Owner->GetActorTransform().TransformPosition(LinkRelativeStart) : LinkRelativeStart;
}

FVector UNavLinkCustomComponent::GetEndPoint() const
{
	const AActor* const Owner = GetOwner();
	return Owner != nullptr ? Owner->GetActorTransform().TransformPosition(LinkRelativeEnd) : LinkRelativeEnd;
}

void UNavLinkCustomComponent::GetLinkData(FVector& LeftPt, FVector& RightPt, ENavLinkDirection::Type& Direction) const
{
	LeftPt = GetStartPoint();
	RightPt = GetEndPoint();
	Direction = LinkDirection;
}

void UNavLinkCustomComponent::SetEnabled(bool bNewEnabled)
{
	if (bLinkEnabled == bNewEnabled)
	{
		return;
	}
	bLinkEnabled = bNewEnabled;
	if (UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetCurrent(GetWorld()))
	{
		NavSys->UpdateCustomLink(*this);
	}
}

void UNavLinkCustomComponent::SetNavigationRelevancy(bool bRelevant)
{
	if (bNavigationRelevant != bRelevant)
	{
		bNavigationRelevant = bRelevant;
		MarkLinkAreaDirty();
	}
}

bool UNavLinkCustomComponent::HasMovingAgents() const
{
	return MovingAgents.ContainsByPredicate([](const TWeakObjectPtr<UObject>& Agent) { return Agent.IsValid(); });
}

bool UNavLinkCustomComponent::OnLinkMoveStarted(UObject* PathComp, const FVector& DestPoint)
{
	MovingAgents.RemoveAll([](const TWeakObjectPtr<UObject>& Agent) { return !Agent.IsValid(); });
	// The agent is recorded even when no handler is bound and the result is false; a repeated
	// start keeps a single entry.
	MovingAgents.AddUnique(PathComp);
	if (!OnMoveReachedLink.IsBound())
	{
		return false;
	}
	OnMoveReachedLink.Execute(this, PathComp, DestPoint);
	return true;
}

void UNavLinkCustomComponent::OnLinkMoveFinished(UObject* PathComp)
{
	MovingAgents.RemoveAll([PathComp](const TWeakObjectPtr<UObject>& Agent)
						   { return !Agent.IsValid() || Agent.Get() == PathComp; });
}

void UNavLinkCustomComponent::MarkLinkAreaDirty() const
{
	UNavigationSystemV1* const NavSys = IsRegistered() ? UNavigationSystemV1::GetCurrent(GetWorld()) : nullptr;
	if (NavSys == nullptr || !NavSys->IsNavigationBuilt())
	{
		return;
	}
	const FVector Extent(LinkDirtyExtent);
	// Adding the boxes gives one box that also spans the gap: ends at (0, 0, 0) and (300, 0, 0)
	// dirty everything from (-50, -50, -50) to (350, 50, 50).
	NavSys->AddDirtyArea(FBox::BuildAABB(GetStartPoint(), Extent) + FBox::BuildAABB(GetEndPoint(), Extent),
						 ENavigationDirtyFlag::All);
}
