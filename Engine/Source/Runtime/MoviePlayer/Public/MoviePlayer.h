// The movie player: shows the loading screen while the game thread loads.
//
// Models the engine's IGameMoviePlayer for widget loading screens: a
// loading screen is set up with its widget, then PlayMovie shows it in an
// off-screen window that a loading-screen thread of the player draws about
// 60 times a second, each start with a fresh widget renderer (and so a fresh
// fade-in), until WaitForMovieToFinish. Leaves out movies themselves, the
// main window, input during loading and the load-map hooks.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

class SWidget;

/** What a loading screen shows. */
struct MOVIEPLAYER_API FLoadingScreenAttributes
{
	/** True when there is something to show. */
	bool IsValid() const { return WidgetLoadingScreen.IsValid(); }

	/** The widget drawn as the loading screen; none shows nothing. */
	TSharedPtr<SWidget> WidgetLoadingScreen;
};

class MOVIEPLAYER_API IGameMoviePlayer
{
public:
	virtual ~IGameMoviePlayer() = default;

	/** The loading screen the next PlayMovie shows; replaces an earlier one. Game thread. */
	virtual void SetupLoadingScreen(const FLoadingScreenAttributes& InLoadingScreenAttributes) = 0;

	/** Starts showing the set-up loading screen; false when none is set up or one is already showing. */
	virtual bool PlayMovie() = 0;

	/** Stops showing the loading screen and waits for its thread to end; nothing when none is showing. */
	virtual void WaitForMovieToFinish(bool bAllowEngineTick = false) = 0;

	virtual bool IsMovieCurrentlyPlaying() const = 0;
};

/** The process's movie player, created on first use. */
MOVIEPLAYER_API IGameMoviePlayer* GetMoviePlayer();
