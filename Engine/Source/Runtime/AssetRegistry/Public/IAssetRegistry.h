// IAssetRegistry: what the engine knows of its assets without loading them:
// a record per asset and the dependency graph between packages.
//
// Models the engine's IAssetRegistry for the lookups game code makes: an
// asset by object path and a node's dependencies. Records come from the
// in-process asset store (FAssetStore: every asset it announces or holds
// counts as on disk), from records a fixture adds, and, unless only on-disk
// assets are asked for, from the objects in memory. Dependencies are added
// by fixtures (AssetRegistryTestHooks.h). Game thread only.
// Leaves out: scanning, filters and tag queries, referencers, the asset
// manager's chunks and every editor-only service.
#pragma once

#include "AssetData.h"
#include "AssetIdentifier.h"
#include "AssetRegistryInterface.h"

class ASSETREGISTRY_API IAssetRegistry
{
public:
	virtual ~IAssetRegistry() = default;

	/**
	 * The record of the asset at ObjectPath ("/Game/A/B.B"); the empty record
	 * when there is none. With bIncludeOnlyOnDiskAssets false an object in
	 * memory at that path is found first.
	 */
	virtual FAssetData GetAssetByObjectPath(const FName ObjectPath, bool bIncludeOnlyOnDiskAssets = false) const = 0;

	/**
	 * Appends to OutDependencies the nodes AssetIdentifier depends on, of the
	 * given categories and accepted by Flags, in the order they were
	 * recorded. False, appending nothing, when the registry does not know the
	 * node (a package is known when it has a record or takes part in a
	 * dependency).
	 */
	virtual bool GetDependencies(
		const FAssetIdentifier& AssetIdentifier, TArray<FAssetIdentifier>& OutDependencies,
		UE::AssetRegistry::EDependencyCategory Category = UE::AssetRegistry::EDependencyCategory::All,
		const UE::AssetRegistry::FDependencyQuery& Flags = UE::AssetRegistry::FDependencyQuery()) const = 0;
};
