#include "ObjectSystem.h"

#include "UObject/UObjectGlobals.h"

#include <algorithm>
#include <unordered_map>

using namespace UE::CoreUObject::Private;

namespace
{
// What marking needs to know of a class, worked out once per collection: the
// properties that hold references (in declaration order) and the first
// AddReferencedObjects hook up the chain.
struct FClassReferenceInfo
{
	TArray<const FProperty*> ReferenceProperties;
	void (*AddReferencedObjects)(UObject* Object, FReferenceCollector& Collector) = nullptr;
	bool bIsStruct = false;
	bool bIsClass = false;
};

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
			UClass* const Class = Object->GetClass();
			ReachIdentity(Class);
			ReachIdentity(Object->GetOuter());
			if (Class == nullptr)
			{
				ReachSuperStructs(Object, dynamic_cast<UStruct*>(Object) != nullptr,
								  dynamic_cast<UClass*>(Object) != nullptr);
				continue;
			}
			const FClassReferenceInfo& Info = InfoOf(Class, Object);
			ReachSuperStructs(Object, Info.bIsStruct, Info.bIsClass);
			for (const FProperty* const Property : Info.ReferenceProperties)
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
	}

private:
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
				if (Property->ContainsObjectReference())
				{
					Info.ReferenceProperties.Add(Property);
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
	for (const int32 Index : Live)
	{
		FUObjectItem* const Item = Array.IndexToItem(Index);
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
	for (const int32 Index : Live)
	{
		FUObjectItem* const Item = Array.IndexToItem(Index);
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
