// A started game whose game mode is a script class over the game's native
// one (its default pawn a character), whose game instance answers named
// save data from a map, and a script music system that records the hold
// events it receives; a listener records music-area notifications.
#pragma once

#include "Core/HV_GameModeCore.h"
#include "CoreMinimal.h"
#include "Music/HV_MusicAreaData.h"
#include "Music/HV_MusicAreaInstance.h"
#include "Music/HV_MusicSystemBase.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

class APawn;
class USoundCue;

/** Records every notification of the music-area instances it is bound to. */
UCLASS()
class UMusicAreaListener : public UObject
{
	DECLARE_UCLASS(UMusicAreaListener, UObject)
public:
	UFUNCTION()
	void OnAreaUpdated(UHV_MusicAreaInstance* Area, bool bIgnoreGrounded)
	{
		Areas.Add(Area);
		IgnoreGrounded.Add(bIgnoreGrounded);
		Counters.Add(Area != nullptr ? Area->Counter : -1);
	}

	void Listen(UHV_MusicAreaInstance* Instance)
	{
		Instance->AreaUpdated.AddDynamic(this, &UMusicAreaListener::OnAreaUpdated);
	}

	void Reset()
	{
		Areas.Reset();
		IgnoreGrounded.Reset();
		Counters.Reset();
	}

	TArray<UHV_MusicAreaInstance*> Areas;
	TArray<bool> IgnoreGrounded;
	/** The instance's Counter as each notification saw it. */
	TArray<int32> Counters;
};

/** One hold event the music script received. */
struct FMusicHoldCall
{
	bool bApply = false;
	bool bSkipGroundedCheck = false;
	TSet<USoundCue*> IgnoreCues;
};

class FMusicGameTest : public testing::Test
{
protected:
	FMusicGameTest();
	~FMusicGameTest() override;

	/** The map's music system (a script subclass), spawned on first call. */
	AHV_MusicSystemBase* MusicSystem();

	/** A music area asset named Name with the given tracks. */
	UHV_MusicAreaData* MakeArea(const TCHAR* Name, USoundCue* Track = nullptr, USoundCue* AltTrack = nullptr);

	/** A sound cue named Name. */
	USoundCue* MakeCue(const TCHAR* Name);

	/** Moves the player's pawn (overlaps follow the move). */
	void MovePawnTo(const FVector& Location);

	FTestEngine Engine;
	UWorld* World = nullptr;
	AHV_GameModeCore* GameMode = nullptr;
	APawn* Pawn = nullptr;
	UClass* MusicSystemClass = nullptr;
	UMusicAreaListener* Listener = nullptr;
	TArray<FMusicHoldCall> Holds;
	/** What the game instance's ReadNamedSaveData answers, and the names it was asked for. */
	TMap<FName, int32> NamedSaveData;
	TArray<FName> NamedReads;

private:
	AHV_MusicSystemBase* SpawnedMusicSystem = nullptr;
	TArray<UObject*> Rooted;
};
