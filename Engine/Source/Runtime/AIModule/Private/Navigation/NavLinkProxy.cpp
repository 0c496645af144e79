/*
 * An actor that offers plain point links to navigation, and a smart link that tells game code when
 * an agent reaches it. The smart link component calls NotifySmartLinkReached, which works out the
 * agent and raises first the script event, then OnSmartLinkReached. Once game code is done with
 * the agent, ResumePathFollowing lets its paused move go on.
 */
#include "Navigation/NavLinkProxy.h"

#include "AIController.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Pawn.h"
#include "NavLinkCustomComponent.h"
#include "Navigation/PathFollowingComponent.h"

IMPLEMENT_UCLASS(ANavLinkProxy, "/Script/AIModule")
{
	using ThisClass = ANavLinkProxy;
	Builder.Interface<INavLinkHostInterface>();
	Builder.Function(TEXT("SetSmartLinkEnabled"), &ThisClass::SetSmartLinkEnabled, FUNC_BlueprintCallable,
					 {TEXT("bEnabled")});
	Builder.Function(TEXT("IsSmartLinkEnabled"), &ThisClass::IsSmartLinkEnabled, FUNC_BlueprintCallable);
	Builder.Function(TEXT("HasMovingAgents"), &ThisClass::HasMovingAgents, FUNC_BlueprintCallable);
	Builder.Function(TEXT("ResumePathFollowing"), &ThisClass::ResumePathFollowing, FUNC_BlueprintCallable,
					 {TEXT("Agent")});
	Builder.Event<void(AActor*, const FVector&)>(TEXT("ReceiveSmartLinkReached"), FUNC_BlueprintImplementableEvent,
												 {TEXT("Agent"), TEXT("Destination")});
	Builder.Property(TEXT("PointLinks"), &ThisClass::PointLinks, CPF_Edit);
	Builder.Property(TEXT("bSmartLinkIsRelevant"), &ThisClass::bSmartLinkIsRelevant,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("OnSmartLinkReached"), &ThisClass::OnSmartLinkReached, CPF_BlueprintAssignable);
	Builder.Property(TEXT("SmartLinkComp"), &ThisClass::SmartLinkComp, CPF_Edit | CPF_EditConst);
}

namespace
{
// Asks a pawn's AI controller first, as AAIController owns its path following component. Other
// agents, pawns with another kind of controller among them, are searched for a component of their
// own.
UPathFollowingComponent* FindPathFollowing(AActor* Agent)
{
	if (const APawn* const Pawn = Cast<APawn>(Agent))
	{
		if (const AAIController* const Controller = Cast<AAIController>(Pawn->GetController()))
		{
			return Controller->GetPathFollowingComponent();
		}
	}
	return Agent != nullptr ? Agent->FindComponentByClass<UPathFollowingComponent>() : nullptr;
}
} // namespace

ANavLinkProxy::ANavLinkProxy(const FObjectInitializer& ObjectInitializer)
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("PositionComponent")));
	PointLinks.Add(FNavigationLink());
	SmartLinkComp = CreateDefaultSubobject<UNavLinkCustomComponent>(TEXT("SmartLinkComp"));
	// Starts out irrelevant; PostLoad and PostRegisterAllComponents apply bSmartLinkIsRelevant,
	// whose loaded or edited value is not known during construction.
	SmartLinkComp->SetNavigationRelevancy(false);
	SmartLinkComp->SetMoveReachedLink(this, &ANavLinkProxy::NotifySmartLinkReached);
}

void ANavLinkProxy::PostLoad()
{
	Super::PostLoad();
	if (SmartLinkComp != nullptr)
	{
		SmartLinkComp->SetNavigationRelevancy(bSmartLinkIsRelevant);
	}
}

void ANavLinkProxy::PostRegisterAllComponents()
{
	Super::PostRegisterAllComponents();
	if (SmartLinkComp != nullptr)
	{
		SmartLinkComp->SetNavigationRelevancy(bSmartLinkIsRelevant);
	}
}

bool ANavLinkProxy::GetNavigationLinksArray(TArray<FNavigationLink>& OutLink) const
{
	// Appends, so links already in OutLink stay; the result tells only whether this proxy added
	// some.
	OutLink.Append(PointLinks);
	return PointLinks.Num() > 0;
}

void ANavLinkProxy::SetSmartLinkEnabled(bool bEnabled)
{
	if (SmartLinkComp != nullptr)
	{
		SmartLinkComp->SetEnabled(bEnabled);
	}
}

bool ANavLinkProxy::IsSmartLinkEnabled() const
{
	return SmartLinkComp != nullptr && SmartLinkComp->IsEnabled();
}

bool ANavLinkProxy::HasMovingAgents() const
{
	return SmartLinkComp != nullptr && SmartLinkComp->HasMovingAgents();
}

void ANavLinkProxy::ResumePathFollowing(AActor* Agent)
{
	if (UPathFollowingComponent* const PathFollowing = FindPathFollowing(Agent))
	{
		// ResumeMove acts only on a paused move, so a call for an agent that is already moving or
		// idle changes nothing.
		PathFollowing->ResumeMove();
	}
}

// The path following component may sit on a controller, but listeners get the pawn. A controller
// without a pawn leaves no agent to report, so neither event is raised.
void ANavLinkProxy::NotifySmartLinkReached(UNavLinkCustomComponent* LinkComp, UObject* PathingAgent,
										   const FVector& DestPoint)
{
	const UPathFollowingComponent* const PathFollowing = Cast<UPathFollowingComponent>(PathingAgent);
	AActor* Agent = PathFollowing != nullptr ? PathFollowing->GetOwner() : nullptr;
	if (const AController* const Controller = Cast<AController>(Agent))
	{
		Agent = Controller->GetPawn();
	}
	if (Agent == nullptr)
	{
		return;
	}
	ReceiveSmartLinkReached(Agent, DestPoint);
	OnSmartLinkReached.Broadcast(Agent, DestPoint);
}

void ANavLinkProxy::ReceiveSmartLinkReached(AActor* Agent, const FVector& Destination)
{
	// The event is found by name, so this string must match the one registered in the class
	// builder.
	ProcessImplementableEvent<void, AActor*, const FVector&>(this, TEXT("ReceiveSmartLinkReached"), Agent, Destination);
}
