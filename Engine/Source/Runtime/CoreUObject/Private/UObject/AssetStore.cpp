/*
 * Serves assets and packages from memory through two maps, one holding live objects by path and
 * one holding package factories by name. LoadObject passes through LoadPackage, which creates the
 * package and runs its factory, and then looks the object up by path. The existence and listing
 * queries merge live registered objects with the paths that packages announce, without running a
 * factory. Registered objects stay in the root set until they are unregistered or the store is
 * reset.
 */
#include "UObject/AssetStore.h"

#include "Logging/LogMacros.h"
#include "Misc/PackageName.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogAssetStore, Log, All);

namespace
{
// "/Game/A/B.B:Sub" -> "/Game/A/B"; a package name is returned unchanged.
FString PackageNameOf(const FString& ObjectPath)
{
	FString PackageName = FPackageName::ObjectPathToPackageName(ObjectPath);
	int32 Colon = INDEX_NONE;
	// A path without a dot can still carry a subobject: in "/Game/A/B:Sub" the colon is at index
	// 9, so the first nine characters, "/Game/A/B", are kept.
	if (PackageName.FindChar(':', Colon))
	{
		PackageName.LeftInline(Colon);
	}
	return PackageName;
}

bool IsInPath(const FString& PackageName, const FString& PackagePath, bool bRecursive)
{
	const FString Parent = FPackageName::GetLongPackagePath(PackageName);
	// The added slash stops sibling folders from matching. For "/Game/A", the parent "/Game/A/C"
	// matches when recursive, while "/Game/AB" does not.
	return Parent == PackagePath || (bRecursive && Parent.StartsWith(PackagePath + TEXT("/")));
}
} // namespace

FAssetStore& FAssetStore::Get()
{
	static FAssetStore Store;
	return Store;
}

bool FAssetStore::RegisterAsset(UObject* Asset)
{
	if (Asset == nullptr)
	{
		UE_LOG(LogAssetStore, Error, TEXT("A null asset cannot be registered."));
		return false;
	}
	if (Asset->GetOuter() == nullptr)
	{
		UE_LOG(LogAssetStore, Error, TEXT("%s is a package, not an asset; register its factory instead."),
			   *Asset->GetPathName());
		return false;
	}
	const FName Path(Asset->GetPathName());
	if (const FAssetEntry* const Existing = Assets.Find(Path))
	{
		// Passing true also returns an object already marked for destruction. Registering the same
		// object twice leaves its entry and root ownership as they were.
		if (Existing->Object.Get(true) == Asset)
		{
			return true;
		}
	}
	// Another object may hold this path, so its root is released before the entry is replaced.
	UnregisterAsset(Path.ToString());
	FAssetEntry& Entry = Assets.Add(Path, FAssetEntry());
	Entry.Object = Asset;
	// Must be read before AddToRoot. Rooting is a flag, not a count, so an object rooted elsewhere
	// must not be unrooted by the store later.
	Entry.bRootedByStore = !Asset->IsRooted();
	if (Entry.bRootedByStore)
	{
		Asset->AddToRoot();
	}
	return true;
}

bool FAssetStore::UnregisterAsset(const FString& ObjectPath)
{
	const FName Path(ObjectPath);
	const FAssetEntry* const Entry = Assets.Find(Path);
	if (Entry == nullptr)
	{
		return false;
	}
	UObject* const Object = Entry->Object.Get(true);
	if (Entry->bRootedByStore && Object != nullptr)
	{
		Object->RemoveFromRoot();
	}
	Assets.Remove(Path);
	return true;
}

bool FAssetStore::RegisterPackage(const FString& PackageName, FPackageFactory Factory,
								  FAssetStorePackageOptions Options)
{
	FText Reason;
	if (!FPackageName::IsValidLongPackageName(PackageName, false, &Reason))
	{
		UE_LOG(LogAssetStore, Error, TEXT("Package %s cannot be registered: %s"), *PackageName, *Reason.ToString());
		return false;
	}
	if (!Factory.IsSet())
	{
		UE_LOG(LogAssetStore, Error, TEXT("Package %s cannot be registered without a factory."), *PackageName);
		return false;
	}
	// Registering a name again replaces the factory and options but keeps Built, so a package that
	// is already built is still returned.
	FPackageEntry& Entry = Packages.FindOrAdd(FName(PackageName));
	Entry.Factory = MoveTemp(Factory);
	Entry.Options = MoveTemp(Options);
	return true;
}

bool FAssetStore::RegisterLevelPackage(const FString& PackageName, FPackageFactory Factory,
									   FAssetStorePackageOptions Options)
{
	// Options is a by-value copy, so the caller's flags stay unchanged.
	Options.PackageFlags |= PKG_ContainsMap;
	return RegisterPackage(PackageName, MoveTemp(Factory), MoveTemp(Options));
}

bool FAssetStore::UnregisterPackage(const FString& PackageName)
{
	// Drops only the entry; a package already built is not destroyed here.
	return Packages.Remove(FName(PackageName)) > 0;
}

UPackage* FAssetStore::LoadPackage(const FString& PackageName, EPackageFlags PackageFlags)
{
	FPackageEntry* const Entry = Packages.Find(FName(PackageName));
	if (Entry == nullptr)
	{
		// Without a factory, the package can still be found if a live registered asset sits in it.
		return DoesPackageExist(PackageName) ? FindObject<UPackage>(nullptr, *PackageName) : nullptr;
	}
	// When Built is set, the PackageFlags argument has no effect; it is applied only during a
	// build.
	if (UObject* const Built = Entry->Built.Get())
	{
		return static_cast<UPackage*>(Built);
	}
	UPackage* const Package = CreatePackage(*PackageName);
	if (Package == nullptr)
	{
		UE_LOG(LogAssetStore, Error, TEXT("Package %s cannot be built: an object that is not a package has its name."),
			   *PackageName);
		return nullptr;
	}
	Package->SetPackageFlags(Entry->Options.PackageFlags | PackageFlags);
	// Marked built before the factory runs, so a factory that loads its own
	// objects gets this package instead of a second build; the factory runs
	// from a copy because it may register or unregister packages.
	Entry->Built = Package;
	const FPackageFactory Factory = Entry->Factory;
	Factory(Package);
	return Package;
}

