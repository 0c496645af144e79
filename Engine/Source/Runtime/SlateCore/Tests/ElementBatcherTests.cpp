/*
 * Checks how text and box draw elements become batches: where a new batch opens, which layer, page
 * and colour it gets, and which pixelation parameters it carries. A test appends a draw element to
 * the fixture's list, has the batcher turn the list into batch data, then reads the batches back.
 * Expected glyph heights are looked up in the same font cache the batcher uses. Pixelation depends
 * on two console variables that outlive a test, so the fixture resets them around each one.
 * Elements stay in the list until a test resets it.
 */
#include "Fonts/FontCache.h"
#include "Fonts/FontCacheTestHooks.h"
#include "HAL/IConsoleManager.h"
#include "Layout/Geometry.h"
#include "Rendering/DrawElements.h"
#include "Rendering/ElementBatcher.h"
#include "TestStrings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Null for a name that is not registered; SetPixelation needs both of its names to be registered.
IConsoleVariable* Variable(const TCHAR* Name)
{
	return IConsoleManager::Get().FindConsoleVariable(Name);
}

class FElementBatcherTest : public testing::Test
{
protected:
	// Reset before the test as well as after it, so neither an earlier test's values nor this
	// one's leak into the next.
	void SetUp() override { SetPixelation(false, 1.0f); }
	void TearDown() override { SetPixelation(false, 1.0f); }

	static void SetPixelation(bool bEnabled, float Multiplier)
	{
		Variable(TEXT("KW.Slate.EnableFontPixelate"))->Set(bEnabled);
		Variable(TEXT("KW.Slate.PixelationMult"))->Set(Multiplier);
	}

	// Shapes the whole string left to right at scale 1, the same scale the tests use when they
	// look up character entries.
	FShapedGlyphSequenceRef Shape(const TCHAR* Text, const FSlateFontInfo& InFont)
	{
		return FontCache->ShapeUnidirectionalText(Text, 0, FCString::Strlen(Text), InFont, 1.0f,
												  TextBiDi::ETextDirection::LeftToRight);
	}

	/** Batches of one shaped-text element at (Offset) on layer 4. */
	const TArray<FSlateElementBatch>& BatchShaped(const FShapedGlyphSequenceRef& Sequence,
												  ESlateDrawEffect Effects = ESlateDrawEffect::None,
												  const FVector2D& Offset = FVector2D(10.0f, 20.0f))
	{
		// White fill and red outline let a test tell the two passes apart by vertex colour.
		FSlateDrawElement::MakeShapedText(Elements, 4, Root.ToPaintGeometry(Offset, FVector2D(200.0f, 50.0f)), Sequence,
										  Effects, FLinearColor::White, FLinearColor::Red);
		// Batches the whole list, including elements that earlier calls in the same test added.
		Batcher.AddElements(Elements, Batches);
		// This refers to the fixture's own array, so a later call or a reset changes what an
		// earlier result shows. Copy whatever has to survive.
		return Batches.GetBatches();
	}

	// The unshaped counterpart of BatchShaped, with the same layer, place and size, for text whose
	// glyphs come from the character list.
	const TArray<FSlateElementBatch>& BatchText(const TCHAR* Text, const FSlateFontInfo& InFont)
	{
		FSlateDrawElement::MakeText(
			Elements, 4, Root.ToPaintGeometry(FVector2D(10.0f, 20.0f), FVector2D(200.0f, 50.0f)), Text, InFont);
		Batcher.AddElements(Elements, Batches);
		return Batches.GetBatches();
	}

	// With these values the first shader parameter is 4.15: the sharpen 4.7 drops to 4 and the
	// bias 0.15 is added. The multiplier 2 is further scaled by the global variable, so 1.5 there
	// gives 3.
	FSlateFontInfo PixelatedFont() const
	{
		FSlateFontInfo Pixelated = Font;
		Pixelated.PixelateConfig.bPixelate = true;
		Pixelated.PixelateConfig.PixelateMultiplier = 2.0f;
		Pixelated.PixelateConfig.PixelateSharpen = 4.7f;
		Pixelated.PixelateConfig.PixelateSharpenBias = 0.15f;
		return Pixelated;
	}

