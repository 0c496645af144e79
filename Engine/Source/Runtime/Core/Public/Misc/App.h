// FApp: facts about the running application: the project name, whether it
// runs as a game, and the game loop's clock (current time and frame delta,
// advanced by the engine loop). Models the engine's FApp; leaves out the
// build configuration, session and instance ids, benchmarking and the
// editor/commandlet modes (this executable is always a game).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

// The project name, constant-initialised to "UE4Game" so that the game module
// can overwrite it during static initialisation. Always null-terminated.
CORE_API extern TCHAR GInternalProjectName[64];

class CORE_API FApp
{
public:
	// The project name ("UE4Game" until the game sets it).
	static const TCHAR* GetProjectName() { return GInternalProjectName; }
	// Copies at most 63 characters of InProjectName (null gives "").
	static void SetProjectName(const TCHAR* InProjectName);
	// The application's name: the project name.
	static FString GetName() { return FString(GetProjectName()); }

	// True: the executable always runs the game (no editor, no commandlets).
	static bool IsGame() { return true; }

	// Seconds of game-loop time at the start of the current frame.
	static double GetCurrentTime() { return CurrentTime; }
	static void SetCurrentTime(double Seconds);
	// CurrentTime as it was before the last SetCurrentTime.
	static double GetLastTime() { return LastTime; }
	// Seconds the current frame advances the game by.
	static double GetDeltaTime() { return DeltaTime; }
	static void SetDeltaTime(double Seconds) { DeltaTime = Seconds; }
	// Whether the loop advances by the fixed delta rather than by wall-clock time.
	static bool UseFixedTimeStep() { return bUseFixedTimeStep; }
	static void SetUseFixedTimeStep(bool bVal) { bUseFixedTimeStep = bVal; }
	static double GetFixedDeltaTime() { return FixedDeltaTime; }
	static void SetFixedDeltaTime(double Seconds) { FixedDeltaTime = Seconds; }

	// A deterministic run's date clock: while set, FDateTime::Now() reads this
	// instant (in ticks, see FDateTime) plus the game loop's CurrentTime, so
	// every such run sees the same dates. 0 (the default) reads the system clock.
	static void SetFixedDateTimeTicks(int64 Ticks) { FixedDateTimeTicks = Ticks; }
	static int64 GetFixedDateTimeTicks() { return FixedDateTimeTicks; }

	// Volume scale applied while the window has no focus (0-1; recorded only, 1 by default).
	static float GetUnfocusedVolumeMultiplier() { return UnfocusedVolumeMultiplier; }
	static void SetUnfocusedVolumeMultiplier(float InVolumeMultiplier)
	{
		UnfocusedVolumeMultiplier = InVolumeMultiplier;
	}

private:
	static inline double CurrentTime = 0.0;
	static inline double LastTime = 0.0;
	static inline double DeltaTime = 1.0 / 30.0;
	static inline double FixedDeltaTime = 1.0 / 30.0;
	static inline bool bUseFixedTimeStep = false;
	static inline int64 FixedDateTimeTicks = 0;
	static inline float UnfocusedVolumeMultiplier = 1.0f;
};
