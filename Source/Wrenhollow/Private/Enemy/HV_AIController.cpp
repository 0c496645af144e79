/*
 * Moves an AI pawn and reserves the nav link proxies on its path while the move lasts. A
 * successful MoveTo drops earlier reservations and then marks the proxies on the new path, and
 * OnMoveCompleted drops them again. ReservedNavLinks is the shared list that tells the release
 * step which proxies to free. A custom path following component is installed by the constructor,
 * and the reservation step relies on it to get the path.
 */
#include "Enemy/HV_AIController.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Enemy/HV_NavLinkProxy.h"
#include "Enemy/HV_PathFollowingComponent.h"
#include "NavLinkCustomInterface.h"
#include "NavigationSystem.h"

IMPLEMENT_UCLASS(AHV_AIController, "/Script/Wrenhollow")
{
	using ThisClass = AHV_AIController;
	Builder.Function(TEXT("GetVQ_PathFollowingComponent"), &ThisClass::GetVQ_PathFollowingComponent,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Event<void(AHV_NavLinkProxy*, FVector)>(TEXT("ExecuteNavLinkAction"), FUNC_BlueprintImplementableEvent,
													{TEXT("NavLink"), TEXT("Destination")});
	// Transient, so reservations are runtime state and are not saved.
	Builder.Property(TEXT("ReservedNavLinks"), &ThisClass::ReservedNavLinks, CPF_Transient);
	Builder.Property(TEXT("bClaimNavLinksOnMove"), &ThisClass::bClaimNavLinksOnMove, CPF_Edit | CPF_BlueprintVisible);
}

// The component class has to be replaced here, before the base constructor creates the subobject
// under that name.
AHV_AIController::AHV_AIController(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<UHV_PathFollowingComponent>(
		  AAIController::PathFollowingComponentName))
{
}

UHV_PathFollowingComponent* AHV_AIController::GetVQ_PathFollowingComponent()
{
	// Gives null if the path following component has been exchanged for one of another class.
	return Cast<UHV_PathFollowingComponent>(GetPathFollowingComponent());
}

void AHV_AIController::ExecuteNavLinkAction(AHV_NavLinkProxy* NavLink, FVector Destination)
{
	ProcessImplementableEvent<void, AHV_NavLinkProxy*, FVector>(this, TEXT("ExecuteNavLinkAction"), NavLink,
																Destination);
}

UWorld* AHV_AIController::GetWorld() const
{
	// The engine's own answer comes first. The cached game instance is a fallback that works only
	// after BeginPlay has filled it.
	if (UWorld* const World = Super::GetWorld())
	{
		return World;
	}
	const UGameInstance* const GameInstance = CachedGameInstance.Get();
	return GameInstance != nullptr ? GameInstance->GetWorld() : nullptr;
}

void AHV_AIController::BeginPlay()
{
	Super::BeginPlay();
	const UWorld* const World = GetWorld();
	CachedGameInstance = World != nullptr ? World->GetGameInstance() : nullptr;
}

// Reservations change only when a new move really starts. A failed request, or one that is already
// at its goal, leaves the list as it is at that point.
FPathFollowingRequestResult AHV_AIController::MoveTo(const FAIMoveRequest& MoveRequest, FNavPathSharedPtr* OutPath)
{
	const FPathFollowingRequestResult Result = Super::MoveTo(MoveRequest, OutPath);
	if (Result.Code == EPathFollowingRequestResult::RequestSuccessful)
	{
		// Old links are released before new ones are added, because the release empties the whole
		// list and would free the new ones too.
		ReleaseReservedNavLinks();
		ReserveNavLinksOnPath();
	}
	return Result;
}

void AHV_AIController::OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result)
{
	// Links are freed before the base class announces the end of the move, so code reacting to it
	// finds them released.
	ReleaseReservedNavLinks();
	Super::OnMoveCompleted(RequestID, Result);
}

void AHV_AIController::ReserveNavLinksOnPath()
{
	const UHV_PathFollowingComponent* const PathFollowing = Cast<UHV_PathFollowingComponent>(GetPathFollowingComponent());
	const UWorld* const World = GetWorld();
	const UNavigationSystemV1* const NavSys =
		World != nullptr ? Cast<UNavigationSystemV1>(World->GetNavigationSystem()) : nullptr;
	if (PathFollowing == nullptr || NavSys == nullptr)
	{
		return;
	}
	// The path stays alive for the walk, whatever happens to the follower's.
	const FNavPathSharedPtr Path = PathFollowing->GetPath();
	if (!Path.IsValid())
	{
		return;
	}
	for (const FNavPathPoint& Point : Path->GetPathPoints())
	{
		// Ordinary path points have no custom link and give null here, which the checks below
		// skip.
		const INavLinkCustomInterface* const Link = NavSys->GetCustomLink(Point.CustomLinkId);
		const UObject* const LinkOwner = Link != nullptr ? Link->GetLinkOwner() : nullptr;
		// The link's owner is an object inside the proxy, so the proxy itself is found as that
		// object's outer. Links that belong to other actors are ignored.
		if (AHV_NavLinkProxy* const Proxy = LinkOwner != nullptr ? Cast<AHV_NavLinkProxy>(LinkOwner->GetOuter()) : nullptr)
		{
			Proxy->ReservedBy = this;
			// A proxy met at more than one path point is listed once, so it is released once.
			ReservedNavLinks.AddUnique(Proxy);
		}
	}
}

void AHV_AIController::ReleaseReservedNavLinks()
{
	for (AHV_NavLinkProxy* const Proxy : ReservedNavLinks)
	{
		// A proxy may have been destroyed since it was reserved; such entries are skipped and then
		// dropped with the rest.
		if (IsValid(Proxy))
		{
			Proxy->ReleaseReservation();
		}
	}
	ReservedNavLinks.Reset();
}
