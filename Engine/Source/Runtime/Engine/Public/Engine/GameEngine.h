// The engine used by the game executable: makes the game instance of the
// configured class with its world and starts it, and ticks each game world
// whose bShouldTick is set. The framework classes come from
// [/Script/EngineSettings.GameMapsSettings] of the engine configuration:
// GameInstanceClass, GlobalDefaultGameMode and GameDefaultMap (the name the
// world takes).
#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"

class UGameInstance;

UCLASS(Config = Engine, Transient)
class ENGINE_API UGameEngine : public UEngine
{
	DECLARE_UCLASS(UGameEngine, UEngine)
public:
	void Start() override;
	void Tick(float DeltaSeconds, bool bIdleMode) override;
	void PreExit() override;

	/** The game instance made by Start; null before. */
	UPROPERTY()
	UGameInstance* GameInstance = nullptr;
};
