// Subsystems that live as long as a world: created when the world initialises
// its subsystems, deinitialised when it is cleaned up.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"

UCLASS(Abstract)
class ENGINE_API UWorldSubsystem : public USubsystem
{
	DECLARE_UCLASS(UWorldSubsystem, USubsystem)
public:
	UWorld* GetWorld() const override;
};
