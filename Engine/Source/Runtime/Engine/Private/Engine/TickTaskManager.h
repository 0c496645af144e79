// The tick functions of one world, by tick group. Registration order is run
// order. A function registered while the world runs its groups waits in a
// pending list until the end of the frame; one unregistered leaves an empty
// slot that is compacted at the end of the frame, so a tick may register or
// unregister any function (itself included) without disturbing the pass.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"

class FTickTaskManager
{
public:
	FTickTaskManager() = default;
	FTickTaskManager(const FTickTaskManager&) = delete;
	FTickTaskManager& operator=(const FTickTaskManager&) = delete;
	~FTickTaskManager();

	void Add(FTickFunction& Function);
	void Remove(FTickFunction& Function);

	/**
	 * Runs the groups First..Last in order. While paused only functions with
	 * bTickEvenWhenPaused run. DeltaSeconds is the frame's game-time step.
	 */
	void RunGroups(ETickingGroup First, ETickingGroup Last, float DeltaSeconds, ELevelTick TickType, bool bPaused);

	/** Marks the frame's tick passes as begun: registrations wait until EndFrame from here. */
	void BeginFrame() { bInFrame = true; }

	/** Activates the functions registered during the frame and closes the emptied slots. */
	void EndFrame();

	/** Registered functions, pending ones included; for statistics and tests. */
	int32 NumRegistered() const { return NumLive; }

private:
	void Activate(FTickFunction& Function);
	void Compact(ETickingGroup Group);

	TArray<FTickFunction*> Groups[TG_MAX];
	bool bGroupHasHoles[TG_MAX] = {};
	TArray<FTickFunction*> Pending;
	bool bInFrame = false;
	int32 NumLive = 0;
};
