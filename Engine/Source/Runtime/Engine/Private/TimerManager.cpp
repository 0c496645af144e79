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

/**
 * Asks for all of Items' memory at once, rather than a miss at a time as it
 * is read: a bucket's entries were written a lap of game time ago.
 */
template <typename ItemType>
void PrefetchAll(const TArray<ItemType>& Items)
{
	constexpr SIZE_T CacheLineSize = 64;
	const char* const Bytes = reinterpret_cast<const char*>(Items.GetData());
	for (SIZE_T Offset = 0; Offset < SIZE_T(Items.Num()) * sizeof(ItemType); Offset += CacheLineSize)
	{
		__builtin_prefetch(Bytes + Offset);
	}
}

/** The order the timers run in, for sorting: the earliest first. */
constexpr auto ExpiryOrder = [](const auto& A, const auto& B) { return HeapOrder(B, A); };
} // namespace

void FTimerManager::Execute(const FTimerDelegate& Delegate, const FTimerDynamicDelegate* DynamicDelegate)
{
	// Run in place, never copied (a copy of a native binding allocates): the
	// callback may clear or re-arm this timer, or grow the slots and so move
	// the delegates. The native delegate holds its binding for the call; the
	// script binding, small and allocation-free, is run from a copy.
	if (DynamicDelegate != nullptr && DynamicDelegate->IsBound())
	{
		const FTimerDynamicDelegate Running = *DynamicDelegate;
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
	FTimerDelegate Delegate = InDelegate;
	const int32 Index = ArmTimer(InOutHandle, InRate, InbLoop, InFirstDelay);
	if (Index != INDEX_NONE)
	{
		Slots[Index].Delegate = MoveTemp(Delegate);
	}
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDynamicDelegate& InDynDelegate, float InRate,
							 bool InbLoop, float InFirstDelay)
{
	FTimerDynamicDelegate DynamicDelegate = InDynDelegate;
	const int32 Index = ArmTimer(InOutHandle, InRate, InbLoop, InFirstDelay);
	if (Index != INDEX_NONE)
	{
		if (DynamicDelegates.Num() <= Index)
		{
			DynamicDelegates.SetNum(Index + 1);
		}
		DynamicDelegates[Index] = MoveTemp(DynamicDelegate);
		Slots[Index].bDynamic = true;
	}
}

int32 FTimerManager::ArmTimer(FTimerHandle& InOutHandle, float InRate, bool InbLoop, float InFirstDelay)
{
	ClearTimer(InOutHandle);
	if (InRate <= 0.0f)
	{
		return INDEX_NONE;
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
	// A released slot keeps only its serial: its delegates are unbound and it is not dynamic.
	FTimerData& Slot = Slots[Index];
	++Slot.Serial;
	Slot.Rate = InRate;
	Slot.bLoop = InbLoop;
	Slot.bActive = true;
	Slot.ExpireTime = InternalTime + (InFirstDelay >= 0.0f ? InFirstDelay : InRate);
	InOutHandle.Handle = MakeHandle(Index, Slot.Serial);
	PushExpiry(Slot.ExpireTime, InOutHandle.Handle);
	++NumActive;
	return int32(Index);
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
		if (Timer.bActive && (Timer.Delegate.IsBoundToObject(Object) ||
							  (Timer.bDynamic && DynamicDelegates[Index].GetUObjectEvenIfUnreachable() == Object)))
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
	if (Timer.bDynamic)
	{
		DynamicDelegates[Index].Unbind();
		Timer.bDynamic = false;
	}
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
		Heap.Add(Entry);
		std::push_heap(Heap.GetData(), Heap.GetData() + Heap.Num(), HeapOrder);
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

bool FTimerManager::IsCurrent(const FHeapEntry& Entry) const
{
	const FTimerData* const Timer = FindTimer(FTimerHandle{Entry.Handle});
	return Timer != nullptr && Timer->ExpireTime == Entry.ExpireTime;
}

void FTimerManager::TakeReachedBuckets(int64 ReachedBucket)
{
	// What is left of the buckets reached before expires ahead of every entry
	// taken now, so only the entries taken now are sorted, after it.
	ForgetTakenEntries();
	const int32 NumLeft = Reached.Num();
	// After a long frame every array is visited once; entries of a later lap stay.
	const int64 NumToVisit = std::min<int64>(ReachedBucket - CurrentBucket, NumBuckets);
	for (int64 Bucket = CurrentBucket + 1; Bucket <= CurrentBucket + NumToVisit; ++Bucket)
	{
		TArray<FHeapEntry>& Taken = Buckets[SlotOfBucket(Bucket)];
		PrefetchAll(Taken);
		Taken.RemoveAll(
			[this, ReachedBucket](const FHeapEntry& Entry)
			{
				if (BucketOf(Entry.ExpireTime) > ReachedBucket)
				{
					return false;
				}
				// Stale entries go too: they are dropped when they come up. The
				// timer's record is fetched now, frames before it is due.
				__builtin_prefetch(&Slots[int32(Entry.Handle & IndexMask)]);
				Reached.Add(Entry);
				return true;
			});
		// An emptied bucket hands its storage on to the next bucket that fills, so the
		// buckets of a lap share the storage of those in use instead of each allocating.
		if (Taken.IsEmpty() && Taken.Max() > 0)
		{
			SpareBuckets.Add(MoveTemp(Taken));
		}
	}
	// Sorted once, then taken from the front: no sifting through a heap as big as
	// the bucket. Timers armed alike are armed in expiry order, so often nothing moves.
	FHeapEntry* const First = Reached.GetData() + NumLeft;
	FHeapEntry* const Last = Reached.GetData() + Reached.Num();
	if (!std::is_sorted(First, Last, ExpiryOrder))
	{
		std::sort(First, Last, ExpiryOrder);
	}
	CurrentBucket = ReachedBucket;
}

void FTimerManager::ForgetTakenEntries()
{
	Reached.RemoveAt(0, NextReached, false);
	NextReached = 0;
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
	ForgetTakenEntries();
	NumQueued -= Reached.RemoveAll(IsStale);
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
		TakeReachedBuckets(ReachedBucket);
	}

	// Collect first: timers armed by the callbacks below wait for a later frame.
	DueEntries.Reset();
	while (CollectNextDue())
	{
		// The due timers' records are fetched together, not one miss after another.
		__builtin_prefetch(&Slots[int32(DueEntries.Last().Handle & IndexMask)]);
		--NumQueued;
	}
	DueThisFrame.Reset();
	for (const FHeapEntry& Due : DueEntries)
	{
		if (IsCurrent(Due))
		{
			// And so are their callbacks', before the first of them runs.
			Slots[int32(Due.Handle & IndexMask)].Delegate.PrefetchBinding();
			DueThisFrame.Add(Due.Handle);
		}
	}
	for (const uint64 Handle : DueThisFrame)
	{
		RunTimer(Handle);
	}
}

bool FTimerManager::CollectNextDue()
{
	const bool bReachedFirst =
		NextReached < Reached.Num() && (Heap.Num() == 0 || FHeapEntry::RunsAfter(Heap[0], Reached[NextReached]));
	if (bReachedFirst)
	{
		if (Reached[NextReached].ExpireTime > InternalTime)
		{
			return false;
		}
		DueEntries.Add(Reached[NextReached++]);
		return true;
	}
	if (Heap.Num() == 0 || Heap[0].ExpireTime > InternalTime)
	{
		return false;
	}
	std::pop_heap(Heap.GetData(), Heap.GetData() + Heap.Num(), HeapOrder);
	DueEntries.Add(Heap.Pop(false));
	return true;
}

bool FTimerManager::IsBound(uint32 Index) const
{
	// A timer has one of the two bindings; a native one without an object is always bound.
	return Slots[Index].bDynamic ? DynamicDelegates[Index].IsBound() : Slots[Index].Delegate.IsBound();
}

void FTimerManager::RunTimer(uint64 Handle)
{
	FTimerHandle TimerHandle{Handle};
	const uint32 Index = uint32(Handle & IndexMask);
	FTimerData* Timer = FindTimer(TimerHandle);
	if (Timer == nullptr)
	{
		return;
	}
	if (!IsBound(Index))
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
		// Taken out: the slot is free before the callback, which may arm a timer in it.
		const bool bDynamic = Timer->bDynamic;
		const FTimerDelegate Fired = MoveTemp(Timer->Delegate);
		const FTimerDynamicDelegate DynamicFired = bDynamic ? MoveTemp(DynamicDelegates[Index]) : FTimerDynamicDelegate();
		Release(Index);
		Execute(Fired, bDynamic ? &DynamicFired : nullptr);
		return;
	}
	for (int32 Call = 0; Call < CallCount; ++Call)
	{
		// Re-found each time: a callback may clear or replace the timer, or grow the slots.
		Timer = FindTimer(TimerHandle);
		if (Timer == nullptr || !IsBound(Index))
		{
			break;
		}
		Execute(Timer->Delegate, Timer->bDynamic ? &DynamicDelegates[Index] : nullptr);
	}
}
