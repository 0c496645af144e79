#include "Fonts/ShapedGlyphSequence.h"

FShapedGlyphSequence::FShapedGlyphSequence(TArray<FShapedGlyphEntry> InGlyphsToRender, int16 InTextBaseline,
										   uint16 InMaxTextHeight, const UObject* InFontMaterial,
										   const FFontOutlineSettings& InOutlineSettings,
										   const FSlateFontPixelateConfig& InPixelateConfig,
										   const FSourceTextRange& InSourceTextRange)
	: GlyphsToRender(MoveTemp(InGlyphsToRender)), TextBaseline(InTextBaseline), MaxTextHeight(InMaxTextHeight),
	  FontMaterial(InFontMaterial), OutlineSettings(InOutlineSettings), PixelateConfig(InPixelateConfig),
	  SourceTextRange(InSourceTextRange)
{
	for (const FShapedGlyphEntry& Glyph : GlyphsToRender)
	{
		SequenceWidth += Glyph.XAdvance;
	}
}

bool FShapedGlyphSequence::FindGlyphRange(int32 StartIndex, int32 EndIndex, int32& OutFirstGlyph,
										  int32& OutEndGlyph) const
{
	const int32 SourceEnd = SourceTextRange.SourceTextIndex + SourceTextRange.SourceTextLength;
	if (StartIndex < SourceTextRange.SourceTextIndex || EndIndex > SourceEnd || StartIndex > EndIndex)
	{
		return false;
	}

	// Glyphs are in visual order; for the left-to-right runs shaped here that is source order,
	// and a cluster's glyphs all carry the cluster's first source index.
	OutFirstGlyph = INDEX_NONE;
	OutEndGlyph = INDEX_NONE;
	bool bStartOnBoundary = StartIndex == SourceEnd;
	bool bEndOnBoundary = EndIndex == SourceEnd;
	for (int32 GlyphIndex = 0; GlyphIndex < GlyphsToRender.Num(); ++GlyphIndex)
	{
		const FShapedGlyphEntry& Glyph = GlyphsToRender[GlyphIndex];
		if (Glyph.NumCharactersInGlyph == 0)
		{
			continue;
		}
		if (Glyph.SourceIndex == StartIndex)
		{
			bStartOnBoundary = true;
		}
		if (Glyph.SourceIndex == EndIndex)
		{
			bEndOnBoundary = true;
		}
		if (Glyph.SourceIndex >= StartIndex && Glyph.SourceIndex < EndIndex)
		{
			if (OutFirstGlyph == INDEX_NONE)
			{
				OutFirstGlyph = GlyphIndex;
			}
		}
		else if (Glyph.SourceIndex >= EndIndex && OutEndGlyph == INDEX_NONE)
		{
			OutEndGlyph = GlyphIndex;
		}
	}
	if (!bStartOnBoundary || !bEndOnBoundary)
	{
		return false;
	}
	if (OutFirstGlyph == INDEX_NONE)
	{
		OutFirstGlyph = OutEndGlyph = 0;
		return true;
	}
	if (OutEndGlyph == INDEX_NONE)
	{
		OutEndGlyph = GlyphsToRender.Num();
	}
	return true;
}

TOptional<int32> FShapedGlyphSequence::GetMeasuredWidth(int32 StartIndex, int32 EndIndex) const
{
	int32 FirstGlyph = 0;
	int32 EndGlyph = 0;
	if (!FindGlyphRange(StartIndex, EndIndex, FirstGlyph, EndGlyph))
	{
		return TOptional<int32>();
	}
	int32 Width = 0;
	for (int32 GlyphIndex = FirstGlyph; GlyphIndex < EndGlyph; ++GlyphIndex)
	{
		Width += GlyphsToRender[GlyphIndex].XAdvance;
	}
	return Width;
}

FShapedGlyphSequencePtr FShapedGlyphSequence::GetSubSequence(int32 StartIndex, int32 EndIndex) const
{
	int32 FirstGlyph = 0;
	int32 EndGlyph = 0;
	if (!FindGlyphRange(StartIndex, EndIndex, FirstGlyph, EndGlyph))
	{
		return nullptr;
	}
	TArray<FShapedGlyphEntry> SubGlyphs;
	SubGlyphs.Reserve(EndGlyph - FirstGlyph);
	for (int32 GlyphIndex = FirstGlyph; GlyphIndex < EndGlyph; ++GlyphIndex)
	{
		SubGlyphs.Add(GlyphsToRender[GlyphIndex]);
	}
	return MakeShared<FShapedGlyphSequence>(MoveTemp(SubGlyphs), TextBaseline, MaxTextHeight, FontMaterial,
											OutlineSettings, PixelateConfig,
											FSourceTextRange{StartIndex, EndIndex - StartIndex});
}
