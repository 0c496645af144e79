#include "TimerManager.h"

#include "Engine/Engine.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_USTRUCT(FTimerHandle, "/Script/Engine")
{
	Builder.Property(TEXT("Handle"), &FTimerHandle::Handle, CPF_Transient);
}

namespace
{
constexpr uint64 IndexBits = 24;
constexpr uint64 IndexMask = (uint64(1) << IndexBits) - 1;

uint64 MakeHandle(uint32 Index, uint32 Serial)
{
	return (uint64(Serial) << IndexBits) | Index;
}

// Buckets of an eighth of a second, 2048 of them: a lap of 256 s holds the
// usual delays, longer ones wait in their bucket for a later lap.
constexpr double BucketsPerSecond = 8.0;
constexpr int32 NumBuckets = 2048;
constexpr double LastBucket = double(int64(1) << 62);

int64 BucketOf(double Time)
{
	const double Scaled = Time * BucketsPerSecond;
	// Expiries out of range (or not a number) share the last bucket, which time never reaches.
	if (!(Scaled < LastBucket))
	{
		return int64(LastBucket);
	}
	// Time never runs below 0, so the truncation is the floor; the floor itself stays for the rest.
	return Scaled >= 0.0 ? int64(Scaled) : int64(std::max(std::floor(Scaled), -LastBucket));
}

int32 SlotOfBucket(int64 Bucket)
{
	return int32(uint64(Bucket) % NumBuckets);
}

/** The heap order as a function object: the standard heap algorithms inline it, a function pointer they call. */
constexpr auto HeapOrder = [](const auto& A, const auto& B)
{ return std::remove_cvref_t<decltype(A)>::RunsAfter(A, B); };
} // namespace

void FTimerManager::FTimerData::Execute() const
{
	// Run in place, never copied (a copy of a native binding allocates): the
	// callback may clear or re-arm this timer, or grow the slots and so move
	// this data. The native delegate holds its binding for the call; the
	// script binding, small and allocation-free, is run from a copy.
	if (DynamicDelegate.IsBound())
	{
		const FTimerDynamicDelegate Running = DynamicDelegate;
		Running.Execute();
	}
	else
	{
		Delegate.ExecuteIfBound();
	}
}

FTimerManager::FTimerManager()
{
	Buckets.SetNum(NumBuckets);
}

FTimerManager::~FTimerManager() = default;

FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle InHandle) const
{
	const uint32 Index = uint32(InHandle.Handle & IndexMask);
	if (!InHandle.IsValid() || Index >= uint32(Slots.Num()))
	{
		return nullptr;
	}
	const FTimerData& Timer = Slots[Index];
	if (!Timer.bActive || MakeHandle(Index, Timer.Serial) != InHandle.Handle)
	{
		return nullptr;
	}
	return const_cast<FTimerData*>(&Timer);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop,
							 float InFirstDelay)
{
	FTimerData Timer;
	Timer.Delegate = InDelegate;
	Timer.bLoop = InbLoop;
	InternalSetTimer(InOutHandle, MoveTemp(Timer), InRate, InFirstDelay);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDynamicDelegate& InDynDelegate, float InRate,
							 bool InbLoop, float InFirstDelay)
{
	FTimerData Timer;
	Timer.DynamicDelegate = InDynDelegate;
	Timer.bLoop = InbLoop;
	InternalSetTimer(InOutHandle, MoveTemp(Timer), InRate, InFirstDelay);
}