UObject* FAssetStore::LoadObject(const UClass* Class, const FString& ObjectPath)
{
	const FString Path = FPackageName::ExportTextPathToObjectPath(ObjectPath.TrimStartAndEnd());
	if (Path.IsEmpty())
	{
		return nullptr;
	}
	const FString PackageName = PackageNameOf(Path);
	// Only packages with a factory need loading, since directly registered assets are already in
	// memory.
	if (Packages.Contains(FName(PackageName)))
	{
		LoadPackage(PackageName);
	}
	// Returns null if the build failed, the factory made no object at this path, or its class does
	// not match.
	return StaticFindObject(Class, nullptr, *Path);
}

int32 FAssetStore::GetAsyncLoadDelay(const FString& PackageName) const
{
	const FPackageEntry* const Entry = Packages.Find(FName(PackageName));
	return Entry != nullptr ? Entry->Options.AsyncLoadDelay : 0;
}

EPackageFlags FAssetStore::GetPackageFlags(const FString& PackageName) const
{
	// Registered options win over the flags of a live package, so extra flags given to LoadPackage
	// are not reported here.
	if (const FPackageEntry* const Entry = Packages.Find(FName(PackageName)))
	{
		return Entry->Options.PackageFlags;
	}
	for (const auto& Pair : Assets)
	{
		const UObject* const Object = Pair.Value.Object.Get();
		if (Object != nullptr && PackageNameOf(Pair.Key.ToString()) == PackageName)
		{
			return Object->GetOutermost()->GetPackageFlags();
		}
	}
	return PKG_None;
}

bool FAssetStore::DoesAssetExist(const FString& ObjectPath) const
{
	if (const FAssetEntry* const Asset = Assets.Find(FName(ObjectPath)))
	{
		if (Asset->Object.IsValid())
		{
			return true;
		}
	}
	// A stale or absent asset entry is not final, because a package may announce the same path.
	const FString PackageName = PackageNameOf(ObjectPath);
	const FPackageEntry* const Entry = Packages.Find(FName(PackageName));
	if (Entry == nullptr)
	{
		return false;
	}
	TArray<FString> Announced;
	AddAnnouncedPaths(PackageName, *Entry, Announced);
	return Announced.Contains(ObjectPath);
}

bool FAssetStore::DoesPackageExist(const FString& PackageName) const
{
	if (Packages.Contains(FName(PackageName)))
	{
		return true;
	}
	for (const auto& Pair : Assets)
	{
		if (Pair.Value.Object.IsValid() && PackageNameOf(Pair.Key.ToString()) == PackageName)
		{
			return true;
		}
	}
	return false;
}

TArray<FString> FAssetStore::GetAssetPathsUnder(const FString& PackagePath, bool bRecursive) const
{
	FString Path = PackagePath;
	// "/Game/A/" and "/Game/A" give the same result; "/" becomes empty, which matches every
	// slash-led parent when recursive.
	Path.RemoveFromEnd(TEXT("/"));
	TArray<FString> Candidates;
	for (const auto& Pair : Assets)
	{
		if (Pair.Value.Object.IsValid())
		{
			Candidates.Add(Pair.Key.ToString());
		}
	}
	for (const auto& Pair : Packages)
	{
		AddAnnouncedPaths(Pair.Key.ToString(), Pair.Value, Candidates);
	}
	TArray<FString> Result;
	for (FString& Candidate : Candidates)
	{
		if (IsInPath(PackageNameOf(Candidate), Path, bRecursive))
		{
			Result.Add(MoveTemp(Candidate));
		}
	}
	// An asset both registered and announced appears twice; sorting puts the copies side by side.
	Result.Sort();
	// Going backwards keeps unvisited indices valid after a removal. For [A, A, B], index 2 stays
	// and index 1 goes, leaving [A, B].
	for (int32 Index = Result.Num() - 1; Index > 0; --Index)
	{
		if (Result[Index] == Result[Index - 1])
		{
			Result.RemoveAt(Index);
		}
	}
	return Result;
}

void FAssetStore::Reset()
{
	// Roots are released before the maps are emptied, since the entries alone record which ones
	// the store added.
	for (const auto& Pair : Assets)
	{
		UObject* const Object = Pair.Value.Object.Get(true);
		if (Pair.Value.bRootedByStore && Object != nullptr)
		{
			Object->RemoveFromRoot();
		}
	}
	Assets.Empty();
	Packages.Empty();
}

void FAssetStore::AddAnnouncedPaths(const FString& PackageName, const FPackageEntry& Entry, TArray<FString>& OutPaths)
{
	// With no names listed, "/Game/A/B" announces "/Game/A/B.B"; with X and Y listed, it announces
	// "/Game/A/B.X" and "/Game/A/B.Y" instead.
	if (Entry.Options.AssetNames.IsEmpty())
	{
		const FString ShortName = FPackageName::GetShortName(PackageName);
		OutPaths.Add(PackageName + TEXT(".") + ShortName);
		return;
	}
	for (const FName& AssetName : Entry.Options.AssetNames)
	{
		OutPaths.Add(PackageName + TEXT(".") + AssetName.ToString());
	}
}
