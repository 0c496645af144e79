#include "Rendering/SlateRenderer.h"

#include "Fonts/FontCache.h"
#include "Fonts/FontMeasure.h"

namespace
{
/** The renderer a test put in place, if any. */
TSharedPtr<FSlateRenderer>& OverrideRenderer()
{
	static TSharedPtr<FSlateRenderer> Override;
	return Override;
}
} // namespace

FSlateRenderer::FSlateRenderer()
	: FontCache(MakeShared<FSlateFontCache>()), FontMeasure(FSlateFontMeasure::Create(FontCache))
{
}

FSlateRenderer::~FSlateRenderer() = default;

FSlateRenderer& FSlateRenderer::Get()
{
	if (const TSharedPtr<FSlateRenderer>& Override = OverrideRenderer())
	{
		return *Override;
	}
	// The program's own is never replaced, so references to it stay good.
	static const TSharedRef<FSlateRenderer> Program = MakeShared<FSlateRenderer>();
	return *Program;
}

void FSlateRenderer::SetCurrent(const TSharedPtr<FSlateRenderer>& Renderer)
{
	OverrideRenderer() = Renderer;
}
