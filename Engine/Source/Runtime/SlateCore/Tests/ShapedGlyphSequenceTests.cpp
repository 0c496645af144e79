/*
 * Checks how a shaped sequence answers for ranges of its source text, both as a width and as a cut
 * sub-sequence. Small hand-made sequences give results that can be added up by eye, while long
 * shaped text is compared range by range with a plain walk over the glyphs. Throughout, ranges are
 * half open, indices refer to the original text, and a range is valid only if both ends fall on
 * cluster boundaries.
 */
#include "Fonts/ShapedGlyphSequence.h"

#include "Fonts/FontCache.h"

#include <gtest/gtest.h>

namespace
{
/** Glyphs for the source "ab" + a two-character cluster + "d": indices 0, 1, 2 (covering 2-3), 4. */
FShapedGlyphSequenceRef MakeSequence(const FSlateFontPixelateConfig& Pixelate)
{
	TArray<FShapedGlyphEntry> Glyphs;
	// An entry with zero characters is a further glyph of the cluster before it. The advances add
	// up to 10 + 11 + 12 + 0 + 13 = 46.
	const struct
	{
		int32 SourceIndex;
		int16 Advance;
		uint8 Characters;
	} Layout[] = {{0, 10, 1}, {1, 11, 1}, {2, 12, 2}, {2, 0, 0}, {4, 13, 1}};
	for (const auto& Entry : Layout)
	{
		FShapedGlyphEntry Glyph;
		Glyph.SourceIndex = Entry.SourceIndex;
		Glyph.XAdvance = Entry.Advance;
		Glyph.NumCharactersInGlyph = Entry.Characters;
		// Only the glyph that opens a cluster counts it, so a cluster of two glyphs is not counted
		// twice.
		Glyph.NumGraphemeClustersInGlyph = Entry.Characters > 0 ? 1 : 0;
		Glyphs.Add(Glyph);
	}
	// The source range is a start and a length: five characters from 0, although only four
	// clusters cover them.
	return MakeShared<FShapedGlyphSequence>(MoveTemp(Glyphs), int16(-5), uint16(22), nullptr, FFontOutlineSettings(2),
											Pixelate, FShapedGlyphSequence::FSourceTextRange{0, 5});
}
} // namespace

TEST(FShapedGlyphSequenceTest, WidthsAddUpAdvancesOverWholeClusters)
{
	const FShapedGlyphSequenceRef Sequence = MakeSequence(FSlateFontPixelateConfig());
	EXPECT_EQ(Sequence->GetMeasuredWidth(), 46);
	EXPECT_EQ(Sequence->GetMeasuredWidth(0, 1).Get(-1), 10);
	// Characters 1 to 3 are "b" and the whole cluster: 11 + 12 + 0 = 23. An unset width would turn
	// into -1 and fail.
	EXPECT_EQ(Sequence->GetMeasuredWidth(1, 4).Get(-1), 23);
	EXPECT_EQ(Sequence->GetMeasuredWidth(4, 5).Get(-1), 13);
	// An empty range on a boundary is valid and has width 0, which is not the same as having no
	// width.
	EXPECT_EQ(Sequence->GetMeasuredWidth(2, 2).Get(-1), 0);
	// Inside the cluster, or outside the source: no width.
	EXPECT_FALSE(Sequence->GetMeasuredWidth(2, 3).IsSet());
	EXPECT_FALSE(Sequence->GetMeasuredWidth(3, 5).IsSet());
	EXPECT_FALSE(Sequence->GetMeasuredWidth(0, 6).IsSet());
}

