// Subsystems that live as long as a game instance: created by
// UGameInstance::Init, deinitialised by UGameInstance::Shutdown.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"

class UGameInstance;

UCLASS(Abstract)
class ENGINE_API UGameInstanceSubsystem : public USubsystem
{
	DECLARE_UCLASS(UGameInstanceSubsystem, USubsystem)
public:
	/** The game instance this subsystem belongs to (its outer). */
	UGameInstance* GetGameInstance() const;
};
