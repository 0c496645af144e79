#pragma once

#include "CoreMinimal.h"
#include "Rendering/DrawElements.h"
#include "Templates/SharedPointer.h"

class SVirtualWindow;

/**
 * Draws the loading screen's off-screen window, one frame per DrawWindow,
 * on the loading-screen thread. Each loading screen gets a new renderer, so
 * each one fades in from black over FadeDuration seconds of drawing. Touches
 * nothing but its window and its own element list: no game-thread state.
 */
class MOVIEPLAYER_API FMoviePlayerWidgetRenderer
{
public:
	/** Seconds of fade-in drawn so far. */
	float FadeElapsed = 0.f;
	/** Seconds the fade-in lasts. */
	float FadeDuration = 2.f;

	explicit FMoviePlayerWidgetRenderer(TSharedRef<SVirtualWindow> InVirtualRenderWindow);
	FMoviePlayerWidgetRenderer(const FMoviePlayerWidgetRenderer&) = delete;
	FMoviePlayerWidgetRenderer& operator=(const FMoviePlayerWidgetRenderer&) = delete;

	/**
	 * Draws one frame DeltaTime seconds after the last: advances the fade by at
	 * most 0.05 s, so a long frame does not skip it, tints the window and its
	 * foreground by the fade, and paints it into the element list.
	 */
	void DrawWindow(float DeltaTime);

	/** What the last DrawWindow painted. */
	const FSlateWindowElementList& GetDrawElements() const { return DrawElements; }

private:
	TSharedRef<SVirtualWindow> VirtualRenderWindow;
	FSlateWindowElementList DrawElements;
	/** The loading screen's own clock: the sum of the frames' times. */
	double CurrentTime = 0.0;
};
