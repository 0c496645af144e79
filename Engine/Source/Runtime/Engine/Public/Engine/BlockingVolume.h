// A volume that blocks: level geometry made of boxes (its brush), which pawns
// collide with and navigation is built around. Its brush takes the
// collision profile "BlockAll" when the project configures one, and blocks
// every channel as a static object otherwise.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"

UCLASS()
class ENGINE_API ABlockingVolume : public AVolume
{
	DECLARE_UCLASS(ABlockingVolume, AVolume)
public:
	ABlockingVolume();
};
