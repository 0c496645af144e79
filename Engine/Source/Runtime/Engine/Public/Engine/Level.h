// A level: the actors of one map inside a world. Destroyed actors leave an
// empty slot in Actors until the end of the frame, so iterating while actors
// are destroyed is safe. Each actor knows its slot, so emptying it never
// searches. A streamed level is in its world's level list
// while visible. Left out: level scripts, BSP.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class AActor;
class UPackage;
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

	/** Appends a spawned actor to Actors. */
	void AddActor(AActor* Actor);

	/** Empties the actor's slot in constant time; the slot is closed by the next CompactActors. */
	void RemoveActorSlot(const AActor* Actor);

	/** Removes the slots emptied since the last call, keeping the order. */
	void CompactActors();

	/**
	 * The level a map package holds: "PersistentLevel" inside the object named
	 * after the package. Null for null and for a package without one.
	 */
	static ULevel* FindPackageLevel(UPackage* Package);

	/** The actors, in spawn order; may hold nulls during a frame. */
	UPROPERTY()
	TArray<AActor*> Actors;

	UPROPERTY()
	UWorld* OwningWorld = nullptr;

	/** Shown in its world (the persistent level always; a streamed level while visible). */
	bool bIsVisible = true;

	/** The level's visibility is never reported to a server. */
	bool bClientOnlyVisible = false;

private:
	UPROPERTY()
	AWorldSettings* WorldSettings = nullptr;

	bool bActorsHaveEmptySlots = false;
};
