/*
 * Checks the font cache by shaping short texts and comparing glyphs, widths, heights and atlas
 * rectangles with numbers read directly through FreeType. The fixture gives each of its tests a
 * fresh cache and a 24-point font with no composite font set, so pages and bitmap counts start
 * from nothing. Texts are shaped first, and the resulting glyph entries are then used to ask for
 * atlas data, which is what fills the pages. The measuring test builds a shared cache of its own,
 * and the renderer test swaps a process-wide renderer and has to put it back.
 */
#include "Fonts/CompositeFont.h"
#include "Fonts/FontCache.h"
#include "Fonts/FontCacheTestHooks.h"
#include "Fonts/FontMeasure.h"
#include "Logging/LogCaptureTestHooks.h"
#include "Rendering/SlateRenderer.h"
#include "Textures/TextureAtlas.h"
#include "TestFifo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
/** Reads advances straight from the font file, as an oracle independent of the cache. */
class FRawFace
{
public:
	// Opens the first face in the file and sizes it at 96 DPI. FreeType takes the size in 64ths of
	// a point, so 24 points is passed as 1536 and gives an em of 24 * 96 / 72 = 32 pixels.
	FRawFace(const FString& Filename, int32 Size)
	{
		FT_Init_FreeType(&Library);
		FT_New_Face(Library, TCHAR_TO_UTF8(*Filename), 0, &Face);
		FT_Set_Char_Size(Face, 0, Size * 64, 96, 96);
	}
	~FRawFace()
	{
		// The face belongs to the library, and FT_Done_FreeType also destroys the faces still open
		// in it, so the face has to go first.
		FT_Done_Face(Face);
		FT_Done_FreeType(Library);
	}
	// Loads the character into the face's single glyph slot and rounds its 26.6 fixed-point
	// advance to the nearest pixel: 1184 / 64 is 18.5 and comes out as (1184 + 32) / 64 = 19.
	int32 Advance(TCHAR Character) const
	{
		FT_Load_Char(Face, Character, FT_LOAD_DEFAULT);
		return int32((Face->glyph->advance.x + 32) / 64);
	}
	uint32 GlyphIndex(TCHAR Character) const { return FT_Get_Char_Index(Face, Character); }
	// The line height is in 64ths of a pixel too and is rounded the same way as an advance.
	int32 Height() const { return int32((Face->size->metrics.height + 32) / 64); }

private:
	FT_Library Library = nullptr;
	FT_Face Face = nullptr;
};

class FFontCacheTest : public testing::Test
{
protected:
	FSlateFontCache Cache;
	// A null composite font makes the cache fall back to its default font, which the first test
	// pins down by file name.
	FSlateFontInfo Font = FSlateFontInfo(TSharedPtr<const FCompositeFont>(), 24);

	// Shapes the whole string from left to right, so source indices in the result count from the
	// start of Text.
	FShapedGlyphSequenceRef Shape(const TCHAR* Text, const FSlateFontInfo& InFont, float Scale = 1.0f)
	{
		return Cache.ShapeUnidirectionalText(Text, 0, FCString::Strlen(Text), InFont, Scale,
											 TextBiDi::ETextDirection::LeftToRight);
	}
};
} // namespace

TEST_F(FFontCacheTest, TheDefaultFontIsDejaVuSansFromItsPackage)
{
	// Only the end of the path is compared, so the directory above the font package may differ.
	EXPECT_TRUE(Cache.GetFontFilename(Font).EndsWith(TEXT("/dejavu/DejaVuSans.ttf")));
	FSlateFontInfo Bold = Font;
	// The typeface name alone selects the bold file; the composite font stays null.
	Bold.TypefaceFontName = FName(TEXT("Bold"));
	EXPECT_TRUE(Cache.GetFontFilename(Bold).EndsWith(TEXT("/dejavu/DejaVuSans-Bold.ttf")));
	const TSharedPtr<const FCompositeFont> Mono = MakeShared<FCompositeFont>(
		FTypeface(FName(TEXT("Regular")), TEXT("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")));
	EXPECT_TRUE(Cache.GetFontFilename(FSlateFontInfo(Mono, 12)).EndsWith(TEXT("DejaVuSansMono.ttf")));
}

