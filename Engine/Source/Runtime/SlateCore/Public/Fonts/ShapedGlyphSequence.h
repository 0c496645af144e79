// FShapedGlyphSequence: a run of text shaped with one font description, as
// the engine's: the glyphs to draw in visual order, each with its advance,
// offsets and the source characters it came from, plus the baseline, the
// font's maximum height and the outline and pixelation of the description
// it was shaped with. Sub-sequences are cut along whole glyph clusters and
// carry the same outline and pixelation record. Glyph ranges and widths are
// found from an index of the clusters (a table from source index to cluster,
// widths summed ahead), made at the first query, so a query does not walk
// the glyphs and a sequence that is only drawn never makes one. Game thread.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/ShapedTextFwd.h"
#include "Fonts/SlateFontInfo.h"

class FFreeTypeFace;
class UObject;

/** The face and size a glyph was shaped with; the font cache renders the glyph from it. */
struct SLATECORE_API FShapedGlyphFaceData
{
	FShapedGlyphFaceData(const TWeakPtr<FFreeTypeFace>& InFontFace, int32 InFontSize, float InFontScale)
		: FontFace(InFontFace), FontSize(InFontSize), FontScale(InFontScale)
	{
	}

	TWeakPtr<FFreeTypeFace> FontFace;
	/** Font size in points. */
	int32 FontSize;
	/** Layout scale the glyph was shaped at. */
	float FontScale;
};

struct SLATECORE_API FShapedGlyphEntry
{
	TSharedPtr<FShapedGlyphFaceData> FontFaceData;
	/** The glyph's index in its face. */
	uint32 GlyphIndex = 0;
	/** Index of the glyph's first source character in the shaped string. */
	int32 SourceIndex = 0;
	/** Pen advance in whole pixels of the scaled layout, letter spacing included. */
	int16 XAdvance = 0;
	int16 YAdvance = 0;
	/** Offset of the glyph from the pen, in pixels. */
	int16 XOffset = 0;
	int16 YOffset = 0;
	/** Kerning with the preceding glyph (already inside XAdvance when shaping applied it). */
	int8 Kerning = 0;
	/** Source characters this glyph stands for (its cluster); 0 for further glyphs of a cluster. */
	uint8 NumCharactersInGlyph = 0;
	uint8 NumGraphemeClustersInGlyph = 0;
	TextBiDi::ETextDirection TextDirection = TextBiDi::ETextDirection::LeftToRight;
	/** Whitespace and control characters advance the pen but draw nothing. */
	bool bIsVisible = true;
	/**
	 * The shaper found that breaking the text before this glyph's cluster and
	 * shaping both sides apart gives these same glyphs; false when unknown.
	 */
	bool bSafeToBreakBefore = false;
};

class SLATECORE_API FShapedGlyphSequence
{
public:
	/** The source range a sequence was shaped from. */
	struct FSourceTextRange
	{
		int32 SourceTextIndex = 0;
		int32 SourceTextLength = 0;
	};

	FShapedGlyphSequence(TArray<FShapedGlyphEntry> InGlyphsToRender, int16 InTextBaseline, uint16 InMaxTextHeight,
						 const UObject* InFontMaterial, const FFontOutlineSettings& InOutlineSettings,
						 const FSlateFontPixelateConfig& InPixelateConfig, const FSourceTextRange& InSourceTextRange);

	const TArray<FShapedGlyphEntry>& GetGlyphsToRender() const { return GlyphsToRender; }
	/** Distance from the top of the line to the baseline, negative down (the font's descender). */
	int16 GetTextBaseline() const { return TextBaseline; }
	/** Maximum glyph height of the font at the shaped size, in pixels. */
	uint16 GetMaxTextHeight() const { return MaxTextHeight; }
	const UObject* GetFontMaterial() const { return FontMaterial; }
	const FFontOutlineSettings& GetFontOutlineSettings() const { return OutlineSettings; }
	/** The pixelation record of the font description this was shaped with. */
	const FSlateFontPixelateConfig& GetPixelateConfig() const { return PixelateConfig; }
	const FSourceTextRange& GetSourceTextRange() const { return SourceTextRange; }

