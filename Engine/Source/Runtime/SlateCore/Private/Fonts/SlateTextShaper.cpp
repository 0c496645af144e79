/*
 * Turns a run of UTF-16 text into positioned glyph entries with HarfBuzz. Shape fills the reused
 * buffer, shapes it, works out which characters each glyph's cluster covers, and appends one entry
 * per glyph with whole-pixel metrics. The first glyph of a cluster carries its character and
 * grapheme counts while the others carry zero, and FShapedGlyphSequence relies on that to find
 * cluster starts.
 */
#include "Fonts/SlateTextShaper.h"

#include "Fonts/FreeTypeFace.h"

#include <hb-ft.h>
#include <hb.h>

namespace
{
// Rounds 26.6 fixed point to the nearest pixel, halves away from zero: 96 (1.5 pixels) gives 2 and
// -96 gives -2. The offset follows the sign because integer division truncates towards zero.
int16 RoundedPixels(hb_position_t Value26Dot6)
{
	return static_cast<int16>((Value26Dot6 + (Value26Dot6 >= 0 ? 32 : -32)) / 64);
}
} // namespace

// The one buffer is reused by each Shape call, so a shaper can serve only one call at a time.
FSlateTextShaper::FSlateTextShaper() : Buffer(hb_buffer_create()) {}

FSlateTextShaper::~FSlateTextShaper()
{
	hb_buffer_destroy(Buffer);
}

// Covers control characters, spaces, the soft hyphen, and zero-width and direction marks, which
// leave no ink of their own.
bool FSlateTextShaper::IsInvisibleCharacter(TCHAR Character)
{
	return Character <= 0x20 || Character == 0x7F || Character == 0xA0 || Character == 0xAD ||
		   (Character >= 0x2000 && Character <= 0x200F) || Character == 0x2028 || Character == 0x2029 ||
		   (Character >= 0x2060 && Character <= 0x2064) || Character == 0x3000 || Character == 0xFEFF;
}

