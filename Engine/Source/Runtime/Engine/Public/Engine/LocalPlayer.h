// A player on this machine; owns the local-player subsystems. Left out here:
// the viewport, the controller and input, which the game framework adds.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "UObject/Object.h"

UCLASS(Config = Engine, Transient)
class ENGINE_API ULocalPlayer : public UObject
{
	DECLARE_UCLASS(ULocalPlayer, UObject)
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
