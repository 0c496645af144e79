#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

/** The game mode's challenge component: challenges, their save file and Steam statistics. */
UCLASS()
class WRENHOLLOW_API UHV_ChallengeSystemComponent : public UActorComponent
{
	DECLARE_UCLASS(UHV_ChallengeSystemComponent, UActorComponent)
};
