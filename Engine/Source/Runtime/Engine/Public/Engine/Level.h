// A level: the actors of one map inside a world. Destroyed actors leave an
// empty slot in Actors until the end of the frame, so iterating while actors
// are destroyed is safe. Left out: level scripts, BSP, the level's own
// streaming state (the streaming layer adds it).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class AActor;
class AWorldSettings;
class UWorld;

UCLASS(Transient)
class ENGINE_API ULevel : public UObject
{
	DECLARE_UCLASS(ULevel, UObject)
public:
	/** The world settings actor of the level (the persistent level's rules the world). */
	AWorldSettings* GetWorldSettings() const { return WorldSettings; }
	void SetWorldSettings(AWorldSettings* NewWorldSettings) { WorldSettings = NewWorldSettings; }

	/** Empties the actor's slot; the slot is closed by the next CompactActors. */
	void RemoveActorSlot(const AActor* Actor);

	/** Removes the slots emptied since the last call, keeping the order. */
	void CompactActors();

	/** The actors, in spawn order; may hold nulls during a frame. */
	UPROPERTY()
	TArray<AActor*> Actors;

	UPROPERTY()
	UWorld* OwningWorld = nullptr;

private:
	UPROPERTY()
	AWorldSettings* WorldSettings = nullptr;

	bool bActorsHaveEmptySlots = false;
};
