/*
 * Tests the loading screen at two levels: a widget renderer stepped by hand, and the process-wide
 * movie player drawing on its own thread in real time. The renderer tests choose each DeltaTime,
 * so they compare tints with computed values; the player tests can only poll the test hooks and
 * check bounds. Both levels draw the same two-image content, one image for each way the fade
 * reaches a colour. Since the movie player outlives a test, its fixture stops it and clears its
 * loading screen afterwards.
 */
#include "MoviePlayer.h"
#include "MoviePlayerTestHooks.h"
#include "MoviePlayerWidgetRenderer.h"
#include "Rendering/DrawElements.h"
#include "Styling/SlateBrush.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/SOverlay.h"
#include "Widgets/SVirtualWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
/** A loading screen of two images: one tinted white, one drawn in the foreground colour. */
class LoadingScreenContent
{
public:
	LoadingScreenContent()
	{
		Brush.ImageSize = FVector2D(32.f, 32.f);
		// Slot order is paint order, and the tests index by it: element 0 is the plain image,
		// element 1 the foreground one.
		Widget = SNew(SOverlay) + SOverlay::Slot()[SNew(SImage).Image(&Brush)] +
				 SOverlay::Slot()[SNew(SImage).Image(&Brush).ColorAndOpacity(FSlateColor::UseForeground())];
	}

	// The images take the brush by address, so it is declared before Widget and destroyed after
	// it.
	FSlateBrush Brush;
	TSharedPtr<SWidget> Widget;
};

class MoviePlayerWidgetRendererTest : public testing::Test
{
protected:
	MoviePlayerWidgetRendererTest()
		: Window(SNew(SVirtualWindow).Size(FVector2D(640.f, 360.f))[Content.Widget.ToSharedRef()]), Renderer(Window)
	{
	}

	/** The two images' tints in the last frame: the plain one, then the foreground one. */
	void ExpectFrameAt(float Alpha) const
	{
		const TArrayView<const FSlateDrawElement> Elements = Renderer.GetDrawElements().GetDrawElements();
		// A failed ASSERT leaves this helper, so the indexing below never runs on a shorter list.
		ASSERT_EQ(Elements.Num(), 2);
		EXPECT_TRUE(Elements[0].GetTint().Equals(FLinearColor(Alpha, Alpha, Alpha, 1.f), 1e-5f));
		// The foreground is the fade too, tinted again by the window.
		const float Foreground = Alpha * Alpha;
		// At a fade of 0.5 the plain image shows 0.5 and the foreground image 0.5 * 0.5 = 0.25.
		EXPECT_TRUE(Elements[1].GetTint().Equals(FLinearColor(Foreground, Foreground, Foreground, 1.f), 1e-5f));
		EXPECT_TRUE(Window->GetColorAndOpacity().Equals(FLinearColor(Alpha, Alpha, Alpha, 1.f), 1e-5f));
	}

	// Declaration order matters: Window is built from Content's widget and Renderer from Window,
	// and members are initialized in this order.
	LoadingScreenContent Content;
	TSharedRef<SVirtualWindow> Window;
	FMoviePlayerWidgetRenderer Renderer;
};

TEST_F(MoviePlayerWidgetRendererTest, ANewRendererStartsBlackAndReachesFullColourAfterTwoSecondsOfFrames)
{
	EXPECT_EQ(Renderer.FadeElapsed, 0.f);
	EXPECT_EQ(Renderer.FadeDuration, 2.f);
	Renderer.DrawWindow(1.f / 60.f);
	ExpectFrameAt(1.f / 120.f);
	// Starts at 1 because one frame is already drawn; 120 frames of 1/60 s make 2 s.
	for (int32 Frame = 1; Frame < 120; ++Frame)
	{
		Renderer.DrawWindow(1.f / 60.f);
	}
	EXPECT_NEAR(Renderer.FadeElapsed, 2.f, 1e-4f);
	// Adding 120 float steps may land slightly off 2, so the expected tint comes from the elapsed
	// time actually reached.
	ExpectFrameAt(FMath::Clamp(Renderer.FadeElapsed / 2.f, 0.f, 1.f));
	for (int32 Frame = 0; Frame < 30; ++Frame)
	{
		Renderer.DrawWindow(1.f / 60.f);
	}
	ExpectFrameAt(1.f);
	EXPECT_GT(Renderer.FadeElapsed, 2.f) << "the fade time keeps growing; the colour stays full";
}

TEST_F(MoviePlayerWidgetRendererTest, AHitchAdvancesTheFadeByAtMostAFrameOfFiftyMilliseconds)
{
	// Elapsed is the running total after each frame, with every step capped at 0.05: 1 s adds
	// 0.05, 0.01 s adds itself, 30 s adds 0.05 again and 0 s adds nothing.
	const struct
	{
		float DeltaTime;
		float Elapsed;
	} Frames[] = {{1.f, 0.05f}, {0.01f, 0.06f}, {0.05f, 0.11f}, {30.f, 0.16f}, {0.f, 0.16f}};
	for (const auto& Frame : Frames)
	{
		Renderer.DrawWindow(Frame.DeltaTime);
		EXPECT_NEAR(Renderer.FadeElapsed, Frame.Elapsed, 1e-5f) << "after a frame of " << Frame.DeltaTime;
	}
	// 0.16 s of a 2 s fade is 0.08.
	ExpectFrameAt(0.08f);
}