void FTimerManager::InternalSetTimer(FTimerHandle& InOutHandle, FTimerData&& Timer, float InRate, float InFirstDelay)
{
	ClearTimer(InOutHandle);
	if (InRate <= 0.0f)
	{
		return;
	}
	uint32 Index;
	if (FreeSlots.Num() > 0)
	{
		Index = FreeSlots.Pop(false);
	}
	else
	{
		Index = uint32(Slots.AddDefaulted());
		check(Index <= IndexMask);
		// Room for every slot to be free at once, so releasing a timer never allocates.
		FreeSlots.Reserve(Slots.Max());
	}
	FTimerData& Slot = Slots[Index];
	const uint32 Serial = Slot.Serial + 1;
	Slot = MoveTemp(Timer);
	Slot.Serial = Serial;
	Slot.Rate = InRate;
	Slot.bActive = true;
	Slot.ExpireTime = InternalTime + (InFirstDelay >= 0.0f ? InFirstDelay : InRate);
	InOutHandle.Handle = MakeHandle(Index, Serial);
	PushExpiry(Slot.ExpireTime, InOutHandle.Handle);
	++NumActive;
}

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
	if (FindTimer(InHandle) != nullptr)
	{
		Release(uint32(InHandle.Handle & IndexMask));
	}
	InHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const void* Object)
{
	if (Object == nullptr)
	{
		return;
	}
	for (int32 Index = 0; Index < Slots.Num(); ++Index)
	{
		const FTimerData& Timer = Slots[Index];
		if (Timer.bActive &&
			(Timer.Delegate.IsBoundToObject(Object) || Timer.DynamicDelegate.GetUObjectEvenIfUnreachable() == Object))
		{
			Release(uint32(Index));
		}
	}
}

void FTimerManager::Release(uint32 Index)
{
	FTimerData& Timer = Slots[Index];
	Timer.bActive = false;
	Timer.Delegate.Unbind();
	Timer.DynamicDelegate.Unbind();
	FreeSlots.Add(Index);
	--NumActive;
	DropStaleEntriesIfMany();
}

float FTimerManager::GetTimerRate(FTimerHandle InHandle) const
{
	const FTimerData* const Timer = FindTimer(InHandle);
	return Timer != nullptr ? Timer->Rate : -1.0f;
}

float FTimerManager::GetTimerElapsed(FTimerHandle InHandle) const
{
	const FTimerData* const Timer = FindTimer(InHandle);
	return Timer != nullptr ? float(InternalTime - (Timer->ExpireTime - Timer->Rate)) : -1.0f;
}

float FTimerManager::GetTimerRemaining(FTimerHandle InHandle) const
{
	const FTimerData* const Timer = FindTimer(InHandle);
	return Timer != nullptr ? float(Timer->ExpireTime - InternalTime) : -1.0f;
}

void FTimerManager::PushExpiry(double ExpireTime, uint64 Handle)
{
	const FHeapEntry Entry{ExpireTime, NextSequence++, Handle};
	const int64 Bucket = BucketOf(ExpireTime);
	if (Bucket <= CurrentBucket)
	{
		PushEntry(Entry);
	}
	else
	{
		TArray<FHeapEntry>& Later = Buckets[SlotOfBucket(Bucket)];
		if (Later.Max() == 0 && SpareBuckets.Num() > 0)
		{
			Later = SpareBuckets.Pop(false);
		}
		Later.Add(Entry);
	}
	++NumQueued;
}

void FTimerManager::PushEntry(const FHeapEntry& Entry)
{
	Heap.Add(Entry);
	std::push_heap(Heap.GetData(), Heap.GetData() + Heap.Num(), HeapOrder);
}

bool FTimerManager::IsCurrent(const FHeapEntry& Entry) const
{
	const FTimerData* const Timer = FindTimer(FTimerHandle{Entry.Handle});
	return Timer != nullptr && Timer->ExpireTime == Entry.ExpireTime;
}

void FTimerManager::MoveReachedBucketsToHeap(int64 ReachedBucket)
{
	// After a long frame every array is visited once; entries of a later lap stay.
	const int64 NumToVisit = std::min<int64>(ReachedBucket - CurrentBucket, NumBuckets);
	for (int64 Bucket = CurrentBucket + 1; Bucket <= CurrentBucket + NumToVisit; ++Bucket)
	{
		TArray<FHeapEntry>& Reached = Buckets[SlotOfBucket(Bucket)];
		Reached.RemoveAll(
			[this, ReachedBucket](const FHeapEntry& Entry)
			{
				if (BucketOf(Entry.ExpireTime) > ReachedBucket)
				{
					return false;
				}
				// Stale entries go too: the heap drops them when they surface. The
				// timer's record is fetched now, frames before it is due.
				__builtin_prefetch(&Slots[int32(Entry.Handle & IndexMask)]);
				PushEntry(Entry);
				return true;
			});
		// An emptied bucket hands its storage on to the next bucket that fills, so the
		// buckets of a lap share the storage of those in use instead of each allocating.
		if (Reached.IsEmpty() && Reached.Max() > 0)
		{
			SpareBuckets.Add(MoveTemp(Reached));
		}
	}
	CurrentBucket = ReachedBucket;
}

