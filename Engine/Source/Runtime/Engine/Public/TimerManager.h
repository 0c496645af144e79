// Timers: callbacks run after a delay of game time, once or looping. A
// manager belongs to a game instance (or to a world without one) and is
// ticked once per frame with the dilated delta, never while the world is
// paused. A timer is due when the manager's time (kept in double) reaches
// its expiry; due timers run in expiry order (timers due at the same time in
// the order they were armed). A timer set while timers run
// is first due in a later frame. A timer whose object is gone is dropped.
// Expiries wait in coarse buckets of an eighth of a second; as time reaches
// a bucket its entries are sorted and run from the front, beside a small
// heap of those armed for a bucket already reached, so a frame costs in
// proportion to the timers due, not to those armed.
// Left out: pausing single timers and the next-tick timers.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ScriptDelegates.h"

class FTimerManager;

/** Names one timer of a manager; invalid until a timer is set on it. */
USTRUCT(BlueprintType)
struct ENGINE_API FTimerHandle
{
	DECLARE_USTRUCT(FTimerHandle)

	bool IsValid() const { return Handle != 0; }
	void Invalidate() { Handle = 0; }

	friend bool operator==(const FTimerHandle& A, const FTimerHandle& B) { return A.Handle == B.Handle; }
	friend uint32 GetTypeHash(const FTimerHandle& H) { return GetTypeHash(H.Handle); }

	/** Slot index in the low 24 bits, the slot's serial above. */
	UPROPERTY(Transient)
	uint64 Handle = 0;
};

DECLARE_DELEGATE(FTimerDelegate);
DECLARE_DYNAMIC_DELEGATE(FTimerDynamicDelegate);

class ENGINE_API FTimerManager
{
public:
	FTimerManager();
	FTimerManager(const FTimerManager&) = delete;
	FTimerManager& operator=(const FTimerManager&) = delete;
	~FTimerManager();

	/**
	 * Arms a timer on InOutHandle: the callback runs InRate seconds from now
	 * (InFirstDelay seconds for the first run when it is 0 or more; -1 means the
	 * rate), again every InRate seconds when looping. A timer already on the
	 * handle is replaced. A rate of 0 or less clears the handle's timer instead.
	 */
	template <class UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, void (UserClass::*InTimerMethod)(), float InRate,
				  bool InbLoop = false, float InFirstDelay = -1.0f)
	{
		SetTimer(InOutHandle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), InRate, InbLoop, InFirstDelay);
	}
	template <class UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, void (UserClass::*InTimerMethod)() const, float InRate,
				  bool InbLoop = false, float InFirstDelay = -1.0f)
	{
		SetTimer(InOutHandle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), InRate, InbLoop, InFirstDelay);
	}
	void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop,
				  float InFirstDelay = -1.0f);
	/** A script binding: the object's function of that name, looked up when it runs. */
	void SetTimer(FTimerHandle& InOutHandle, const FTimerDynamicDelegate& InDynDelegate, float InRate, bool InbLoop,
				  float InFirstDelay = -1.0f);

	/** Stops the handle's timer (if any) and invalidates the handle. */
	void ClearTimer(FTimerHandle& InHandle);

	/** Stops every timer bound to Object. */
	void ClearAllTimersForObject(const void* Object);

	/** True while the handle names an armed timer. */
	bool IsTimerActive(FTimerHandle InHandle) const { return FindTimer(InHandle) != nullptr; }
	bool TimerExists(FTimerHandle InHandle) const { return IsTimerActive(InHandle); }

	/** The rate, seconds since the last run (or arming) and seconds to the next run; -1 for no timer. */
	float GetTimerRate(FTimerHandle InHandle) const;
	float GetTimerElapsed(FTimerHandle InHandle) const;
	float GetTimerRemaining(FTimerHandle InHandle) const;

	/** Advances the manager's time and runs the due timers; a second call in the same frame does nothing. */
	void Tick(float DeltaTime);

	/** Armed timers, for statistics and tests. */
	int32 GetNumTimers() const { return NumActive; }

