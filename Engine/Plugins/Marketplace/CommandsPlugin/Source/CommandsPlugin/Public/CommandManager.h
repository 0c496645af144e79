// The CommandsPlugin's command manager, as far as the game builds on it: a
// cheat manager whose console commands are its exec functions, overrides
// included (a subclass's Slomo is the one "Slomo 0.5" reaches). Stand-in:
// the plug-in's own command registry is left out.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/CheatManager.h"

UCLASS(Within = PlayerController)
class COMMANDSPLUGIN_API UCommandManager : public UCheatManager
{
	DECLARE_UCLASS(UCommandManager, UCheatManager)
};
