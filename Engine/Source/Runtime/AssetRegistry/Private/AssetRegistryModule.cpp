/*
 * Owns the one registry implementation from module startup to shutdown, and checks that it exists
 * before handing out a reference.
 */
#include "AssetRegistryModule.h"

#include "AssetRegistryImpl.h"
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FAssetRegistryModule, AssetRegistry)

IAssetRegistry& FAssetRegistryModule::Get() const
{
	check(AssetRegistry != nullptr);
	return *AssetRegistry;
}

void FAssetRegistryModule::StartupModule()
{
	AssetRegistry = std::make_unique<FAssetRegistryImpl>();
}

void FAssetRegistryModule::ShutdownModule()
{
	AssetRegistry.reset();
}
