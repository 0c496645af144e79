// A steppable engine for tests: boots the whole platform in a temporary
// project folder (its own Config/, Content/ and Saved/), creates the engine
// object with its subsystems, and steps frames explicitly in the engine
// loop's documented order. Shuts down when it goes away.
//
//   FTestEngine Engine(FTestEngine::FOptions().GameIni(TEXT("[/Script/KW_Utils.KW_Settings]\n...")));
//   Engine.Advance(1.0f);
#pragma once

#include "CoreMinimal.h"
#include "LaunchEngineLoop.h"
#include "TestProjectDirectory.h"

class UEngine;

class FTestEngine
{
public:
	/** What the project folder holds before the engine boots. */
	struct FOptions
	{
		FOptions& EngineIni(const FString& Contents) { DefaultEngineIni = Contents; return *this; }
		FOptions& GameIni(const FString& Contents) { DefaultGameIni = Contents; return *this; }
		FOptions& InputIni(const FString& Contents) { DefaultInputIni = Contents; return *this; }
		FOptions& GameUserSettingsIni(const FString& Contents) { SavedGameUserSettingsIni = Contents; return *this; }

		FString DefaultEngineIni;
		FString DefaultGameIni;
		FString DefaultInputIni;
		FString SavedGameUserSettingsIni;
	};

	/** The frame step Advance uses: 60 frames a second. */
	static constexpr float DefaultStep = 1.0f / 60.0f;

	explicit FTestEngine(const FOptions& Options = FOptions());
	FTestEngine(const FTestEngine&) = delete;
	FTestEngine& operator=(const FTestEngine&) = delete;
	~FTestEngine();

	/** Runs one frame of DeltaSeconds. */
	void Tick(float DeltaSeconds = DefaultStep);

	/** Runs Frames frames of DeltaSeconds each. */
	void TickFrames(int32 Frames, float DeltaSeconds = DefaultStep);

	/** Runs whole frames of Step until Seconds have passed (at least one frame). */
	void Advance(float Seconds, float Step = DefaultStep);

	/** Runs the work queued for the game thread, without a frame. */
	void PumpGameThread();

	/** Runs the garbage collector now. */
	void CollectGarbage();

	UEngine* GetEngine() const;
	const FTestProjectDirectory& GetProject() const { return Project; }

private:
	FTestProjectDirectory Project;
	FEngineLoop EngineLoop;
};
