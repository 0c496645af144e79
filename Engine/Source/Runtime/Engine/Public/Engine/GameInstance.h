// The game instance: the object that lives for the whole run of the game,
// across maps, and owns the game-instance subsystems. A game instance that is
// never initialised has no subsystems. Left out here: the local players,
// the world it starts and travel, which the game framework adds.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "UObject/Object.h"

UCLASS(Config = Game, Transient)
class ENGINE_API UGameInstance : public UObject
{
	DECLARE_UCLASS(UGameInstance, UObject)
public:
	/** Creates the game-instance subsystems. */
	virtual void Init();

	/** Deinitialises the game-instance subsystems. */
	virtual void Shutdown();

	/** The subsystem of class T (or of a subclass of T; T may be abstract), or null. */
	template <typename T>
	T* GetSubsystem() const
	{
		return SubsystemCollection.GetSubsystem<T>();
	}

	UWorld* GetWorld() const override { return World; }
	void SetWorld(UWorld* InWorld) { World = InWorld; }

private:
	FSubsystemCollection<UGameInstanceSubsystem> SubsystemCollection;
	UWorld* World = nullptr;
};
