#include "ObjectSystem.h"

#include "UObject/UObjectGlobals.h"

#include <cstring>
#include <vector>

using namespace UE::CoreUObject::Private;

namespace
{
void PrefetchMark(const UObject* Object)
{
	if (Object != nullptr)
	{
		__builtin_prefetch(&FObjectSystemInternals::ReachedInCollection(const_cast<UObject*>(Object)));
	}
}

UObject*& ObjectAt(UObject* Object, int32 Offset)
{
	return *reinterpret_cast<UObject**>(reinterpret_cast<uint8*>(Object) + Offset);
}

/**
 * The elements of an array of object pointers, read straight from the
 * array: every TArray keeps its element pointer first and its count after
 * it, whatever the element type, which saves the collector two indirect calls
 * per array at each step. Checked once against an array read through its own
 * functions.
 */
struct FObjectArrayView
{
	UObject** Elements;
	int32 Num;
};

[[gnu::always_inline]] inline FObjectArrayView ViewObjectArray(const void* Value)
{
	static_assert(sizeof(TArray<UObject*>) == sizeof(UObject**) + 2 * sizeof(int32));
	FObjectArrayView View;
	std::memcpy(&View.Elements, Value, sizeof(View.Elements));
	std::memcpy(&View.Num, static_cast<const uint8*>(Value) + sizeof(View.Elements), sizeof(View.Num));
	return View;
}

bool ArraysReadStraight()
{
	static const bool bStraight = []()
	{
		TArray<UObject*> Probe;
		Probe.SetNum(3);
		const FObjectArrayView View = ViewObjectArray(&Probe);
		return View.Elements == Probe.GetData() && View.Num == Probe.Num();
	}();
	return bStraight;
}

[[gnu::always_inline]] inline FObjectArrayView ViewObjectArray(UObject* Object, const FArrayProperty& ArrayProperty,
															   bool bReadStraight)
{
	void* const Value = ArrayProperty.ContainerPtrToValuePtr<void>(Object);
	if (bReadStraight)
	{
		return ViewObjectArray(Value);
	}
	return FObjectArrayView{reinterpret_cast<UObject**>(ArrayProperty.ArrayOps->GetData(Value)),
							ArrayProperty.ArrayOps->Num(Value)};
}

/**
 * A reached object waiting for its turn, with what its class's instances
 * hold (null for an object without a class). The class is read as the object
 * is reached, from the cache line its mark is on, so the turn and the fetches
 * ahead of it need not find it again.
 */
struct FQueuedObject
{
	UObject* Object;
	const FStructRuntimeInfo* Info;
};

// Marks what the roots reach. What a class's instances hold comes from its
// runtime info (UStruct::GetRuntimeInfo): the two commonest kinds of
// reference, an object pointer and an array of them, are followed by the
// collector itself. Reached objects wait in a queue, and the memory an
// object's turn will need is fetched in stages a few turns ahead (the object,
// then what its pointers lead to and its arrays' storage, then the arrays'
// elements), so that the cache misses of many objects overlap.
class FMarkCollector final : public FReferenceCollector
{
public:
	FMarkCollector(uint32 InCollection, TArray<FQueuedObject>& InQueue, std::vector<uint64>& InReachedSlots)
		: Collection(InCollection), Queue(InQueue), ReachedSlots(InReachedSlots)
	{
		Queue.Reset();
		ReachedSlots.assign((SIZE_T(Array.GetObjectArrayNum()) + 63) / 64, 0);
	}

	void AddReferencedObject(UObject*& Object, const UObject*) override
	{
		// Most references lead to objects already reached this time: the
		// object's own mark says so without a look at its slot.
		if (Object == nullptr || FObjectSystemInternals::ReachedInCollection(Object) == Collection)
		{
			return;
		}
		if (FObjectSystemInternals::IsPendingKillCopy(Object))
		{
			const FUObjectItem* const Item = Array.ObjectToItem(Object);
			if (Item == nullptr)
			{
				return;
			}
			if (!Item->HasAnyFlags(EInternalObjectFlags::RootSet))
			{
				Object = nullptr;
				return;
			}
		}
		Reach(Object);
	}

	// Marks an object reached without touching the reference that led to it:
	// in the object, which the walk checks, and in a bit per slot, which the
	// sweep reads instead of the objects. The slots learn the outcome in the sweep.
	void Reach(UObject* Object)
	{
		uint32& Reached = FObjectSystemInternals::ReachedInCollection(Object);
		if (Reached != Collection)
		{
			Reached = Collection;
			const UClass* const Class = Object->GetClass();
			Queue.Add(FQueuedObject{Object, Class != nullptr ? &InfoOf(Class) : nullptr});
			const int32 Index = Object->GetUniqueID();
			if (Index >= 0 && SIZE_T(Index) / 64 < ReachedSlots.size())
			{
				ReachedSlots[SIZE_T(Index) / 64] |= uint64(1) << (Index % 64);
			}
		}
	}

