#pragma once

#include "CoreMinimal.h"
#include "KW_HUD_Base.h"

/** The native class of the game's script HUD; it draws the studio HUD's debug queues every frame. */
UCLASS(Config = Game, Transient, NotPlaceable)
class WRENHOLLOW_API AHV_HUD_Base : public AKW_HUD_Base
{
	DECLARE_UCLASS(AHV_HUD_Base, AKW_HUD_Base)
};
