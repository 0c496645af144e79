// What the game draws into and takes input from: render targets, the game
// window's viewport and the client that a viewport reports to.
//
// A viewport here is its size (set by whoever owns it: the game's window,
// tests), the mouse position inside it and whether it holds the mouse
// capture; nothing is presented. SetMouse moves the mouse as the operating
// system would and records each move, so tests see where the game put it.
// Models: FRenderTarget, FViewport and FViewportClient of the engine. Leaves
// out: hit proxies, the viewport frame, and mouse capture and lock requests
// (a test sets the capture state).
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

class FViewportClient;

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

	/** The client this viewport reports to; not owned, may be null. */
	FViewportClient* GetClient() const { return ViewportClient; }
	void SetViewportClient(FViewportClient* InViewportClient) { ViewportClient = InViewportClient; }

	/** The mouse position inside the viewport; (-1, -1) while the mouse is outside it. */
	int32 GetMouseX() const { return MousePosition.X; }
	int32 GetMouseY() const { return MousePosition.Y; }
	void GetMousePos(FIntPoint& MousePos) const { MousePos = MousePosition; }

	/** Moves the mouse to (X, Y) of the viewport; each move is recorded. */
	virtual void SetMouse(int32 X, int32 Y);

	/** Where the input layer saw the mouse last; does not count as a move by the game. */
	void NoteMousePosition(const FIntPoint& InMousePosition) { MousePosition = InMousePosition; }

	/** Every SetMouse position, oldest first. */
	const TArray<FIntPoint>& GetSetMouseCalls() const { return SetMouseCalls; }

	/** Whether the viewport holds the mouse capture (the game window has grabbed the mouse). */
	bool HasMouseCapture() const { return bHasMouseCapture; }
	void SetMouseCapture(bool bInHasMouseCapture) { bHasMouseCapture = bInHasMouseCapture; }

private:
	FIntPoint SizeXY;
	FIntPoint MousePosition = FIntPoint(-1, -1);
	TArray<FIntPoint> SetMouseCalls;
	FViewportClient* ViewportClient = nullptr;
	bool bHasMouseCapture = false;
};

/** What a viewport reports its input to. Every handler ignores the input unless overridden. */
class ENGINE_API FViewportClient
{
public:
	virtual ~FViewportClient() = default;

	/** A key event; true when it was used. ControllerId is the local player's controller. */
	virtual bool InputKey(FViewport* Viewport, int32 ControllerId, FKey Key, EInputEvent Event,
						  float AmountDepressed = 1.0f, bool bGamepad = false)
	{
		return false;
	}

	/** An axis report (mouse movement, a stick or trigger value); true when it was used. */
	virtual bool InputAxis(FViewport* Viewport, int32 ControllerId, FKey Key, float Delta, float DeltaTime,
						   int32 NumSamples = 1, bool bGamepad = false)
	{
		return false;
	}

	/** The mouse entered the viewport at (X, Y). */
	virtual void MouseEnter(FViewport* Viewport, int32 X, int32 Y) {}
	/** The mouse left the viewport. */
	virtual void MouseLeave(FViewport* Viewport) {}
	/** The mouse moved to (X, Y) of the viewport. */
	virtual void MouseMove(FViewport* Viewport, int32 X, int32 Y) {}
};