	// Declared before the batcher because members are initialised in declaration order and the
	// batcher is built from this cache.
	TSharedRef<FSlateFontCache> FontCache = MakeShared<FSlateFontCache>();
	FSlateElementBatcher Batcher{FontCache};
	FSlateWindowElementList Elements;
	FSlateBatchData Batches;
	FGeometry Root = FGeometry::MakeRoot(FVector2D(400.0f, 300.0f), FSlateLayoutTransform());
	FSlateFontInfo Font = FSlateFontInfo(TSharedPtr<const FCompositeFont>(), 24);
};

// Compares with a tolerance because the expected values come from float products. The checks are
// not fatal, so one run reports every component that differs.
void ExpectVector(const FVector4& Actual, const FVector4& Expected)
{
	EXPECT_NEAR(Actual.X, Expected.X, 1e-4f);
	EXPECT_NEAR(Actual.Y, Expected.Y, 1e-4f);
	EXPECT_NEAR(Actual.Z, Expected.Z, 1e-4f);
	EXPECT_NEAR(Actual.W, Expected.W, 1e-4f);
}
} // namespace

TEST_F(FElementBatcherTest, TheTwoVariablesAreRegisteredWithTheirDefaultsAndHelp)
{
	const struct
	{
		const TCHAR* Name;
		const TCHAR* Value;
		const TCHAR* Help;
	} Cases[] = {
		{TEXT("KW.Slate.EnableFontPixelate"), TEXT("false"), TEXT("Enable font pixelate effect.")},
		{TEXT("KW.Slate.PixelationMult"), TEXT("1"),
		 TEXT("Font pixelate effect global multiplier, on top of style mult.")},
	};
	for (const auto& Case : Cases)
	{
		const IConsoleVariable* const Found = Variable(Case.Name);
		// Fatal, because the lines below dereference the pointer; a missing variable ends the
		// whole test, not just this case.
		ASSERT_NE(Found, nullptr) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_TRUE(ExactlyEqual(Found->GetHelp(), Case.Help)) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_FALSE(Found->TestFlags(ECVF_Cheat) || Found->TestFlags(ECVF_ReadOnly)) << TCHAR_TO_UTF8(Case.Name);
	}
	EXPECT_FALSE(Variable(TEXT("KW.Slate.EnableFontPixelate"))->GetBool());
	EXPECT_FLOAT_EQ(Variable(TEXT("KW.Slate.PixelationMult"))->GetFloat(), 1.0f);
}

