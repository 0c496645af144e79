// FSlateRenderer: the renderer Slate draws with, reduced to what a headless
// program has: the font services (font cache and font measure) that widgets
// and text layouts reach through it. Get() is the program's renderer, made
// on first use and kept for the program's life; a test can put another in
// its place with SetCurrent (and go back with SetCurrent(nullptr)).
#pragma once

#include "CoreMinimal.h"

class FSlateFontCache;
class FSlateFontMeasure;

class SLATECORE_API FSlateRenderer
{
public:
	FSlateRenderer();
	virtual ~FSlateRenderer();
	FSlateRenderer(const FSlateRenderer&) = delete;
	FSlateRenderer& operator=(const FSlateRenderer&) = delete;

	/** The renderer in use. */
	static FSlateRenderer& Get();
	/** Makes Renderer the one in use; null goes back to the program's own. */
	static void SetCurrent(const TSharedPtr<FSlateRenderer>& Renderer);

	const TSharedRef<FSlateFontCache>& GetFontCache() const { return FontCache; }
	const TSharedRef<FSlateFontMeasure>& GetFontMeasureService() const { return FontMeasure; }

private:
	TSharedRef<FSlateFontCache> FontCache;
	TSharedRef<FSlateFontMeasure> FontMeasure;
};
