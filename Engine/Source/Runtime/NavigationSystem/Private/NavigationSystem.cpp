#include "NavigationSystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"

IMPLEMENT_UCLASS(UNavigationSystemV1, "/Script/NavigationSystem") {}

UNavigationSystemV1* UNavigationSystemV1::GetNavigationSystem(UObject* WorldContextObject)
{
	const UWorld* const World =
		GEngine != nullptr
			? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull)
			: nullptr;
	return World != nullptr ? Cast<UNavigationSystemV1>(World->GetNavigationSystem()) : nullptr;
}

void UNavigationSystemV1::AddDirtyArea(const FBox& NewArea, int32 Flags)
{
	if (Flags > 0 && NewArea.IsValid)
	{
		DirtyAreas.Add({NewArea, Flags});
	}
}