TEST(FShapedGlyphSequenceTest, ASubSequenceKeepsTheFontsRecordsAndItsOwnRange)
{
	FSlateFontPixelateConfig Pixelate;
	Pixelate.bPixelate = true;
	Pixelate.PixelateMultiplier = 3.0f;
	const FShapedGlyphSequenceRef Sequence = MakeSequence(Pixelate);

	const FShapedGlyphSequencePtr Cluster = Sequence->GetSubSequence(2, 4);
	ASSERT_TRUE(Cluster.IsValid());
	// The cut takes the cluster's second glyph along, even though that one covers no characters.
	EXPECT_EQ(Cluster->GetGlyphsToRender().Num(), 2);
	EXPECT_EQ(Cluster->GetMeasuredWidth(), 12);
	EXPECT_TRUE(Cluster->GetPixelateConfig() == Pixelate);
	EXPECT_EQ(Cluster->GetFontOutlineSettings().OutlineSize, 2);
	EXPECT_EQ(Cluster->GetTextBaseline(), -5);
	EXPECT_EQ(Cluster->GetMaxTextHeight(), 22);
	EXPECT_EQ(Cluster->GetSourceTextRange().SourceTextIndex, 2);
	EXPECT_EQ(Cluster->GetSourceTextRange().SourceTextLength, 2);

	// A sub-sequence keeps the indices of the original text, so its whole range is again 2 to 4
	// and not 0 to 2.
	const FShapedGlyphSequencePtr Last = Cluster->GetSubSequence(2, 4);
	ASSERT_TRUE(Last.IsValid());
	EXPECT_TRUE(Last->GetPixelateConfig() == Pixelate);
	EXPECT_FALSE(Sequence->GetSubSequence(3, 4).IsValid());
	const FShapedGlyphSequencePtr Empty = Sequence->GetSubSequence(1, 1);
	ASSERT_TRUE(Empty.IsValid());
	EXPECT_EQ(Empty->GetGlyphsToRender().Num(), 0);
}

