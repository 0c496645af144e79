/*
 * Holds the agent settings of a navigation data actor and takes the actor out of its world's
 * navigation system when it is destroyed, so that later lookups there no longer find it.
 */
#include "NavigationData.h"

#include "NavigationSystem.h"

DEFINE_LOG_CATEGORY(LogNavigation);

IMPLEMENT_USTRUCT(FNavDataConfig, "/Script/NavigationSystem")
{
	Builder.Property(TEXT("Name"), &FNavDataConfig::Name, CPF_Edit);
	Builder.Property(TEXT("DefaultQueryExtent"), &FNavDataConfig::DefaultQueryExtent, CPF_Edit);
}

FNavDataConfig::FNavDataConfig() : Name(TEXT("Default")), DefaultQueryExtent(50.0f, 50.0f, 250.0f)
{
	AgentRadius = 34.0f;
	AgentHeight = 144.0f;
}

IMPLEMENT_UCLASS(ANavigationData, "/Script/NavigationSystem")
{
	Builder.ClassFlags(CLASS_Abstract | CLASS_NotPlaceable);
	Builder.Property(TEXT("NavDataConfig"), &ANavigationData::NavDataConfig);
}

void ANavigationData::SetConfig(const FNavDataConfig& Config)
{
	NavDataConfig = Config;
}

void ANavigationData::Destroyed()
{
	// A world may have no navigation system, and then there is no registration to undo.
	if (UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetCurrent(GetWorld()))
	{
		NavSys->UnregisterNavData(this);
	}
	Super::Destroyed();
}
