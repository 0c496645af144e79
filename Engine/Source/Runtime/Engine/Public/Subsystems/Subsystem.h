// Subsystems: objects whose lifetime the engine ties to an outer (the engine,
// a game instance, a local player, a world). One instance of every concrete
// subclass is created when the outer starts and deinitialised when it ends.
// Left out: dynamic subsystems added after start-up.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class FSubsystemCollectionBase;

UCLASS(Abstract)
class ENGINE_API USubsystem : public UObject
{
	DECLARE_UCLASS(USubsystem, UObject)
public:
	/** Whether a subsystem of this class should be made for Outer; true by default. */
	virtual bool ShouldCreateSubsystem(UObject* Outer) const { return true; }

	/** Runs once, when the collection that owns this subsystem starts. */
	virtual void Initialize(FSubsystemCollectionBase& Collection) {}

	/** Runs once, when the collection that owns this subsystem ends. */
	virtual void Deinitialize() {}
};
