/*
 * Draws a loading screen on a separate thread, so it keeps moving while the game thread is busy.
 * PlayMovie builds the window and renderer before it starts the thread, and WaitForMovieToFinish
 * joins the thread before it frees them, so drawing never meets a missing object. A joinable
 * LoadingThread is itself the playing state. RendererLock keeps a visit from falling in the middle
 * of a frame.
 */
#include "DefaultGameMoviePlayer.h"

#include "MoviePlayerWidgetRenderer.h"
#include "Widgets/SVirtualWindow.h"

#include <algorithm>
#include <chrono>

FDefaultGameMoviePlayer& FDefaultGameMoviePlayer::Get()
{
	static FDefaultGameMoviePlayer MoviePlayer;
	return MoviePlayer;
}

IGameMoviePlayer* GetMoviePlayer()
{
	return &FDefaultGameMoviePlayer::Get();
}

FDefaultGameMoviePlayer::~FDefaultGameMoviePlayer()
{
	// Destroying a joinable std::thread terminates the program, so a screen still showing is
	// stopped first.
	WaitForMovieToFinish();
}

void FDefaultGameMoviePlayer::SetupLoadingScreen(const FLoadingScreenAttributes& InLoadingScreenAttributes)
{
	// A screen already showing keeps its widget; the new attributes count from the next PlayMovie.
	LoadingScreenAttributes = InLoadingScreenAttributes;
}

bool FDefaultGameMoviePlayer::PlayMovie()
{
	if (IsMovieCurrentlyPlaying() || !LoadingScreenAttributes.IsValid())
	{
		return false;
	}
	VirtualRenderWindow = SNew(SVirtualWindow)[LoadingScreenAttributes.WidgetLoadingScreen.ToSharedRef()];
	// A renderer per showing: every loading screen starts its fade from black.
	WidgetRenderer = MakeUnique<FMoviePlayerWidgetRenderer>(VirtualRenderWindow.ToSharedRef());
	// Still true from the previous showing; left so, the new thread would end without drawing a
	// frame.
	bStopRequested = false;
	FramesDrawn = 0;
	LoadingThread = std::thread([this] { RunLoadingThread(); });
	return true;
}

void FDefaultGameMoviePlayer::WaitForMovieToFinish(bool bAllowEngineTick)
{
	if (!IsMovieCurrentlyPlaying())
	{
		return;
	}
	// The thread tests this once a frame, so the join can wait for the current frame and its
	// sleep, about 17 ms.
	bStopRequested = true;
	LoadingThread.join();
	WidgetRenderer.Reset();
	VirtualRenderWindow.Reset();
}

void FDefaultGameMoviePlayer::VisitWidgetRenderer(TFunctionRef<void(const FMoviePlayerWidgetRenderer*)> Visit)
{
	std::lock_guard Lock(RendererLock);
	Visit(WidgetRenderer.Get());
}

void FDefaultGameMoviePlayer::RunLoadingThread()
{
	using FClock = std::chrono::steady_clock;
	const FClock::duration FrameInterval =
		std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(1.0 / FramesPerSecond));
	FClock::time_point LastFrame = FClock::now();
	FClock::time_point NextFrame = LastFrame;
	while (!bStopRequested)
	{
		const FClock::time_point Now = FClock::now();
		const float DeltaTime = std::chrono::duration<float>(Now - LastFrame).count();
		LastFrame = Now;
		{
			std::lock_guard Lock(RendererLock);
			WidgetRenderer->DrawWindow(DeltaTime);
			++FramesDrawn;
		}
		// Counting from the last due time keeps small sleep errors from adding up. After a delay
		// the schedule restarts at Now: waking at 50 ms when 16.7 was due gives max(33.3, 50) =
		// 50, so one frame follows at once and the missed ones are dropped.
		NextFrame = std::max(NextFrame + FrameInterval, Now);
		std::this_thread::sleep_until(NextFrame);
	}
}
