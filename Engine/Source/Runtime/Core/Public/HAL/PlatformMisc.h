// Miscellaneous facts about the platform the game runs on.
//
// Models: the few FPlatformMisc queries game code asks: the maximum path
// length the path checks use (the Windows rule: 260, or 32767 with long paths
// enabled, which a test can choose), the processor count, and the status
// the process is to end with, and the graceful termination handler (a first
// SIGINT, SIGTERM or SIGHUP asks the run to end; a second ends the process at
// once). Leaves out: everything else of the engine's platform miscellany
// (RequestExit and its forced exits included).
#pragma once

#include "CoreTypes.h"

class CORE_API FPlatformMisc
{
public:
	// Longest path, in characters, that the platform's file APIs accept:
	// 260 unless an override is set.
	static int32 GetMaxPathLength();

	// Replaces the maximum path length (32767 models a system with long paths
	// enabled); a value of 0 or less removes the override.
	static void SetMaxPathLengthOverride(int32 MaxPathLength);

	// Hardware threads available to the process (at least 1).
	static int32 NumberOfCoresIncludingHyperthreads();

	// The platform's name as used in platform-specific folders ("Linux").
	static const TCHAR* GetPlatformName();

	// Asks that the process end with Status once its run is over, for a
	// failure that does not stop the run (a save that could not be written).
	// The highest status asked for stands, so a later success hides no
	// failure. Any thread.
	static void RequestExitStatus(uint8 Status);

	// The status asked for so far; 0 when nothing asked. The launcher returns it.
	static uint8 GetRequestedExitStatus();

	// Installs the handler of SIGINT, SIGTERM and SIGHUP: the first such signal
	// only notes itself, so the run can end at its next frame and shut down
	// as usual; the next one has the signal's default effect. A SIGINT or
	// SIGHUP the process was started ignoring (a background job, nohup) stays
	// ignored.
	static void SetGracefulTerminationHandler();

	// The signal that asked the run to end; 0 when none did. Any thread.
	static int32 GetGracefulTerminationSignal();
};
