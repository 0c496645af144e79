#include "Engine/TickTaskManager.h"

#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"

namespace
{
/** How many slots ahead of the one running the walk asks for the target's memory. */
constexpr int32 PrefetchDistance = 4;

// The primary actor and component ticks of a known target, inlined into the
// pass; a plain frame is known not to be viewports-only.
template <bool bPlainFrame>
[[gnu::always_inline]] inline void TickActorInline(AActor& Target, FActorTickFunction& Function, float DeltaTime,
												   ELevelTick TickType)
{
	// A viewports-only frame ticks only the actors that ask for it.
	if (!Target.IsPendingKill() &&
		(bPlainFrame || TickType != LEVELTICK_ViewportsOnly || Target.ShouldTickIfViewportsOnly()))
	{
		Target.TickActor(DeltaTime, TickType, Function);
	}
}

template <bool bPlainFrame>
[[gnu::always_inline]] inline void TickComponentInline(UActorComponent& Target, FActorComponentTickFunction& Function,
													   float DeltaTime, ELevelTick TickType)
{
	// Registered components only: unregistering removes the tick function. A
	// viewports-only frame ticks only the components of actors that ask for it.
	if (bPlainFrame || TickType != LEVELTICK_ViewportsOnly ||
		(Target.GetOwner() != nullptr && Target.GetOwner()->ShouldTickIfViewportsOnly()))
	{
		Target.TickComponent(DeltaTime, TickType, &Function);
	}
}
} // namespace

[[gnu::always_inline]] inline FTickFunction& FTickTaskManager::FSlot::GetFunction() const
{
	switch (Direct)
	{
		case FTickFunction::EDirectTick::Actor:
			return static_cast<AActor*>(Object)->PrimaryActorTick;
		case FTickFunction::EDirectTick::Component:
			return static_cast<UActorComponent*>(Object)->PrimaryComponentTick;
		case FTickFunction::EDirectTick::None:
			break;
	}
	return *static_cast<FTickFunction*>(Object);
}

FTickTaskManager::~FTickTaskManager()
{
	for (TArray<FSlot>& Group : Groups)
	{
		for (const FSlot& Slot : Group)
		{
			if (Slot.Object != nullptr)
			{
				Slot.GetFunction().Manager = nullptr;
				Slot.GetFunction().ListIndex = INDEX_NONE;
			}
		}
	}
	for (FTickFunction* Function : Pending)
	{
		Function->Manager = nullptr;
	}
}

void FTickTaskManager::Add(FTickFunction& Function)
{
	Function.Manager = this;
	Function.IntervalClock = FTickFunction::FIntervalClock();
	++NumLive;
	if (bInFrame)
	{
		Function.ListIndex = INDEX_NONE;
		Pending.Add(&Function);
		return;
	}
	Activate(Function);
}

void FTickTaskManager::Activate(FTickFunction& Function)
{
	// The last demotable and newly spawned groups are not run groups of their own.
	const ETickingGroup Group = FMath::Min(Function.TickGroup.GetValue(), TG_LastDemotable);
	Function.RegisteredGroup = Group;
	Function.ListIndex = Groups[Group].Add(MakeSlot(Function));
}

void FTickTaskManager::Remove(FTickFunction& Function)
{
	if (Function.ListIndex == INDEX_NONE)
	{
		Pending.RemoveSingle(&Function);
	}
	else
	{
		FSlot& Slot = Groups[Function.RegisteredGroup][Function.ListIndex];
		Function.IntervalClock = Slot.Clock;
		Slot.Object = nullptr;
		Slot.Run = ERun::Skip;
		bGroupHasHoles[Function.RegisteredGroup] = true;
	}
	Function.Manager = nullptr;
	Function.ListIndex = INDEX_NONE;
	--NumLive;
}