TEST_F(FElementBatcherTest, ShaderParametersFollowTheRecordTheVariablesAndTheGlyphHeight)
{
	FSlateFontPixelateConfig Config = PixelatedFont().PixelateConfig;
	EXPECT_FLOAT_EQ(GetFontPixelateMultiplier(FSlateFontPixelateConfig()), 1.0f);
	// The variable is still off here, so even a record that asks for pixelation, with a multiplier
	// of 2, yields the default parameters.
	EXPECT_TRUE(MakeFontPixelateShaderParams(Config, 2.0f, 20.0f) == FShaderParams());

	SetPixelation(true, 1.5f);
	// The style's 2 times the global 1.5. A default record stays at 1 even with the effect
	// switched on.
	EXPECT_FLOAT_EQ(GetFontPixelateMultiplier(Config), 3.0f);
	EXPECT_FLOAT_EQ(GetFontPixelateMultiplier(FSlateFontPixelateConfig()), 1.0f);
	const FShaderParams Params = MakeFontPixelateShaderParams(Config, GetFontPixelateMultiplier(Config), 20.0f);
	// The second and third values are the glyph height times the multiplier: 20 * 3 = 60.
	ExpectVector(Params.PixelParams, FVector4(4.15f, 60.0f, 60.0f, 1.0f));
	ExpectVector(Params.PixelParams2, FVector4(0.0f, 0.0f, 0.0f, 1.0f));
	EXPECT_TRUE(MakeFontPixelateShaderParams(FSlateFontPixelateConfig(), 1.0f, 20.0f) == FShaderParams());

	// The sharpen loses its fraction (4.99 becomes 4) and the bias is held to 0..1 before the two
	// are added: -0.3 adds nothing, while 2.5 adds 1 and gives 5. A NaN bias counts as 0.
	const struct
	{
		float Sharpen;
		float Bias;
		float Expected;
	} Clamps[] = {{4.0f, -0.3f, 4.0f},
				  {4.0f, 2.5f, 5.0f},
				  {4.0f, 1.0f, 5.0f},
				  {4.99f, 0.0f, 4.0f},
				  {4.0f, std::numeric_limits<float>::quiet_NaN(), 4.0f}};
	for (const auto& Case : Clamps)
	{
		Config.PixelateSharpen = Case.Sharpen;
		Config.PixelateSharpenBias = Case.Bias;
		EXPECT_NEAR(MakeFontPixelateShaderParams(Config, 1.0f, 10.0f).PixelParams.X, Case.Expected, 1e-5f)
			<< Case.Sharpen << " " << Case.Bias;
	}
	// Config still holds the last case, sharpen 4 with a NaN bias, hence 4. A zero glyph height
	// makes both size values 0 whatever the multiplier is.
	ExpectVector(MakeFontPixelateShaderParams(Config, 3.0f, 0.0f).PixelParams, FVector4(4.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(FElementBatcherTest, ShapedTextOpensABatchAtTheFirstGlyphAndAtEachPageChange)
{
	const FShapedGlyphSequenceRef Shaped = Shape(TEXT("a bcd"), Font);
	// Index 1 is the space, so "b" and "c" are glyphs 2 and 3. Both are moved to page 1 while "a"
	// and "d" stay on page 0.
	const uint32 B = Shaped->GetGlyphsToRender()[2].GlyphIndex;
	const uint32 C = Shaped->GetGlyphsToRender()[3].GlyphIndex;
	UE::SlateFontCacheTestHooks::FScopedGlyphPageMap Pages({{B, 1}, {C, 1}});
	const TArray<FSlateElementBatch>& Result = BatchShaped(Shaped);
	// The pages run 0, 1, 1, 0, which gives batches "a", "bc" and "d". Returning to page 0 opens a
	// new batch instead of rejoining the first, and the invisible space adds no quad.
	ASSERT_EQ(Result.Num(), 3);
	const int32 ExpectedPages[] = {0, 1, 0};
	const int32 ExpectedQuads[] = {1, 2, 1};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_EQ(Result[Index].TextureIndex, ExpectedPages[Index]);
		EXPECT_EQ(Result[Index].GetNumQuads(), ExpectedQuads[Index]);
		EXPECT_EQ(Result[Index].ShaderType, ESlateShader::Font);
		EXPECT_EQ(Result[Index].Layer, 4);
		EXPECT_FALSE(Result[Index].bIsOutlinePass);
		EXPECT_TRUE(Result[Index].ShaderParams == FShaderParams());
		// Two triangles a quad, so six indices for each.
		EXPECT_EQ(Result[Index].Indices.Num(), ExpectedQuads[Index] * 6);
	}
}

TEST_F(FElementBatcherTest, ABatchTakesItsParametersFromTheGlyphThatOpenedIt)
{
	SetPixelation(true, 1.5f);
	const FSlateFontInfo Pixelated = PixelatedFont();
	const FShapedGlyphSequenceRef Shaped = Shape(TEXT("xTk"), Pixelated);
	const TArray<FShapedGlyphEntry>& Glyphs = Shaped->GetGlyphsToRender();
	const float XHeight = FontCache->GetShapedGlyphFontAtlasData(Glyphs[0], FFontOutlineSettings::NoOutline).VSize;
	const float KHeight = FontCache->GetShapedGlyphFontAtlasData(Glyphs[2], FFontOutlineSettings::NoOutline).VSize;
	// Without a height difference the two batches would expect equal parameters, and the test
	// could not show that the second took its own from "k".
	ASSERT_GT(KHeight, XHeight);
	// Page 3 for "k" forces a second batch; "x" and "T" share the first.
	UE::SlateFontCacheTestHooks::FScopedGlyphPageMap Pages({{Glyphs[2].GlyphIndex, 3}});

	const TArray<FSlateElementBatch>& Result = BatchShaped(Shaped);
	ASSERT_EQ(Result.Num(), 2);
	// "x" opened the first batch, and the taller "T" joined it without changing its parameters.
	EXPECT_EQ(Result[0].GetNumQuads(), 2);
	ExpectVector(Result[0].ShaderParams.PixelParams, FVector4(4.15f, XHeight * 3.0f, XHeight * 3.0f, 1.0f));
	ExpectVector(Result[1].ShaderParams.PixelParams, FVector4(4.15f, KHeight * 3.0f, KHeight * 3.0f, 1.0f));
	ExpectVector(Result[1].ShaderParams.PixelParams2, FVector4(0.0f, 0.0f, 0.0f, 1.0f));

	// A variable change shows at the next batch opened.
	SetPixelation(false, 1.5f);
	// Clearing both leaves only the element added next, so batch 0 is its own. The same shaped
	// sequence is reused, which shows that the variable is read when batching and not when
	// shaping.
	Elements.ResetElementList();
	Batches.ResetData();
	EXPECT_TRUE(BatchShaped(Shaped)[0].ShaderParams == FShaderParams());
}

TEST_F(FElementBatcherTest, AVisibleGlyphWithoutPixelsOpensABatchOfZeroSize)
{
	SetPixelation(true, 1.0f);
	const FShapedGlyphSequenceRef Space = Shape(TEXT(" "), Font);
	// A copy, so that the flag can be changed without touching the shaped sequence.
	FShapedGlyphEntry Glyph = Space->GetGlyphsToRender()[0];
	Glyph.bIsVisible = true;
	const FSlateFontPixelateConfig Config = PixelatedFont().PixelateConfig;
	// Both glyphs come from the plain font; the pixelation record is handed to the sequence
	// directly, and that is where the batcher finds it.
	const FShapedGlyphSequenceRef Handmade = MakeShared<FShapedGlyphSequence>(
		TArray<FShapedGlyphEntry>({Glyph, Shape(TEXT("x"), Font)->GetGlyphsToRender()[0]}), Space->GetTextBaseline(),
		Space->GetMaxTextHeight(), nullptr, FFontOutlineSettings::NoOutline, Config,
		FShapedGlyphSequence::FSourceTextRange{0, 2});
	const TArray<FSlateElementBatch>& Result = BatchShaped(Handmade);
	ASSERT_EQ(Result.Num(), 1);
	// The blank glyph opened the batch, so its height of 0 sets the size values. The "x" after it
	// joins without replacing them, and both glyphs count as quads.
	ExpectVector(Result[0].ShaderParams.PixelParams, FVector4(4.15f, 0.0f, 0.0f, 1.0f));
	EXPECT_EQ(Result[0].GetNumQuads(), 2);
}

TEST_F(FElementBatcherTest, AnOutlinedFontDrawsItsOutlinePassFirst)
{
	SetPixelation(true, 1.0f);
	FSlateFontInfo Outlined = PixelatedFont();
	Outlined.OutlineSettings.OutlineSize = 2;
	const FShapedGlyphSequenceRef Shaped = Shape(TEXT("ox"), Outlined);
	const TArray<FSlateElementBatch>& Result = BatchShaped(Shaped);
	// One batch for each pass, since both glyphs share a page. The outline takes the element's
	// layer 4 and the fill goes one above it, so the fill covers the outline.
	ASSERT_EQ(Result.Num(), 2);
	EXPECT_TRUE(Result[0].bIsOutlinePass);
	EXPECT_EQ(Result[0].Layer, 4);
	EXPECT_EQ(Result[0].Vertices[0].Color, FLinearColor::Red);
	EXPECT_FALSE(Result[1].bIsOutlinePass);
	EXPECT_EQ(Result[1].Layer, 5);
	EXPECT_EQ(Result[1].Vertices[0].Color, FLinearColor::White);
	// The outlined and the plain form of a glyph have separate atlas entries, so each pass is
	// expected to use the height of its own form, here times 2 * 1.
	const float OutlineHeight =
		FontCache->GetShapedGlyphFontAtlasData(Shaped->GetGlyphsToRender()[0], Outlined.OutlineSettings).VSize;
	const float FillHeight =
		FontCache->GetShapedGlyphFontAtlasData(Shaped->GetGlyphsToRender()[0], FFontOutlineSettings::NoOutline).VSize;
	ExpectVector(Result[0].ShaderParams.PixelParams, FVector4(4.15f, OutlineHeight * 2.0f, OutlineHeight * 2.0f, 1.0f));
	ExpectVector(Result[1].ShaderParams.PixelParams, FVector4(4.15f, FillHeight * 2.0f, FillHeight * 2.0f, 1.0f));
}

TEST_F(FElementBatcherTest, BothTextKindsPixelateBothPassesWithAndWithoutSnapping)
{
	SetPixelation(true, 1.0f);
	FSlateFontInfo Outlined = PixelatedFont();
	Outlined.OutlineSettings.OutlineSize = 2;
	const FCharacterEntry OutlineEntry =
		FontCache->GetCharacterList(Outlined, 1.0f, Outlined.OutlineSettings).GetCharacter(TEXT('o'));
	const FCharacterEntry FillEntry =
		FontCache->GetCharacterList(Outlined, 1.0f, FFontOutlineSettings::NoOutline).GetCharacter(TEXT('o'));
	// The outlined entry must be taller, or swapping the heights of the two passes would go
	// unnoticed.
	ASSERT_GT(OutlineEntry.VSize, FillEntry.VSize);
	const FShapedGlyphSequenceRef Shaped = Shape(TEXT("o"), Outlined);
	const struct
	{
		bool bShaped;
		ESlateDrawEffect Effects;
	} Cases[] = {{false, ESlateDrawEffect::None},
				 {false, ESlateDrawEffect::NoPixelSnapping},
				 {true, ESlateDrawEffect::None},
				 {true, ESlateDrawEffect::NoPixelSnapping}};
	// The four cases cross plain and shaped text with snapping on and off. All of them expect the
	// same parameters, taken from the character list entries even for shaped text.
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "shaped " << Case.bShaped << ", effects " << int(Case.Effects));
		// The fixture is set up once for the whole test, so each case has to clear what the
		// previous one left.
		Elements.ResetElementList();
		Batches.ResetData();
		// Fractional on both axes, so that snapped and unsnapped vertices differ.
		const FPaintGeometry Geometry = Root.ToPaintGeometry(FVector2D(10.3f, 20.6f), FVector2D(200.0f, 50.0f));
		if (Case.bShaped)
		{
			FSlateDrawElement::MakeShapedText(Elements, 4, Geometry, Shaped, Case.Effects, FLinearColor::White,
											  FLinearColor::Red);
		}
		else
		{
			FSlateDrawElement::MakeText(Elements, 4, Geometry, TEXT("o"), Outlined, Case.Effects);
		}
		Batcher.AddElements(Elements, Batches);
		const TArray<FSlateElementBatch>& Result = Batches.GetBatches();
		ASSERT_EQ(Result.Num(), 2);
		EXPECT_TRUE(Result[0].bIsOutlinePass);
		ExpectVector(Result[0].ShaderParams.PixelParams,
					 FVector4(4.15f, OutlineEntry.VSize * 2.0f, OutlineEntry.VSize * 2.0f, 1.0f));
		EXPECT_FALSE(Result[1].bIsOutlinePass);
		ExpectVector(Result[1].ShaderParams.PixelParams,
					 FVector4(4.15f, FillEntry.VSize * 2.0f, FillEntry.VSize * 2.0f, 1.0f));
		ExpectVector(Result[1].ShaderParams.PixelParams2, FVector4(0.0f, 0.0f, 0.0f, 1.0f));
		// The variant shows in the vertices: only snapping puts them on whole pixels.
		const float X = Result[1].Vertices[0].Position.X;
		// Holds both ways: whole with snapping, fractional without it.
		EXPECT_EQ(X == std::round(X), Case.Effects == ESlateDrawEffect::None);
	}
}

