// The engine loop: boots the platform (paths, log, configuration, console
// variables, task graph, modules, object system), creates the engine object
// with its subsystems, runs frames with a caller-chosen step, and shuts
// everything down in reverse order.
//
// PreInit also mounts the project's Content/ folder (text packages, see
// UObject/TextPackages.h) into the asset store.
//
// One frame, in order: the frame counter and application clock advance; the
// engine ticks its worlds (each world runs clocks, async trace results,
// input, tick groups, streaming, timers, latent actions, animation and
// camera); the core ticker runs; the game-thread task queue is drained; the
// HUDs draw; pending travel and package loads complete. Modules that need a
// per-frame slot take one of these; none runs a loop of its own.
#pragma once

#include "CoreMinimal.h"

#include <memory>

class FOutputDeviceFile;
class UEngine;

/** Where the engine finds its project and keeps its saved files. */
struct FEngineLoopSettings
{
	/** The project folder holding Config/ and Content/. */
	FString ProjectDir;

	/** The folder for Saved/ content; empty means ProjectDir + "Saved/". */
	FString SavedDir;

	/** The engine folder (holds Binaries/ThirdParty); empty means next to the executable's folder. */
	FString EngineDir;

	/** Whether a log file is written under the saved folder. */
	bool bWriteLogFile = true;

	/** Whether Init starts the game (game instance, world, BeginPlay) of the configured classes. */
	bool bStartGame = false;

	/**
	 * A deterministic run: rand() and the engine's own generator are seeded
	 * with Seed, the loop keeps a fixed step and the date clock starts at a
	 * fixed instant and follows the loop's clock, so two runs with one seed
	 * and one step make the same draws and see the same dates.
	 */
	bool bDeterministic = false;
	int32 Seed = 0;
};

class FEngineLoop
{
public:
	FEngineLoop();
	FEngineLoop(const FEngineLoop&) = delete;
	FEngineLoop& operator=(const FEngineLoop&) = delete;
	~FEngineLoop();

	/**
	 * Boots the platform up to a running object system. Returns false, with an
	 * error naming it, when the project folder does not exist; a project
	 * without a Config folder runs on the built-in defaults, with a warning.
	 */
	bool PreInit(const FEngineLoopSettings& Settings);

	/** Creates the engine object of the configured class and its engine subsystems; starts the game when asked. */
	bool Init();

	/** Runs one frame of DeltaSeconds. */
	void Tick(float DeltaSeconds);

	/** Shuts the engine and the platform down; safe to call twice. */
	void Exit();

	/** Frames run since Init. */
	int64 GetFrameCount() const { return FrameCount; }

	/** Seconds of application time run since Init. */
	double GetElapsedSeconds() const { return ElapsedSeconds; }

	UEngine* GetEngine() const;

private:
	/** The run's log under the saved folder, while PreInit is in effect. */
	std::unique_ptr<FOutputDeviceFile> LogFile;
	bool bPreInitDone = false;
	bool bStartGame = false;
	bool bInitDone = false;
	int64 FrameCount = 0;
	double ElapsedSeconds = 0.0;
};
