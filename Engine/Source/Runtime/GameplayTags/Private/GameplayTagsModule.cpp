#include "GameplayTagsManager.h"
#include "Modules/ModuleManager.h"

/** Reads the project's tags when the module starts, after the configuration is loaded. */
class FGameplayTagsModule : public IModuleInterface
{
public:
	void StartupModule() override { UGameplayTagsManager::Get().ReloadFromConfig(); }
};

IMPLEMENT_MODULE(FGameplayTagsModule, GameplayTags)