TEST_F(MoviePlayerWidgetRendererTest, AFadeWithoutLengthShowsFullColourAtOnce)
{
	Renderer.FadeDuration = 0.f;
	// Only about 0.017 s has elapsed here, yet the first frame is expected at full colour.
	Renderer.DrawWindow(1.f / 60.f);
	ExpectFrameAt(1.f);
}

TEST_F(MoviePlayerWidgetRendererTest, DrawingRunsOnAThreadOfItsOwnWithoutAnEngine)
{
	// No engine runs in this test: the renderer needs nothing but its window.
	std::thread LoadingThread(
		[this]
		{
			for (int32 Frame = 0; Frame < 60; ++Frame)
			{
				Renderer.DrawWindow(1.f / 60.f);
			}
		});
	// Joining makes the thread's writes visible here, so the renderer can be read without a lock.
	LoadingThread.join();
	EXPECT_NEAR(Renderer.FadeElapsed, 1.f, 1e-4f);
	ExpectFrameAt(0.5f);
}

class MoviePlayerTest : public testing::Test
{
protected:
	// Runs even when an ASSERT ended the test early. The body finishes before Content is
	// destroyed, so the drawing thread stops first, and then the player is given an empty loading
	// screen in place of the one using Content's brush.
	~MoviePlayerTest() override
	{
		GetMoviePlayer()->WaitForMovieToFinish();
		GetMoviePlayer()->SetupLoadingScreen(FLoadingScreenAttributes());
	}

	/** Waits (real time, a few seconds at most) until the showing loading screen has faded for Seconds. */
	static bool WaitForFade(float Seconds)
	{
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
		// The fade reads -1 while nothing is showing, so waiting without a loading screen runs to
		// the deadline and returns false.
		while (MoviePlayerTestHooks::GetFadeElapsed() < Seconds)
		{
			if (std::chrono::steady_clock::now() > Deadline)
			{
				return false;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		return true;
	}

	LoadingScreenContent Content;
};

TEST_F(MoviePlayerTest, NothingIsShownWithoutALoadingScreenWidget)
{
	IGameMoviePlayer* const MoviePlayer = GetMoviePlayer();
	ASSERT_NE(MoviePlayer, nullptr);
	EXPECT_EQ(GetMoviePlayer(), MoviePlayer);
	EXPECT_FALSE(MoviePlayer->PlayMovie());
	EXPECT_FALSE(MoviePlayer->IsMovieCurrentlyPlaying());
	EXPECT_EQ(MoviePlayerTestHooks::GetFadeElapsed(), -1.f);
	MoviePlayer->WaitForMovieToFinish();
}

TEST_F(MoviePlayerTest, EachLoadingScreenIsDrawnOnTheLoadingThreadAndFadesInAfresh)
{
	IGameMoviePlayer* const MoviePlayer = GetMoviePlayer();
	FLoadingScreenAttributes Attributes;
	Attributes.WidgetLoadingScreen = Content.Widget;
	MoviePlayer->SetupLoadingScreen(Attributes);

	ASSERT_TRUE(MoviePlayer->PlayMovie());
	EXPECT_TRUE(MoviePlayer->IsMovieCurrentlyPlaying());
	EXPECT_FALSE(MoviePlayer->PlayMovie()) << "one loading screen at a time";
	ASSERT_TRUE(WaitForFade(0.5f));
	// Reaching 0.5 s in steps of at most 0.05 s takes at least 10 frames.
	EXPECT_GE(MoviePlayerTestHooks::GetFramesDrawn(), 10) << "no frame advances the fade by more than 0.05 s";
	const TArray<FLinearColor> Tints = MoviePlayerTestHooks::GetLastFrameTints();
	ASSERT_EQ(Tints.Num(), 2);
	// A fade of 0.5 s out of 2 s gives 0.25, which leaves some margin above the bound.
	EXPECT_GT(Tints[0].R, 0.2f);
	EXPECT_EQ(Tints[0].A, 1.f);
	MoviePlayer->WaitForMovieToFinish();
	EXPECT_FALSE(MoviePlayer->IsMovieCurrentlyPlaying());
	EXPECT_EQ(MoviePlayerTestHooks::GetFadeElapsed(), -1.f) << "the renderer goes with its loading screen";

	// No new set-up is needed: the loading screen set up earlier survives WaitForMovieToFinish.
	ASSERT_TRUE(MoviePlayer->PlayMovie());
	const float FreshFade = MoviePlayerTestHooks::GetFadeElapsed();
	EXPECT_GE(FreshFade, 0.f);
	// The thread may have drawn some frames by now, so only a bound is checked; a fade carried
	// over from the first showing would be at least 0.5.
	EXPECT_LT(FreshFade, 0.5f) << "a new loading screen starts its fade from black";
	MoviePlayer->WaitForMovieToFinish();
}
} // namespace