private:
	/**
	 * What a timer's every run reads, small and aligned so that a record is one
	 * fetch; a script binding, large and rare, is kept apart in DynamicDelegates.
	 */
	struct alignas(32) FTimerData
	{
		FTimerDelegate Delegate;
		double ExpireTime = 0.0;
		float Rate = 0.0f;
		uint32 Serial = 0;
		bool bLoop = false;
		bool bActive = false;
		/** The callback is the script binding of the same index in DynamicDelegates. */
		bool bDynamic = false;
	};
	static_assert(sizeof(FTimerData) == 32, "a timer's record fits half a cache line");
	struct FHeapEntry
	{
		double ExpireTime;
		/** Arming order: breaks ties between equal expiries. */
		uint64 Sequence;
		uint64 Handle;

		/** The heap's order, for the standard heap algorithms: the earliest on top. */
		static bool RunsAfter(const FHeapEntry& A, const FHeapEntry& B)
		{
			return A.ExpireTime > B.ExpireTime || (A.ExpireTime == B.ExpireTime && A.Sequence > B.Sequence);
		}
	};

	FTimerData* FindTimer(FTimerHandle InHandle) const;
	/** Clears the handle's timer and, for a rate above 0, arms one in a free slot, returned (INDEX_NONE otherwise). */
	int32 ArmTimer(FTimerHandle& InOutHandle, float InRate, bool InbLoop, float InFirstDelay);
	/** The callback's object is still there (native bindings without an object always are). */
	bool IsBound(uint32 Index) const;
	/** Runs the script binding when there is one (DynamicDelegate not null), the native one otherwise. */
	static void Execute(const FTimerDelegate& Delegate, const FTimerDynamicDelegate* DynamicDelegate);
	void Release(uint32 Index);
	void PushExpiry(double ExpireTime, uint64 Handle);
	/** Sorts the entries of the buckets time has reached into Reached. */
	void TakeReachedBuckets(int64 ReachedBucket);
	/** Drops the entries Tick has taken from the front of Reached. */
	void ForgetTakenEntries();
	/** Moves the earliest entry of Reached and Heap to DueEntries when it is due. */
	bool CollectNextDue();
	void DropStaleEntriesIfMany();
	/** False for the entries left behind by cleared or re-armed timers. */
	bool IsCurrent(const FHeapEntry& Entry) const;
	void RunTimer(uint64 Handle);

	TArray<FTimerData> Slots;
	/** By slot, up to the last slot that had a script binding. */
	TArray<FTimerDynamicDelegate> DynamicDelegates;
	TArray<uint32> FreeSlots;
	/** The entries of the buckets time has reached, earliest first from NextReached on. */
	TArray<FHeapEntry> Reached;
	int32 NextReached = 0;
	/** Min-heap of the expiries armed up to the end of the current bucket once time had reached it. */
	TArray<FHeapEntry> Heap;
	/** Later expiries by bucket, bucket B in Buckets[B % NumBuckets]; a later lap's entries wait in the same array. */
	TArray<TArray<FHeapEntry>> Buckets;
	/** The emptied storage of reached buckets, for buckets that fill later. */
	TArray<TArray<FHeapEntry>> SpareBuckets;
	/** The entries due in the frame being run, and those still current, kept to avoid allocations per frame. */
	TArray<FHeapEntry> DueEntries;
	TArray<uint64> DueThisFrame;
	double InternalTime = 0.0;
	uint64 NextSequence = 0;
	uint64 LastTickedFrame = ~uint64(0);
	/** The bucket of the manager's time: every entry up to its end is in Reached or Heap, every later one in Buckets. */
	int64 CurrentBucket = 0;
	/** Entries in Reached (from NextReached on), Heap and Buckets, stale ones included. */
	int32 NumQueued = 0;
	int32 NumActive = 0;
};
