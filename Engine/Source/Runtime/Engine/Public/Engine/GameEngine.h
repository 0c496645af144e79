// The engine used by the game executable: ticks each game world whose
// bShouldTick is set.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"

UCLASS(Config = Engine, Transient)
class ENGINE_API UGameEngine : public UEngine
{
	DECLARE_UCLASS(UGameEngine, UEngine)
public:
	void Tick(float DeltaSeconds, bool bIdleMode) override;
};
