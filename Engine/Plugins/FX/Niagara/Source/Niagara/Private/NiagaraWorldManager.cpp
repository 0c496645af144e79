/*
 * Advances the Niagara components of one world, one tick function per tick group. Components enter
 * and leave the list through their own registration; each tick function forwards to Tick, which
 * ages just the components belonging to its group. The list holds weak pointers, so the manager
 * does not keep components alive. Get finds the manager through the world's subsystem and returns
 * null without a world or subsystem.
 */
#include "NiagaraWorldManager.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "NiagaraComponent.h"
#include "NiagaraWorldSubsystem.h"

void FNiagaraWorldManagerTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType,
												   ENamedThreads::Type CurrentThread,
												   const FGraphEventRef& MyCompletionGraphEvent)
{
	if (Owner != nullptr)
	{
		Owner->Tick(TickGroup, DeltaTime, TickType, CurrentThread, MyCompletionGraphEvent);
	}
}

FNiagaraWorldManager* FNiagaraWorldManager::Get(const UWorld* World)
{
	const UNiagaraWorldSubsystem* const Subsystem =
		World != nullptr ? World->GetSubsystem<UNiagaraWorldSubsystem>() : nullptr;
	return Subsystem != nullptr ? Subsystem->GetWorldManager() : nullptr;
}

FNiagaraWorldManager::FNiagaraWorldManager(UWorld* InWorld) : World(InWorld)
{
	for (int32 Index = 0; Index < NumTickGroups; ++Index)
	{
		FNiagaraWorldManagerTickFunction& Function = TickFunctions[Index];
		Function.Owner = this;
		// Slot 0 serves FirstTickGroup, slot 1 the group after it, and so on; GetTickFunction
		// relies on this mapping. NumTickGroups must therefore span FirstTickGroup to
		// LastTickGroup.
		Function.TickGroup = static_cast<ETickingGroup>(FirstTickGroup + Index);
		Function.EndTickGroup = Function.TickGroup;
		Function.bCanEverTick = true;
		Function.bTickEvenWhenPaused = false;
		// Without a world or persistent level the functions are set up but not registered, so
		// nothing ticks.
		if (InWorld != nullptr && InWorld->PersistentLevel != nullptr)
		{
			Function.RegisterTickFunction(InWorld->PersistentLevel);
		}
	}
}

// The tick functions unregister themselves as they go.
FNiagaraWorldManager::~FNiagaraWorldManager() = default;

// Count is taken once, so entries appended during the pass do not lengthen it, while the second
// bound keeps the index valid if the list shrinks.
void FNiagaraWorldManager::Tick(ETickingGroup TickGroup, float DeltaSeconds, ELevelTick TickType,
								ENamedThreads::Type CurrentThread, const FGraphEventRef& MyCompletionGraphEvent)
{
	// By index over the list as it is now: a component finishing inside may destroy itself or others.
	for (int32 Index = 0, Count = Components.Num(); Index < Count && Index < Components.Num(); ++Index)
	{
		UNiagaraComponent* const Component = Components[Index].Get();
		if (Component != nullptr && TickGroupOf(*Component) == TickGroup)
		{
			Component->AdvanceSimulation(DeltaSeconds);
		}
	}
	// Entries whose component is gone without unregistering are swept out after the loop, so
	// indices stay put during it.
	Components.RemoveAll([](const TWeakObjectPtr<UNiagaraComponent>& Entry) { return !Entry.IsValid(); });
}

void FNiagaraWorldManager::SetTickWhenPaused(bool bTickWhenPaused)
{
	for (FNiagaraWorldManagerTickFunction& Function : TickFunctions)
	{
		Function.bTickEvenWhenPaused = bTickWhenPaused;
	}
}

const FNiagaraWorldManagerTickFunction& FNiagaraWorldManager::GetTickFunction(ETickingGroup TickGroup) const
{
	// A group outside the managed range would index past the array, so callers must pass one
	// within it.
	check(TickGroup >= FirstTickGroup && TickGroup <= LastTickGroup);
	return TickFunctions[TickGroup - FirstTickGroup];
}

void FNiagaraWorldManager::RegisterComponent(UNiagaraComponent* Component)
{
	if (Component != nullptr)
	{
		// Unique, since a component listed twice would age twice per tick.
		Components.AddUnique(Component);
	}
}

void FNiagaraWorldManager::UnregisterComponent(UNiagaraComponent* Component)
{
	Components.Remove(Component);
}

ETickingGroup FNiagaraWorldManager::TickGroupOf(const UNiagaraComponent& Component)
{
	const ETickingGroup Group = Component.PrimaryComponentTick.TickGroup;
	// A component set to an unmanaged group is treated as belonging to the first one; otherwise no
	// tick function would match it and it would never age.
	return Group >= FirstTickGroup && Group <= LastTickGroup ? Group : FirstTickGroup;
}
