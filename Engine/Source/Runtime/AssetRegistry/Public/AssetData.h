// FAssetData: the asset registry's record of one asset.
//
// Models the engine's FAssetData: the asset's object path ("/Game/A/B.B"),
// its package name and folder, its name and class name, and its package's
// flags. The default record is empty (IsValid false). Leaves out: tags,
// chunk ids, the asset bundle data and redirector following.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Package.h"

USTRUCT(BlueprintType)
struct ASSETREGISTRY_API FAssetData
{
	DECLARE_USTRUCT(FAssetData)

	FAssetData() = default;
	/** The record of the asset InAssetName in package InPackageName ("/Game/A/B"). */
	FAssetData(FName InPackageName, FName InPackagePath, FName InAssetName, FName InAssetClass,
			   uint32 InPackageFlags = 0);
	/** The record of an object in memory; empty for null and for a package. */
	explicit FAssetData(const UObject* InAsset);

	/** True for every record but the empty one. */
	bool IsValid() const { return !ObjectPath.IsNone(); }
	bool HasAnyPackageFlags(uint32 Flags) const { return (PackageFlags & Flags) != 0; }

	friend bool operator==(const FAssetData& A, const FAssetData& B) { return A.ObjectPath == B.ObjectPath; }

	/** "/Game/A/B.B". */
	UPROPERTY(BlueprintReadOnly, Category = AssetData, Transient)
	FName ObjectPath;
	/** "/Game/A/B". */
	UPROPERTY(BlueprintReadOnly, Category = AssetData, Transient)
	FName PackageName;
	/** "/Game/A". */
	UPROPERTY(BlueprintReadOnly, Category = AssetData, Transient)
	FName PackagePath;
	/** "B". */
	UPROPERTY(BlueprintReadOnly, Category = AssetData, Transient)
	FName AssetName;
	/** The short name of the asset's class ("Texture2D"); None when the registry does not know it. */
	UPROPERTY(BlueprintReadOnly, Category = AssetData, Transient)
	FName AssetClass;
	/** The package's EPackageFlags. */
	uint32 PackageFlags = 0;
};
