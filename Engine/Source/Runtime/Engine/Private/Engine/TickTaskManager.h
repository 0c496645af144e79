// The tick functions of one world, by tick group. Registration order is run
// order. A function registered while the world runs its groups waits in a
// pending list until the end of the frame; one unregistered leaves an empty
// slot that is compacted at the end of the frame, so a tick may register or
// unregister any function (itself included) without disturbing the pass.
// Each slot keeps, beside the function, in one byte whether and how it runs
// (disabled, every frame, or on an interval) and how to run it without the
// virtual hop, and an interval function's clock, so a frame walks one dense
// array and touches only the actors and components it ticks. A frame that is
// neither paused nor viewports-only runs a pass without the filters.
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

	/** A registered function's interval clock: in its slot once it has one, else in the function. */
	FTickFunction::FIntervalClock& GetIntervalClock(FTickFunction& Function);

	/** Registered functions, pending ones included; for statistics and tests. */
	int32 NumRegistered() const { return NumLive; }

private:
	/** What a frame does with a slot: one byte, so the common case costs one test. */
	enum class ERun : uint8
	{
		/** Disabled, or removed during the frame. */
		Skip,
		/** Every frame, calling the actor directly. */
		Actor,
		/** Every frame, calling the component directly. */
		Component,
		/** Every frame, through ExecuteTick. */
		Function,
		/** Has an interval: runs when its cool-down is over, as Direct says. */
		Interval,
	};

	/**
	 * One registered function, with its interval clock beside it, so a frame
	 * counts down the cool-downs of the functions that do not run without
	 * touching them. A direct tick is its target's primary tick, so the
	 * target alone names both. Once removed during a frame, Object is null
	 * and the slot skipped.
	 */
	struct FSlot
	{
		/** The actor or component a direct tick calls, else the function itself. */
		void* Object = nullptr;
		FTickFunction::FIntervalClock Clock;
		FTickFunction::EDirectTick Direct = FTickFunction::EDirectTick::None;
		ERun Run = ERun::Skip;

		FTickFunction& GetFunction() const;
	};

	void Activate(FTickFunction& Function);
	void Compact(ETickingGroup Group);
	/**
	 * Runs the slots of one group. A plain frame is neither paused nor
	 * viewports-only, so no slot is filtered out by the frame itself.
	 */
	template <bool bPlainFrame>
	static void RunSlots(FSlot* Slots, int32 Count, float DeltaSeconds, ELevelTick TickType, bool bPaused);
	/** Advances an interval function's cool-down; true when it runs now, with the time gathered since its last run. */
	static bool TakeIntervalTurn(FSlot& Slot, float DeltaSeconds, float& OutTickDelta);
	static FSlot MakeSlot(FTickFunction& Function);
	/** How a slot runs in a frame, from its function's state. */
	static ERun RunOf(const FTickFunction& Function, FTickFunction::EDirectTick Direct);
	/** How a function that is due now runs. */
	static ERun RunOf(FTickFunction::EDirectTick Direct);
	template <bool bPlainFrame>
	static void RunSlot(const FSlot& Slot, ERun Run, float DeltaSeconds, ELevelTick TickType);

	TArray<FSlot> Groups[TG_MAX];
	bool bGroupHasHoles[TG_MAX] = {};
	TArray<FTickFunction*> Pending;
	bool bInFrame = false;
	int32 NumLive = 0;
};
