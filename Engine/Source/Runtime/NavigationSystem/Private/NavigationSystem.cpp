/*
 * Owns the set of navigation data of a world, keeps it up to date and picks the right one for each
 * query. Build registers custom links, gathers geometry and links, and rebuilds one navigation
 * data per supported agent; after that, each tick rebuilds just the areas queued by AddDirtyArea.
 * Path and projection queries choose from the same set by name, by agent size or by default, and
 * hand the work to the chosen data. Custom links are kept by id beside their owner, whose validity
 * is checked before the link pointer is used.
 */
#include "NavigationSystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "NavLinkCustomInterface.h"
#include "NavLinkHostInterface.h"
#include "NavMesh/NavigationGeometry.h"
#include "NavMesh/RecastNavMesh.h"

IMPLEMENT_UCLASS(UNavigationSystemV1, "/Script/NavigationSystem")
{
	using ThisClass = UNavigationSystemV1;
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	// The agents are read from the Engine config, while NavDataSet is transient: it is not saved
	// and fills up again through RegisterNavData.
	Builder.Property(TEXT("SupportedAgents"), &ThisClass::SupportedAgents, CPF_Config | CPF_Edit);
	Builder.Property(TEXT("NavDataSet"), &ThisClass::NavDataSet, CPF_Transient);
}

void FNavigationSystemTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType,
												ENamedThreads::Type CurrentThread,
												const FGraphEventRef& MyCompletionGraphEvent)
{
	if (Target != nullptr && !Target->IsPendingKillOrUnreachable())
	{
		Target->Tick(DeltaTime);
	}
}

UNavigationSystemV1* UNavigationSystemV1::GetNavigationSystem(UObject* WorldContextObject)
{
	const UWorld* const World =
		GEngine != nullptr
			? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull)
			: nullptr;
	return GetCurrent(World);
}

UNavigationSystemV1* UNavigationSystemV1::GetCurrent(const UWorld* World)
{
	return World != nullptr ? Cast<UNavigationSystemV1>(World->GetNavigationSystem()) : nullptr;
}

UNavigationSystemV1* UNavigationSystemV1::InitializeForWorld(UWorld& World)
{
	// An existing system is reused, so a second call does not replace it or lose its navigation
	// data.
	UNavigationSystemV1* NavSys = GetCurrent(&World);
	if (NavSys == nullptr)
	{
		NavSys = NewObject<UNavigationSystemV1>(&World);
		World.SetNavigationSystem(NavSys);
	}
	NavSys->TickFunction.Target = NavSys;
	NavSys->TickFunction.RegisterTickFunction(World.PersistentLevel);
	return NavSys;
}

void UNavigationSystemV1::PostInitProperties()
{
	Super::PostInitProperties();
	// With no agent configured, one default agent is added so that Build has something to build
	// for. The class default object is skipped, which leaves its list as configured.
	if (!HasAnyFlags(RF_ClassDefaultObject) && SupportedAgents.Num() == 0)
	{
		SupportedAgents.Add(FNavDataConfig());
	}
	TickFunction.bCanEverTick = true;
	TickFunction.TickGroup = TG_PrePhysics;
}

void UNavigationSystemV1::BeginDestroy()
{
	// The tick function points back at this object, so it is unregistered before destruction goes
	// on.
	TickFunction.UnRegisterTickFunction();
	Super::BeginDestroy();
}

void UNavigationSystemV1::AddDirtyArea(const FBox& NewArea, int32 Flags)
{
	if (Flags > 0 && NewArea.IsValid)
	{
		DirtyAreas.Add({NewArea, Flags});
	}
}

void UNavigationSystemV1::Tick(float DeltaSeconds)
{
	RebuildDirtyAreas();
}

ANavigationData* UNavigationSystemV1::FindOrSpawnNavData(const FNavDataConfig& Config)
{
	// The name alone identifies an agent here: existing data with the same name is returned even
	// if its radius or height differs from Config.
	for (ANavigationData* const NavData : NavDataSet)
	{
		if (IsValid(NavData) && NavData->GetConfig().Name == Config.Name)
		{
			return NavData;
		}
	}
	UWorld* const World = GetTypedOuter<UWorld>();
	if (World == nullptr)
	{
		return nullptr;
	}
	ARecastNavMesh* const NavMesh = World->SpawnActor<ARecastNavMesh>();
	if (NavMesh != nullptr)
	{
		// The config is set before registration, so that lookups by name or size find the new mesh
		// under its real agent.
		NavMesh->SetConfig(Config);
		RegisterNavData(NavMesh);
	}
	return NavMesh;
}

