// The Niagara manager of one world: it advances the world's effect
// components once a frame, each in its tick group, through seven tick
// functions, one per group from pre-physics to last-demotable.
//
// Models the engine's FNiagaraWorldManager with the studio's change: the
// switch SetTickWhenPaused lets all seven tick functions run while the game
// is paused, so effects keep simulating (off, the engine's default, they
// freeze). A world's manager lives from the world's start to its clean-up
// (UNiagaraWorldSubsystem); Get answers null for other worlds. Leaves out
// system simulations, scalability and the render-thread side.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"

class FNiagaraWorldManager;
class UNiagaraComponent;
class UWorld;

/** One of the manager's per-group tick functions; it ticks the manager for its group. */
struct NIAGARA_API FNiagaraWorldManagerTickFunction : public FTickFunction
{
	void ExecuteTick(float DeltaTime, ELevelTick TickType, ENamedThreads::Type CurrentThread,
					 const FGraphEventRef& MyCompletionGraphEvent) override;
	FString DiagnosticMessage() override { return TEXT("FNiagaraWorldManagerTickFunction"); }

	FNiagaraWorldManager* Owner = nullptr;
};

class NIAGARA_API FNiagaraWorldManager
{
public:
	/** The tick groups the manager ticks in, in order. */
	static constexpr ETickingGroup FirstTickGroup = TG_PrePhysics;
	static constexpr ETickingGroup LastTickGroup = TG_LastDemotable;
	static constexpr int32 NumTickGroups = LastTickGroup - FirstTickGroup + 1;

	/** The manager of World; null for no world or a world without one. */
	static FNiagaraWorldManager* Get(const UWorld* World);

	/** Registers the seven tick functions with World's persistent level. */
	explicit FNiagaraWorldManager(UWorld* InWorld);
	FNiagaraWorldManager(const FNiagaraWorldManager&) = delete;
	FNiagaraWorldManager& operator=(const FNiagaraWorldManager&) = delete;
	~FNiagaraWorldManager();

	/** Advances by DeltaSeconds every registered component whose tick group is TickGroup. */
	void Tick(ETickingGroup TickGroup, float DeltaSeconds, ELevelTick TickType, ENamedThreads::Type CurrentThread,
			  const FGraphEventRef& MyCompletionGraphEvent);

	/** Sets bTickEvenWhenPaused of all seven tick functions to bTickWhenPaused. */
	void SetTickWhenPaused(bool bTickWhenPaused);

	/** The tick function of TickGroup (one of the seven groups). */
	const FNiagaraWorldManagerTickFunction& GetTickFunction(ETickingGroup TickGroup) const;

	/** Components enter the manager when they register with its world and leave when they unregister. */
	void RegisterComponent(UNiagaraComponent* Component);
	void UnregisterComponent(UNiagaraComponent* Component);

	UWorld* GetWorld() const { return World.Get(); }

	/** The group a component is advanced in: its own tick group, clamped to the seven. */
	static ETickingGroup TickGroupOf(const UNiagaraComponent& Component);

private:
	TWeakObjectPtr<UWorld> World;
	FNiagaraWorldManagerTickFunction TickFunctions[NumTickGroups];
	TArray<TWeakObjectPtr<UNiagaraComponent>> Components;
};
