// The audio thread: where the engine runs work that touches the audio
// devices' state.
//
// Models the engine's FAudioThread without a thread of its own: commands run
// at once on the calling thread, as the engine does when no separate audio
// thread runs. Code that waits for a command may therefore read its result
// as soon as RunCommandOnAudioThread returns.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

class ENGINE_API FAudioThread
{
public:
	/** Runs Command (now, here). */
	static void RunCommandOnAudioThread(TUniqueFunction<void()> Command);

	/** Whether a separate audio thread runs: never here. */
	static bool IsAudioThreadRunning() { return false; }
};