namespace
{
/** The glyphs of [StartIndex, EndIndex) found by walking every glyph, the way the ranges are defined. */
struct FReferenceGlyphRange
{
	// Stays false for a range outside the source or with an end inside a cluster; the other fields
	// mean something only when it is true.
	bool bValid = false;
	int32 FirstGlyph = 0;
	// One past the last glyph. It can be smaller than FirstGlyph when the glyphs are not in source
	// order.
	int32 EndGlyph = 0;
	int32 Width = 0;
};

// Finds the range in one pass: the first glyph whose cluster starts inside it, and the first whose
// cluster starts at or after its end. The glyphs between these two positions are the result, and
// their advances make the width.
FReferenceGlyphRange FindGlyphRangeByWalking(const FShapedGlyphSequence& Sequence, int32 StartIndex, int32 EndIndex)
{
	const TArray<FShapedGlyphEntry>& Glyphs = Sequence.GetGlyphsToRender();
	const int32 SourceStart = Sequence.GetSourceTextRange().SourceTextIndex;
	const int32 SourceEnd = SourceStart + Sequence.GetSourceTextRange().SourceTextLength;
	FReferenceGlyphRange Range;
	if (StartIndex < SourceStart || EndIndex > SourceEnd || StartIndex > EndIndex)
	{
		return Range;
	}
	int32 First = INDEX_NONE;
	int32 End = INDEX_NONE;
	// No glyph starts at the end of the source, so that boundary has to be granted beforehand.
	bool bStartOnBoundary = StartIndex == SourceEnd;
	bool bEndOnBoundary = EndIndex == SourceEnd;
	for (int32 Index = 0; Index < Glyphs.Num(); ++Index)
	{
		// Further glyphs of a cluster mark no boundary. They still end up in the range, since it
		// runs on to the next glyph that opens a cluster.
		if (Glyphs[Index].NumCharactersInGlyph == 0)
		{
			continue;
		}
		const int32 SourceIndex = Glyphs[Index].SourceIndex;
		bStartOnBoundary |= SourceIndex == StartIndex;
		bEndOnBoundary |= SourceIndex == EndIndex;
		if (SourceIndex >= StartIndex && SourceIndex < EndIndex)
		{
			First = First == INDEX_NONE ? Index : First;
		}
		else if (SourceIndex >= EndIndex && End == INDEX_NONE)
		{
			End = Index;
		}
	}
	Range.bValid = bStartOnBoundary && bEndOnBoundary;
	// A valid but empty range finds no first glyph and keeps zero glyphs and zero width.
	if (First != INDEX_NONE)
	{
		Range.FirstGlyph = First;
		// With no cluster at or after the end, the range runs through the last glyph.
		Range.EndGlyph = End == INDEX_NONE ? Glyphs.Num() : End;
		for (int32 Index = Range.FirstGlyph; Index < Range.EndGlyph; ++Index)
		{
			Range.Width += Glyphs[Index].XAdvance;
		}
	}
	return Range;
}

/** Every range from each index up to MaxLength characters long, and to the end, against the walk. */
void ExpectRangesAsFoundByWalking(const FShapedGlyphSequence& Sequence, int32 MaxLength)
{
	const int32 SourceStart = Sequence.GetSourceTextRange().SourceTextIndex;
	const int32 SourceEnd = SourceStart + Sequence.GetSourceTextRange().SourceTextLength;
	const TArray<FShapedGlyphEntry>& Glyphs = Sequence.GetGlyphsToRender();
	// Starts one before the source and stops one after it, so that out-of-range indices are tried
	// as well.
	for (int32 Start = SourceStart - 1; Start <= SourceEnd + 1; ++Start)
	{
		TArray<int32> Ends;
		// Beginning at Start - 1 also covers a reversed range, which must be refused.
		for (int32 End = Start - 1; End <= FMath::Min(Start + MaxLength, SourceEnd + 1); ++End)
		{
			Ends.Add(End);
		}
		// Adds the range to the end of the text, which MaxLength would otherwise leave out for
		// early starts.
		Ends.Add(SourceEnd);
		for (const int32 End : Ends)
		{
			const FReferenceGlyphRange Expected = FindGlyphRangeByWalking(Sequence, Start, End);
			const TOptional<int32> Width = Sequence.GetMeasuredWidth(Start, End);
			const FShapedGlyphSequencePtr Sub = Sequence.GetSubSequence(Start, End);
			ASSERT_EQ(Width.IsSet(), Expected.bValid) << "[" << Start << ", " << End << ")";
			ASSERT_EQ(Sub.IsValid(), Expected.bValid) << "[" << Start << ", " << End << ")";
			if (!Expected.bValid)
			{
				continue;
			}
			ASSERT_EQ(Width.GetValue(), Expected.Width) << "[" << Start << ", " << End << ")";
			// The maximum with 0 covers glyphs out of source order, where the end position can lie
			// before the first.
			ASSERT_EQ(Sub->GetGlyphsToRender().Num(), FMath::Max(0, Expected.EndGlyph - Expected.FirstGlyph))
				<< "[" << Start << ", " << End << ")";
			for (int32 Index = 0; Index < Sub->GetGlyphsToRender().Num(); ++Index)
			{
				const FShapedGlyphEntry& Cut = Sub->GetGlyphsToRender()[Index];
				// The cut must be the same consecutive run of glyphs, with source indices left as
				// they were.
				const FShapedGlyphEntry& Original = Glyphs[Expected.FirstGlyph + Index];
				ASSERT_EQ(Cut.GlyphIndex, Original.GlyphIndex);
				ASSERT_EQ(Cut.SourceIndex, Original.SourceIndex);
				ASSERT_EQ(Cut.XAdvance, Original.XAdvance);
			}
			ASSERT_EQ(Sub->GetMeasuredWidth(), Expected.Width);
		}
	}
}

/**
 * A long text of words with composed and decomposed accents, several combining marks on one base
 * (clusters of more than one glyph), kerned pairs, a surrogate pair, tabs and double spaces.
 */
FString MakeMixedText()
{
	const TCHAR* const Pieces[] = {
		TEXT("AVATAR Wave "), TEXT("cafe\x0301 "),		   TEXT("q\x0307\x0323 "), TEXT("a\x0301\x0323\x0308 "),
		TEXT("To\tYou  "),	  TEXT("\xD83D\xDE00 smile "), TEXT("n\x0303o "),	   TEXT("fin. "),
	};
	FString Text;
	// One round is 53 characters, so twelve make 636, far longer than the 40-character ranges
	// tried on them.
	for (int32 Round = 0; Round < 12; ++Round)
	{
		for (const TCHAR* Piece : Pieces)
		{
			Text += Piece;
		}
	}
	return Text;
}
} // namespace

