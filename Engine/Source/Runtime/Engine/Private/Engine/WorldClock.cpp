/*
 * Advances the world's times: at dilation 0.5 a step of 0.02 adds 0.02 real and unpaused, 0.01
 * game; paused, only real time moves.
 */
#include "Engine/WorldClock.h"

void FWorldClock::Advance(float InDeltaSeconds, float Dilation, bool bPaused)
{
	RealTimeSeconds += InDeltaSeconds;
	if (bPaused)
	{
		DeltaSeconds = 0.0f;
		return;
	}
	UnpausedTimeSeconds += InDeltaSeconds;
	DeltaSeconds = InDeltaSeconds * Dilation;
	TimeSeconds += DeltaSeconds;
}

void FWorldClock::Reset()
{
	TimeSeconds = 0.0;
	RealTimeSeconds = 0.0;
	UnpausedTimeSeconds = 0.0;
}
