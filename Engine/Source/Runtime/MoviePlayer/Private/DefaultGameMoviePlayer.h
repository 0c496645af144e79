#pragma once

#include "CoreMinimal.h"
#include "MoviePlayer.h"
#include "Templates/UniquePtr.h"

#include <atomic>
#include <mutex>
#include <thread>

class FMoviePlayerWidgetRenderer;
class SVirtualWindow;

/**
 * The movie player of the game: PlayMovie puts the loading screen's widget
 * into an off-screen window and starts the loading-screen thread, which
 * draws it through a widget renderer made for this showing, about 60 times a
 * second, holding the renderer lock for each frame. The game thread only
 * sets up, starts and stops.
 */
class FDefaultGameMoviePlayer : public IGameMoviePlayer
{
public:
	/** Frames the loading-screen thread draws in a second. */
	static constexpr double FramesPerSecond = 60.0;

	static FDefaultGameMoviePlayer& Get();

	FDefaultGameMoviePlayer() = default;
	FDefaultGameMoviePlayer(const FDefaultGameMoviePlayer&) = delete;
	FDefaultGameMoviePlayer& operator=(const FDefaultGameMoviePlayer&) = delete;
	~FDefaultGameMoviePlayer() override;

	void SetupLoadingScreen(const FLoadingScreenAttributes& InLoadingScreenAttributes) override;
	bool PlayMovie() override;
	void WaitForMovieToFinish(bool bAllowEngineTick = false) override;
	bool IsMovieCurrentlyPlaying() const override { return LoadingThread.joinable(); }

	/**
	 * Runs Visit with the renderer of the loading screen now showing (null when none),
	 * between two of its frames.
	 */
	void VisitWidgetRenderer(TFunctionRef<void(const FMoviePlayerWidgetRenderer*)> Visit);

	/** Frames drawn since the loading screen now showing (or the last one) started. */
	int32 GetFramesDrawn() const { return FramesDrawn.load(); }

private:
	void RunLoadingThread();

	FLoadingScreenAttributes LoadingScreenAttributes;
	TSharedPtr<SVirtualWindow> VirtualRenderWindow;

	/** Held while a frame is drawn; stands for the Slate renderer's resource lock. */
	std::mutex RendererLock;
	TUniquePtr<FMoviePlayerWidgetRenderer> WidgetRenderer;

	std::thread LoadingThread;
	std::atomic<bool> bStopRequested = false;
	std::atomic<int32> FramesDrawn = 0;
};