TEST_F(FFontCacheTest, ShapedAdvancesAreTheFontsAdvancesAndKerningNarrowsPairs)
{
	// Opens the very file the cache resolved, at the same size, so that both sides measure the
	// same font.
	const FRawFace Raw(Cache.GetFontFilename(Font), 24);
	const FShapedGlyphSequenceRef Hill = Shape(TEXT("hill"), Font);
	ASSERT_EQ(Hill->GetGlyphsToRender().Num(), 4);
	int32 Expected = 0;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		const FShapedGlyphEntry& Glyph = Hill->GetGlyphsToRender()[Index];
		// Left to right with one glyph per character, glyph order equals source order.
		EXPECT_EQ(Glyph.SourceIndex, Index);
		EXPECT_EQ(Glyph.NumCharactersInGlyph, 1);
		EXPECT_TRUE(Glyph.bIsVisible);
		EXPECT_EQ(Glyph.GlyphIndex, Raw.GlyphIndex(TEXT("hill")[Index]));
		// The sum of bare advances can be compared exactly because no pair in "hill" is expected
		// to be kerned.
		Expected += Raw.Advance(TEXT("hill")[Index]);
	}
	EXPECT_EQ(Hill->GetMeasuredWidth(), Expected);

	// DejaVu Sans kerns "AV" through its layout tables: shaping draws the pair closer than the bare advances.
	const FShapedGlyphSequenceRef Pair = Shape(TEXT("AV"), Font);
	EXPECT_LT(Pair->GetMeasuredWidth(), Raw.Advance(TEXT('A')) + Raw.Advance(TEXT('V')));
	// Twice the scale, about twice the width.
	EXPECT_NEAR(Shape(TEXT("hill"), Font, 2.0f)->GetMeasuredWidth(), 2 * Expected, 4);
}

TEST_F(FFontCacheTest, SpacesAdvanceButDrawNothingAndAComposedClusterCoversItsCharacters)
{
	const FShapedGlyphSequenceRef Spaced = Shape(TEXT("a b\x200B"), Font);
	// The zero-width space keeps a glyph entry of its own, so four characters give four entries:
	// "a", the space, "b" and the invisible last one.
	ASSERT_EQ(Spaced->GetGlyphsToRender().Num(), 4);
	EXPECT_FALSE(Spaced->GetGlyphsToRender()[1].bIsVisible);
	EXPECT_GT(Spaced->GetGlyphsToRender()[1].XAdvance, 0);
	EXPECT_FALSE(Spaced->GetGlyphsToRender()[3].bIsVisible);
	EXPECT_EQ(Spaced->GetGlyphsToRender()[3].XAdvance, 0);

	// "e" and a combining acute become one glyph of the composed letter.
	const FShapedGlyphSequenceRef Composed = Shape(TEXT("e\x0301x"), Font);
	// Three source characters, two glyphs: the first covers characters 0 and 1, which is why "x"
	// is found at source index 2 below.
	ASSERT_EQ(Composed->GetGlyphsToRender().Num(), 2);
	EXPECT_EQ(Composed->GetGlyphsToRender()[0].NumCharactersInGlyph, 2);
	EXPECT_EQ(Composed->GetGlyphsToRender()[0].NumGraphemeClustersInGlyph, 1);
	EXPECT_EQ(Composed->GetGlyphsToRender()[1].SourceIndex, 2);
	// Index 1 lies inside the composed letter, and a cluster cannot be cut, so there is no
	// sub-sequence; ending at 2 takes the whole letter.
	EXPECT_FALSE(Composed->GetSubSequence(0, 1).IsValid());
	EXPECT_TRUE(Composed->GetSubSequence(0, 2).IsValid());
}

