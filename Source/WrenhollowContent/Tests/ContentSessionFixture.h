// The sample project booted in-process for the content's tests: the
// repository's Config/ and Content/, a saved folder of the test's own
// (removed with the fixture unless it was given), a deterministic run with
// the fixture's seed, and the game started on the sample map with the
// session's autopilot walking the player.
#pragma once

#include "CoreMinimal.h"
#include "LaunchEngineLoop.h"

#include <gtest/gtest.h>

class ABP_PlayerCharacter_C;
class UBP_GameInstance_C;
class UWorld;

class FContentSession
{
public:
	static constexpr float Step = 1.0f / 60.0f;

	/** Boots and starts the game; SavedDir empty: a fresh temporary folder. */
	explicit FContentSession(int32 Seed = 1, const FString& SavedDir = FString(), const FString& ExtraCommandLine = FString());
	FContentSession(const FContentSession&) = delete;
	FContentSession& operator=(const FContentSession&) = delete;
	~FContentSession();

	/** Runs whole frames until Seconds of game time have passed. */
	void Advance(float Seconds);

	/** Runs frames until Done holds or Seconds pass; true when it held. */
	bool AdvanceUntil(TFunctionRef<bool()> Done, float Seconds);

	UWorld* GetWorld() const;
	UBP_GameInstance_C* GetGameInstance() const;
	ABP_PlayerCharacter_C* GetPlayer() const;
	const FString& GetSavedDir() const { return SavedDir; }

private:
	FString SavedDir;
	bool bOwnsSavedDir = false;
	FEngineLoop EngineLoop;
};
