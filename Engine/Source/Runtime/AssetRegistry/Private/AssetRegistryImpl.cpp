/*
 * Answers asset and dependency queries from records and edges added by hand, backed by the asset
 * store. An asset lookup tries live objects first, unless told not to, then added records, then
 * the store. Dependency queries read the added edges alone; the store merely helps decide whether
 * a package is known.
 */
#include "AssetRegistryImpl.h"

#include "Misc/PackageName.h"
#include "UObject/AssetStore.h"
#include "UObject/UObjectGlobals.h"

using namespace UE::AssetRegistry;

FAssetData FAssetRegistryImpl::GetAssetByObjectPath(const FName ObjectPath, bool bIncludeOnlyOnDiskAssets) const
{
	const FString Path = ObjectPath.ToString();
	if (!bIncludeOnlyOnDiskAssets)
	{
		const UObject* const InMemory = StaticFindObject(nullptr, nullptr, *Path);
		// Only an asset (an object directly inside its package) has a record.
		if (InMemory != nullptr && InMemory->GetOuter() != nullptr && InMemory->GetOuter() == InMemory->GetOutermost())
		{
			return FAssetData(InMemory);
		}
	}
	// Reached too when the live object is nested or is itself a package.
	return FindOnDiskAsset(Path);
}

FAssetData FAssetRegistryImpl::FindOnDiskAsset(const FString& ObjectPath) const
{
	// An added record wins over the store, even for an asset the store also has.
	if (const FAssetData* const Record = Records.Find(FName(ObjectPath)))
	{
		return *Record;
	}
	FAssetStore& Store = FAssetStore::Get();
	if (!Store.DoesAssetExist(ObjectPath))
	{
		return FAssetData();
	}
	const FString PackageName = FPackageName::ObjectPathToPackageName(ObjectPath);
	// The class is known once the asset was built; the record of an asset not
	// loaded yet has none.
	const UObject* const Loaded = StaticFindObject(nullptr, nullptr, *ObjectPath);
	return FAssetData(FName(PackageName), FName(FPackageName::GetLongPackagePath(PackageName)),
					  FName(FPackageName::ObjectPathToObjectName(ObjectPath)),
					  Loaded != nullptr ? Loaded->GetClass()->GetFName() : FName(),
					  static_cast<uint32>(Store.GetPackageFlags(PackageName)));
}

bool FAssetRegistryImpl::GetDependencies(const FAssetIdentifier& AssetIdentifier,
										 TArray<FAssetIdentifier>& OutDependencies, EDependencyCategory Category,
										 const FDependencyQuery& Flags) const
{
	// False means an unknown identifier; true with nothing added means that no dependency matched.
	if (!IsKnown(AssetIdentifier))
	{
		return false;
	}
	if (const TArray<FDependency>* const Found = Dependencies.Find(AssetIdentifier))
	{
		for (const FDependency& Dependency : *Found)
		{
			// One shared category bit is enough. Matches are appended, so earlier contents of the
			// array stay.
			if ((Dependency.Category & Category) != EDependencyCategory::None && Flags.Accepts(Dependency.Properties))
			{
				OutDependencies.Add(Dependency.Target);
			}
		}
	}
	return true;
}

bool FAssetRegistryImpl::IsKnown(const FAssetIdentifier& Identifier) const
{
	if (Dependencies.Contains(Identifier) || DependencyTargets.Contains(Identifier))
	{
		return true;
	}
	// Other identifiers can be known through the graph alone.
	if (!Identifier.IsPackage())
	{
		return false;
	}
	const FString PackageName = Identifier.PackageName.ToString();
	if (FAssetStore::Get().DoesPackageExist(PackageName))
	{
		return true;
	}
	// Records are keyed by object path, so finding one by package takes a scan, left until last.
	for (const auto& Record : Records)
	{
		if (Record.Value.PackageName == Identifier.PackageName)
		{
			return true;
		}
	}
	return false;
}

void FAssetRegistryImpl::AddDependency(const FAssetIdentifier& Referencer, const FAssetIdentifier& Dependency,
									   EDependencyCategory Category, EDependencyProperty Properties)
{
	TArray<FDependency>& List = Dependencies.FindOrAdd(Referencer);
	// Remembering the target makes a query on it succeed even if it has no dependencies itself.
	DependencyTargets.Add(Dependency);
	for (FDependency& Existing : List)
	{
		if (Existing.Target == Dependency && Existing.Category == Category)
		{
			// Repeating an edge merges its property bits. The same target under another category
			// gets its own entry, so a query covering both can return it twice.
			Existing.Properties |= Properties;
			return;
		}
	}
	List.Add(FDependency{Dependency, Category, Properties});
}

void FAssetRegistryImpl::AddAssetData(const FAssetData& AssetData)
{
	// A record with the same object path is replaced.
	Records.Add(AssetData.ObjectPath, AssetData);
}

void FAssetRegistryImpl::Reset()
{
	Dependencies.Empty();
	DependencyTargets.Empty();
	Records.Empty();
}
