// The game's viewport client: the link between the game window's viewport
// and the local players drawn into it. Here it only holds the viewport, its
// show flags and whether it is drawn in real time. Left out: input, split
// screen, the debug console and drawing.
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

	/** Whether the viewport is redrawn every frame; views built for it update in real time. */
	bool IsRealtime() const { return bIsRealtime; }
	void SetRealtime(bool bInRealtime) { bIsRealtime = bInRealtime; }

private:
	bool bIsRealtime = true;
};
