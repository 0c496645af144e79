// The world's navigation system as the engine module knows it: an abstract
// object the world holds, so that code below the navigation module can keep
// one without depending on it. Models the engine's UNavigationSystemBase;
// leaves out its registration hooks and the navigation data management.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Abstract)
class ENGINE_API UNavigationSystemBase : public UObject
{
	DECLARE_UCLASS(UNavigationSystemBase, UObject)
};