TEST_F(FElementBatcherTest, PlainTextBatchesLikeShapedTextFromTheCharacterList)
{
	SetPixelation(true, 1.5f);
	const FSlateFontInfo Pixelated = PixelatedFont();
	FCharacterList& Characters = FontCache->GetCharacterList(Pixelated, 1.0f);
	const FCharacterEntry X = Characters.GetCharacter(TEXT('x'));
	const FCharacterEntry K = Characters.GetCharacter(TEXT('k'));
	UE::SlateFontCacheTestHooks::FScopedGlyphPageMap Pages({{K.GlyphIndex, 2}});
	const TArray<FSlateElementBatch>& Result = BatchText(TEXT("x k\nx"), Pixelated);
	// The space draws nothing and the line break opens no batch by itself; the split comes from
	// the pages 0, 2, 0 of "x", "k" and "x".
	ASSERT_EQ(Result.Num(), 3);
	EXPECT_EQ(Result[0].TextureIndex, 0);
	EXPECT_EQ(Result[1].TextureIndex, 2);
	EXPECT_EQ(Result[2].TextureIndex, 0);
	ExpectVector(Result[0].ShaderParams.PixelParams, FVector4(4.15f, X.VSize * 3.0f, X.VSize * 3.0f, 1.0f));
	ExpectVector(Result[1].ShaderParams.PixelParams, FVector4(4.15f, K.VSize * 3.0f, K.VSize * 3.0f, 1.0f));
	// The second line's "x" sits one line height below the first.
	EXPECT_FLOAT_EQ(Result[2].Vertices[0].Position.Y - Result[0].Vertices[0].Position.Y, Characters.GetMaxHeight());
	// The line break also returns to the left edge, so both "x" glyphs start in the same column.
	EXPECT_FLOAT_EQ(Result[2].Vertices[0].Position.X, Result[0].Vertices[0].Position.X);
}

