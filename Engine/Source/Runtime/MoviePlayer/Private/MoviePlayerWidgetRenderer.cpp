#include "MoviePlayerWidgetRenderer.h"

#include "Styling/WidgetStyle.h"
#include "Widgets/SVirtualWindow.h"

namespace
{
/** The most one frame advances the fade: the first frame after a hitch would otherwise skip it. */
constexpr float MaxFadeStep = 0.05f;
} // namespace

FMoviePlayerWidgetRenderer::FMoviePlayerWidgetRenderer(TSharedRef<SVirtualWindow> InVirtualRenderWindow)
	: VirtualRenderWindow(MoveTemp(InVirtualRenderWindow))
{
}

void FMoviePlayerWidgetRenderer::DrawWindow(float DeltaTime)
{
	FadeElapsed += FMath::Min(DeltaTime, MaxFadeStep);
	// A fade without length shows the screen at once.
	const float Alpha = FadeDuration > 0.f ? FMath::Clamp(FadeElapsed / FadeDuration, 0.f, 1.f) : 1.f;
	const FLinearColor Fade(Alpha, Alpha, Alpha, 1.f);

	FWidgetStyle WidgetStyle;
	WidgetStyle.SetForegroundColor(FLinearColor::White);
	WidgetStyle.SetForegroundColor(Fade);
	VirtualRenderWindow->SetColorAndOpacity(Fade);

	CurrentTime += DeltaTime;
	DrawElements.ResetElementList();
	VirtualRenderWindow->PaintWindow(CurrentTime, DeltaTime, DrawElements, WidgetStyle);
}
