/*
 * Answers line traces, sweeps and overlaps for a world, either at once through its physics scene
 * or queued for later. A queued request takes the next slot of a pending list, and the caller gets
 * a handle made of the frame number and that slot's index. ProcessAsyncTraceResults swaps the
 * pending and delivered lists, runs the sweeps and calls the delegates. A handle can be queried
 * from that swap until the next one. Both lists keep spent records past their live counts, so the
 * counts, not the array sizes, say what is valid.
 */
#include "Engine/World.h"

#include "Containers/ScratchArray.h"

namespace
{
/** Whether Handle names one of the first NumLive records, made in the frame it says. */
bool IsLiveRecord(const TArray<FTraceDatum>& Records, int32 NumLive, const FTraceHandle& Handle)
{
	// The index test must come first, as it guards the array access. The frame test rejects an old
	// handle whose slot has since been reused: index 2 from frame 7 does not match a record made
	// in frame 8.
	return Handle.Index < uint32(NumLive) && Records[int32(Handle.Index)].FrameNumber == Handle.FrameNumber;
}
} // namespace

FPhysScene* UWorld::GetPhysicsScene() const
{
	// The scene is made on first use, even from const queries, so a world that never asks for
	// physics never builds one.
	if (!PhysicsScene.IsValid())
	{
		PhysicsScene = MakeUnique<FPhysScene>();
	}
	return PhysicsScene.Get();
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
									  ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
									  const FCollisionResponseParams& ResponseParam) const
{
	TScratchArray<FHitResult> Hits;
	const bool bHit =
		GetPhysicsScene()->LineTrace(Start, End, FCollisionQueryFilter::ByChannel(TraceChannel, Params, ResponseParam),
									 ECollisionQueryMode::Single, *Hits);
	// OutHit is overwritten even when nothing was found; it then carries just the start and end of
	// the trace.
	OutHit = Hits->Num() > 0 ? (*Hits)[0] : FHitResult(Start, End);
	return bHit;
}

bool UWorld::SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
								 const FQuat& Rot, ECollisionChannel TraceChannel,
								 const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
								 const FCollisionResponseParams& ResponseParam) const
{
	return GetPhysicsScene()->Sweep(Start, End, Rot, CollisionShape,
									FCollisionQueryFilter::ByChannel(TraceChannel, Params, ResponseParam),
									ECollisionQueryMode::Multi, OutHits);
}

bool UWorld::OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
									  const FCollisionObjectQueryParams& ObjectQueryParams,
									  const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	return GetPhysicsScene()->Overlap(Pos, Rot, CollisionShape,
									  FCollisionQueryFilter::ByObjectType(ObjectQueryParams, Params), OutOverlaps);
}

FTraceHandle UWorld::AsyncLineTraceByChannel(EAsyncTraceType InTraceType, const FVector& Start, const FVector& End,
											 ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
											 const FCollisionResponseParams& ResponseParam,
											 const FTraceDelegate* InDelegate, uint32 UserData)
{
	// A line is queued as a sweep of the line shape, for which rotation has no meaning, so both
	// kinds share one list and one delivery path.
	return AsyncSweepByChannel(InTraceType, Start, End, FQuat::Identity, TraceChannel, FCollisionShape::LineShape,
							   Params, ResponseParam, InDelegate, UserData);
}

