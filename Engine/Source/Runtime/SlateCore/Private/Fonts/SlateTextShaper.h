// Shapes text with HarfBuzz on a sized FreeType face into the glyph entries
// of an FShapedGlyphSequence: advances and offsets in whole pixels, each
// glyph's source index (its cluster) and how many characters it stands for.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/ShapedGlyphSequence.h"

struct hb_buffer_t;

class FSlateTextShaper
{
public:
	FSlateTextShaper();
	~FSlateTextShaper();
	FSlateTextShaper(const FSlateTextShaper&) = delete;
	FSlateTextShaper& operator=(const FSlateTextShaper&) = delete;

	/**
	 * Shapes [InTextStart, InTextStart + InTextLen) of InText (whose full length
	 * is InFullTextLen) with Face, sized by the caller for InFontInfo at
	 * InFontScale, and appends the glyphs to OutGlyphs.
	 */
	void Shape(const TCHAR* InText, int32 InFullTextLen, int32 InTextStart, int32 InTextLen,
			   const TSharedPtr<FFreeTypeFace>& Face, const FSlateFontInfo& InFontInfo, float InFontScale,
			   TextBiDi::ETextDirection InTextDirection, TArray<FShapedGlyphEntry>& OutGlyphs);

	/** Whitespace, controls and default-ignorable characters advance the pen but draw nothing. */
	static bool IsInvisibleCharacter(TCHAR Character);

private:
	hb_buffer_t* Buffer;
	/** Scratch: the end of each glyph's cluster. */
	TArray<int32> ClusterEnds;
};
