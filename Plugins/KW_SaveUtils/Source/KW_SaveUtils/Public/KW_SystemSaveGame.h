#pragma once

#include "CoreMinimal.h"
#include "GameFramework/SaveGame.h"

/**
 * The one system save ("SystemSave_0"): settings that belong to no
 * play-through. The input-binding overrides live here.
 */
UCLASS()
class KW_SAVEUTILS_API UKW_SystemSaveGame : public USaveGame
{
	DECLARE_UCLASS(UKW_SystemSaveGame, USaveGame)
};
