#pragma once

#include "IAssetRegistry.h"

/** The registry of the "AssetRegistry" module: fixture records and dependencies over the asset store. */
class FAssetRegistryImpl final : public IAssetRegistry
{
public:
	FAssetData GetAssetByObjectPath(const FName ObjectPath, bool bIncludeOnlyOnDiskAssets = false) const override;
	bool GetDependencies(const FAssetIdentifier& AssetIdentifier, TArray<FAssetIdentifier>& OutDependencies,
						 UE::AssetRegistry::EDependencyCategory Category,
						 const UE::AssetRegistry::FDependencyQuery& Flags) const override;

	void AddDependency(const FAssetIdentifier& Referencer, const FAssetIdentifier& Dependency,
					   UE::AssetRegistry::EDependencyCategory Category,
					   UE::AssetRegistry::EDependencyProperty Properties);
	void AddAssetData(const FAssetData& AssetData);
	void Reset();

private:
	struct FDependency
	{
		FAssetIdentifier Target;
		UE::AssetRegistry::EDependencyCategory Category;
		UE::AssetRegistry::EDependencyProperty Properties;
	};

	/** Whether Identifier is a node of the graph or a package with a record. */
	bool IsKnown(const FAssetIdentifier& Identifier) const;
	/** The on-disk record of ObjectPath: a fixture record, else what the asset store announces. */
	FAssetData FindOnDiskAsset(const FString& ObjectPath) const;

	TMap<FAssetIdentifier, TArray<FDependency>> Dependencies;
	/** Nodes that only appear as dependencies. */
	TSet<FAssetIdentifier> DependencyTargets;
	TMap<FName, FAssetData> Records;
};
