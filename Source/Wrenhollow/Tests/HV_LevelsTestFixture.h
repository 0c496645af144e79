// A started game whose game mode is a script class over the game's native
// one, with a player pawn, a world save whose named data a test sets, and
// helpers to add streaming levels (each a level package in the content
// store, with a per-level frame delay) and to record the level manager's
// and the budget pools' notifications frame by frame.
#pragma once

#include "Core/HV_GameModeCore.h"
#include "CoreMinimal.h"
#include "Engine/LevelStreamingDynamic.h"
#include "GameFramework/Actor.h"
#include "TestEngine.h"
#include "WrenhollowTestTypes.h"

#include <gtest/gtest.h>

class AHV_LevelManager;
class UHV_LevelList;
class UActorUROManager;

/** Records notifications as text, tagged with the frame they came in. */
UCLASS()
class ULevelEventRecorder : public UObject
{
	DECLARE_UCLASS(ULevelEventRecorder, UObject)
public:
	UFUNCTION()
	void OnStartToRemove(FString LevelName)
	{
		Log.Add(TEXT("-") + LevelName);
		RunHook(StartToRemoveHook);
	}

	UFUNCTION()
	void OnBecameVisible(FString LevelName)
	{
		Log.Add(TEXT("+") + LevelName);
		RunHook(BecameVisibleHook);
	}

	UFUNCTION()
	void OnFinished() { Log.Add(TEXT("done")); }

	UFUNCTION()
	void OnResumed(int32 Linkage) { Resumed.Add(Linkage); }

	UFUNCTION()
	void OnBudgeted(float DeltaTime)
	{
		Deltas.Add(DeltaTime);
		if (SharedOrder != nullptr)
		{
			SharedOrder->Add(Index);
		}
		for (AActor* Victim : DestroyOnUpdate)
		{
			Victim->Destroy();
		}
		DestroyOnUpdate.Reset();
	}

	/** What a script handler does inside the notification; each hook runs once. */
	TFunction<void()> StartToRemoveHook;
	TFunction<void()> BecameVisibleHook;

	TArray<FString> Log;
	TArray<int32> Resumed;
	TArray<float> Deltas;
	TArray<int32>* SharedOrder = nullptr;
	/** Actors a budgeted update destroys, leaving the pool mid-pass. */
	TArray<AActor*> DestroyOnUpdate;
	int32 Index = 0;

private:
	static void RunHook(TFunction<void()>& Hook)
	{
		if (Hook)
		{
			const TFunction<void()> Once = MoveTemp(Hook);
			Hook = nullptr;
			Once();
		}
	}
};

/** A streaming level of another class than the dynamic one the level manager switches. */
UCLASS()
class ULevelStreamingTestPlaced : public ULevelStreaming
{
	DECLARE_UCLASS(ULevelStreamingTestPlaced, ULevelStreaming)
};

class FLevelsGameTest : public testing::Test
{
protected:
	explicit FLevelsGameTest(bool bDisableLevelManagement = false);
	~FLevelsGameTest() override;

	/** A streaming level of Class for the package "/Game/Maps/<ShortName>", added to the world. */
	ULevelStreaming* AddStreamingLevel(UClass* Class, const TCHAR* ShortName, int32 FrameDelay = 0);
	/** A dynamic streaming level (AddStreamingLevel), also listed in Levels. */
	ULevelStreamingDynamic* AddLevel(const TCHAR* ShortName, int32 FrameDelay = 0);
	/** A level list with the name fragments and priority. */
	UHV_LevelList* MakeList(const TCHAR* Name, std::initializer_list<const TCHAR*> Names, int32 Priority = 0);
	/** The world's level manager with the recorder bound to its notifications. */
	AHV_LevelManager* Manager();
	/** Ticks until the manager is idle (at most Frames frames); the frames taken. */
	int32 RunUntilIdle(int32 Frames = 200);
	/** The short names of the visible streaming levels, in world order. */
	TArray<FString> VisibleLevels() const;
	UObject* Rooted(UObject* Object);

	FTestEngine Engine;
	AHV_GameModeCore* GameMode = nullptr;
	UTestWorldSave* Save = nullptr;
	ULevelEventRecorder* Recorder = nullptr;
	TArray<ULevelStreamingDynamic*> Levels;
	TArray<UObject*> RootedObjects;
	bool bBound = false;
};
