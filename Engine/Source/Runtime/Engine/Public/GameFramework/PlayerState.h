// The state of one player that others may see; here it is what a pause is
// held by. Left out: scores, names, replication.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"

class AController;

UCLASS(NotPlaceable)
class ENGINE_API APlayerState : public AInfo
{
	DECLARE_UCLASS(APlayerState, AInfo)
public:
	/** The controller this state belongs to (its owner). */
	AController* GetOwningController() const;
};
