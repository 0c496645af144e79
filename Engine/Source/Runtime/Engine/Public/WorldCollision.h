// Types of the world's collision queries: overlap results and the
// asynchronous traces. An asynchronous trace requested during one frame runs
// and is delivered on the game thread in the next frame's "async trace
// results" slot (right after the clocks), through its FTraceDelegate; its
// handle stays valid for QueryTraceData until the frame after delivery. Left
// out: asynchronous overlaps, worker threads (the queries run at delivery,
// against the world as it stands at the start of that frame).
#pragma once

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Delegates/DelegateCombinations.h"
#include "Engine/HitResult.h"

class UWorld;

/** A primitive found by an overlap query. */
struct FOverlapResult
{
	AActor* GetActor() const { return Actor.Get(); }
	UPrimitiveComponent* GetComponent() const { return Component.Get(); }

	TWeakObjectPtr<AActor> Actor;
	TWeakObjectPtr<UPrimitiveComponent> Component;
	int32 ItemIndex = INDEX_NONE;
	/** The primitive blocks the query's channel (false: it overlaps it). */
	bool bBlockingHit = false;
};

enum class EAsyncTraceType : uint8
{
	/** Only reports whether something blocks; OutHits holds at most one record. */
	Test,
	/** The first blocking hit. */
	Single,
	/** Overlaps before the first blocking hit, then that hit. */
	Multi
};

/** Names one asynchronous request: the frame it was made in and its index there. */
struct FTraceHandle
{
	FTraceHandle() = default;
	FTraceHandle(uint32 InFrameNumber, uint32 InIndex) : FrameNumber(InFrameNumber), Index(InIndex) {}

	bool IsValid() const { return FrameNumber != 0; }
	void Invalidate() { FrameNumber = 0; }
	bool operator==(const FTraceHandle& Other) const
	{
		return FrameNumber == Other.FrameNumber && Index == Other.Index;
	}

	uint32 FrameNumber = 0;
	uint32 Index = 0;
};

struct FTraceDatum;

/** Called on the game thread with the finished request. */
DECLARE_DELEGATE_TwoParams(FTraceDelegate, const FTraceHandle&, FTraceDatum&);

/** One asynchronous trace or sweep request and, once run, its hits. */
struct FTraceDatum
{
	FCollisionQueryParams CollisionParams;
	FCollisionResponseParams ResponseParams;
	FCollisionShape CollisionShape;
	FVector Start = FVector::ZeroVector;
	FVector End = FVector::ZeroVector;
	FQuat Rot = FQuat::Identity;
	ECollisionChannel TraceChannel = ECC_MAX;
	EAsyncTraceType TraceType = EAsyncTraceType::Single;
	uint32 UserData = 0;
	/** The frame the request was made in. */
	uint32 FrameNumber = 0;
	/** The hits, set when the request has run; empty: nothing blocked (or overlapped, for Multi). */
	TArray<FHitResult> OutHits;
	FTraceDelegate Delegate;
	TWeakObjectPtr<UWorld> PhysWorld;
};

/**
 * A world's asynchronous requests: the ones made this frame, and the ones
 * delivered at this frame's start (kept for QueryTraceData).
 */
struct FWorldAsyncTraceState
{
	/**
	 * The records of each list past its count are spent ones kept for their
	 * storage (ignore lists, hit lists), so that a warm frame of requests
	 * allocates nothing.
	 */
	TArray<FTraceDatum> Pending;
	TArray<FTraceDatum> Delivered;
	int32 NumPending = 0;
	int32 NumDelivered = 0;
	/** Numbers the frames; 0 is never used, so a default handle is invalid. */
	uint32 CurrentFrame = 1;
};