TEST_F(FElementBatcherTest, SnappingRoundsVerticesToWholePixels)
{
	const FShapedGlyphSequenceRef Shaped = Shape(TEXT("x"), Font);
	const FVector2D Fraction(10.3f, 20.6f);
	// The vertex is copied out before the second call changes the batches.
	const FSlateVertex Snapped = BatchShaped(Shaped, ESlateDrawEffect::None, Fraction)[0].Vertices[0];
	// The list now holds both elements, the snapped one first, so the unsnapped vertex is in the
	// last batch.
	const FSlateVertex Unsnapped = BatchShaped(Shaped, ESlateDrawEffect::NoPixelSnapping, Fraction).Last().Vertices[0];
	EXPECT_FLOAT_EQ(Snapped.Position.X, std::round(Snapped.Position.X));
	EXPECT_FLOAT_EQ(Snapped.Position.Y, std::round(Snapped.Position.Y));
	// Guards the test itself: had the unsnapped position been whole already, the snapping checks
	// above would prove nothing.
	EXPECT_NE(Unsnapped.Position.X, std::round(Unsnapped.Position.X));
	EXPECT_NEAR(Snapped.Position.X, Unsnapped.Position.X, 0.5f);
}

TEST_F(FElementBatcherTest, ABoxIsOneUntexturedQuadOverItsGeometry)
{
	FSlateBrush Brush;
	FSlateDrawElement::MakeBox(Elements, 2, Root.ToPaintGeometry(FVector2D(5.0f, 6.0f), FVector2D(30.0f, 10.0f)),
							   &Brush, ESlateDrawEffect::None, FLinearColor::Blue);
	Batcher.AddElements(Elements, Batches);
	ASSERT_EQ(Batches.GetBatches().Num(), 1);
	const FSlateElementBatch& Box = Batches.GetBatches()[0];
	EXPECT_EQ(Box.ShaderType, ESlateShader::Default);
	// INDEX_NONE stands for no atlas page, unlike the page numbers text batches carry.
	EXPECT_EQ(Box.TextureIndex, INDEX_NONE);
	ASSERT_EQ(Box.Vertices.Num(), 4);
	// Vertex 0 is the top left corner and vertex 3 the bottom right: (5 + 30, 6 + 10) = (35, 16).
	EXPECT_EQ(Box.Vertices[0].Position, FVector2D(5.0f, 6.0f));
	EXPECT_EQ(Box.Vertices[3].Position, FVector2D(35.0f, 16.0f));
	EXPECT_EQ(Box.Vertices[3].Color, FLinearColor::Blue);
}