TEST(FShapedGlyphSequenceTest, RangesOfShapedTextAreTheGlyphsAWalkOverEveryGlyphFinds)
{
	FSlateFontCache Cache;
	const FSlateFontInfo Font(TSharedPtr<const FCompositeFont>(), 18);
	const FString Text = MakeMixedText();
	// Shaping starts at 7 and stops 7 short of the end, so the source range is 7 to 629 and an
	// index wrongly counted from 0 would show.
	const int32 Margin = 7;
	for (const TextBiDi::ETextDirection Direction :
		 {TextBiDi::ETextDirection::LeftToRight, TextBiDi::ETextDirection::RightToLeft})
	{
		const FShapedGlyphSequenceRef Shaped =
			Cache.ShapeUnidirectionalText(*Text, Margin, Text.Len() - 2 * Margin, Font, 1.0f, Direction);
		int32 MultiGlyphClusters = 0;
		for (const FShapedGlyphEntry& Glyph : Shaped->GetGlyphsToRender())
		{
			// Counts the glyphs that continue a cluster. With none, the comparison below would
			// pass without trying the hard case.
			MultiGlyphClusters += Glyph.NumCharactersInGlyph == 0 ? 1 : 0;
		}
		ASSERT_GT(MultiGlyphClusters, 0) << "the text must hold clusters of more than one glyph";
		ExpectRangesAsFoundByWalking(*Shaped, 40);
	}
}

TEST(FShapedGlyphSequenceTest, RangesOfGlyphsOutOfClusterOrderAreFoundLikeAnyOther)
{
	// Source "abcdef": clusters in glyph order 2, 0, 4 (a cluster of two glyphs), 1 and 5 (no glyph for 3).
	const struct
	{
		int32 SourceIndex;
		int16 Advance;
		uint8 Characters;
	} Layout[] = {{2, 7, 2}, {0, 5, 1}, {4, 9, 1}, {4, 3, 0}, {1, 6, 1}, {5, 4, 1}};
	// The first cluster covers characters 2 and 3, so a range that starts or ends at 3 is invalid.
	TArray<FShapedGlyphEntry> Glyphs;
	for (const auto& Entry : Layout)
	{
		FShapedGlyphEntry Glyph;
		Glyph.SourceIndex = Entry.SourceIndex;
		Glyph.XAdvance = Entry.Advance;
		Glyph.NumCharactersInGlyph = Entry.Characters;
		Glyphs.Add(Glyph);
	}
	const FShapedGlyphSequence Sequence(MoveTemp(Glyphs), 0, 20, nullptr, FFontOutlineSettings(),
										FSlateFontPixelateConfig(), FShapedGlyphSequence::FSourceTextRange{0, 6});
	// For 0 to 2 the walk meets source 2 at glyph 0, which sets the end to 0, and source 0 at
	// glyph 1, which sets the start to 1. The run is empty, so the range is valid with width 0,
	// and the sequence must agree.
	EXPECT_EQ(Sequence.GetMeasuredWidth(0, 2).Get(-1), FindGlyphRangeByWalking(Sequence, 0, 2).Width);
	// A length of 6 spans the whole source, so every range in it is tried.
	ExpectRangesAsFoundByWalking(Sequence, 6);
}
