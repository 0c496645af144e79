#include "ObjectSystem.h"

#include "UObject/UObjectGlobals.h"

using namespace UE::CoreUObject::Private;

namespace
{
class FMarkCollector final : public FReferenceCollector
{
public:
	void AddReferencedObject(UObject*& Object, const UObject*) override
	{
		if (Object == nullptr)
		{
			return;
		}
		FUObjectItem* const Item = FUObjectArray::Get().ObjectToItem(Object);
		if (Item == nullptr)
		{
			return;
		}
		if (Item->HasAnyFlags(EInternalObjectFlags::PendingKill) && !Item->HasAnyFlags(EInternalObjectFlags::RootSet))
		{
			Object = nullptr;
			return;
		}
		Reach(Object, Item);
	}

	// Marks an object reached without touching the reference that led to it.
	void Reach(UObject* Object, FUObjectItem* Item)
	{
		if (Item->HasAnyFlags(EInternalObjectFlags::Unreachable))
		{
			Item->ClearFlags(EInternalObjectFlags::Unreachable);
			Stack.Add(Object);
		}
	}

	void ReachIdentity(UObject* Object)
	{
		if (Object == nullptr)
		{
			return;
		}
		if (FUObjectItem* const Item = FUObjectArray::Get().ObjectToItem(Object))
		{
			Reach(Object, Item);
		}
	}

	void ProcessStack()
	{
		while (Stack.Num() > 0)
		{
			UObject* const Object = Stack.Pop();
			UClass* const Class = Object->GetClass();
			ReachIdentity(Class);
			ReachIdentity(Object->GetOuter());
			if (UStruct* const Struct = dynamic_cast<UStruct*>(Object))
			{
				ReachIdentity(Struct->GetSuperStruct());
				if (UClass* const AsClass = dynamic_cast<UClass*>(Struct))
				{
					ReachIdentity(AsClass->ClassDefaultObject);
				}
			}
			if (Class != nullptr)
			{
				AddReferencedObjectsInStruct(Class, Object);
				for (UClass* Walk = Class; Walk != nullptr; Walk = Walk->GetSuperClass())
				{
					if (Walk->ClassAddReferencedObjects != nullptr)
					{
						Walk->ClassAddReferencedObjects(Object, *this);
						break;
					}
				}
			}
		}
	}

private:
	TArray<UObject*> Stack;
};
} // namespace

void CollectGarbage(EObjectFlags KeepFlags, bool)
{
	FUObjectArray& Array = FUObjectArray::Get();
	FMarkCollector Collector;
	const int32 Num = Array.GetObjectArrayNum();
	TArray<UObject*> Roots;
	for (int32 Index = 0; Index < Num; ++Index)
	{
		FUObjectItem* const Item = Array.IndexToItem(Index);
		UObject* const Object = Item->Object.load(std::memory_order_acquire);
		if (Object == nullptr)
		{
			continue;
		}
		const bool bRoot = Item->HasAnyFlags(EInternalObjectFlags::RootSet) ||
						   (Object->HasAnyFlags(RF_ClassDefaultObject) && Object->GetClass() != nullptr &&
							Object->GetClass()->IsNative()) ||
						   (KeepFlags != RF_NoFlags && Object->HasAnyFlags(KeepFlags) &&
							!Item->HasAnyFlags(EInternalObjectFlags::PendingKill));
		Item->SetFlags(EInternalObjectFlags::Unreachable);
		if (bRoot)
		{
			Roots.Add(Object);
		}
	}
	for (UObject* Root : Roots)
	{
		Collector.Reach(Root, Array.ObjectToItem(Root));
	}
	Collector.ProcessStack();

	TArray<UObject*> Doomed;
	TArray<UObject*> DoomedTypes;
	for (int32 Index = 0; Index < Num; ++Index)
	{
		FUObjectItem* const Item = Array.IndexToItem(Index);
		UObject* const Object = Item->Object.load(std::memory_order_acquire);
		if (Object != nullptr && Item->HasAnyFlags(EInternalObjectFlags::Unreachable))
		{
			(dynamic_cast<UField*>(Object) != nullptr ? DoomedTypes : Doomed).Add(Object);
		}
	}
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
