#include "ObjectSystem.h"

#include "UObject/UObjectGlobals.h"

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
	FMarkCollector(uint32 InCollection, TArray<UObject*>& InQueue) : Collection(InCollection), Queue(InQueue)
	{
		Queue.Reset();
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

	// Marks an object reached without touching the reference that led to it.
	// The slots learn the outcome in the sweep.
	void Reach(UObject* Object)
	{
		uint32& Reached = FObjectSystemInternals::ReachedInCollection(Object);
		if (Reached != Collection)
		{
			Reached = Collection;
			Queue.Add(Object);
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
		constexpr int32 FetchObjectAhead = 64;
		constexpr int32 FetchTargetsAhead = 32;
		constexpr int32 FetchElementsAhead = 12;
		for (int32 Head = 0; Head < Queue.Num(); ++Head)
		{
			UObject* const* const Waiting = Queue.GetData();
			const int32 Num = Queue.Num();
			if (Head + FetchObjectAhead < Num)
			{
				__builtin_prefetch(Waiting[Head + FetchObjectAhead]);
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
	void Process(UObject* Object)
	{
		UClass* const Class = Object->GetClass();
		UObject* const Outer = Object->GetOuter();
		ReachIdentity(Class);
		if (Class == nullptr)
		{
			ReachIdentity(Outer);
			ReachSuperStructs(Object, dynamic_cast<UStruct*>(Object) != nullptr,
							  dynamic_cast<UClass*>(Object) != nullptr);
			return;
		}
		const FStructRuntimeInfo& Info = InfoOf(Class);
		ReachSuperStructs(Object, Info.bInstancesAreStructs, Info.bInstancesAreClasses);
		for (const int32 Offset : Info.ObjectOffsets)
		{
			FMarkCollector::AddReferencedObject(ObjectAt(Object, Offset), Object);
		}
		for (const FArrayProperty* const ArrayProperty : Info.ObjectArrays)
		{
			void* const Value = ArrayProperty->ContainerPtrToValuePtr<void>(Object);
			UObject** const Elements = reinterpret_cast<UObject**>(ArrayProperty->ArrayOps->GetData(Value));
			const int32 Num = ArrayProperty->ArrayOps->Num(Value);
			for (int32 Index = 0; Index < Num; ++Index)
			{
				FMarkCollector::AddReferencedObject(Elements[Index], Object);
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
	void FetchTargets(UObject* Object)
	{
		UClass* const Class = Object->GetClass();
		PrefetchMark(Object->GetOuter());
		if (Class == nullptr)
		{
			return;
		}
		const FStructRuntimeInfo& Info = InfoOf(Class);
		for (const int32 Offset : Info.ObjectOffsets)
		{
			PrefetchMark(ObjectAt(Object, Offset));
		}
		for (const FArrayProperty* const ArrayProperty : Info.ObjectArrays)
		{
			__builtin_prefetch(ArrayProperty->ArrayOps->GetData(ArrayProperty->ContainerPtrToValuePtr<void>(Object)));
		}
	}

	/** The marks its arrays' first elements lead to. */
	void FetchElements(UObject* Object)
	{
		UClass* const Class = Object->GetClass();
		if (Class == nullptr)
		{
			return;
		}
		constexpr int32 MaxElements = 8;
		for (const FArrayProperty* const ArrayProperty : InfoOf(Class).ObjectArrays)
		{
			void* const Value = ArrayProperty->ContainerPtrToValuePtr<void>(Object);
			UObject** const Elements = reinterpret_cast<UObject**>(ArrayProperty->ArrayOps->GetData(Value));
			const int32 Num = ArrayProperty->ArrayOps->Num(Value);
			for (int32 Index = 0; Index < Num && Index < MaxElements; ++Index)
			{
				PrefetchMark(Elements[Index]);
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
	FUObjectArray& Array = FUObjectArray::Get();
	// Reached objects in the order they were reached; the walk follows them in that order.
	TArray<UObject*>& Queue;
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

/** The lists a collection fills, kept between collections so that one costs no allocation once warm. */
struct FCollectionBuffers
{
	TArray<UObject*> Queue;
	TArray<UObject*> Doomed;
	TArray<UObject*> DoomedTypes;
};
} // namespace

void CollectGarbage(EObjectFlags KeepFlags, bool)
{
	FUObjectArray& Array = FUObjectArray::Get();
	// Numbers objects' marks; zero is what a new object holds, so it is skipped.
	static uint32 LastCollection = 0;
	LastCollection = LastCollection + 1 != 0 ? LastCollection + 1 : 1;
	static FCollectionBuffers Buffers;
	TArray<UObject*>& Doomed = Buffers.Doomed;
	TArray<UObject*>& DoomedTypes = Buffers.DoomedTypes;
	Doomed.Reset();
	DoomedTypes.Reset();

	// Roots are found from the slots alone; objects are read only as they are reached.
	FMarkCollector Collector(LastCollection, Buffers.Queue);
	Array.ForEachLiveSlot(
		[&Collector, KeepFlags](int32, FUObjectItem& Item)
		{
			if (IsRoot(Item, KeepFlags))
			{
				Collector.Reach(Item.Object.load(std::memory_order_relaxed));
			}
		});
	Collector.ProcessQueue();

	// The sweep goes in slot order, which is the order destruction runs in. The
	// object a few slots on is fetched at each step, so the walk does not wait
	// for memory at every one.
	constexpr int32 Ahead = 32;
	const int32 NumSlots = Array.GetObjectArrayNum();
	Array.ForEachLiveSlot(
		[&](int32 Index, FUObjectItem& Item)
		{
			if (Index + Ahead < NumSlots)
			{
				PrefetchMark(Array.ItemAt(Index + Ahead).Object.load(std::memory_order_relaxed));
			}
			UObject* const Object = Item.Object.load(std::memory_order_relaxed);
			if (FObjectSystemInternals::ReachedInCollection(Object) != LastCollection)
			{
				Item.SetFlagsOnGameThread(EInternalObjectFlags::Unreachable);
				(IsTypeObject(Object) ? DoomedTypes : Doomed).Add(Object);
			}
		});

	// Every doomed object begins destruction before any is freed, so their
	// hooks may still look at each other. Each pass fetches the objects a few
	// places ahead; the last one also what freeing them touches: the
	// registry's entry, the object's slot and its namesakes' slots.
	constexpr int32 FetchAhead = 16;
	const int32 NumDoomed = Doomed.Num();
	for (int32 Position = 0; Position < NumDoomed; ++Position)
	{
		if (Position + FetchAhead < NumDoomed)
		{
			__builtin_prefetch(Doomed[Position + FetchAhead]);
		}
		UObject* const Object = Doomed[Position];
		if (!Object->HasAnyFlags(RF_BeginDestroyed))
		{
			Object->SetFlags(RF_BeginDestroyed);
			Object->BeginDestroy();
		}
	}
	for (int32 Position = 0; Position < NumDoomed; ++Position)
	{
		if (Position + FetchAhead < NumDoomed)
		{
			__builtin_prefetch(Doomed[Position + FetchAhead]);
		}
		UObject* const Object = Doomed[Position];
		if (!Object->HasAnyFlags(RF_FinishDestroyed))
		{
			Object->FinishDestroy();
		}
	}
	FObjectNameRegistry& Registry = FObjectNameRegistry::Get();
	for (int32 Position = 0; Position < NumDoomed; ++Position)
	{
		if (Position + 3 * FetchAhead < NumDoomed)
		{
			__builtin_prefetch(Doomed[Position + 3 * FetchAhead]);
		}
		if (Position + 2 * FetchAhead < NumDoomed)
		{
			const UObject* const Later = Doomed[Position + 2 * FetchAhead];
			Registry.Prefetch(Later->GetOuter(), Later->GetFName());
			__builtin_prefetch(&Array.ItemAt(Later->GetUniqueID()));
		}
		if (Position + FetchAhead < NumDoomed)
		{
			const FUObjectItem& Soon = Array.ItemAt(Doomed[Position + FetchAhead]->GetUniqueID());
			if (Soon.PrevNamesake != INDEX_NONE)
			{
				__builtin_prefetch(&Array.ItemAt(Soon.PrevNamesake));
			}
			if (Soon.NextNamesake != INDEX_NONE)
			{
				__builtin_prefetch(&Array.ItemAt(Soon.NextNamesake));
			}
		}
		DestroyObjectNow(Doomed[Position]);
	}
	for (UObject* Type : DoomedTypes)
	{
		DestroyObjectNow(Type);
	}
}
