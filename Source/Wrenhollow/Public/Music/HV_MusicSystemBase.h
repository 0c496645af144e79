#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

/** The native base of the world's music system; its script subclass chooses and plays the tracks. */
UCLASS()
class WRENHOLLOW_API AHV_MusicSystemBase : public AActor
{
	DECLARE_UCLASS(AHV_MusicSystemBase, AActor)
};