void UNavigationSystemV1::Build()
{
	UWorld* const World = GetTypedOuter<UWorld>();
	if (World == nullptr)
	{
		return;
	}
	// This must come before GatherLinks, which reads custom links from the registered entries and
	// not from the world.
	RegisterWorldCustomLinks();
	FNavigationGeometry Geometry;
	GatherNavigationGeometry(*World, Geometry);
	const TArray<FNavigationLinkGeometry> Links = GatherLinks();
	for (const FNavDataConfig& Config : SupportedAgents)
	{
		if (ANavigationData* const NavData = FindOrSpawnNavData(Config))
		{
			NavData->RebuildAll(Geometry, Links);
		}
	}
	// The full build has covered whatever was queued, so the next tick need not repeat it.
	DirtyAreas.Reset();
	const bool bWasBuilt = bNavigationBuilt;
	bNavigationBuilt = NavDataSet.ContainsByPredicate([](const ANavigationData* NavData)
													  { return IsValid(NavData) && NavData->IsNavigationBuilt(); });
	// Listeners are told only on the step from not built to built; a repeated Build stays silent.
	if (bNavigationBuilt && !bWasBuilt)
	{
		OnNavigationInitDone.Broadcast();
	}
}

void UNavigationSystemV1::RebuildDirtyAreas()
{
	UWorld* const World = GetTypedOuter<UWorld>();
	// Before the first successful build the areas stay queued, and Build itself drops them.
	if (!bNavigationBuilt || World == nullptr || DirtyAreas.Num() == 0)
	{
		return;
	}
	TArray<FBox> Areas;
	for (const FNavigationDirtyArea& Area : DirtyAreas)
	{
		Areas.Add(Area.Bounds);
	}
	// The queue is emptied before the rebuild, so an area added while it runs is kept for the next
	// tick.
	DirtyAreas.Reset();
	const TArray<FNavigationLinkGeometry> Links = GatherLinks();
	// The loop runs over a copy, so data registered or unregistered during a rebuild cannot
	// disturb the iteration.
	for (ANavigationData* const NavData : TArray<ANavigationData*>(NavDataSet))
	{
		if (!IsValid(NavData) || !NavData->IsNavigationBuilt())
		{
			continue;
		}
		FBox GatherBounds;
		for (const FBox& Area : Areas)
		{
			// Geometry is gathered once per navigation data, over one box around all areas. Two
			// small areas far apart therefore also gather what lies between them, though only
			// Areas is passed on for rebuilding.
			GatherBounds += NavData->GetRebuildGatherBounds(Area);
		}
		FNavigationGeometry Geometry;
		GatherNavigationGeometry(*World, Geometry, GatherBounds);
		NavData->RebuildAreas(Areas, Geometry, Links);
	}
}

ANavigationData* UNavigationSystemV1::GetDefaultNavDataInstance() const
{
	if (SupportedAgents.Num() > 0)
	{
		// The first supported agent is the preferred default; if it has no usable data, the first
		// valid entry of the set stands in.
		if (ANavigationData* const NavData = GetNavDataForAgentName(SupportedAgents[0].Name))
		{
			return NavData;
		}
	}
	for (ANavigationData* const NavData : NavDataSet)
	{
		if (IsValid(NavData))
		{
			return NavData;
		}
	}
	return nullptr;
}

ANavigationData* UNavigationSystemV1::GetNavDataForAgentName(FName AgentName) const
{
	for (ANavigationData* const NavData : NavDataSet)
	{
		if (IsValid(NavData) && !NavData->IsActorBeingDestroyed() && NavData->GetConfig().Name == AgentName)
		{
			return NavData;
		}
	}
	return nullptr;
}

ANavigationData* UNavigationSystemV1::GetNavDataForProps(const FNavAgentProperties& AgentProperties) const
{
	// The invalid location switches off the bounds test, so size alone decides and the first of
	// equal sizes wins.
	return GetNavDataForProps(AgentProperties, FNavigationSystem::InvalidLocation);
}