void FSlateTextShaper::Shape(const TCHAR* InText, int32 InFullTextLen, int32 InTextStart, int32 InTextLen,
							 const TSharedPtr<FFreeTypeFace>& Face, const FSlateFontInfo& InFontInfo, float InFontScale,
							 TextBiDi::ETextDirection InTextDirection, TArray<FShapedGlyphEntry>& OutGlyphs)
{
	// Nothing to shape leaves OutGlyphs as it was; otherwise new glyphs go after those already
	// there.
	if (!Face.IsValid() || !Face->IsValid() || InTextLen <= 0)
	{
		return;
	}

	hb_buffer_clear_contents(Buffer);
	static_assert(sizeof(TCHAR) == sizeof(uint16_t), "TCHAR is UTF-16");
	// The full text is passed so that HarfBuzz sees the characters around the run, which matters
	// for joining scripts. Cluster values come back as indices into InText, not into the run.
	hb_buffer_add_utf16(Buffer, reinterpret_cast<const uint16_t*>(InText), InFullTextLen,
						static_cast<unsigned int>(InTextStart), InTextLen);
	hb_buffer_set_direction(Buffer, InTextDirection == TextBiDi::ETextDirection::RightToLeft ? HB_DIRECTION_RTL
																							 : HB_DIRECTION_LTR);
	// The cluster walk below depends on this level keeping cluster values in monotone order.
	hb_buffer_set_cluster_level(Buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
	// Fills in only what is still unset, here script and language, so the direction chosen above
	// stands.
	hb_buffer_guess_segment_properties(Buffer);
	hb_shape(Face->GetHarfBuzzFont(), Buffer, nullptr, 0);

	unsigned int GlyphCount = 0;
	const hb_glyph_info_t* Infos = hb_buffer_get_glyph_infos(Buffer, &GlyphCount);
	const hb_glyph_position_t* Positions = hb_buffer_get_glyph_positions(Buffer, &GlyphCount);

	// Letter spacing is in thousandths of the em.
	const float EmPixels =
		static_cast<float>(FFreeTypeFace::ComputeCharHeight(InFontInfo.Size, InFontScale)) / 64.0f * (96.0f / 72.0f);
	// Size 12 at scale 1 has an em of 768 / 64 * 96 / 72 = 16 pixels, so a spacing of 100 adds
	// 1.6, rounded to 2 pixels.
	const int16 LetterSpacing = static_cast<int16>(FMath::RoundToInt(EmPixels * InFontInfo.LetterSpacing / 1000.0f));
	// The glyphs of this run share one face record.
	const TSharedPtr<FShapedGlyphFaceData> FaceData =
		MakeShared<FShapedGlyphFaceData>(Face, InFontInfo.Size, InFontScale);
	const int32 TextEnd = InTextStart + InTextLen;

	// A cluster's characters run up to the next cluster in logical order. Clusters are monotone: glyphs
	// come in increasing cluster order left to right, in decreasing order right to left.
	const bool bRightToLeft = InTextDirection == TextBiDi::ETextDirection::RightToLeft;
	ClusterEnds.SetNumUninitialized(static_cast<int32>(GlyphCount), false);
	for (unsigned int Step = 0; Step < GlyphCount; ++Step)
	{
		// Starts at the logically last glyph, so the neighbour's end is already known when it is
		// copied. Left to right, clusters 0, 0, 2 with TextEnd 3 get the ends 2, 2, 3.
		const unsigned int Index = bRightToLeft ? Step : GlyphCount - 1 - Step;
		const int64 Neighbour = bRightToLeft ? int64(Index) - 1 : int64(Index) + 1;
		if (Neighbour < 0 || Neighbour >= int64(GlyphCount))
		{
			ClusterEnds[Index] = TextEnd;
		}
		else if (Infos[Neighbour].cluster != Infos[Index].cluster)
		{
			ClusterEnds[Index] = static_cast<int32>(Infos[Neighbour].cluster);
		}
		else
		{
			ClusterEnds[Index] = ClusterEnds[Neighbour];
		}
	}

	OutGlyphs.Reserve(OutGlyphs.Num() + static_cast<int32>(GlyphCount));
	for (unsigned int GlyphIndex = 0; GlyphIndex < GlyphCount; ++GlyphIndex)
	{
		const int32 Cluster = static_cast<int32>(Infos[GlyphIndex].cluster);
		const bool bFirstOfCluster = GlyphIndex == 0 || Infos[GlyphIndex - 1].cluster != Infos[GlyphIndex].cluster;
		const int32 ClusterEnd = ClusterEnds[GlyphIndex];

		FShapedGlyphEntry& Glyph = OutGlyphs.AddDefaulted_GetRef();
		Glyph.FontFaceData = FaceData;
		Glyph.GlyphIndex = Infos[GlyphIndex].codepoint;
		Glyph.SourceIndex = Cluster;
		Glyph.XOffset = RoundedPixels(Positions[GlyphIndex].x_offset);
		// HarfBuzz's y axis points up and the glyph entries' points down, hence the sign change
		// here and below.
		Glyph.YOffset = static_cast<int16>(-RoundedPixels(Positions[GlyphIndex].y_offset));
		Glyph.YAdvance = static_cast<int16>(-RoundedPixels(Positions[GlyphIndex].y_advance));
		Glyph.TextDirection = InTextDirection == TextBiDi::ETextDirection::RightToLeft
								  ? TextBiDi::ETextDirection::RightToLeft
								  : TextBiDi::ETextDirection::LeftToRight;

		bool bVisible = false;
		uint8 Graphemes = 0;
		// One visible character makes each glyph of the cluster visible. An "e" followed by a
		// combining accent counts as one grapheme, as does a surrogate pair.
		for (int32 CharIndex = Cluster; CharIndex < ClusterEnd; ++CharIndex)
		{
			const TCHAR Character = InText[CharIndex];
			bVisible |= !IsInvisibleCharacter(Character);
			// A low surrogate or a combining mark continues the grapheme before it.
			const bool bLowSurrogate = Character >= 0xDC00 && Character <= 0xDFFF;
			const bool bCombining = hb_unicode_general_category(hb_unicode_funcs_get_default(), Character) ==
									HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK;
			Graphemes += (bLowSurrogate || bCombining) ? 0 : 1;
		}
		Glyph.bIsVisible = bVisible;
		Glyph.bSafeToBreakBefore =
			(hb_glyph_info_get_glyph_flags(&Infos[GlyphIndex]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) == 0;
		Glyph.NumCharactersInGlyph = bFirstOfCluster ? static_cast<uint8>(ClusterEnd - Cluster) : 0;
		Glyph.NumGraphemeClustersInGlyph = bFirstOfCluster ? Graphemes : 0;

		const int16 Advance = RoundedPixels(Positions[GlyphIndex].x_advance);
		// Spacing is added once per cluster, so a ligature is not widened for each of its letters,
		// and glyphs with no advance stay at zero.
		Glyph.XAdvance = static_cast<int16>(Advance + (bFirstOfCluster && Advance != 0 ? LetterSpacing : 0));
	}
}
