// FPaintArgs: what a paint pass hands every widget besides its geometry: the
// widget painting it and the application clock of the frame.
#pragma once

#include "CoreMinimal.h"

class SWidget;

class SLATECORE_API FPaintArgs
{
public:
	/** A pass at the application clock's current time (FPlatformTime::Seconds). */
	FPaintArgs();
	FPaintArgs(const SWidget* InPaintParent, double InCurrentTime, float InDeltaTime)
		: PaintParent(InPaintParent), CurrentTime(InCurrentTime), DeltaTime(InDeltaTime)
	{
	}

	/** The same pass, painted by InPaintParent. */
	FPaintArgs WithNewParent(const SWidget* InPaintParent) const
	{
		return FPaintArgs(InPaintParent, CurrentTime, DeltaTime);
	}

	/** Seconds of the application clock (FPlatformTime::Seconds) when the pass began. */
	double GetCurrentTime() const { return CurrentTime; }
	float GetDeltaTime() const { return DeltaTime; }
	const SWidget* GetPaintParent() const { return PaintParent; }

private:
	const SWidget* PaintParent = nullptr;
	double CurrentTime;
	float DeltaTime = 0.0f;
};
