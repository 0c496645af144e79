// The navigation system of a world, as far as callers ask it to rebuild parts
// of the navigation data: it keeps the dirty areas requested since the last
// rebuild. Models the engine's UNavigationSystemV1; leaves out navigation
// data, path finding, agents and the rebuild itself (the dirty areas are the
// record a navigation mesh builder will read).
#pragma once

#include "AI/Navigation/NavigationTypes.h"
#include "AI/NavigationSystemBase.h"
#include "CoreMinimal.h"

UCLASS()
class NAVIGATIONSYSTEM_API UNavigationSystemV1 : public UNavigationSystemBase
{
	DECLARE_UCLASS(UNavigationSystemV1, UNavigationSystemBase)
public:
	/** The navigation system of WorldContextObject's world; null without a world or a navigation system. */
	static UNavigationSystemV1* GetNavigationSystem(UObject* WorldContextObject);

	/**
	 * Asks for the navigation data inside NewArea to be rebuilt (Flags: a mix
	 * of ENavigationDirtyFlag). An invalid box or no flags asks for nothing.
	 */
	void AddDirtyArea(const FBox& NewArea, int32 Flags);

	bool HasDirtyAreasQueued() const { return DirtyAreas.Num() > 0; }

	/** The areas requested since the last rebuild, in request order. */
	const TArray<FNavigationDirtyArea>& GetDirtyAreas() const { return DirtyAreas; }

private:
	TArray<FNavigationDirtyArea> DirtyAreas;
};
