// Control of the stand-in render thread, for tests only.
#pragma once

#include "CoreMinimal.h"

namespace RenderThreadTestHooks
{
/** Resources handed over from now on are initialised Seconds later (0 or less: at once). */
ENGINE_API void SetResourceInitDelay(float Seconds);

/** Resources handed over from now on are never initialised. */
ENGINE_API void SetResourcesNeverInitialized();

/** Back to initialising at once; resources still waiting are dropped uninitialised. */
ENGINE_API void Reset();

/** The number of resources waiting for their delay to pass. */
ENGINE_API int32 GetPendingResourceCount();
} // namespace RenderThreadTestHooks
