// Tick functions: the unit of per-frame work of a world. A tick function is
// registered with the world of a level, runs once per frame in its tick group
// (unless disabled, cooling down from its interval, or paused without
// bTickEvenWhenPaused), and gets the game-time delta since its last run.
// Ticks run inline on the game thread in registration order within a group.
// Left out: prerequisites, parallel tick tasks and end-group spanning.
#pragma once

#include "Async/TaskGraphInterfaces.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Templates/EnumAsByte.h"
#include "UObject/Class.h"

class AActor;
class UActorComponent;
class ULevel;
class FTickTaskManager;

/** The groups of a frame, run in this order. */
UENUM(BlueprintType)
enum ETickingGroup
{
	TG_PrePhysics,
	TG_StartPhysics,
	TG_DuringPhysics,
	TG_EndPhysics,
	TG_PostPhysics,
	TG_PostUpdateWork,
	TG_LastDemotable,
	TG_NewlySpawned,
	TG_MAX,
};

/** The completion event a tick could signal; ticks run inline here, so it carries nothing. */
struct FGraphEventRef
{
};

/**
 * A unit of per-frame work. Subclasses override ExecuteTick. The tunables are
 * reflected (class defaults and script defaults carry them); copying a tick
 * function copies only its tunables, never its registration.
 */
USTRUCT()
struct ENGINE_API FTickFunction
{
	DECLARE_USTRUCT(FTickFunction)

	FTickFunction() = default;
	FTickFunction(const FTickFunction& Other) { CopyTunables(Other); }
	FTickFunction& operator=(const FTickFunction& Other)
	{
		CopyTunables(Other);
		return *this;
	}
	/** Unregisters first: a tick function may go away at any time, even during its own tick. */
	virtual ~FTickFunction();

	/** The work of one frame; DeltaTime is the game time since the last run (or the frame's when it has none). */
	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType, ENamedThreads::Type CurrentThread,
							 const FGraphEventRef& MyCompletionGraphEvent)
	{
	}

	/** A short description for logs. */
	virtual FString DiagnosticMessage() { return TEXT("FTickFunction"); }

	/**
	 * Adds the function to the world of Level. One registered during a frame
	 * first runs in the next frame. Does nothing when it cannot ever tick or is
	 * already registered.
	 */
	void RegisterTickFunction(ULevel* Level);

	/** Removes the function from its world; safe during any tick, its own included. */
	void UnRegisterTickFunction()
	{
		// Inline: every actor's end of play asks, and most never registered.
		if (Manager != nullptr)
		{
			RemoveFromManager();
		}
	}

	bool IsTickFunctionRegistered() const { return Manager != nullptr; }

	/** Enables or disables; takes effect at once, also for the rest of the current frame. */
	void SetTickFunctionEnable(bool bInEnabled);
	bool IsTickFunctionEnabled() const { return bEnabled; }

	/** Sets the interval; a function cooling down is rescheduled to run NewTickInterval from now. */
	void UpdateTickIntervalAndCoolDown(float NewTickInterval);

	UPROPERTY(EditDefaultsOnly)
	TEnumAsByte<ETickingGroup> TickGroup = TG_PrePhysics;

	UPROPERTY(EditDefaultsOnly)
	TEnumAsByte<ETickingGroup> EndTickGroup = TG_PrePhysics;

	/** Runs while the world is paused too. */
	UPROPERTY(EditDefaultsOnly)
	bool bTickEvenWhenPaused = false;

	/** False: the function is never registered. */
	UPROPERTY()
	bool bCanEverTick = false;

	/** Registered enabled (true) or disabled. */
	UPROPERTY(EditDefaultsOnly)
	bool bStartWithTickEnabled = true;

	/**
	 * Seconds of game time between runs; 0 runs every frame. Set before the
	 * function registers; a registered one changes it with UpdateTickIntervalAndCoolDown.
	 */
	UPROPERTY(EditDefaultsOnly)
	float TickInterval = 0.0f;