TEST_F(FFontCacheTest, LetterSpacingWidensEveryGlyphByThousandthsOfTheEm)
{
	FSlateFontInfo Spaced = Font;
	Spaced.LetterSpacing = 250;
	// The unspaced width is the base for the comparison. The spacing is added after the last glyph
	// as well, hence four times and not three.
	const int32 Plain = Shape(TEXT("hill"), Font)->GetMeasuredWidth();
	// 24 points at 96 DPI is a 32-pixel em; a quarter of it is 8 pixels per glyph.
	EXPECT_EQ(Shape(TEXT("hill"), Spaced)->GetMeasuredWidth(), Plain + 4 * 8);
}

TEST_F(FFontCacheTest, ASequenceCarriesTheFontsOutlineAndPixelation)
{
	FSlateFontInfo Styled = Font;
	Styled.OutlineSettings.OutlineSize = 3;
	Styled.PixelateConfig.bPixelate = true;
	Styled.PixelateConfig.PixelateSharpen = 7.0f;
	const FShapedGlyphSequenceRef Shaped = Shape(TEXT("ab"), Styled);
	EXPECT_TRUE(Shaped->GetPixelateConfig() == Styled.PixelateConfig);
	EXPECT_EQ(Shaped->GetFontOutlineSettings().OutlineSize, 3);
	// Cutting a sequence must carry the style along, not reset it to defaults.
	EXPECT_TRUE(Shaped->GetSubSequence(1, 2)->GetPixelateConfig() == Styled.PixelateConfig);
}

TEST_F(FFontCacheTest, HeightAndBaselineComeFromTheFontsMetrics)
{
	const FRawFace Raw(Cache.GetFontFilename(Font), 24);
	EXPECT_EQ(Cache.GetMaxCharacterHeight(Font, 1.0f), Raw.Height());
	// The literal pins the height in pixels besides the comparison with FreeType; the line heights
	// expected further down rest on the same 37.
	EXPECT_EQ(Cache.GetMaxCharacterHeight(Font, 1.0f), 37);
	// The baseline is reported as a negative offset, unlike the positive height.
	EXPECT_LT(Cache.GetBaseline(Font, 1.0f), 0);
	FSlateFontInfo Outlined = Font;
	Outlined.OutlineSettings.OutlineSize = 2;
	// The outline size is added once to the height, not once for each side, and grows with the
	// scale: 2 at scale 1, 4 at scale 2.
	EXPECT_EQ(Cache.GetMaxCharacterHeight(Outlined, 1.0f), Raw.Height() + 2);
	// Scale 2 on a 24-point font must match a raw face opened at 48 points, not a doubled and
	// already rounded 24-point height.
	EXPECT_EQ(Cache.GetMaxCharacterHeight(Outlined, 2.0f), FRawFace(Cache.GetFontFilename(Font), 48).Height() + 4);

	const FShapedGlyphSequenceRef Shaped = Shape(TEXT("x"), Font);
	EXPECT_EQ(Shaped->GetMaxTextHeight(), 37);
	EXPECT_EQ(Shaped->GetTextBaseline(), Cache.GetBaseline(Font, 1.0f));
}

TEST_F(FFontCacheTest, AFontThatCannotBeLoadedShapesToNothing)
{
	// Built from a file path instead of a composite font. Each query on it must answer with an
	// empty or zero result rather than fail.
	const FSlateFontInfo Missing(FString(TEXT("/no/such/font.ttf")), 12);
	const FShapedGlyphSequenceRef Shaped = Shape(TEXT("abc"), Missing);
	EXPECT_EQ(Shaped->GetGlyphsToRender().Num(), 0);
	EXPECT_EQ(Shaped->GetMeasuredWidth(), 0);
	EXPECT_EQ(Cache.GetMaxCharacterHeight(Missing, 1.0f), 0);
	EXPECT_FALSE(Cache.GetCharacterList(Missing, 1.0f).GetCharacter(TEXT('a')).Valid);
}