FTraceHandle UWorld::AsyncSweepByChannel(EAsyncTraceType InTraceType, const FVector& Start, const FVector& End,
										 const FQuat& Rot, ECollisionChannel TraceChannel,
										 const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
										 const FCollisionResponseParams& ResponseParam,
										 const FTraceDelegate* InDelegate, uint32 UserData)
{
	FWorldAsyncTraceState& State = AsyncTraceState;
	// The handle is built before NumPending goes up, so its index is the slot about to be filled.
	const FTraceHandle Handle(State.CurrentFrame, uint32(State.NumPending));
	// The list grows only when every record is in use. With five records and two pending, the
	// request reuses slot 2.
	if (State.NumPending == State.Pending.Num())
	{
		// A new record has room for a single hit from the start, so the first
		// hit delivered into it does not allocate in a later frame.
		State.Pending.AddDefaulted_GetRef().OutHits.Reserve(1);
	}
	// A spent record is written over in full; its lists keep their storage.
	FTraceDatum& Datum = State.Pending[State.NumPending++];
	Datum.CollisionParams = Params;
	Datum.ResponseParams = ResponseParam;
	Datum.CollisionShape = CollisionShape;
	Datum.Start = Start;
	Datum.End = End;
	Datum.Rot = Rot;
	Datum.TraceChannel = TraceChannel;
	Datum.TraceType = InTraceType;
	Datum.UserData = UserData;
	Datum.FrameNumber = Handle.FrameNumber;
	Datum.PhysWorld = this;
	// Reset drops the hits of the slot's earlier request but keeps their storage.
	Datum.OutHits.Reset();
	if (InDelegate != nullptr)
	{
		Datum.Delegate = *InDelegate;
	}
	else
	{
		// A reused record may still hold the delegate of an earlier request, which would otherwise
		// be called with this one's result.
		Datum.Delegate.Unbind();
	}
	return Handle;
}

bool UWorld::QueryTraceData(const FTraceHandle& Handle, FTraceDatum& OutData) const
{
	// Only delivered records are searched, so a request that still waits in the pending list gives
	// false and leaves OutData alone.
	if (Handle.IsValid() && IsLiveRecord(AsyncTraceState.Delivered, AsyncTraceState.NumDelivered, Handle))
	{
		OutData = AsyncTraceState.Delivered[int32(Handle.Index)];
		return true;
	}
	return false;
}

bool UWorld::IsTraceHandleValid(const FTraceHandle& Handle, bool bOverlapTrace) const
{
	// Both lists are filled with line and sweep requests, so no overlap handle can match them.
	if (bOverlapTrace || !Handle.IsValid())
	{
		return false;
	}
	return IsLiveRecord(AsyncTraceState.Pending, AsyncTraceState.NumPending, Handle) ||
		   IsLiveRecord(AsyncTraceState.Delivered, AsyncTraceState.NumDelivered, Handle);
}

void UWorld::ProcessAsyncTraceResults()
{
	// Requests made from a delegate below belong to the next frame. Swapping keeps
	// both lists' memory from frame to frame.
	Swap(AsyncTraceState.Delivered, AsyncTraceState.Pending);
	// The live counts have to follow the swap, because the arrays also contain spent records.
	AsyncTraceState.NumDelivered = AsyncTraceState.NumPending;
	AsyncTraceState.NumPending = 0;
	// Delegates run after this step, so their new requests carry the next frame's number and
	// cannot be mistaken for the records being delivered.
	++AsyncTraceState.CurrentFrame;

	FPhysScene* const Scene = GetPhysicsScene();
	for (int32 Index = 0; Index < AsyncTraceState.NumDelivered; ++Index)
	{
		// This reference stays good while the delegate runs, since requests made there grow
		// Pending and not Delivered.
		FTraceDatum& Datum = AsyncTraceState.Delivered[Index];
		const FCollisionQueryFilter Filter =
			FCollisionQueryFilter::ByChannel(Datum.TraceChannel, Datum.CollisionParams, Datum.ResponseParams);
		// Test requests run as single queries too; their result is cut to one hit below.
		const ECollisionQueryMode Mode =
			Datum.TraceType == EAsyncTraceType::Multi ? ECollisionQueryMode::Multi : ECollisionQueryMode::Single;
		Scene->Sweep(Datum.Start, Datum.End, Datum.Rot, Datum.CollisionShape, Filter, Mode, Datum.OutHits);
		if (Datum.TraceType == EAsyncTraceType::Test)
		{
			// A test only tells whether something blocks.
			Datum.OutHits.SetNum(FMath::Min(Datum.OutHits.Num(), 1));
		}
		Datum.Delegate.ExecuteIfBound(FTraceHandle(Datum.FrameNumber, uint32(Index)), Datum);
	}
}
