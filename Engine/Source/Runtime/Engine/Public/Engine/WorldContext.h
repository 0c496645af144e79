// One world the engine runs: its type, current world and the game instance
// that owns it. Contexts are owned by the engine and keep their address for
// as long as they exist; the engine reports their worlds and game instances
// to the garbage collector.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class UGameInstance;
class UWorld;

/** How a travel request's URL is taken: whole (absolute) or relative to the current one. */
enum ETravelType
{
	TRAVEL_Absolute,
	TRAVEL_Partial,
	TRAVEL_Relative,
	TRAVEL_MAX,
};

struct ENGINE_API FWorldContext
{
	void SetCurrentWorld(UWorld* World) { ThisCurrentWorld = World; }
	UWorld* World() const { return ThisCurrentWorld; }

	EWorldType::Type WorldType = EWorldType::None;

	/** A name unique among the engine's contexts. */
	FName ContextHandle;

	UGameInstance* OwningGameInstance = nullptr;

	/** A map change waits to be committed; the world counts as paused meanwhile. */
	bool bShouldCommitPendingMapChange = false;

	/** The level a travel request names ("" when none), with its options; the engine's travel step takes it. */
	FString TravelURL;
	ETravelType TravelType = TRAVEL_Absolute;

private:
	friend class UEngine;
	UWorld* ThisCurrentWorld = nullptr;
};