// A pipe in a font file's place is a font that cannot be loaded, with the
// same warning, and the font system does not wait for someone to write into it.
TEST_F(FFontCacheTest, APipeInAFontFilesPlaceIsAFontThatCannotBeLoadedAndIsNotWaitedOn)
{
	// The process id in the name keeps test processes that run side by side from using the same
	// pipe.
	const std::string Path =
		(std::filesystem::temp_directory_path() / ("wh-font-pipe-" + std::to_string(getpid()) + ".ttf")).string();
	const FTestFifo Pipe(Path);
	ASSERT_TRUE(Pipe.IsMade());
	const FSlateFontInfo Piped(FString(UTF8_TO_TCHAR(Path.c_str())), 12);
	// The capture has to be in place before the first use of the font, since the warning comes
	// from the attempt to load it.
	FScopedLogCapture Capture;
	const FShapedGlyphSequenceRef Shaped = Shape(TEXT("abc"), Piped);
	EXPECT_EQ(Shaped->GetGlyphsToRender().Num(), 0);
	EXPECT_EQ(Cache.GetMaxCharacterHeight(Piped, 1.0f), 0);
	// The font is used twice above, for shaping and for the height, yet the warning may appear
	// only once.
	EXPECT_EQ(Capture.Count(FName(TEXT("LogSlateFonts")), ELogVerbosity::Warning,
							*FString::Printf(TEXT("The font file '%s' could not be loaded"), UTF8_TO_TCHAR(Path.c_str()))),
			  1);
	EXPECT_FALSE(Pipe.WasWaitedOn());
}

TEST_F(FFontCacheTest, GlyphsArePackedIntoPagesFromTheirBitmaps)
{
	const FShapedGlyphSequenceRef Shaped = Shape(TEXT("Ag g"), Font);
	const TArray<FShapedGlyphEntry>& Glyphs = Shaped->GetGlyphsToRender();
	// Asking for a glyph's atlas data is what places its bitmap in a page, so the order of these
	// requests matters to the counts below.
	const FShapedGlyphFontAtlasData A = Cache.GetShapedGlyphFontAtlasData(Glyphs[0], FFontOutlineSettings::NoOutline);
	const FShapedGlyphFontAtlasData G = Cache.GetShapedGlyphFontAtlasData(Glyphs[1], FFontOutlineSettings::NoOutline);
	const FShapedGlyphFontAtlasData Space =
		Cache.GetShapedGlyphFontAtlasData(Glyphs[2], FFontOutlineSettings::NoOutline);
	const FShapedGlyphFontAtlasData GAgain =
		Cache.GetShapedGlyphFontAtlasData(Glyphs[3], FFontOutlineSettings::NoOutline);
	ASSERT_TRUE(A.Valid && G.Valid && Space.Valid);
	EXPECT_EQ(Cache.GetNumAtlasPages(), 1);
	EXPECT_GT(A.VSize, 15);
	// A space is valid but has an empty rectangle, as it has no pixels to store.
	EXPECT_EQ(Space.VSize, 0);
	EXPECT_EQ(Space.USize, 0);
	// The second "g" must get the rectangle of the first instead of a new copy.
	EXPECT_EQ(GAgain.StartU, G.StartU);
	EXPECT_EQ(GAgain.StartV, G.StartV);
	// Four requests leave two bitmaps, "A" and one "g". This is checked before the outline is
	// requested, which adds a third.
	EXPECT_EQ(Cache.GetAtlasPage(0).GetNumBitmaps(), 2);
	// The descender of "g" reaches below the baseline, the top of "A" above it.
	EXPECT_GT(G.VSize - G.VerticalOffset, 0);
	// VerticalOffset counts the rows from the baseline up to the top of the bitmap, so VSize minus
	// it is what hangs below the baseline.
	EXPECT_GT(A.VerticalOffset, 15);

	// The bitmaps are really in the page, apart from each other.
	const FSlateTextureAtlas& Page = Cache.GetAtlasPage(0);
	// Counts the non-zero pixels inside the rectangle of "A". More than an eighth must be covered,
	// which an empty or misplaced bitmap would not reach.
	int32 Covered = 0;
	for (int32 Y = A.StartV; Y < A.StartV + A.VSize; ++Y)
	{
		for (int32 X = A.StartU; X < A.StartU + A.USize; ++X)
		{
			Covered += Page.GetPixel(X, Y) > 0 ? 1 : 0;
		}
	}
	EXPECT_GT(Covered, A.USize * A.VSize / 8);
	// Two rectangles are apart when one ends at or before the start of the other on either axis;
	// touching edges are allowed.
	const bool bApart = A.StartU + A.USize <= G.StartU || G.StartU + G.USize <= A.StartU ||
						A.StartV + A.VSize <= G.StartV || G.StartV + G.VSize <= A.StartV;
	EXPECT_TRUE(bApart);

	// The outline of a glyph is a larger bitmap of its own.
	const FShapedGlyphFontAtlasData AOutline = Cache.GetShapedGlyphFontAtlasData(Glyphs[0], FFontOutlineSettings(3));
	EXPECT_TRUE(AOutline.SupportsOutline);
	EXPECT_FALSE(A.SupportsOutline);
	// An outline of 3 pixels above and below would add about 6 rows; asking for 5 leaves room for
	// rounding.
	EXPECT_GE(AOutline.VSize, A.VSize + 5);
	EXPECT_EQ(Cache.GetAtlasPage(0).GetNumBitmaps(), 3);
}

