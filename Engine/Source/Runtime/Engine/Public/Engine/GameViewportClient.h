// The game's viewport client: the link between the game window's viewport
// and the local players drawn into it. Here it only holds the viewport and
// its show flags. Left out: input, split screen, the debug console and
// drawing.
#pragma once

#include "CoreMinimal.h"
#include "SceneView.h"
#include "UObject/Object.h"

class FViewport;

UCLASS(Transient)
class ENGINE_API UGameViewportClient : public UObject
{
	DECLARE_UCLASS(UGameViewportClient, UObject)
public:
	/** The window's viewport; not owned, null while the game has no window. */
	FViewport* Viewport = nullptr;

	FEngineShowFlags EngineShowFlags;
};
