/*
 * Builds the record that describes an asset, either from names the caller already has or from a
 * live object, and registers its name fields for reflection.
 */
#include "AssetData.h"

#include "Misc/PackageName.h"
#include "UObject/Class.h"

IMPLEMENT_USTRUCT(FAssetData, "/Script/AssetRegistry")
{
	Builder.Property(TEXT("ObjectPath"), &FAssetData::ObjectPath,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
	Builder.Property(TEXT("PackageName"), &FAssetData::PackageName,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
	Builder.Property(TEXT("PackagePath"), &FAssetData::PackagePath,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
	Builder.Property(TEXT("AssetName"), &FAssetData::AssetName,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
	Builder.Property(TEXT("AssetClass"), &FAssetData::AssetClass,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
}

// The object path is derived, not passed: package /Game/Maps/Town with asset Town gives
// /Game/Maps/Town.Town.
FAssetData::FAssetData(FName InPackageName, FName InPackagePath, FName InAssetName, FName InAssetClass,
					   uint32 InPackageFlags)
	: ObjectPath(InPackageName.ToString() + TEXT(".") + InAssetName.ToString()), PackageName(InPackageName),
	  PackagePath(InPackagePath), AssetName(InAssetName), AssetClass(InAssetClass), PackageFlags(InPackageFlags)
{
}

FAssetData::FAssetData(const UObject* InAsset)
{
	// Null, or an object with no outer such as a package, leaves the record at its defaults.
	if (InAsset == nullptr || InAsset->GetOuter() == nullptr)
	{
		return;
	}
	// Package fields come from the outermost object, so a nested object still reports the package
	// that holds it, while its path names the full chain.
	const UPackage* const Package = InAsset->GetOutermost();
	const FString PackageText = Package->GetName();
	ObjectPath = FName(InAsset->GetPathName());
	PackageName = FName(PackageText);
	PackagePath = FName(FPackageName::GetLongPackagePath(PackageText));
	AssetName = InAsset->GetFName();
	AssetClass = InAsset->GetClass()->GetFName();
	PackageFlags = static_cast<uint32>(Package->GetPackageFlags());
}
