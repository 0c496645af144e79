#pragma once

#include "CoreMinimal.h"
#include "GameFramework/SaveGame.h"

/** The base of a project's slot save ("Save_<slot>"); the project's subclass holds the content. */
UCLASS()
class KW_SAVEUTILS_API UKW_SaveGame : public USaveGame
{
	DECLARE_UCLASS(UKW_SaveGame, USaveGame)
};
