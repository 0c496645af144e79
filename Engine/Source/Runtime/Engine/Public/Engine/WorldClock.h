// The clocks of a world: game time (dilated, stopping while paused), real
// time (always running) and unpaused time (undilated, stopping while paused,
// the time sounds play by), with the frame's game-time step. The engine's
// accessors hand these out as float; here they are summed in double, so a
// session of any length keeps time: a float sum of the steps drifts from
// 2^18 s and stands still from 2^19 s at 60 frames a second, while a double
// sum of a float step stays exact for half a billion frames.
#pragma once

#include "CoreMinimal.h"

class ENGINE_API FWorldClock
{
public:
	/** One frame of DeltaSeconds real seconds; game time moves by DeltaSeconds * Dilation unless paused. */
	void Advance(float DeltaSeconds, float Dilation, bool bPaused);

	/** Every clock back to 0, as at the start of play. */
	void Reset();

	double GetTimeSeconds() const { return TimeSeconds; }
	double GetRealTimeSeconds() const { return RealTimeSeconds; }
	double GetUnpausedTimeSeconds() const { return UnpausedTimeSeconds; }
	/** The game-time step of the last frame (0 while paused). */
	float GetDeltaSeconds() const { return DeltaSeconds; }

private:
	double TimeSeconds = 0.0;
	double RealTimeSeconds = 0.0;
	double UnpausedTimeSeconds = 0.0;
	float DeltaSeconds = 0.0f;
};