TEST_F(FFontCacheTest, ALargeFontFillsPageAfterPageWithoutOverlap)
{
	FSlateFontInfo Huge = Font;
	// 160 points at 96 DPI is an em of about 213 pixels, so the 94 characters from "!" to "~"
	// cannot share one page.
	Huge.Size = 160;
	FString Alphabet;
	for (TCHAR Character = TEXT('!'); Character <= TEXT('~'); ++Character)
	{
		Alphabet.AppendChar(Character);
	}
	const FShapedGlyphSequenceRef Shaped = Shape(*Alphabet, Huge);
	TArray<FShapedGlyphFontAtlasData> Placed;
	for (const FShapedGlyphEntry& Glyph : Shaped->GetGlyphsToRender())
	{
		Placed.Add(Cache.GetShapedGlyphFontAtlasData(Glyph, FFontOutlineSettings::NoOutline));
	}
	EXPECT_GE(Cache.GetNumAtlasPages(), 2);
	for (int32 First = 0; First < Placed.Num(); ++First)
	{
		const FShapedGlyphFontAtlasData& A = Placed[First];
		ASSERT_TRUE(A.Valid);
		EXPECT_LE(A.StartU + A.USize, FSlateFontCache::AtlasPageSize);
		EXPECT_LE(A.StartV + A.VSize, FSlateFontCache::AtlasPageSize);
		// Starting after First compares each pair once and never a glyph with itself.
		for (int32 Second = First + 1; Second < Placed.Num(); ++Second)
		{
			const FShapedGlyphFontAtlasData& B = Placed[Second];
			// Rectangles on different pages may have equal coordinates, and empty ones occupy
			// nothing, so neither kind can overlap.
			if (A.TextureIndex != B.TextureIndex || A.VSize == 0 || B.VSize == 0)
			{
				continue;
			}
			const bool bApart = A.StartU + A.USize <= B.StartU || B.StartU + B.USize <= A.StartU ||
								A.StartV + A.VSize <= B.StartV || B.StartV + B.VSize <= A.StartV;
			EXPECT_TRUE(bApart) << First << " " << Second;
		}
	}
	// Flushing drops the pages, so the rectangles in Placed no longer refer to anything after
	// this.
	Cache.FlushCache();
	EXPECT_EQ(Cache.GetNumAtlasPages(), 0);
}

