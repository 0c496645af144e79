// A streaming level: a level package a world loads and shows next to its
// persistent level. Callers set the targets (SetShouldBeLoaded,
// SetShouldBeVisible); the world's streaming update, once per frame, moves
// each level towards them: unloaded -> loading -> loaded -> making
// visible -> visible, and back through making invisible and unloading.
// The steps chain within one update; loading, making visible and making
// invisible each hold the level for StreamingFrameDelay updates; a full
// flush (UWorld::FlushLevelStreaming) takes every step at once. The level
// package comes from the asset store (PackageNameToLoad when set, else the
// world asset's package); a package the store does not know fails the load
// with a warning and the level stays unloaded. Left out: level transforms
// applied to actors, level LODs, async package loading, networking.
#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"
#include "Math/Transform.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"

class ULevel;
class UWorld;

/** Where a streaming level stands on its way to its targets. */
enum class ELevelStreamingState : uint8
{
	Unloaded,
	Loading,
	FailedToLoad,
	LoadedNotVisible,
	MakingVisible,
	LoadedVisible,
	MakingInvisible,
};

UCLASS(Abstract)
class ENGINE_API ULevelStreaming : public UObject
{
	DECLARE_UCLASS(ULevelStreaming, UObject)
public:
	/** The level asset this streaming level stands for. */
	void SetWorldAsset(const TSoftObjectPtr<UWorld>& NewWorldAsset) { WorldAsset = NewWorldAsset; }
	const TSoftObjectPtr<UWorld>& GetWorldAsset() const { return WorldAsset; }
	/** The long package name of the world asset ("/Game/Maps/Sub"). */
	FString GetWorldAssetPackageName() const { return WorldAsset.GetLongPackageName(); }
	/** The package loaded: PackageNameToLoad when set, else the world asset's package. */
	FString GetPackageNameToLoad() const;

	void SetShouldBeLoaded(bool bInShouldBeLoaded) { bShouldBeLoaded = bInShouldBeLoaded; }
	bool ShouldBeLoaded() const { return bShouldBeLoaded; }
	/** The visibility target (not the state: see IsLevelVisible). */
	void SetShouldBeVisible(bool bInShouldBeVisible) { bShouldBeVisible = bInShouldBeVisible; }
	bool ShouldBeVisible() const { return bShouldBeVisible; }

	/** The loaded level; null while not loaded. */
	ULevel* GetLoadedLevel() const { return LoadedLevel; }
	bool IsLevelLoaded() const { return LoadedLevel != nullptr; }
	/** Whether the level is shown in its world now (also while it is being made invisible). */
	bool IsLevelVisible() const
	{
		return CurrentState == ELevelStreamingState::LoadedVisible ||
			   CurrentState == ELevelStreamingState::MakingInvisible;
	}
	ELevelStreamingState GetCurrentState() const { return CurrentState; }

	/**
	 * The streaming update of this level (no timed state holds it when bFlush).
	 * True when the level changed state. bForceUnload (the
	 * world's force-unload setting) overrides both targets.
	 */
	bool UpdateStreamingState(UWorld* World, bool bFlush, bool bForceUnload);

	/** Takes the level out of the world and drops it (the level leaves the world's streaming list). */
	void RemoveFromWorld(UWorld* World);

	/** A streaming level loaded inside a map's world joins that world's streaming list. */
	void PostLoad() override;

	/** Package name to load instead of the world asset's (an instance of one package under another name). */
	FName PackageNameToLoad;
	/** Editor colour of the level (stand-in). */
	FLinearColor LevelColor = FLinearColor::White;
	/** Where the level sits in its world (stand-in: actors are not moved). */
	FTransform LevelTransform;
	bool bInitiallyLoaded = false;
	bool bInitiallyVisible = false;
	/** The load should block the game thread (stand-in: loads here never block). */
	bool bShouldBlockOnLoad = false;

	/** Updates each timed state (loading, making visible, making invisible) holds the level (tests). */
	int32 StreamingFrameDelay = 0;
	/** The level loads but never becomes visible (tests). */
	bool bNeverBecomesVisible = false;

	UPROPERTY()
	ULevel* LoadedLevel = nullptr;

protected:
	UPROPERTY()
	TSoftObjectPtr<UWorld> WorldAsset;

private:
	/** Loading and the visibility changes take StreamingFrameDelay updates. */
	static bool IsTimedState(ELevelStreamingState State);
	/** The state the targets ask for from here, one step away. */
	ELevelStreamingState NextState(bool bWantLoaded, bool bWantVisible) const;
	/** Enters NewState; false when the step could not be taken (a failed load). */
	bool EnterState(UWorld* World, ELevelStreamingState NewState);
	bool LoadLevel(UWorld* World);
	void SetVisibleInWorld(UWorld* World, bool bVisible);

	bool bShouldBeLoaded = false;
	bool bShouldBeVisible = false;
	ELevelStreamingState CurrentState = ELevelStreamingState::Unloaded;
	int32 FramesWaited = 0;
};
