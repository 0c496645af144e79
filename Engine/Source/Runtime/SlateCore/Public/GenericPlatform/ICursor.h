// The platform's mouse cursor: whether it is shown and where it is.
//
// Models: ICursor of the engine's application layer, and FHeadlessCursor, our
// stand-in for a machine without a window: it records every Show call and
// keeps the position it is given. Leaves out: cursor shapes, clipping and
// custom cursor images.
#pragma once

#include "CoreMinimal.h"

class SLATECORE_API ICursor
{
public:
	virtual ~ICursor() = default;

	/** Shows or hides the cursor. */
	virtual void Show(bool bShow) = 0;

	/** The cursor's position on the screen, in pixels. */
	virtual FVector2D GetPosition() const = 0;
	virtual void SetPosition(const int32 X, const int32 Y) = 0;
};

class SLATECORE_API FHeadlessCursor : public ICursor
{
public:
	void Show(bool bShow) override;
	FVector2D GetPosition() const override { return Position; }
	void SetPosition(const int32 X, const int32 Y) override;

	/** Whether the last Show call showed it; hidden until the first. */
	bool IsShown() const { return bShown; }

	/** The argument of every Show call, oldest first. */
	const TArray<bool>& GetShowCalls() const { return ShowCalls; }

private:
	FVector2D Position = FVector2D(0.0f, 0.0f);
	TArray<bool> ShowCalls;
	bool bShown = false;
};
