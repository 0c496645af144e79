// What the stand-in audio layer records and is told by tests, kept by the
// running engine's device manager (see AudioDeviceTestHooks.h).
#pragma once

#include "AudioDeviceTestHooks.h"
#include "CoreMinimal.h"

struct FAudioDeviceStandInState
{
	/** Keeps a sound function call; nothing without a device manager. */
	static void RecordSoundSpawn(FSoundSpawnRecord Record);

	/** True (counting it down) while tests asked component creations to be refused. */
	static bool ConsumeComponentRefusal();

	static void RefuseComponentCreations(int32 Count);
	static const TArray<FSoundSpawnRecord>& GetSoundSpawns();
	static void ClearSoundSpawns();
};
