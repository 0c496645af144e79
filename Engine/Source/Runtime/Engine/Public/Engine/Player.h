// A player of the game: the link between a person and the controller that
// plays for them.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class APlayerController;

UCLASS(Abstract, Transient)
class ENGINE_API UPlayer : public UObject
{
	DECLARE_UCLASS(UPlayer, UObject)
public:
	UPROPERTY()
	APlayerController* PlayerController = nullptr;
};
