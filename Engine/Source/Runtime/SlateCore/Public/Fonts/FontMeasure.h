// FSlateFontMeasure: how big plain text is in a font, from the font cache's
// character lists (advance plus kerning per character, the font's line
// height per line), as the engine's font measure service. Shaped text in a
// text layout is measured through its shaped glyphs instead.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"

class FSlateFontCache;

class SLATECORE_API FSlateFontMeasure
{
public:
	static TSharedRef<FSlateFontMeasure> Create(const TSharedRef<FSlateFontCache>& InFontCache);
	explicit FSlateFontMeasure(const TSharedRef<FSlateFontCache>& InFontCache) : FontCache(InFontCache) {}

	/** Width of the widest line and the height of all lines ('\n' breaks lines), in pixels at FontScale. */
	FVector2D Measure(const FString& Text, const FSlateFontInfo& InFontInfo, float FontScale = 1.0f) const;
	/** The same for the characters [StartIndex, EndIndex); the kerning with the character before StartIndex counts when
	 * asked. */
	FVector2D Measure(const FString& Text, int32 StartIndex, int32 EndIndex, const FSlateFontInfo& InFontInfo,
					  bool IncludeKerningWithPrecedingChar = true, float FontScale = 1.0f) const;

	/** The font's line height at FontScale, in pixels. */
	uint16 GetMaxCharacterHeight(const FSlateFontInfo& InFontInfo, float FontScale = 1.0f) const;
	/** The font's descender at FontScale, in pixels (negative). */
	int16 GetBaseline(const FSlateFontInfo& InFontInfo, float FontScale = 1.0f) const;
	/** Kerning between two characters, in pixels. */
	int8 GetKerning(const FSlateFontInfo& InFontInfo, float FontScale, TCHAR PreviousChar, TCHAR CurrentChar) const;

private:
	TSharedRef<FSlateFontCache> FontCache;
};
