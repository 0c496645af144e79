/*
 * Registers an abstract subsystem class that takes its world from its outer.
 */
#include "Subsystems/WorldSubsystem.h"

#include "Engine/World.h"

IMPLEMENT_UCLASS(UWorldSubsystem, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}

UWorld* UWorldSubsystem::GetWorld() const
{
	return Cast<UWorld>(GetOuter());
}
