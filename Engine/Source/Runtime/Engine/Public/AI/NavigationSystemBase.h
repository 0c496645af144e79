// The world's navigation system as the engine module knows it: an abstract
// object the world holds, so that code below the navigation module can keep
// one without depending on it, and the location that means "none".
// Models the engine's UNavigationSystemBase and FNavigationSystem's invalid
// location; leaves out its registration hooks and the navigation data
// management.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Abstract)
class ENGINE_API UNavigationSystemBase : public UObject
{
	DECLARE_UCLASS(UNavigationSystemBase, UObject)
};

namespace FNavigationSystem
{
/** FLT_MAX on every axis: no location. */
inline const FVector InvalidLocation(MAX_FLT);

inline bool IsValidLocation(const FVector& Location)
{
	return Location != InvalidLocation;
}
} // namespace FNavigationSystem