	void ReachIdentity(UObject* Object)
	{
		if (Object != nullptr)
		{
			Reach(Object);
		}
	}

	void ProcessQueue()
	{
		constexpr int32 FetchObjectAhead = 16;
		constexpr int32 FetchTargetsAhead = 10;
		constexpr int32 FetchElementsAhead = 3;
		for (int32 Head = 0; Head < Queue.Num(); ++Head)
		{
			const FQueuedObject* const Waiting = Queue.GetData();
			const int32 Num = Queue.Num();
			if (Head + FetchObjectAhead < Num)
			{
				// Objects' own references usually sit past their first cache line.
				const uint8* const Later = reinterpret_cast<const uint8*>(Waiting[Head + FetchObjectAhead].Object);
				__builtin_prefetch(Later);
				__builtin_prefetch(Later + 64);
			}
			if (Head + FetchTargetsAhead < Num)
			{
				FetchTargets(Waiting[Head + FetchTargetsAhead]);
			}
			if (Head + FetchElementsAhead < Num)
			{
				FetchElements(Waiting[Head + FetchElementsAhead]);
			}
			Process(Waiting[Head]);
		}
	}

private:
	void Process(const FQueuedObject Queued)
	{
		UObject* const Object = Queued.Object;
		UObject* const Outer = Object->GetOuter();
		ReachIdentity(Object->GetClass());
		if (Queued.Info == nullptr)
		{
			ReachIdentity(Outer);
			ReachSuperStructs(Object, dynamic_cast<UStruct*>(Object) != nullptr,
							  dynamic_cast<UClass*>(Object) != nullptr);
			return;
		}
		const FStructRuntimeInfo& Info = *Queued.Info;
		ReachSuperStructs(Object, Info.bInstancesAreStructs, Info.bInstancesAreClasses);
		for (const int32 Offset : Info.ObjectOffsets)
		{
			FMarkCollector::AddReferencedObject(ObjectAt(Object, Offset), Object);
		}
		for (const FArrayProperty* const ArrayProperty : Info.ObjectArrays)
		{
			const FObjectArrayView View = ViewObjectArray(Object, *ArrayProperty, bArraysReadStraight);
			for (int32 Index = 0; Index < View.Num; ++Index)
			{
				FMarkCollector::AddReferencedObject(View.Elements[Index], Object);
			}
		}
		for (const FProperty* const Property : Info.OtherReferenceProperties)
		{
			for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
			{
				Property->AddReferencedObjects(*this, Property->ContainerPtrToValuePtr(Object, Index));
			}
		}
		if (Info.AddReferencedObjects != nullptr)
		{
			Info.AddReferencedObjects(Object, *this);
		}
		ReachIdentity(Outer);
	}

	/** The marks its pointers lead to, its outer's, and its arrays' storage. */
	void FetchTargets(const FQueuedObject Queued)
	{
		UObject* const Object = Queued.Object;
		PrefetchMark(Object->GetOuter());
		if (Queued.Info == nullptr)
		{
			return;
		}
		const FStructRuntimeInfo& Info = *Queued.Info;
		for (const int32 Offset : Info.ObjectOffsets)
		{
			PrefetchMark(ObjectAt(Object, Offset));
		}
		for (const FArrayProperty* const ArrayProperty : Info.ObjectArrays)
		{
			__builtin_prefetch(ViewObjectArray(Object, *ArrayProperty, bArraysReadStraight).Elements);
		}
	}

	/** The marks its arrays' first elements lead to. */
	void FetchElements(const FQueuedObject Queued)
	{
		if (Queued.Info == nullptr)
		{
			return;
		}
		constexpr int32 MaxElements = 8;
		for (const FArrayProperty* const ArrayProperty : Queued.Info->ObjectArrays)
		{
			const FObjectArrayView View = ViewObjectArray(Queued.Object, *ArrayProperty, bArraysReadStraight);
			for (int32 Index = 0; Index < View.Num && Index < MaxElements; ++Index)
			{
				PrefetchMark(View.Elements[Index]);
			}
		}
	}

	void ReachSuperStructs(UObject* Object, bool bIsStruct, bool bIsClass)
	{
		if (bIsStruct)
		{
			UStruct* const Struct = static_cast<UStruct*>(Object);
			ReachIdentity(Struct->GetSuperStruct());
			if (bIsClass)
			{
				ReachIdentity(static_cast<UClass*>(Struct)->ClassDefaultObject);
			}
		}
	}