	/** Width of every glyph, in whole pixels of the scaled layout. */
	int32 GetMeasuredWidth() const { return SequenceWidth; }
	/**
	 * Width of the glyphs of the source range [StartIndex, EndIndex); unset when
	 * the range does not start and end on glyph-cluster boundaries.
	 */
	TOptional<int32> GetMeasuredWidth(int32 StartIndex, int32 EndIndex) const;

	/**
	 * The glyphs of the source range [StartIndex, EndIndex) as a sequence of
	 * their own (same baseline, height, material, outline and pixelation); null
	 * when the range does not start and end on glyph-cluster boundaries.
	 */
	FShapedGlyphSequencePtr GetSubSequence(int32 StartIndex, int32 EndIndex) const;

	/**
	 * Whether the sub-sequence [StartIndex, EndIndex) holds exactly the glyphs
	 * that shaping that range apart (with the same text around it) would give:
	 * both ends are this sequence's own ends or cluster starts the shaper
	 * marked safe to break before. Otherwise the range has to be shaped.
	 */
	bool CanCutAsShapedApart(int32 StartIndex, int32 EndIndex) const;

	/**
	 * Makes this sequence the sub-sequence [StartIndex, EndIndex) of Source,
	 * reusing its own storage; false, and nothing changes, when the range does
	 * not start and end on Source's cluster boundaries. Only for a sequence
	 * that nothing else holds: sequences are shared as immutable.
	 */
	bool AssignSubSequence(const FShapedGlyphSequence& Source, int32 StartIndex, int32 EndIndex);

private:
	/** The first glyph of a cluster, and the advances of every glyph before it. */
	struct FClusterStart
	{
		int32 SourceIndex;
		int32 FirstGlyph;
		int32 WidthBefore;
	};

	/** How the clusters' source indices run through the glyphs. */
	enum class EClusterOrder : uint8
	{
		/** Left to right text: source order. */
		Ascending,
		/** Right to left text: reverse source order. */
		Descending,
		/** Only glyphs put together by hand: searched glyph by glyph. */
		Unordered,
	};

	/** Glyphs [FirstGlyph, EndGlyph) and the sum of their advances. */
	struct FGlyphRange
	{
		int32 FirstGlyph = 0;
		int32 EndGlyph = 0;
		int32 Width = 0;
	};

	/** The glyphs covering [StartIndex, EndIndex), or false when the range splits a cluster or leaves the source. */
	bool FindGlyphRange(int32 StartIndex, int32 EndIndex, FGlyphRange& OutRange) const;
	/**
	 * The clusters [First, End) of the range (End may be Clusters.Num()), or
	 * First INDEX_NONE when no cluster starts inside the range.
	 */
	bool FindClusterRange(int32 StartIndex, int32 EndIndex, int32& OutFirst, int32& OutEnd) const;
	bool ScanClusterRange(int32 StartIndex, int32 EndIndex, int32& OutFirst, int32& OutEnd) const;
	/** The cluster starting at SourceIndex, or null. */
	const FClusterStart* FindClusterAt(int32 SourceIndex) const;
	/** Becomes the glyphs Range of Source, for the source range [StartIndex, EndIndex). */
	void AssignGlyphRange(const FShapedGlyphSequence& Source, const FGlyphRange& Range, int32 StartIndex,
						  int32 EndIndex);
	/** Makes the cluster index when it is first needed. */
	void BuildClusterIndex() const;

	TArray<FShapedGlyphEntry> GlyphsToRender;
	/** Every glyph that starts a cluster (has characters), in glyph order. */
	mutable TArray<FClusterStart> Clusters;
	/**
	 * Left to right: for each source index of the sequence's range and its
	 * end, from the range's start, the first cluster at or after it.
	 */
	mutable TArray<int32> ClusterAtOrAfter;
	mutable EClusterOrder ClusterOrder = EClusterOrder::Ascending;
	mutable bool bClusterIndexBuilt = false;
	int16 TextBaseline;
	uint16 MaxTextHeight;
	const UObject* FontMaterial;
	FFontOutlineSettings OutlineSettings;
	FSlateFontPixelateConfig PixelateConfig;
	FSourceTextRange SourceTextRange;
	int32 SequenceWidth = 0;
};
