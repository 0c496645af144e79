/*
 * Lets tests read the shared movie player's state; what the renderer holds is copied out during a
 * visit, under the renderer lock.
 */
#include "MoviePlayerTestHooks.h"

#include "DefaultGameMoviePlayer.h"
#include "MoviePlayerWidgetRenderer.h"

namespace MoviePlayerTestHooks
{
int32 GetFramesDrawn()
{
	return FDefaultGameMoviePlayer::Get().GetFramesDrawn();
}

float GetFadeElapsed()
{
	// Remains -1 when no loading screen is showing.
	float FadeElapsed = -1.f;
	FDefaultGameMoviePlayer::Get().VisitWidgetRenderer(
		[&FadeElapsed](const FMoviePlayerWidgetRenderer* Renderer)
		{
			if (Renderer != nullptr)
			{
				FadeElapsed = Renderer->FadeElapsed;
			}
		});
	return FadeElapsed;
}

TArray<FLinearColor> GetLastFrameTints()
{
	TArray<FLinearColor> Tints;
	FDefaultGameMoviePlayer::Get().VisitWidgetRenderer(
		[&Tints](const FMoviePlayerWidgetRenderer* Renderer)
		{
			if (Renderer != nullptr)
			{
				for (const FSlateDrawElement& Element : Renderer->GetDrawElements().GetDrawElements())
				{
					// Copied because the next frame clears the renderer's element list, while the
					// returned array outlives the lock.
					Tints.Add(Element.GetTint());
				}
			}
		});
	return Tints;
}
} // namespace MoviePlayerTestHooks