	// A few classes make up most objects: a small direct-mapped cache
	// answers them without a call.
	const FStructRuntimeInfo& InfoOf(const UClass* Class)
	{
		FCacheEntry& Cached = Cache[(UPTRINT(Class) >> 4) % CacheSize];
		if (Cached.Class != Class)
		{
			Cached.Class = Class;
			Cached.Info = &Class->GetRuntimeInfo();
		}
		return *Cached.Info;
	}

	struct FCacheEntry
	{
		const UClass* Class = nullptr;
		const FStructRuntimeInfo* Info = nullptr;
	};
	static constexpr SIZE_T CacheSize = 64;

	const uint32 Collection;
	const bool bArraysReadStraight = ArraysReadStraight();
	FUObjectArray& Array = FUObjectArray::Get();
	// Reached objects in the order they were reached; the walk follows them in that order.
	TArray<FQueuedObject>& Queue;
	// A bit per slot of the object array, set when the slot's object is reached.
	std::vector<uint64>& ReachedSlots;
	FCacheEntry Cache[CacheSize];
};

bool IsRoot(const FUObjectItem& Item, EObjectFlags KeepFlags)
{
	if (Item.HasAnyFlags(EInternalObjectFlags::RootSet | EInternalObjectFlags::NativeDefaultObject))
	{
		return true;
	}
	if (KeepFlags == RF_NoFlags)
	{
		return false;
	}
	const UObject* const Object = Item.Object.load(std::memory_order_relaxed);
	return Object->HasAnyFlags(KeepFlags) && !Item.HasAnyFlags(EInternalObjectFlags::PendingKill);
}

/** What freeing a doomed object touches besides the object: its registry entry's hash and its slot. */
struct FFreeingPlan
{
	uint32 Hash;
	int32 Slot;
};

/** The lists a collection fills, kept between collections so that one costs no allocation once warm. */
struct FCollectionBuffers
{
	TArray<FFreeingPlan> Plans;
	TArray<FQueuedObject> Queue;
	std::vector<uint64> ReachedSlots;
	TArray<UObject*> Doomed;
	TArray<UObject*> DoomedTypes;
	// A bit per slot, set for the doomed ones.
	std::vector<uint64> DoomedSlots;
	// Whether a doomed object (or type) may have a BeginDestroy of its own.
	bool bAnyBeginDestroyHook = false;
};

/** Whether FinishDestroy would do more for Object than UObject's own, which only sets the flag. */
bool HasFinishDestroyHook(const UObject* Object)
{
	return !Object->HasAnyFlags(RF_FinishDestroyed) &&
		   (Object->GetClass() == nullptr || Object->GetClass()->bOverridesFinishDestroy);
}

/** The plan of freeing Object; the hash is left out when the registry drops its entry in bulk. */
FFreeingPlan PlanFreeing(const UObject* Object, bool bDropInBulk)
{
	return FFreeingPlan{bDropInBulk ? 0u : FObjectNameRegistry::HashOf(Object->GetOuter(), Object->GetFName()),
						Object->GetUniqueID()};
}
} // namespace

