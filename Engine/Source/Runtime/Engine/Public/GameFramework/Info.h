// The base of actors that hold information rather than appear in the world
// (game mode, game state, world settings, player state): hidden, no ticking
// by default.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

UCLASS(Abstract, NotPlaceable)
class ENGINE_API AInfo : public AActor
{
	DECLARE_UCLASS(AInfo, AActor)
public:
	AInfo();
};