ANavigationData* UNavigationSystemV1::GetNavDataForProps(const FNavAgentProperties& AgentProperties,
														 const FVector& AgentLocation, const FVector& Extent) const
{
	const auto Fits = [&AgentProperties](const FNavDataConfig& Config)
	{
		// A negative radius or height means that the agent sets no demand. Otherwise the data must
		// be built for an agent at least as large, or the path could lead through gaps too narrow
		// for this one.
		return (AgentProperties.AgentRadius < 0.0f || AgentProperties.AgentRadius <= Config.AgentRadius) &&
			   (AgentProperties.AgentHeight < 0.0f || AgentProperties.AgentHeight <= Config.AgentHeight);
	};
	const bool bTestLocation = FNavigationSystem::IsValidLocation(AgentLocation);
	// Without a given extent the location must lie within the bounds themselves.
	const FVector Reach = Extent == INVALID_NAVEXTENT ? FVector::ZeroVector : Extent;
	ANavigationData* Best = nullptr;
	bool bBestHoldsLocation = false;
	for (ANavigationData* const NavData : NavDataSet)
	{
		if (!IsValid(NavData) || NavData->IsActorBeingDestroyed() || !Fits(NavData->GetConfig()))
		{
			continue;
		}
		const bool bHoldsLocation =
			bTestLocation && NavData->GetBounds().IsValid && NavData->GetBounds().ExpandBy(Reach).IsInsideOrOn(AgentLocation);
		const FNavDataConfig& Config = NavData->GetConfig();
		const bool bSmaller = Best != nullptr && (Config.AgentRadius < Best->GetConfig().AgentRadius ||
												  (Config.AgentRadius == Best->GetConfig().AgentRadius &&
												   Config.AgentHeight < Best->GetConfig().AgentHeight));
		const bool bSameSize = Best != nullptr && Config.AgentRadius == Best->GetConfig().AgentRadius &&
							   Config.AgentHeight == Best->GetConfig().AgentHeight;
		// The smallest fitting size wins, by radius and then by height; location only breaks a tie
		// between equal sizes. With data for radii 34 and 60, an agent of 30 gets the 34 one even
		// if only the other holds its location, and an agent of 40 gets the 60 one.
		if (Best == nullptr || bSmaller || (bSameSize && bHoldsLocation && !bBestHoldsLocation))
		{
			Best = NavData;
			bBestHoldsLocation = bHoldsLocation;
		}
	}
	// An agent too large for all the data still gets the default instead of null.
	return Best != nullptr ? Best : GetDefaultNavDataInstance();
}

void UNavigationSystemV1::RegisterNavData(ANavigationData* NavData)
{
	if (NavData != nullptr)
	{
		NavDataSet.AddUnique(NavData);
	}
}

void UNavigationSystemV1::UnregisterNavData(ANavigationData* NavData)
{
	NavDataSet.Remove(NavData);
}

FPathFindingResult UNavigationSystemV1::FindPathSync(FPathFindingQuery Query) const
{
	// The query is taken by value, so the data can be filled in without changing the caller's
	// copy.
	if (!Query.NavData.IsValid())
	{
		Query.NavData = GetDefaultNavDataInstance();
	}
	const ANavigationData* const NavData = Query.NavData.Get();
	return NavData != nullptr ? NavData->FindPath(Query) : FPathFindingResult(ENavigationQueryResult::Error);
}

FPathFindingResult UNavigationSystemV1::FindPathSync(const FNavAgentProperties& AgentProperties,
													 FPathFindingQuery Query) const
{
	if (!Query.NavData.IsValid())
	{
		// The choice by size is made first, because the overload called below would otherwise fill
		// in the default data.
		Query.NavData = GetNavDataForProps(AgentProperties, Query.StartLocation);
	}
	Query.NavAgentProperties = AgentProperties;
	return FindPathSync(MoveTemp(Query));
}

bool UNavigationSystemV1::ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation,
												   const FVector& Extent, const ANavigationData* NavData) const
{
	const ANavigationData* const Data = NavData != nullptr ? NavData : GetDefaultNavDataInstance();
	return Data != nullptr && Data->ProjectPoint(Point, OutLocation, Extent);
}

void UNavigationSystemV1::RegisterCustomLink(INavLinkCustomInterface& Link)
{
	UObject* const Owner = Link.GetLinkOwner();
	uint32 LinkId = Link.GetLinkId();
	// A link already held under its own id is left alone, so registering twice does not change its
	// id.
	if (const FCustomLinkEntry* const Entry = CustomLinks.Find(LinkId); Entry != nullptr && Entry->Link == &Link)
	{
		return;
	}
	const FCustomLinkEntry* const Holder = CustomLinks.Find(LinkId);
	// A new id is needed when the link has none or when another link with a living owner holds it.
	// An entry whose owner is gone gives up its id, and the Add below overwrites it.
	if (LinkId == 0 || (Holder != nullptr && Holder->Owner.IsValid()))
	{
		LinkId = INavLinkCustomInterface::GetUniqueId();
		Link.SetLinkId(LinkId);
	}
	// An id the link brought along counts as used too: after a link registers with 7, GetUniqueId
	// hands out only ids above 7.
	INavLinkCustomInterface::UpdateUniqueId(LinkId);
	CustomLinks.Add(LinkId, {&Link, Owner});
}

