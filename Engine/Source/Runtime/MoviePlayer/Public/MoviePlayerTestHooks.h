// What the movie player's loading-screen thread has drawn, for tests only.
// Each read waits for the frame being drawn to finish.
#pragma once

#include "CoreMinimal.h"

namespace MoviePlayerTestHooks
{
/** Frames drawn since the loading screen now showing (or the last one) started. */
MOVIEPLAYER_API int32 GetFramesDrawn();

/** The fade time of the loading screen now showing; -1 when none is showing. */
MOVIEPLAYER_API float GetFadeElapsed();

/** The tints of the elements of the last frame drawn, in paint order; empty when none is showing. */
MOVIEPLAYER_API TArray<FLinearColor> GetLastFrameTints();
} // namespace MoviePlayerTestHooks