protected:
	/**
	 * How the manager may run this function without the virtual hop through
	 * ExecuteTick: an actor's or component's own primary tick calls its
	 * target directly, the target being the one set when the function registers.
	 */
	enum class EDirectTick : uint8
	{
		None,
		Actor,
		Component,
	};
	virtual EDirectTick GetDirectTick() const { return EDirectTick::None; }

private:
	friend class FTickTaskManager;

	/** Inline: every new actor and component copies its tick function from its class defaults. */
	void CopyTunables(const FTickFunction& Other)
	{
		TickGroup = Other.TickGroup;
		EndTickGroup = Other.EndTickGroup;
		bTickEvenWhenPaused = Other.bTickEvenWhenPaused;
		bCanEverTick = Other.bCanEverTick;
		bStartWithTickEnabled = Other.bStartWithTickEnabled;
		TickInterval = Other.TickInterval;
		RefreshRegistration();
	}
	void RemoveFromManager();
	/** Tells the manager of a registered function that its state or tunables changed. */
	void RefreshRegistration()
	{
		if (Manager != nullptr)
		{
			RefreshInManager();
		}
	}
	void RefreshInManager();

	/** An interval function's clock. */
	struct FIntervalClock
	{
		/** Game time left before the function runs again. */
		float RelativeTickCooldown = 0.0f;
		/** Game time gathered since its last run. */
		float TimeSinceLastTick = 0.0f;
	};

	/** The clock as it stands: the manager keeps it in the function's slot while the function has one. */
	FIntervalClock& GetIntervalClock();

	FTickTaskManager* Manager = nullptr;
	/** Slot in the manager's list of RegisteredGroup, or INDEX_NONE while pending. */
	int32 ListIndex = INDEX_NONE;
	ETickingGroup RegisteredGroup = TG_PrePhysics;
	bool bEnabled = true;
	/** The clock while the function has no slot. */
	FIntervalClock IntervalClock;
};

/** The primary tick of an actor: calls TickActor. */
USTRUCT()
struct ENGINE_API FActorTickFunction : public FTickFunction
{
	DECLARE_USTRUCT(FActorTickFunction, FTickFunction)

	void ExecuteTick(float DeltaTime, ELevelTick TickType, ENamedThreads::Type CurrentThread,
					 const FGraphEventRef& MyCompletionGraphEvent) override;
	FString DiagnosticMessage() override;

	/** The actor ticked; set when the actor registers its tick. */
	AActor* Target = nullptr;
	/** What ExecuteTick does, for the manager to call without the virtual hop. */
	static void TickTarget(AActor* InTarget, FActorTickFunction& Function, float DeltaTime, ELevelTick TickType);

protected:
	EDirectTick GetDirectTick() const override;
};

/** The primary tick of a component: calls TickComponent. */
USTRUCT()
struct ENGINE_API FActorComponentTickFunction : public FTickFunction
{
	DECLARE_USTRUCT(FActorComponentTickFunction, FTickFunction)

	void ExecuteTick(float DeltaTime, ELevelTick TickType, ENamedThreads::Type CurrentThread,
					 const FGraphEventRef& MyCompletionGraphEvent) override;
	FString DiagnosticMessage() override;

	/** The component ticked; set when the component registers its tick. */
	UActorComponent* Target = nullptr;
	/** What ExecuteTick does, for the manager to call without the virtual hop. */
	static void TickTarget(UActorComponent* InTarget, FActorComponentTickFunction& Function, float DeltaTime,
						   ELevelTick TickType);

protected:
	EDirectTick GetDirectTick() const override;
};

/** The address a world is loaded from: the map name and its options. */
struct ENGINE_API FURL
{
	FURL() = default;
	explicit FURL(const TCHAR* InMap) : Map(InMap) {}

	FString Map;
	TArray<FString> Op;
};