void FTimerManager::DropStaleEntriesIfMany()
{
	// Cleared timers leave their entries behind; drop them once they outnumber the live ones.
	if (NumQueued <= 2 * NumActive + 64)
	{
		return;
	}
	// In place, keeping the storage: arming timers again allocates nothing.
	const auto IsStale = [this](const FHeapEntry& Entry) { return !IsCurrent(Entry); };
	NumQueued -= Heap.RemoveAll(IsStale);
	std::make_heap(Heap.GetData(), Heap.GetData() + Heap.Num(), HeapOrder);
	for (TArray<FHeapEntry>& Bucket : Buckets)
	{
		NumQueued -= Bucket.RemoveAll(IsStale);
	}
}

void FTimerManager::Tick(float DeltaTime)
{
	if (LastTickedFrame == GFrameCounter)
	{
		return;
	}
	LastTickedFrame = GFrameCounter;
	InternalTime += DeltaTime;

	const int64 ReachedBucket = BucketOf(InternalTime);
	if (ReachedBucket > CurrentBucket)
	{
		MoveReachedBucketsToHeap(ReachedBucket);
	}

	// Collect first: timers armed by the callbacks below wait for a later frame.
	DueEntries.Reset();
	while (Heap.Num() > 0 && Heap[0].ExpireTime <= InternalTime)
	{
		std::pop_heap(Heap.GetData(), Heap.GetData() + Heap.Num(), HeapOrder);
		const FHeapEntry& Entry = DueEntries.Add_GetRef(Heap.Pop(false));
		// The due timers' records are fetched together, not one miss after another.
		__builtin_prefetch(&Slots[int32(Entry.Handle & IndexMask)]);
		--NumQueued;
	}
	DueThisFrame.Reset();
	for (const FHeapEntry& Entry : DueEntries)
	{
		if (IsCurrent(Entry))
		{
			DueThisFrame.Add(Entry.Handle);
		}
	}
	for (const uint64 Handle : DueThisFrame)
	{
		RunTimer(Handle);
	}
}

void FTimerManager::RunTimer(uint64 Handle)
{
	FTimerHandle TimerHandle{Handle};
	FTimerData* Timer = FindTimer(TimerHandle);
	if (Timer == nullptr)
	{
		return;
	}
	if (!Timer->IsBound())
	{
		ClearTimer(TimerHandle);
		return;
	}
	// A looping timer that fell several periods behind runs once per period missed.
	int32 CallCount = 1;
	if (Timer->bLoop)
	{
		// Less than half a period behind makes no missed period: the division is spared.
		const double Behind = InternalTime - Timer->ExpireTime;
		CallCount += Behind > 0.5 * Timer->Rate ? int32(Behind / Timer->Rate) : 0;
		Timer->ExpireTime += double(CallCount) * Timer->Rate;
		PushExpiry(Timer->ExpireTime, Handle);
	}
	else
	{
		// Copied out: the slot is free before the callback, which may arm a timer in it.
		const FTimerData Fired = MoveTemp(*Timer);
		Release(uint32(Handle & IndexMask));
		Fired.Execute();
		return;
	}
	for (int32 Call = 0; Call < CallCount; ++Call)
	{
		// Re-found each time: a callback may clear or replace the timer, or grow the slots.
		Timer = FindTimer(TimerHandle);
		if (Timer == nullptr || !Timer->IsBound())
		{
			break;
		}
		Timer->Execute();
	}
}
