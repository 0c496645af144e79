// A player on this machine; owns the local-player subsystems and plays
// through its player controller. Left out: the viewport and split screen.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "Engine/Player.h"

UCLASS(Config = Engine, Transient)
class ENGINE_API ULocalPlayer : public UPlayer
{
	DECLARE_UCLASS(ULocalPlayer, UPlayer)
public:
	/** Creates the local-player subsystems. */
	virtual void PlayerAdded();

	/** Deinitialises the local-player subsystems. */
	virtual void PlayerRemoved();

	/** The subsystem of class T (or of a subclass of T), or null. */
	template <typename T>
	T* GetSubsystem() const
	{
		return SubsystemCollection.GetSubsystem<T>();
	}

private:
	FSubsystemCollection<ULocalPlayerSubsystem> SubsystemCollection;
};
