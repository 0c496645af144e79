// The tick functions of one world, by tick group. Registration order is run
// order. A function registered while the world runs its groups waits in a
// pending list until the end of the frame; one unregistered leaves an empty
// slot that is compacted at the end of the frame, so a tick may register or
// unregister any function (itself included) without disturbing the pass.
// Each slot keeps, beside the function, its enabled state, whether it has
// an interval, and how to run it without the virtual hop, so a frame walks
// one dense array and, for a function without interval, touches only the
// actor or component it ticks.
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

	/** Mirrors a function's enabled state and interval into its slot; takes effect in the pass under way too. */
	void Refresh(const FTickFunction& Function);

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
	/** One registered function; once removed during a frame, Function is null and the slot disabled. */
	struct FSlot
	{
		FTickFunction* Function = nullptr;
		/** The actor or component a direct tick calls. */
		void* Target = nullptr;
		FTickFunction::EDirectTick Direct = FTickFunction::EDirectTick::None;
		bool bEnabled = false;
		/** No interval: runs every frame without touching its cool-down. */
		bool bEveryFrame = true;
	};

	void Activate(FTickFunction& Function);
	void Compact(ETickingGroup Group);
	/** Advances an interval function's cool-down; true when it runs now, with the time gathered since its last run. */
	static bool TakeIntervalTurn(FTickFunction& Function, float DeltaSeconds, float& OutTickDelta);
	static FSlot MakeSlot(FTickFunction& Function);
	static void RunSlot(const FSlot& Slot, float DeltaSeconds, ELevelTick TickType);

	TArray<FSlot> Groups[TG_MAX];
	bool bGroupHasHoles[TG_MAX] = {};
	TArray<FTickFunction*> Pending;
	bool bInFrame = false;
	int32 NumLive = 0;
};
