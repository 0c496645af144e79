// Control of a scene's stand-in wind, for tests only.
#pragma once

#include "CoreMinimal.h"

class FSceneInterface;

namespace SceneTestHooks
{
/** From now on Scene reports this wind everywhere; Direction is normalised (zero keeps +X). */
ENGINE_API void SetDirectionalWind(FSceneInterface& Scene, const FVector& Direction, float Speed, float MinGust,
								   float MaxGust);
} // namespace SceneTestHooks
