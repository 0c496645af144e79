// What the game draws into: render targets and the game window's viewport.
// Here a viewport is only its size, set by whoever owns it (the game's window,
// tests); nothing is presented. Left out: input routing, hit proxies and the
// viewport frame.
#pragma once

#include "CoreMinimal.h"

class ENGINE_API FRenderTarget
{
public:
	virtual ~FRenderTarget() = default;

	/** Width and height in pixels. */
	virtual FIntPoint GetSizeXY() const = 0;
};

class ENGINE_API FViewport : public FRenderTarget
{
public:
	explicit FViewport(FIntPoint InSizeXY = FIntPoint(1280, 720)) : SizeXY(InSizeXY) {}

	FIntPoint GetSizeXY() const override { return SizeXY; }
	void SetSizeXY(FIntPoint InSizeXY) { SizeXY = InSizeXY; }

private:
	FIntPoint SizeXY;
};
