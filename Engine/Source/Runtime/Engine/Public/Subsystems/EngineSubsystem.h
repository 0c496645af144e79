// Subsystems that live as long as the engine object: created when the engine
// initialises, deinitialised when it shuts down. Reached through
// GEngine->GetEngineSubsystem<T>().
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"

UCLASS(Abstract)
class ENGINE_API UEngineSubsystem : public USubsystem
{
	DECLARE_UCLASS(UEngineSubsystem, USubsystem)
};