void CollectGarbage(EObjectFlags KeepFlags, bool)
{
	FUObjectArray& Array = FUObjectArray::Get();
	// The registry's table is sized after the collection for the objects it held before.
	const int32 NumNamedBefore = FObjectNameRegistry::Get().Num();
	// Numbers objects' marks; zero is what a new object holds, so it is skipped.
	static uint32 LastCollection = 0;
	LastCollection = LastCollection + 1 != 0 ? LastCollection + 1 : 1;
	// Never destroyed: an engine held in a static made before the first
	// collection still collects while statics are being destroyed.
	static FCollectionBuffers& Buffers = *new FCollectionBuffers;
	TArray<UObject*>& Doomed = Buffers.Doomed;
	TArray<UObject*>& DoomedTypes = Buffers.DoomedTypes;
	Doomed.Reset();
	DoomedTypes.Reset();

	// Roots are found from the slots alone; objects are read only as they
	// are reached. Unless flags keep objects too, only the slots that were
	// given root flags need a look.
	FMarkCollector Collector(LastCollection, Buffers.Queue, Buffers.ReachedSlots);
	const auto ReachIfRoot = [&Collector, KeepFlags](int32, FUObjectItem& Item)
	{
		if (IsRoot(Item, KeepFlags))
		{
			Collector.Reach(Item.Object.load(std::memory_order_relaxed));
		}
	};
	if (KeepFlags == RF_NoFlags)
	{
		Array.ForEachRootCandidate(ReachIfRoot);
	}
	else
	{
		Array.ForEachLiveSlot(ReachIfRoot);
	}
	Collector.ProcessQueue();

	// The sweep goes in slot order, which is the order destruction runs in,
	// and visits only the slots the walk did not reach; it reads no object.
	std::vector<uint64>& DoomedSlots = Buffers.DoomedSlots;
	DoomedSlots.assign(Buffers.ReachedSlots.size(), 0);
	Buffers.bAnyBeginDestroyHook = false;
	Array.ForEachLiveSlotExcept(&Buffers.ReachedSlots,
								[](int32 Index, FUObjectItem& Item)
								{
									Item.SetFlagsOnGameThread(EInternalObjectFlags::Unreachable);
									Buffers.Doomed.Add(Item.Object.load(std::memory_order_relaxed));
									Buffers.DoomedSlots[SIZE_T(Index) / 64] |= uint64(1) << (Index % 64);
									Buffers.bAnyBeginDestroyHook |= !Item.bKeepsBaseBeginDestroy;
								});

	// Every doomed object begins destruction before any is freed, so their
	// hooks may still look at each other; types go last, after the objects.
	// Each pass fetches the objects a few places ahead. The second notes
	// what freeing each touches besides the object (its registry entry's
	// hash, its slot), so the last fetches that ahead without the object.
	// When no doomed object has a BeginDestroy of its own, no hook runs in
	// the first pass, so the objects before the first one with a
	// FinishDestroy of its own finish destruction there too, unseen by any
	// hook, and the second pass starts at that first one.
	// Many doomed objects leave the registry's table in one pass over it,
	// after every hook has run, so the hooks still find them all by name.
	FObjectNameRegistry& Registry = FObjectNameRegistry::Get();
	const bool bDropInBulk = Registry.PrefersDroppingInBulk(Doomed.Num());
	constexpr int32 FetchAhead = 16;
	const bool bFinishEarly = !Buffers.bAnyBeginDestroyHook;
	TArray<FFreeingPlan>& Plans = Buffers.Plans;
	Plans.Reset();
	int32 NumFinishedEarly = 0;
	int32 NumDoomed = 0;
	for (int32 Position = 0; Position < Doomed.Num(); ++Position)
	{
		if (Position + FetchAhead < Doomed.Num())
		{
			__builtin_prefetch(Doomed[Position + FetchAhead]);
		}
		UObject* const Object = Doomed[Position];
		if (IsTypeObject(Object))
		{
			DoomedTypes.Add(Object);
			continue;
		}
		Doomed[NumDoomed++] = Object;
		if (!Object->HasAnyFlags(RF_BeginDestroyed))
		{
			// UObject's own BeginDestroy only sets the flag.
			Object->SetFlags(RF_BeginDestroyed);
			if (Object->GetClass() == nullptr || Object->GetClass()->bOverridesBeginDestroy)
			{
				Object->BeginDestroy();
			}
		}
		if (bFinishEarly && NumFinishedEarly == NumDoomed - 1 && !HasFinishDestroyHook(Object))
		{
			Plans.Add(PlanFreeing(Object, bDropInBulk));
			Object->SetFlags(RF_FinishDestroyed);
			NumFinishedEarly = NumDoomed;
		}
	}
	Doomed.SetNum(NumDoomed, /*bAllowShrinking*/ false);
	for (int32 Position = NumFinishedEarly; Position < NumDoomed; ++Position)
	{
		if (Position + FetchAhead < NumDoomed)
		{
			__builtin_prefetch(Doomed[Position + FetchAhead]);
		}
		UObject* const Object = Doomed[Position];
		Plans.Add(PlanFreeing(Object, bDropInBulk));
		if (HasFinishDestroyHook(Object))
		{
			Object->FinishDestroy();
		}
		else
		{
			// UObject's own FinishDestroy only sets the flag.
			Object->SetFlags(RF_FinishDestroyed);
		}
	}
	if (bDropInBulk)
	{
		Registry.DropEntriesInSlots(DoomedSlots);
	}
	const ERegistryEntry Entry = bDropInBulk ? ERegistryEntry::Dropped : ERegistryEntry::Listed;
	for (int32 Position = 0; Position < NumDoomed; ++Position)
	{
		if (Position + 2 * FetchAhead < NumDoomed)
		{
			const FFreeingPlan& Later = Plans[Position + 2 * FetchAhead];
			__builtin_prefetch(Doomed[Position + 2 * FetchAhead]);
			if (!bDropInBulk)
			{
				Registry.PrefetchHash(Later.Hash);
			}
			__builtin_prefetch(&Array.ItemAt(Later.Slot));
		}
		DestroyObjectNow(Doomed[Position], Entry);
	}
	for (UObject* Type : DoomedTypes)
	{
		DestroyObjectNow(Type, Entry);
	}
	Registry.ShrinkAfterCollection(NumNamedBefore);
}
