// The world: the container of a running map. This is the engine loop's view of
// it: a type, whether it ticks, and its per-frame Tick, in which the world runs
// its part of the frame order. Actors, levels, timers and the rest of the
// framework attach here.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Subsystems/SubsystemCollection.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/Object.h"

UCLASS(Transient)
class ENGINE_API UWorld : public UObject
{
	DECLARE_UCLASS(UWorld, UObject)
public:
	/** Makes a world of the given type, outered to the transient package. */
	static UWorld* CreateWorld(EWorldType::Type InWorldType, const FName& Name = NAME_None);

	/** Creates the world subsystems; a second call does nothing. */
	void InitializeSubsystems();

	/** Deinitialises the world subsystems; the world stops being usable for play. */
	void CleanupWorld();

	/** The world subsystem of class T (or of a subclass of T), or null. */
	template <typename T>
	T* GetSubsystem() const
	{
		return SubsystemCollection.GetSubsystem<T>();
	}

	/** Runs this world's share of one frame; DeltaSeconds is real time. */
	virtual void Tick(ELevelTick TickType, float DeltaSeconds);

	/** Seconds of game time since the world began; stops while paused. */
	float GetTimeSeconds() const { return TimeSeconds; }

	/** Seconds of real time since the world began; advances while paused. */
	float GetRealTimeSeconds() const { return RealTimeSeconds; }

	/** The game-time delta of the last tick. */
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }

	bool IsPaused() const { return bPaused; }
	void SetPaused(bool bInPaused) { bPaused = bInPaused; }

	UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

	EWorldType::Type WorldType = EWorldType::None;

	/** Whether the engine ticks this world this frame. */
	bool bShouldTick = true;

	/** Game-time dilation: game time advances by DeltaSeconds x this factor. */
	float TimeDilation = 1.0f;

private:
	FSubsystemCollection<UWorldSubsystem> SubsystemCollection;
	float TimeSeconds = 0.0f;
	float RealTimeSeconds = 0.0f;
	float DeltaTimeSeconds = 0.0f;
	bool bPaused = false;
};
