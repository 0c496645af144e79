#include "ObjectSystem.h"

#include "UObject/UObjectGlobals.h"

#include <algorithm>
#include <unordered_map>

using namespace UE::CoreUObject::Private;

namespace
{
// What marking needs to know of a class, worked out once per collection: the
// properties that hold references and the first AddReferencedObjects hook up
// the chain. The two commonest kinds, an object pointer and an array of them,
// are followed by the collector itself: their targets are fetched before any
// is looked at, so the cache misses of one object's references overlap.
struct FClassReferenceInfo
{
	// Where the object pointers are (one entry per element of a fixed array).
	TArray<int32> ObjectOffsets;
	// Arrays of object pointers.
	TArray<const FArrayProperty*> ObjectArrays;
	// Every other property holding references, followed through the property.
	TArray<const FProperty*> OtherProperties;
	void (*AddReferencedObjects)(UObject* Object, FReferenceCollector& Collector) = nullptr;
	bool bIsStruct = false;
	bool bIsClass = false;
};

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

bool IsArrayOfObjects(const FProperty* Property)
{
	const FArrayProperty* const Array = CastField<FArrayProperty>(Property);
	return Array != nullptr && Property->ArrayDim == 1 && Array->Inner->IsA<FObjectProperty>();
}

class FMarkCollector final : public FReferenceCollector
{
public:
	explicit FMarkCollector(uint32 InCollection) : Collection(InCollection) {}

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
			Stack.Add(Object);
		}
	}

	void ReachIdentity(UObject* Object)
	{
		if (Object != nullptr)
		{
			Reach(Object);
		}
	}

	void ProcessStack()
	{
		while (Stack.Num() > 0)
		{
			UObject* const Object = Stack.Pop(/*bAllowShrinking*/ false);
			if (Stack.Num() > 0)
			{
				// Most often the next object to follow: fetched while this one is.
				__builtin_prefetch(Stack.Last());
			}
			UClass* const Class = Object->GetClass();
			UObject* const Outer = Object->GetOuter();
			PrefetchMark(Outer);
			ReachIdentity(Class);
			if (Class == nullptr)
			{
				ReachIdentity(Outer);
				ReachSuperStructs(Object, dynamic_cast<UStruct*>(Object) != nullptr,
								  dynamic_cast<UClass*>(Object) != nullptr);
				continue;
			}
			const FClassReferenceInfo& Info = InfoOf(Class, Object);
			ReachSuperStructs(Object, Info.bIsStruct, Info.bIsClass);
			FollowReferences(Object, Info);
			ReachIdentity(Outer);
		}
	}

private:
	void FollowReferences(UObject* Object, const FClassReferenceInfo& Info)
	{
		for (const int32 Offset : Info.ObjectOffsets)
		{
			PrefetchMark(ObjectAt(Object, Offset));
		}
		for (const FArrayProperty* const Array : Info.ObjectArrays)
		{
			__builtin_prefetch(Array->ArrayOps->GetData(Array->ContainerPtrToValuePtr<void>(Object)));
		}
		for (const int32 Offset : Info.ObjectOffsets)
		{
			FMarkCollector::AddReferencedObject(ObjectAt(Object, Offset), Object);
		}
		for (const FArrayProperty* const Array : Info.ObjectArrays)
		{
			FollowObjectArray(Object, *Array);
		}
		for (const FProperty* const Property : Info.OtherProperties)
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
	}

	// The marks of the first few elements, then of those a few ahead, are
	// fetched while the current one is followed.
	void FollowObjectArray(UObject* Object, const FArrayProperty& Array)
	{
		void* const Value = Array.ContainerPtrToValuePtr<void>(Object);
		const int32 Num = Array.ArrayOps->Num(Value);
		UObject** const Elements = reinterpret_cast<UObject**>(Array.ArrayOps->GetData(Value));
		constexpr int32 Ahead = 8;
		for (int32 Index = 0; Index < Num && Index < Ahead; ++Index)
		{
			PrefetchMark(Elements[Index]);
		}
		for (int32 Index = 0; Index < Num; ++Index)
		{
			if (Index + Ahead < Num)
			{
				PrefetchMark(Elements[Index + Ahead]);
			}
			FMarkCollector::AddReferencedObject(Elements[Index], Object);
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

	// Every object of a class is built by the same constructor, so what its
	// first object's C++ type says holds for all of them.
	const FClassReferenceInfo& InfoOf(const UClass* Class, UObject* Object)
	{
		// A few classes make up most objects: a small direct-mapped cache
		// answers them; the map holds every class met.
		FCacheEntry& Cached = Cache[(UPTRINT(Class) >> 4) % CacheSize];
		if (Cached.Class == Class)
		{
			return *Cached.Info;
		}
		auto [Found, bAdded] = Infos.try_emplace(Class);
		FClassReferenceInfo& Info = Found->second;
		if (bAdded)
		{
			for (const FProperty* const Property : Class->GetAllProperties())
			{
				// FClassProperty follows its pointer as FObjectProperty does.
				if (Property->IsA<FObjectProperty>())
				{
					for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
					{
						Info.ObjectOffsets.Add(Property->GetOffset_ForGC() + Index * Property->ElementSize);
					}
				}
				else if (IsArrayOfObjects(Property))
				{
					Info.ObjectArrays.Add(static_cast<const FArrayProperty*>(Property));
				}
				else if (Property->ContainsObjectReference())
				{
					Info.OtherProperties.Add(Property);
				}
			}
			for (const UClass* Walk = Class; Walk != nullptr; Walk = Walk->GetSuperClass())
			{
				if (Walk->ClassAddReferencedObjects != nullptr)
				{
					Info.AddReferencedObjects = Walk->ClassAddReferencedObjects;
					break;
				}
			}
			Info.bIsStruct = dynamic_cast<UStruct*>(Object) != nullptr;
			Info.bIsClass = dynamic_cast<UClass*>(Object) != nullptr;
		}
		Cached.Class = Class;
		Cached.Info = &Info;
		return Info;
	}

	struct FCacheEntry
	{
		const UClass* Class = nullptr;
		const FClassReferenceInfo* Info = nullptr;
	};
	static constexpr SIZE_T CacheSize = 64;

	const uint32 Collection;
	FUObjectArray& Array = FUObjectArray::Get();
	TArray<UObject*> Stack;
	// Node-based, so the cache's pointers into it stay valid as it grows.
	std::unordered_map<const UClass*, FClassReferenceInfo> Infos;
	FCacheEntry Cache[CacheSize];
};

// The walks over the live slots read each object's flags or mark; the object
// a few slots on is fetched at each step, so they do not wait for memory at
// every one.
void PrefetchLiveObject(const FUObjectArray& Array, const std::vector<int32>& Live, SIZE_T Position)
{
	constexpr SIZE_T Ahead = 8;
	if (Position + Ahead >= Live.size())
	{
		return;
	}
	if (const FUObjectItem* const Item = Array.IndexToItem(Live[Position + Ahead]))
	{
		if (UObject* const Object = Item->Object.load(std::memory_order_relaxed))
		{
			__builtin_prefetch(Object);
			PrefetchMark(Object);
		}
	}
}

bool IsRoot(const UObject* Object, const FUObjectItem* Item, EObjectFlags KeepFlags)
{
	return Item->HasAnyFlags(EInternalObjectFlags::RootSet) ||
		   (Object->HasAnyFlags(RF_ClassDefaultObject) && Object->GetClass() != nullptr &&
			Object->GetClass()->IsNative()) ||
		   (KeepFlags != RF_NoFlags && Object->HasAnyFlags(KeepFlags) &&
			!Item->HasAnyFlags(EInternalObjectFlags::PendingKill));
}
} // namespace

