#include "Fonts/ShapedGlyphSequence.h"

#include <gtest/gtest.h>

namespace
{
/** Glyphs for the source "ab" + a two-character cluster + "d": indices 0, 1, 2 (covering 2-3), 4. */
FShapedGlyphSequenceRef MakeSequence(const FSlateFontPixelateConfig& Pixelate)
{
	TArray<FShapedGlyphEntry> Glyphs;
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
		Glyph.NumGraphemeClustersInGlyph = Entry.Characters > 0 ? 1 : 0;
		Glyphs.Add(Glyph);
	}
	return MakeShared<FShapedGlyphSequence>(MoveTemp(Glyphs), int16(-5), uint16(22), nullptr, FFontOutlineSettings(2),
											Pixelate, FShapedGlyphSequence::FSourceTextRange{0, 5});
}
} // namespace

TEST(FShapedGlyphSequenceTest, WidthsAddUpAdvancesOverWholeClusters)
{
	const FShapedGlyphSequenceRef Sequence = MakeSequence(FSlateFontPixelateConfig());
	EXPECT_EQ(Sequence->GetMeasuredWidth(), 46);
	EXPECT_EQ(Sequence->GetMeasuredWidth(0, 1).Get(-1), 10);
	EXPECT_EQ(Sequence->GetMeasuredWidth(1, 4).Get(-1), 23);
	EXPECT_EQ(Sequence->GetMeasuredWidth(4, 5).Get(-1), 13);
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
	EXPECT_EQ(Cluster->GetGlyphsToRender().Num(), 2);
	EXPECT_EQ(Cluster->GetMeasuredWidth(), 12);
	EXPECT_TRUE(Cluster->GetPixelateConfig() == Pixelate);
	EXPECT_EQ(Cluster->GetFontOutlineSettings().OutlineSize, 2);
	EXPECT_EQ(Cluster->GetTextBaseline(), -5);
	EXPECT_EQ(Cluster->GetMaxTextHeight(), 22);
	EXPECT_EQ(Cluster->GetSourceTextRange().SourceTextIndex, 2);
	EXPECT_EQ(Cluster->GetSourceTextRange().SourceTextLength, 2);

	const FShapedGlyphSequencePtr Last = Cluster->GetSubSequence(2, 4);
	ASSERT_TRUE(Last.IsValid());
	EXPECT_TRUE(Last->GetPixelateConfig() == Pixelate);
	EXPECT_FALSE(Sequence->GetSubSequence(3, 4).IsValid());
	const FShapedGlyphSequencePtr Empty = Sequence->GetSubSequence(1, 1);
	ASSERT_TRUE(Empty.IsValid());
	EXPECT_EQ(Empty->GetGlyphsToRender().Num(), 0);
}
