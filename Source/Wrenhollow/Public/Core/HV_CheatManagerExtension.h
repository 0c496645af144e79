#pragma once

#include "CoreMinimal.h"
#include "GameFramework/CheatManager.h"

/** The native class of the game's script cheat-manager extensions. */
UCLASS()
class WRENHOLLOW_API UHV_CheatManagerExtension : public UCheatManagerExtension
{
	DECLARE_UCLASS(UHV_CheatManagerExtension, UCheatManagerExtension)
};
