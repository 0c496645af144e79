/*
 * Forwards each fixture call to the registry inside the loaded module, so that tests change the
 * same object that queries read.
 */
#include "AssetRegistryTestHooks.h"

#include "AssetRegistryImpl.h"
#include "AssetRegistryModule.h"
#include "Modules/ModuleManager.h"

namespace
{
FAssetRegistryImpl& GetRegistryImpl()
{
	// The downcast holds because StartupModule creates an FAssetRegistryImpl; a static_cast would
	// not notice any other implementation.
	return static_cast<FAssetRegistryImpl&>(
		FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get());
}
} // namespace

void FAssetRegistryTestHooks::AddDependency(const FAssetIdentifier& Referencer, const FAssetIdentifier& Dependency,
											UE::AssetRegistry::EDependencyCategory Category,
											UE::AssetRegistry::EDependencyProperty Properties)
{
	GetRegistryImpl().AddDependency(Referencer, Dependency, Category, Properties);
}

void FAssetRegistryTestHooks::AddAssetData(const FAssetData& AssetData)
{
	GetRegistryImpl().AddAssetData(AssetData);
}

void FAssetRegistryTestHooks::Reset()
{
	GetRegistryImpl().Reset();
}