void UNavigationSystemV1::UnregisterCustomLink(INavLinkCustomInterface& Link)
{
	const FCustomLinkEntry* const Entry = CustomLinks.Find(Link.GetLinkId());
	// The entry may belong to another link with the same id, which must stay registered.
	if (Entry != nullptr && Entry->Link == &Link)
	{
		CustomLinks.Remove(Link.GetLinkId());
	}
}

INavLinkCustomInterface* UNavigationSystemV1::GetCustomLink(uint32 UniqueLinkId) const
{
	const FCustomLinkEntry* const Entry = CustomLinks.Find(UniqueLinkId);
	return Entry != nullptr && Entry->Owner.IsValid() ? Entry->Link : nullptr;
}

void UNavigationSystemV1::UpdateCustomLink(const INavLinkCustomInterface& Link)
{
	for (ANavigationData* const NavData : NavDataSet)
	{
		if (IsValid(NavData))
		{
			// The result is ignored, since a mesh need not hold the link.
			NavData->SetCustomLinkEnabled(Link.GetLinkId(), Link.IsLinkEnabled());
		}
	}
}

void UNavigationSystemV1::RegisterWorldCustomLinks()
{
	const UWorld* const World = GetTypedOuter<UWorld>();
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		for (UActorComponent* const Component : It->GetComponents())
		{
			INavLinkCustomInterface* const Link = Cast<INavLinkCustomInterface>(Component);
			// Comparing the pointer, not just the id, also catches a link whose id is held by
			// another one; RegisterCustomLink then gives it a new id.
			if (Link != nullptr && Component->IsRegistered() && GetCustomLink(Link->GetLinkId()) != Link)
			{
				RegisterCustomLink(*Link);
			}
		}
	}
}

TArray<FNavigationLinkGeometry> UNavigationSystemV1::GatherLinks() const
{
	TArray<FNavigationLinkGeometry> Links;
	const UWorld* const World = GetTypedOuter<UWorld>();
	TArray<FNavigationLink> HostLinks;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		const INavLinkHostInterface* const Host = Cast<INavLinkHostInterface>(*It);
		// The host appends to the array, so links of the previous actor must be cleared first.
		HostLinks.Reset();
		if (Host == nullptr || !Host->GetNavigationLinksArray(HostLinks))
		{
			continue;
		}
		const FTransform& Transform = It->GetActorTransform();
		for (const FNavigationLink& HostLink : HostLinks)
		{
			FNavigationLinkGeometry& Link = Links.AddDefaulted_GetRef();
			// Host links are in actor space: a left end of (0, -50, 0) on an unrotated, unscaled
			// actor at (1000, 0, 0) becomes (1000, -50, 0). CustomLinkId stays 0, which marks a
			// plain link.
			Link.Left = Transform.TransformPosition(HostLink.Left);
			Link.Right = Transform.TransformPosition(HostLink.Right);
			Link.Direction = HostLink.Direction;
			Link.SnapRadius = HostLink.SnapRadius;
		}
	}
	for (const auto& Pair : CustomLinks)
	{
		const INavLinkCustomInterface* const Custom = Pair.Value.Owner.IsValid() ? Pair.Value.Link : nullptr;
		if (Custom == nullptr || !Custom->IsLinkNavigationRelevant())
		{
			continue;
		}
		FNavigationLinkGeometry& Link = Links.AddDefaulted_GetRef();
		ENavLinkDirection::Type Direction = ENavLinkDirection::BothWays;
		// Custom links give their ends in world space already, so no transform is applied.
		Custom->GetLinkData(Link.Left, Link.Right, Direction);
		Link.Direction = uint8(Direction);
		Link.CustomLinkId = Pair.Key;
		// A disabled link is still passed to the mesh, so that UpdateCustomLink can enable it
		// later without a rebuild.
		Link.bEnabled = Custom->IsLinkEnabled();
	}
	return Links;
}
