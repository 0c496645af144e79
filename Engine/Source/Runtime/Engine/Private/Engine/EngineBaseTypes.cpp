/*
 * Registers the tick groups and tick function structs for reflection, and connects tick functions
 * to the tick task manager of their level's world. A function enters the manager through
 * RegisterTickFunction and leaves it at the latest in its destructor; changes to its enabled state
 * or interval are followed by a registration refresh. The actor and component variants pass their
 * ticks on to a Target.
 */
#include "Engine/EngineBaseTypes.h"

#include "Components/ActorComponent.h"
#include "Engine/Level.h"
#include "Engine/TickTaskManager.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

#include <typeinfo>

IMPLEMENT_UENUM(ETickingGroup, "/Script/Engine")
{
	Builder.Entry(TEXT("TG_PrePhysics"), TG_PrePhysics);
	Builder.Entry(TEXT("TG_StartPhysics"), TG_StartPhysics);
	Builder.Entry(TEXT("TG_DuringPhysics"), TG_DuringPhysics);
	Builder.Entry(TEXT("TG_EndPhysics"), TG_EndPhysics);
	Builder.Entry(TEXT("TG_PostPhysics"), TG_PostPhysics);
	Builder.Entry(TEXT("TG_PostUpdateWork"), TG_PostUpdateWork);
	Builder.Entry(TEXT("TG_LastDemotable"), TG_LastDemotable);
	Builder.Entry(TEXT("TG_NewlySpawned"), TG_NewlySpawned);
	Builder.Entry(TEXT("TG_MAX"), TG_MAX);
}

IMPLEMENT_USTRUCT(FTickFunction, "/Script/Engine")
{
	Builder.Property(TEXT("TickGroup"), &FTickFunction::TickGroup, CPF_Edit | CPF_DisableEditOnInstance);
	Builder.Property(TEXT("EndTickGroup"), &FTickFunction::EndTickGroup, CPF_Edit | CPF_DisableEditOnInstance);
	Builder.Property(TEXT("bTickEvenWhenPaused"), &FTickFunction::bTickEvenWhenPaused,
					 CPF_Edit | CPF_DisableEditOnInstance);
	// Has no CPF_Edit flag, unlike the other properties here: it is reflected but not offered for
	// editing.
	Builder.Property(TEXT("bCanEverTick"), &FTickFunction::bCanEverTick);
	Builder.Property(TEXT("bStartWithTickEnabled"), &FTickFunction::bStartWithTickEnabled,
					 CPF_Edit | CPF_DisableEditOnInstance);
	Builder.Property(TEXT("TickInterval"), &FTickFunction::TickInterval, CPF_Edit | CPF_DisableEditOnInstance);
}

IMPLEMENT_USTRUCT(FActorTickFunction, "/Script/Engine") {}

IMPLEMENT_USTRUCT(FActorComponentTickFunction, "/Script/Engine") {}

FTickFunction::~FTickFunction()
{
	// Keeps the manager from holding on to a function that no longer exists.
	UnRegisterTickFunction();
}

void FTickFunction::RegisterTickFunction(ULevel* Level)
{
	// A repeated call does nothing, and neither does one for a level that is not in a world yet;
	// such a function has to be registered again later.
	if (!bCanEverTick || IsTickFunctionRegistered() || Level == nullptr || Level->OwningWorld == nullptr)
	{
		return;
	}
	Level->OwningWorld->GetTickTaskManager().Add(*this);
}

void FTickFunction::RemoveFromManager()
{
	// Manager is used without a test, so the function must be registered when this is called.
	Manager->Remove(*this);
}

void FTickFunction::SetTickFunctionEnable(bool bInEnabled)
{
	// Only a change from off to on starts a fresh clock, so a cooldown left from before the pause
	// is not resumed. Enabling a function that is already on leaves its clock alone.
	if (bInEnabled && !bEnabled)
	{
		GetIntervalClock() = FIntervalClock();
	}
	bEnabled = bInEnabled;
	RefreshRegistration();
}

void FTickFunction::UpdateTickIntervalAndCoolDown(float NewTickInterval)
{
	TickInterval = NewTickInterval;
	FIntervalClock& Clock = GetIntervalClock();
	// A wait in progress restarts at the full new interval: with 0.8 s left and a new interval of
	// 0.25, the next tick is 0.25 s away. A cooldown at or below zero is not prolonged.
	if (IsTickFunctionRegistered() && bEnabled && Clock.RelativeTickCooldown > 0.0f)
	{
		Clock.RelativeTickCooldown = NewTickInterval;
	}
	RefreshRegistration();
}

FTickFunction::FIntervalClock& FTickFunction::GetIntervalClock()
{
	// The clock's place depends on Manager, so fetch the reference afresh instead of keeping it.
	return Manager != nullptr ? Manager->GetIntervalClock(*this) : IntervalClock;
}

void FTickFunction::RefreshInManager()
{
	Manager->Refresh(*this);
}

void FActorTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType, ENamedThreads::Type CurrentThread,
									 const FGraphEventRef& MyCompletionGraphEvent)
{
	TickTarget(Target, *this, DeltaTime, TickType);
}

FTickFunction::EDirectTick FActorTickFunction::GetDirectTick() const
{
	// A subclass may override ExecuteTick: only the actor's own primary tick of this very type runs directly.
	return Target != nullptr && this == &Target->PrimaryActorTick && typeid(*this) == typeid(FActorTickFunction)
			   ? EDirectTick::Actor
			   : EDirectTick::None;
}

FString FActorTickFunction::DiagnosticMessage()
{
	// The null case still gives a readable text, so diagnostics can name a function without a
	// target.
	return Target != nullptr ? Target->GetFullName() + TEXT("[TickActor]") : TEXT("None[TickActor]");
}

void FActorComponentTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType, ENamedThreads::Type CurrentThread,
											  const FGraphEventRef& MyCompletionGraphEvent)
{
	TickTarget(Target, *this, DeltaTime, TickType);
}

FTickFunction::EDirectTick FActorComponentTickFunction::GetDirectTick() const
{
	// A subclass may override ExecuteTick: only the component's own primary tick of this very type runs directly.
	return Target != nullptr && this == &Target->PrimaryComponentTick &&
				   typeid(*this) == typeid(FActorComponentTickFunction)
			   ? EDirectTick::Component
			   : EDirectTick::None;
}

FString FActorComponentTickFunction::DiagnosticMessage()
{
	return Target != nullptr ? Target->GetFullName() + TEXT("[TickComponent]") : TEXT("None[TickComponent]");
}