void CollectGarbage(EObjectFlags KeepFlags, bool)
{
	FUObjectArray& Array = FUObjectArray::Get();
	// Numbers objects' marks; zero is what a new object holds, so it is skipped.
	static uint32 LastCollection = 0;
	LastCollection = LastCollection + 1 != 0 ? LastCollection + 1 : 1;
	FMarkCollector Collector(LastCollection);
	// Only live slots are visited, so the cost follows the live count, never
	// the highest count the array once held.
	const std::vector<int32> Live = Array.GetLiveIndices();
	TArray<UObject*> Roots;
	for (SIZE_T Position = 0; Position < Live.size(); ++Position)
	{
		PrefetchLiveObject(Array, Live, Position);
		FUObjectItem* const Item = Array.IndexToItem(Live[Position]);
		UObject* const Object = Item->Object.load(std::memory_order_acquire);
		if (Object == nullptr)
		{
			continue;
		}
		Item->SetFlagsOnGameThread(EInternalObjectFlags::Unreachable);
		if (IsRoot(Object, Item, KeepFlags))
		{
			Roots.Add(Object);
		}
	}
	for (UObject* Root : Roots)
	{
		Collector.Reach(Root);
	}
	Collector.ProcessStack();

	TArray<UObject*> Doomed;
	TArray<UObject*> DoomedTypes;
	for (SIZE_T Position = 0; Position < Live.size(); ++Position)
	{
		PrefetchLiveObject(Array, Live, Position);
		FUObjectItem* const Item = Array.IndexToItem(Live[Position]);
		UObject* const Object = Item->Object.load(std::memory_order_acquire);
		if (Object == nullptr)
		{
			continue;
		}
		if (FObjectSystemInternals::ReachedInCollection(Object) == LastCollection)
		{
			Item->ClearFlagsOnGameThread(EInternalObjectFlags::Unreachable);
		}
		else
		{
			(dynamic_cast<UField*>(Object) != nullptr ? DoomedTypes : Doomed).Add(Object);
		}
	}
	// Destruction runs in slot order, as a walk of the whole array would.
	const auto BySlot = [](const UObject* A, const UObject* B) { return A->GetUniqueID() < B->GetUniqueID(); };
	std::sort(Doomed.begin(), Doomed.end(), BySlot);
	std::sort(DoomedTypes.begin(), DoomedTypes.end(), BySlot);
	// Every doomed object begins destruction before any is freed, so their
	// hooks may still look at each other.
	for (UObject* Object : Doomed)
	{
		if (!Object->HasAnyFlags(RF_BeginDestroyed))
		{
			Object->SetFlags(RF_BeginDestroyed);
			Object->BeginDestroy();
		}
	}
	for (UObject* Object : Doomed)
	{
		if (!Object->HasAnyFlags(RF_FinishDestroyed))
		{
			Object->FinishDestroy();
		}
	}
	for (UObject* Object : Doomed)
	{
		DestroyObjectNow(Object);
	}
	for (UObject* Type : DoomedTypes)
	{
		DestroyObjectNow(Type);
	}
}
