#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "UObject/SoftObjectPtr.h"

class ARW_RenderWorldManager;
class UWorld;

/**
 * Game-mode base that opens extra game worlds next to the played one
 * (render worlds): each has its own world context and game instance, ticks
 * and simulates, plays no audio, is never paused by a player, and is driven
 * by a manager actor inside it. Every render world still open is torn down
 * when the game mode ends play.
 */
UCLASS(Abstract, Config = Game, Transient, NotPlaceable)
class KW_RENDERWORLDS_API ARW_GameModeBase : public AGameModeBase
{
	DECLARE_UCLASS(ARW_GameModeBase, AGameModeBase)
public:
	/**
	 * Opens a render world named after OwningObject (and the level), begins its
	 * play with a ManagerClass manager, and loads OptionalLevelToLoad into it
	 * before returning. Null, with nothing built, when ManagerClass is not a
	 * concrete manager class, OwningObject is null or this world has no game
	 * instance; null, with the new world torn down again, when the spawn fails.
	 */
	UFUNCTION(BlueprintCallable)
	ARW_RenderWorldManager* CreateRenderWorld(TSubclassOf<ARW_RenderWorldManager> ManagerClass, UObject* OwningObject,
											  TSoftObjectPtr<UWorld> OptionalLevelToLoad);

	/**
	 * Tears down the world of a manager CreateRenderWorld returned (null: nothing).
	 * Each manager is passed once.
	 */
	UFUNCTION(BlueprintCallable)
	void DestroyRenderWorld(ARW_RenderWorldManager* RenderWorldManager);

	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	/** Every open render world, in creation order. */
	UPROPERTY()
	TArray<UWorld*> RenderWorlds;

	/** The manager of every open render world, in creation order. */
	UPROPERTY(BlueprintReadOnly)
	TArray<ARW_RenderWorldManager*> RenderWorldManagers;

private:
	/** The render world's name: OwningObject's, "_RWM", the level's short package name, made unique. */
	FName MakeRenderWorldName(const UClass* ManagerClass, const UObject* OwningObject,
							  const TSoftObjectPtr<UWorld>& Level);
	/** The world with its context and game instance, begun play; not yet holding its manager. */
	UWorld* OpenRenderWorld(FName WorldName);
	/** Streams Level into World and waits until it is loaded and visible. */
	void LoadLevelInto(UWorld* World, const TSoftObjectPtr<UWorld>& Level) const;
	/** Unroots World, forgets it and destroys its context and the world. */
	void TearDownWorld(UWorld* World);
};
