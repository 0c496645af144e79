/*
 * Holds a reference to an object as text, split into an asset path and a sub-object path, and
 * turns it back into a pointer by finding or loading it. The soft pointer adds a cached pointer in
 * front of the path: a live cached object is returned at once, otherwise the path is resolved
 * again and the cache updated.
 */
#include "UObject/SoftObjectPath.h"

#include "Misc/PackageName.h"
#include "UObject/Class.h"
#include "UObject/SoftObjectPtr.h"

FSoftObjectPath::FSoftObjectPath(const UObject* Object)
{
	if (Object != nullptr)
	{
		SetPath(Object->GetPathName());
	}
}

// "/Game/A.B:C" is stored as asset "/Game/A.B" and sub-path "C"; ToString joins them again with a
// colon. Empty text and "None" both give the null path.
void FSoftObjectPath::SetPath(const FString& Path)
{
	FString Clean = FPackageName::ExportTextPathToObjectPath(Path.TrimStartAndEnd());
	if (Clean.IsEmpty() || Clean == TEXT("None"))
	{
		Reset();
		return;
	}
	FString Asset;
	FString Sub;
	if (Clean.Split(TEXT(":"), &Asset, &Sub, ESearchCase::CaseSensitive))
	{
		AssetPathName = FName(Asset);
		SubPathString = Sub;
	}
	else
	{
		AssetPathName = FName(Clean);
		SubPathString.Empty();
	}
}

FString FSoftObjectPath::ToString() const
{
	if (IsNull())
	{
		return FString();
	}
	FString Result = AssetPathName.ToString();
	if (!SubPathString.IsEmpty())
	{
		Result += TEXT(":");
		Result += SubPathString;
	}
	return Result;
}

FString FSoftObjectPath::GetLongPackageName() const
{
	return IsNull() ? FString() : FPackageName::ObjectPathToPackageName(AssetPathName.ToString());
}

FString FSoftObjectPath::GetAssetName() const
{
	if (IsNull())
	{
		return FString();
	}
	const FString Path = AssetPathName.ToString();
	int32 Dot = INDEX_NONE;
	// "/Game/A.B" gives "B"; a path without a dot names just a package and gives an empty string.
	return Path.FindLastChar('.', Dot) ? Path.RightChop(Dot + 1) : FString();
}

// Finds only what is already in memory, unlike TryLoad.
UObject* FSoftObjectPath::ResolveObject() const
{
	return IsNull() ? nullptr : StaticFindObject(nullptr, nullptr, *ToString());
}

UObject* FSoftObjectPath::TryLoad() const
{
	return IsNull() ? nullptr : StaticLoadObject(UObject::StaticClass(), nullptr, *ToString());
}

FSoftObjectPtr::FSoftObjectPtr(const UObject* Object) : Path(Object), Cached(Object) {}

UObject* FSoftObjectPtr::Get() const
{
	if (UObject* const Object = Cached.Get())
	{
		return Object;
	}
	UObject* const Resolved = Path.ResolveObject();
	// A failed lookup is cached as null, which does no harm: the next call finds no cached object
	// and resolves the path again.
	Cached = Resolved;
	return Resolved;
}

UObject* FSoftObjectPtr::LoadSynchronous() const
{
	if (UObject* const Object = Get())
	{
		return Object;
	}
	UObject* const Loaded = Path.TryLoad();
	Cached = Loaded;
	return Loaded;
}

namespace UE::CoreUObject::Private
{
bool IsObjectOfClass(const UObject* Object, const UClass* Class)
{
	return Object != nullptr && Object->IsA(Class);
}

UClass* AsClassDerivedFrom(UObject* Object, const UClass* Base)
{
	// The cast gives null for a null object as well as for one that is not a class.
	UClass* const Class = dynamic_cast<UClass*>(Object);
	return Class != nullptr && Class->IsChildOf(Base) ? Class : nullptr;
}
} // namespace UE::CoreUObject::Private
