// Subsystems that live as long as a local player.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"

class ULocalPlayer;

UCLASS(Abstract)
class ENGINE_API ULocalPlayerSubsystem : public USubsystem
{
	DECLARE_UCLASS(ULocalPlayerSubsystem, USubsystem)
public:
	/** The local player this subsystem belongs to (its outer). */
	ULocalPlayer* GetLocalPlayer() const;
};
