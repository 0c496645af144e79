#include "TimerManager.h"

#include "Engine/Engine.h"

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

/** Moves the heap's entry at Child up to its place among its parents. */
template <class EntryType>
void SiftUp(TArray<EntryType>& Heap, int32 Child)
{
	while (Child > 0)
	{
		const int32 Parent = (Child - 1) / 2;
		if (!Heap[Child].RunsBefore(Heap[Parent]))
		{
			break;
		}
		Swap(Heap[Parent], Heap[Child]);
		Child = Parent;
	}
}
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

FTimerManager::FTimerManager() = default;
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
	RebuildHeapIfStale();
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
	PushEntry(FHeapEntry{ExpireTime, NextSequence++, Handle});
}

void FTimerManager::PushEntry(const FHeapEntry& Entry)
{
	Heap.Add(Entry);
	SiftUp(Heap, Heap.Num() - 1);
}

void FTimerManager::PopExpiry()
{
	Heap[0] = Heap.Last();
	Heap.Pop(false);
	int32 Parent = 0;
	for (;;)
	{
		const int32 Left = 2 * Parent + 1;
		if (Left >= Heap.Num())
		{
			break;
		}
		const int32 Right = Left + 1;
		const int32 Earliest = (Right < Heap.Num() && Heap[Right].RunsBefore(Heap[Left])) ? Right : Left;
		if (!Heap[Earliest].RunsBefore(Heap[Parent]))
		{
			break;
		}
		Swap(Heap[Parent], Heap[Earliest]);
		Parent = Earliest;
	}
}

void FTimerManager::RebuildHeapIfStale()
{
	// Cleared timers leave their heap entries behind; drop them once they outnumber the live ones.
	if (Heap.Num() <= 2 * NumActive + 64)
	{
		return;
	}
	// In place, keeping the storage: arming timers again allocates nothing.
	int32 NumLive = 0;
	for (const FHeapEntry& Entry : Heap)
	{
		const FTimerData* const Timer = FindTimer(FTimerHandle{Entry.Handle});
		if (Timer != nullptr && Timer->ExpireTime == Entry.ExpireTime)
		{
			Heap[NumLive++] = Entry;
		}
	}
	Heap.SetNum(NumLive, false);
	for (int32 Index = 1; Index < NumLive; ++Index)
	{
		SiftUp(Heap, Index);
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

	// Collect first: timers armed by the callbacks below wait for a later frame.
	DueThisFrame.Reset();
	while (Heap.Num() > 0 && Heap[0].ExpireTime <= InternalTime)
	{
		const FHeapEntry Entry = Heap[0];
		PopExpiry();
		const FTimerData* const Timer = FindTimer(FTimerHandle{Entry.Handle});
		if (Timer != nullptr && Timer->ExpireTime == Entry.ExpireTime)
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
		CallCount += int32((InternalTime - Timer->ExpireTime) / Timer->Rate);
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
