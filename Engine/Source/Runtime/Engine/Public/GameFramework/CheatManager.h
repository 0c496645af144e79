// The cheat commands of a player controller (its outer).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class APlayerController;

UCLASS(Blueprintable, Within = PlayerController)
class ENGINE_API UCheatManager : public UObject
{
	DECLARE_UCLASS(UCheatManager, UObject)
public:
	/** Sets the world's time dilation (clamped by the world settings). */
	UFUNCTION(Exec)
	virtual void Slomo(float NewTimeDilation);

	APlayerController* GetOuterAPlayerController() const;
};