FTickFunction::FIntervalClock& FTickTaskManager::GetIntervalClock(FTickFunction& Function)
{
	return Function.ListIndex == INDEX_NONE ? Function.IntervalClock
											: Groups[Function.RegisteredGroup][Function.ListIndex].Clock;
}

void FTickTaskManager::Refresh(const FTickFunction& Function)
{
	// A pending function is read when it is activated.
	if (Function.ListIndex != INDEX_NONE)
	{
		FSlot& Slot = Groups[Function.RegisteredGroup][Function.ListIndex];
		Slot.Run = RunOf(Function, Slot.Direct);
	}
}

void FTickTaskManager::RunGroups(ETickingGroup First, ETickingGroup Last, float DeltaSeconds, ELevelTick TickType,
								 bool bPaused)
{
	const bool bPlainFrame = !bPaused && TickType != LEVELTICK_ViewportsOnly;
	for (int32 Group = First; Group <= Last; ++Group)
	{
		// The list neither grows nor moves during the frame (new ones wait in
		// Pending, removed entries are emptied in place), so its storage is walked directly.
		FSlot* const Slots = Groups[Group].GetData();
		const int32 Count = Groups[Group].Num();
		if (bPlainFrame)
		{
			RunSlots<true>(Slots, Count, DeltaSeconds, TickType, false);
		}
		else
		{
			RunSlots<false>(Slots, Count, DeltaSeconds, TickType, bPaused);
		}
	}
}

template <bool bPlainFrame>
void FTickTaskManager::RunSlots(FSlot* const Slots, const int32 Count, const float DeltaSeconds,
								const ELevelTick TickType, const bool bPaused)
{
	// Each run is the last use of its slot in the turn: the function may unregister or even delete itself inside.
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// The targets lie all over the heap: asking for one a few turns ahead overlaps the misses on
		// them with the ticks before. A hint only; a slot emptied by then is not read.
		if (Index + PrefetchDistance < Count)
		{
			__builtin_prefetch(Slots[Index + PrefetchDistance].Object);
		}
		FSlot& Slot = Slots[Index];
		// Most of a world's ticks are components ticking every frame: in a plain frame they cost one test.
		if (bPlainFrame && Slot.Run == ERun::Component)
		{
			RunSlot<true>(Slot, ERun::Component, DeltaSeconds, TickType);
			continue;
		}
		// A removed slot is skipped as well, so one test skips both.
		if (Slot.Run == ERun::Skip || (!bPlainFrame && bPaused && !Slot.GetFunction().bTickEvenWhenPaused))
		{
			continue;
		}
		if (Slot.Run != ERun::Interval)
		{
			RunSlot<bPlainFrame>(Slot, Slot.Run, DeltaSeconds, TickType);
			continue;
		}
		float TickDelta = DeltaSeconds;
		if (TakeIntervalTurn(Slot, DeltaSeconds, TickDelta))
		{
			RunSlot<bPlainFrame>(Slot, RunOf(Slot.Direct), TickDelta, TickType);
		}
	}
}

FTickTaskManager::FSlot FTickTaskManager::MakeSlot(FTickFunction& Function)
{
	FSlot Slot{&Function, Function.IntervalClock, Function.GetDirectTick()};
	switch (Slot.Direct)
	{
		case FTickFunction::EDirectTick::Actor:
			Slot.Object = static_cast<FActorTickFunction&>(Function).Target;
			break;
		case FTickFunction::EDirectTick::Component:
			Slot.Object = static_cast<FActorComponentTickFunction&>(Function).Target;
			break;
		case FTickFunction::EDirectTick::None:
			break;
	}
	Slot.Run = RunOf(Function, Slot.Direct);
	return Slot;
}

FTickTaskManager::ERun FTickTaskManager::RunOf(const FTickFunction& Function, const FTickFunction::EDirectTick Direct)
{
	if (!Function.bEnabled)
	{
		return ERun::Skip;
	}
	return Function.TickInterval > 0.0f ? ERun::Interval : RunOf(Direct);
}

