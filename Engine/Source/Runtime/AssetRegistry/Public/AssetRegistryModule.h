// FAssetRegistryModule: the module "AssetRegistry", which owns the registry.
//
//   IAssetRegistry& Registry =
//       FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
//
// Models the engine's module; the registry lives as long as the module is
// loaded (it starts empty of fixture data with every engine boot).
#pragma once

#include "IAssetRegistry.h"
#include "Modules/ModuleInterface.h"

#include <memory>

class ASSETREGISTRY_API FAssetRegistryModule : public IModuleInterface
{
public:
	IAssetRegistry& Get() const;

	void StartupModule() override;
	void ShutdownModule() override;

private:
	std::unique_ptr<IAssetRegistry> AssetRegistry;
};
