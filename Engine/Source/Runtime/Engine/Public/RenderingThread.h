// The stand-in render thread: one worker that initialises texture resources
// after a delay, so that game code sees a resource before its rendering-side
// texture exists, as with the engine's rendering thread. By default a
// resource is initialised at once, on the calling thread; tests change that
// with RenderThreadTestHooks.h. Left out: render commands in general, frame
// fences and flushing.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

class FTextureResource;

/**
 * Hands Resource to the render thread for initialisation (FTextureResource::
 * InitRHI). The render thread keeps only a weak reference: a resource released
 * before its turn is never initialised.
 */
ENGINE_API void BeginInitResource(const TSharedPtr<FTextureResource>& Resource);