TEST_F(FFontCacheTest, TheTestMapChoosesTheReportedPage)
{
	const FShapedGlyphSequenceRef Shaped = Shape(TEXT("ab"), Font);
	const FShapedGlyphEntry& B = Shaped->GetGlyphsToRender()[1];
	{
		// While Pages is in scope, the glyph index of "b" is reported on page 5; glyphs that are
		// not in the map, such as "a", keep their real page.
		UE::SlateFontCacheTestHooks::FScopedGlyphPageMap Pages({{B.GlyphIndex, 5}});
		EXPECT_EQ(Cache.GetShapedGlyphFontAtlasData(Shaped->GetGlyphsToRender()[0], FFontOutlineSettings::NoOutline)
					  .TextureIndex,
				  0);
		EXPECT_EQ(Cache.GetShapedGlyphFontAtlasData(B, FFontOutlineSettings::NoOutline).TextureIndex, 5);
		// The lookup by character must follow the same map as the lookup by shaped glyph.
		EXPECT_EQ(Cache.GetCharacterList(Font, 1.0f).GetCharacter(TEXT('b')).TextureIndex, 5);
	}
	// "b" was first requested under the map, yet its real page 0 is reported once the scope ends,
	// so the mapped page must not stick to the cached entry.
	EXPECT_EQ(Cache.GetShapedGlyphFontAtlasData(B, FFontOutlineSettings::NoOutline).TextureIndex, 0);
}

TEST_F(FFontCacheTest, MeasureAddsAdvancesAndKerningPerLine)
{
	// The measure service takes a shared reference, which the fixture's plain member cannot
	// supply.
	const TSharedRef<FSlateFontCache> Shared = MakeShared<FSlateFontCache>();
	const TSharedRef<FSlateFontMeasure> Measure = FSlateFontMeasure::Create(Shared);
	const FRawFace Raw(Shared->GetFontFilename(Font), 24);
	const FVector2D Size = Measure->Measure(TEXT("hill"), Font);
	EXPECT_FLOAT_EQ(Size.X, float(Raw.Advance('h') + Raw.Advance('i') + 2 * Raw.Advance('l')));
	EXPECT_FLOAT_EQ(Size.Y, 37.0f);
	// The width is that of the widest line, and each line adds 37 to the height: 2 * 37 = 74.
	const FVector2D TwoLines = Measure->Measure(TEXT("hill\nh"), Font);
	EXPECT_FLOAT_EQ(TwoLines.X, Size.X);
	EXPECT_FLOAT_EQ(TwoLines.Y, 74.0f);
	// The range is half open: from 1 up to but not including 3 is "il".
	EXPECT_FLOAT_EQ(Measure->Measure(TEXT("hill"), 1, 3, Font).X, float(Raw.Advance('i') + Raw.Advance('l')));
	EXPECT_EQ(Measure->GetMaxCharacterHeight(Font), 37);
	EXPECT_EQ(Measure->GetBaseline(Font), Shared->GetBaseline(Font, 1.0f));
	// Empty text has no width but still takes up one line.
	EXPECT_EQ(Measure->Measure(FString(), Font), FVector2D(0.0f, 37.0f));
}

TEST(FSlateRendererTest, ATestCanPutAnotherRendererInPlaceAndGoBack)
{
	// Keeps hold of the program's own renderer, to compare with after the swap.
	FSlateRenderer& Program = FSlateRenderer::Get();
	EXPECT_EQ(&FSlateRenderer::Get(), &Program);
	const TSharedRef<FSlateRenderer> Other = MakeShared<FSlateRenderer>();
	FSlateRenderer::SetCurrent(Other);
	EXPECT_EQ(&FSlateRenderer::Get(), &Other.Get());
	EXPECT_NE(&FSlateRenderer::Get().GetFontCache().Get(), &Program.GetFontCache().Get());
	// A default-constructed font info measures the same 37 pixels as the 24-point font of the
	// fixture.
	EXPECT_EQ(FSlateRenderer::Get().GetFontMeasureService()->GetMaxCharacterHeight(FSlateFontInfo()), 37);
	// A null renderer brings back the program's own. Without this, later tests in the process
	// would go on using Other.
	FSlateRenderer::SetCurrent(nullptr);
	EXPECT_EQ(&FSlateRenderer::Get(), &Program);
}
