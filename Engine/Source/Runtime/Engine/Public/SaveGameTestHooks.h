// Control of the save-game system's serial writer, for tests only: a slow
// disk, stood in for by a delay before every flush a write makes.
#pragma once

#include "CoreMinimal.h"

namespace SaveGameTestHooks
{
/** Every flush from now on (a written file's and its folder's) waits Seconds first (0 or less: no wait). */
ENGINE_API void SetFlushDelay(float Seconds);

/** Back to flushing at once. */
ENGINE_API void Reset();
} // namespace SaveGameTestHooks
