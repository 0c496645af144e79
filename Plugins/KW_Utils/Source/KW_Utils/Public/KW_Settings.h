#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"
#include "KW_RandomPoolInitSettings.h"

/**
 * The studio's project settings, read from the game configuration's section
 * "/Script/KW_Utils.KW_Settings". Edits are written to the project's default
 * game configuration.
 */
UCLASS(Config = Game, DefaultConfig)
class KW_UTILS_API UKW_Settings : public UDeveloperSettings
{
	DECLARE_UCLASS(UKW_Settings, UDeveloperSettings)
public:
	UKW_Settings();

	/** The named random pools; the configuration may replace the whole map. */
	UPROPERTY(EditAnywhere, Config)
	TMap<FName, FKW_RandomPoolInitSettings> RandomPools;
};
