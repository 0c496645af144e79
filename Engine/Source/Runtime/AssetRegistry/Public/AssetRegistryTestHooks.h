// For tests and fixtures only: feeds the asset registry of the loaded
// "AssetRegistry" module (loading it when needed) with what a scan of
// package files would have found.
#pragma once

#include "AssetData.h"
#include "AssetIdentifier.h"
#include "AssetRegistryInterface.h"

class ASSETREGISTRY_API FAssetRegistryTestHooks
{
public:
	/**
	 * Records that Referencer depends on Dependency. A second record of the
	 * same pair and category adds its properties to the first (one
	 * dependency, as a package lists each import once).
	 */
	static void AddDependency(
		const FAssetIdentifier& Referencer, const FAssetIdentifier& Dependency,
		UE::AssetRegistry::EDependencyCategory Category = UE::AssetRegistry::EDependencyCategory::Package,
		UE::AssetRegistry::EDependencyProperty Properties =
			UE::AssetRegistry::EDependencyProperty::Hard | UE::AssetRegistry::EDependencyProperty::Game);

	/** Adds (or replaces) the on-disk record of AssetData's object path. */
	static void AddAssetData(const FAssetData& AssetData);

	/** Forgets every added dependency and record. */
	static void Reset();
};