FTickTaskManager::ERun FTickTaskManager::RunOf(const FTickFunction::EDirectTick Direct)
{
	switch (Direct)
	{
		case FTickFunction::EDirectTick::Actor:
			return ERun::Actor;
		case FTickFunction::EDirectTick::Component:
			return ERun::Component;
		case FTickFunction::EDirectTick::None:
			break;
	}
	return ERun::Function;
}

template <bool bPlainFrame>
[[gnu::always_inline]] inline void FTickTaskManager::RunSlot(const FSlot& Slot, const ERun Run,
															 const float DeltaSeconds, const ELevelTick TickType)
{
	switch (Run)
	{
		case ERun::Actor:
		{
			AActor& Actor = *static_cast<AActor*>(Slot.Object);
			TickActorInline<bPlainFrame>(Actor, Actor.PrimaryActorTick, DeltaSeconds, TickType);
			break;
		}
		case ERun::Component:
		{
			UActorComponent& Component = *static_cast<UActorComponent*>(Slot.Object);
			TickComponentInline<bPlainFrame>(Component, Component.PrimaryComponentTick, DeltaSeconds, TickType);
			break;
		}
		case ERun::Function:
			static_cast<FTickFunction*>(Slot.Object)
				->ExecuteTick(DeltaSeconds, TickType, ENamedThreads::GameThread, FGraphEventRef());
			break;
		case ERun::Skip:
		case ERun::Interval:
			break;
	}
}

[[gnu::always_inline]] inline bool FTickTaskManager::TakeIntervalTurn(FSlot& Slot, float DeltaSeconds,
																	  float& OutTickDelta)
{
	FTickFunction::FIntervalClock& Clock = Slot.Clock;
	Clock.TimeSinceLastTick += DeltaSeconds;
	Clock.RelativeTickCooldown -= DeltaSeconds;
	if (Clock.RelativeTickCooldown > 0.0f)
	{
		return false;
	}
	// The function is touched only when it runs.
	OutTickDelta = Clock.TimeSinceLastTick;
	Clock.TimeSinceLastTick = 0.0f;
	Clock.RelativeTickCooldown = FMath::Max(Clock.RelativeTickCooldown + Slot.GetFunction().TickInterval, 0.0f);
	return true;
}

void FTickTaskManager::EndFrame()
{
	bInFrame = false;
	for (int32 Group = 0; Group < TG_MAX; ++Group)
	{
		if (bGroupHasHoles[Group])
		{
			Compact(ETickingGroup(Group));
		}
	}
	if (Pending.Num() > 0)
	{
		TArray<FTickFunction*> Activated = MoveTemp(Pending);
		Pending.Reset();
		for (FTickFunction* Function : Activated)
		{
			Activate(*Function);
		}
	}
}

void FTickTaskManager::Compact(ETickingGroup Group)
{
	TArray<FSlot>& List = Groups[Group];
	int32 Kept = 0;
	for (int32 Index = 0; Index < List.Num(); ++Index)
	{
		if (List[Index].Object != nullptr)
		{
			List[Index].GetFunction().ListIndex = Kept;
			List[Kept++] = List[Index];
		}
	}
	List.SetNum(Kept, false);
	bGroupHasHoles[Group] = false;
}

void FActorTickFunction::TickTarget(AActor* InTarget, FActorTickFunction& Function, float DeltaTime,
									ELevelTick TickType)
{
	if (InTarget != nullptr)
	{
		TickActorInline<false>(*InTarget, Function, DeltaTime, TickType);
	}
}

void FActorComponentTickFunction::TickTarget(UActorComponent* InTarget, FActorComponentTickFunction& Function,
											 float DeltaTime, ELevelTick TickType)
{
	if (InTarget != nullptr)
	{
		TickComponentInline<false>(*InTarget, Function, DeltaTime, TickType);
	}
}
