// The engine used by the game executable: makes the game instance of the
// configured class with its world, the game viewport client with the
// window's viewport (which Slate hands the game's input to), and starts the
// game; it ticks each game world whose bShouldTick is set. The framework
// classes come from [/Script/EngineSettings.GameMapsSettings] of the engine
// configuration: GameInstanceClass, GlobalDefaultGameMode and GameDefaultMap
// (the name the world takes); the viewport client's class from
// [/Script/Engine.Engine] GameViewportClientClassName.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"

#include <memory>

class FSceneViewport;
class UGameInstance;

UCLASS(Config = Engine, Transient)
class ENGINE_API UGameEngine : public UEngine
{
	DECLARE_UCLASS(UGameEngine, UEngine)
public:
	void Start() override;
	void Tick(float DeltaSeconds, bool bIdleMode) override;
	void PreExit() override;
	/**
	 * Opens the map of each context's travel request (made by OpenLevel during
	 * the frame): the new world replaces the old one, which ends play with
	 * LevelTransition, and begins play with the game instance's player. A long
	 * package name the content store does not know is refused with a warning
	 * and the current world stays.
	 */
	void TickWorldTravel() override;

	/**
	 * Whether the last Tick ran a game world that was not paused, which keeps
	 * the audio devices running; render worlds never count.
	 */
	bool IsAnyNonPreviewWorldUnpaused() const { return bIsAnyNonPreviewWorldUnpaused; }

	/** The game instance made by Start; null before. */
	UPROPERTY()
	UGameInstance* GameInstance = nullptr;

	UGameEngine();
	~UGameEngine() override;

private:
	/** Replaces the context's world by the map of URL ("Map?Option?..."); false when the map is refused. */
	bool LoadMap(FWorldContext& Context, const FString& URL);

	/** Makes the game viewport client and its viewport and sets the client up. */
	void CreateGameViewport();

	/** The game window's viewport, which GameViewport draws into and takes input from. */
	std::unique_ptr<FSceneViewport> SceneViewport;

	bool bIsAnyNonPreviewWorldUnpaused = false;
};
