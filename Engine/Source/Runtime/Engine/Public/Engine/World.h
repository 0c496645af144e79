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
#include "Physics/PhysScene.h"
#include "WorldCollision.h"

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

	// Collision queries against the world's collision scene (see Physics/PhysScene.h
	// for the rules; WorldCollision.h for the asynchronous requests).

	/** The collision scene, made on first use. */
	FPhysScene* GetPhysicsScene() const;

	bool LineTraceSingleByChannel(
		FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool LineTraceMultiByChannel(
		TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool
	LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End,
								const FCollisionObjectQueryParams& ObjectQueryParams,
								const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	bool
	LineTraceMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
							   const FCollisionObjectQueryParams& ObjectQueryParams,
							   const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	bool SweepSingleByChannel(
		FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
		const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool SweepMultiByChannel(
		TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot,
		ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool SweepSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
								 const FCollisionObjectQueryParams& ObjectQueryParams,
								 const FCollisionShape& CollisionShape,
								 const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	bool SweepMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot,
								const FCollisionObjectQueryParams& ObjectQueryParams,
								const FCollisionShape& CollisionShape,
								const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	bool OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
								  const FCollisionObjectQueryParams& ObjectQueryParams,
								  const FCollisionShape& CollisionShape,
								  const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;

	/** Queues a line trace for the next frame's delivery; InDelegate may be null (then poll QueryTraceData). */
	FTraceHandle AsyncLineTraceByChannel(
		EAsyncTraceType InTraceType, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam,
		const FTraceDelegate* InDelegate = nullptr, uint32 UserData = 0);
	/** Queues a sweep for the next frame's delivery, as AsyncLineTraceByChannel. */
	FTraceHandle
	AsyncSweepByChannel(EAsyncTraceType InTraceType, const FVector& Start, const FVector& End, const FQuat& Rot,
						ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
						const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
						const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam,
						const FTraceDelegate* InDelegate = nullptr, uint32 UserData = 0);
	/** Copies a delivered request; false while it is pending or once it is too old. */
	bool QueryTraceData(const FTraceHandle& Handle, FTraceDatum& OutData) const;
	/** Whether the request is pending or was delivered at this frame's start. */
	bool IsTraceHandleValid(const FTraceHandle& Handle, bool bOverlapTrace) const;

	/** The frame slot "async trace results": runs last frame's requests and calls their delegates. */
	void ProcessAsyncTraceResults();

	EWorldType::Type WorldType = EWorldType::None;

	/** Whether the engine ticks this world this frame. */
	bool bShouldTick = true;

	/** Game-time dilation: game time advances by DeltaSeconds x this factor. */
	float TimeDilation = 1.0f;

private:
	FSubsystemCollection<UWorldSubsystem> SubsystemCollection;
	mutable TUniquePtr<FPhysScene> PhysicsScene;
	FWorldAsyncTraceState AsyncTraceState;
	float TimeSeconds = 0.0f;
	float RealTimeSeconds = 0.0f;
	float DeltaTimeSeconds = 0.0f;
	bool bPaused = false;
};
