#include "Rendering/SlateRenderer.h"

#include "Fonts/FontCache.h"
#include "Fonts/FontMeasure.h"

namespace
{
TSharedPtr<FSlateRenderer>& CurrentRenderer()
{
	static TSharedPtr<FSlateRenderer> Current;
	return Current;
}
} // namespace

FSlateRenderer::FSlateRenderer()
	: FontCache(MakeShared<FSlateFontCache>()), FontMeasure(FSlateFontMeasure::Create(FontCache))
{
}

FSlateRenderer::~FSlateRenderer() = default;

FSlateRenderer& FSlateRenderer::Get()
{
	TSharedPtr<FSlateRenderer>& Current = CurrentRenderer();
	if (!Current.IsValid())
	{
		Current = MakeShared<FSlateRenderer>();
	}
	return *Current;
}

void FSlateRenderer::SetCurrent(const TSharedPtr<FSlateRenderer>& Renderer)
{
	CurrentRenderer() = Renderer;
}
