// One world the engine runs: its type and current world. Contexts are owned by
// the engine and keep their address for as long as they exist.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class UWorld;

struct ENGINE_API FWorldContext
{
	void SetCurrentWorld(UWorld* World) { ThisCurrentWorld = World; }
	UWorld* World() const { return ThisCurrentWorld; }

	EWorldType::Type WorldType = EWorldType::None;

	/** A name unique among the engine's contexts. */
	FName ContextHandle;

private:
	UWorld* ThisCurrentWorld = nullptr;
};
