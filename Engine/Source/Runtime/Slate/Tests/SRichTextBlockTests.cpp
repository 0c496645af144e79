/*
 * Checks rich text from markup to draw elements, and the cache of shaped glyphs underneath it. The
 * widget tests build a block, run a prepass that parses and lays out the text, then read a counter
 * of parses, the layout, or the elements that painting added. The cache tests ask for ranges of a
 * string and look at what is kept and which glyphs come back. The longer tests shape the same text
 * straight through the font cache and use that as the reference, pairing expected glyphs with
 * drawn elements purely by order.
 */
#include "Fonts/FontCache.h"
#include "Framework/Text/RichTextLayoutMarshaller.h"
#include "Framework/Text/ShapedTextCache.h"
#include "Rendering/DrawElements.h"
#include "Rendering/SlateRenderer.h"
#include "Styling/WidgetStyle.h"
#include "TestStrings.h"
#include "TextLayoutTestDecorators.h"
#include "Types/PaintArgs.h"
#include "Widgets/Text/SRichTextBlock.h"

#include <gtest/gtest.h>

namespace
{
// The decorators are moved into the marshaller, so a test that wants to keep using one holds its
// own shared reference. With no decorators the markup has nothing to claim its tags.
TSharedRef<SRichTextBlock> MakeBlock(const FText& Text, TArray<TSharedRef<ITextDecorator>> Decorators = {},
									 const FTextBlockStyle& Style = FTextBlockStyle::GetDefault())
{
	return SNew(SRichTextBlock)
		.Text(Text)
		.TextStyle(&Style)
		.Marshaller(FRichTextLayoutMarshaller::Create(nullptr, nullptr, MoveTemp(Decorators), nullptr));
}

// The prepass has to come first because it produces the lines that painting draws. The root
// geometry has scale 1 and offset (5, 7), so a run at x = 0 in the layout is expected at x = 5 on
// screen. Painting starts from layer 10, which is why the tests look for text on 11 and above.
void PaintInto(const TSharedRef<SWidget>& Widget, FSlateWindowElementList& Elements, bool bEnabled = true)
{
	Widget->SlatePrepass(1.0f);
	Widget->Paint(FPaintArgs(nullptr, 1.0, 0.0f),
				  FGeometry::MakeRoot(FVector2D(800.0f, 600.0f), FSlateLayoutTransform(1.0f, FVector2D(5.0f, 7.0f))),
				  FSlateRect(0.0f, 0.0f, 800.0f, 600.0f), Elements, 10, FWidgetStyle(), bEnabled);
}

// The counter goes up once for each real parse, which lets a test tell a skipped prepass from one
// that parsed and reached the same result.
int32 NumTextUpdates(const TSharedRef<SRichTextBlock>& Block)
{
	return Block->GetTextBlockLayout().GetNumTextUpdates();
}
} // namespace

// The counter is followed through the whole test: 1 after the first prepass, then 2 for a new
// text, 3 for a dirty marshaller, 4 for a new style and 5 for an explicit refresh. Each step
// depends on the count left by the one before, so steps cannot be reordered or removed without
// renumbering the rest.
TEST(FSRichTextBlockTest, ThePrepassParsesAgainOnlyWhenTheTextMarshallerOrStyleChanged)
{
	const FText First = FText::FromString(TEXT("first"));
	const TSharedRef<SRichTextBlock> Block = MakeBlock(First);
	Block->SlatePrepass();
	Block->SlatePrepass();
	EXPECT_EQ(NumTextUpdates(Block), 1);
	EXPECT_GT(Block->GetDesiredSize().X, 0.0f);

	// Three kinds of text are set in turn: the same FText, a separate FText with equal characters,
	// and one that differs only in case. The first two must not parse; the third must, so the
	// comparison is by content and case-sensitive.
	Block->SetText(First);
	Block->SlatePrepass();
	EXPECT_EQ(NumTextUpdates(Block), 1);
	Block->SetText(FText::FromString(TEXT("first")));
	Block->SlatePrepass();
	EXPECT_EQ(NumTextUpdates(Block), 1);
	Block->SetText(FText::FromString(TEXT("First")));
	Block->SlatePrepass();
	EXPECT_EQ(NumTextUpdates(Block), 2);

	// A dirty marshaller forces a parse although the text is the same, and that parse has to clear
	// the flag, or every later prepass would parse again.
	Block->GetMarshaller()->MakeDirty();
	Block->SlatePrepass();
	EXPECT_EQ(NumTextUpdates(Block), 3);
	EXPECT_FALSE(Block->GetMarshaller()->IsDirty());

	// A style equal to the current one counts as no change. Only after the font size is altered
	// does setting it cause a parse.
	FTextBlockStyle Bigger = Block->GetTextStyle();
	Block->SetTextStyle(Bigger);
	Block->SlatePrepass();
	EXPECT_EQ(NumTextUpdates(Block), 3);
	// Taken before the size changes, as the baseline for the check that 48 makes the text at least
	// half as wide again.
	const float Width = Block->GetDesiredSize().X;
	Bigger.SetFontSize(48);
	Block->SetTextStyle(Bigger);
	Block->SlatePrepass();
	EXPECT_EQ(NumTextUpdates(Block), 4);
	EXPECT_GT(Block->GetDesiredSize().X, Width * 1.5f);
	// The cast is valid only because the text has no markup, which leaves a plain text run as the
	// first run of the only line. With a decorator's run in that place it would be undefined
	// behaviour.
	const FSlateTextRun& Run = static_cast<const FSlateTextRun&>(
		Block->GetTextBlockLayout().GetTextLayout()->GetLineModels()[0].Runs[0].Run.Get());
	EXPECT_EQ(Run.GetTextStyle().Font.Size, 48);

	// Nothing has changed here, so the fifth parse can come only from the refresh.
	Block->Refresh();
	Block->SlatePrepass();
	EXPECT_EQ(NumTextUpdates(Block), 5);
}

// The text is compared when the prepass runs, against what was last parsed, and not at each
// SetText. Going from A to B and back to A therefore leaves nothing to do, and the counter stays
// at 1.
TEST(FSRichTextBlockTest, ATextSetAwayAndBackBetweenTwoPassesIsNotParsedAgain)
{
	const FText A = FText::FromString(TEXT("A"));
	const TSharedRef<SRichTextBlock> Block = MakeBlock(A);
	Block->SlatePrepass();
	Block->SetText(FText::FromString(TEXT("B")));
	Block->SetText(A);
	Block->SlatePrepass();
	EXPECT_EQ(NumTextUpdates(Block), 1);
	EXPECT_TRUE(Block->GetText().IdenticalTo(A));
}

TEST(FSRichTextBlockTest, TheLayoutFactoryIsAskedOnceWithTheWidgetAndItsStyle)
{
	// These locals are written through the lambda's reference captures. They are declared before
	// the block, so they outlive it.
	int32 Calls = 0;
	SWidget* Owner = nullptr;
	FTextBlockStyle Style;
	// An unusual size, so that seeing 17 in the factory shows it received this style and not a
	// default one.
	Style.SetFontSize(17);
	int32 SeenSize = 0;
	TSharedPtr<FSlateTextLayout> Made;
	const TSharedRef<SRichTextBlock> Block = SNew(SRichTextBlock)
												 .TextStyle(&Style)
												 .Text(FText::FromString(TEXT("x")))
												 .CreateSlateTextLayout(FCreateSlateTextLayout::CreateLambda(
													 [&](SWidget* InOwner, const FTextBlockStyle& InStyle)
													 {
														 ++Calls;
														 Owner = InOwner;
														 SeenSize = InStyle.Font.Size;
														 const TSharedRef<FSlateTextLayout> Layout =
															 FSlateTextLayout::Create(InOwner, InStyle);
														 Made = Layout;
														 return Layout;
													 }));
	Block->SlatePrepass();
	Block->SlatePrepass();
	// Two prepasses but one call: the layout is made once and kept.
	EXPECT_EQ(Calls, 1);
	EXPECT_EQ(Owner, &Block.Get());
	EXPECT_EQ(SeenSize, 17);
	// Compares the pointers, so the block must be using the very layout the factory returned and
	// not one it made for itself.
	EXPECT_TRUE(Made == Block->GetTextBlockLayout().GetTextLayout());
	EXPECT_EQ(Made->GetLineViews().Num(), 1);
}

// The markup gives three runs: "a", a spacer 30 wide, and "b". The spacer adds no draw element and
// shows up as a child widget instead, hence two elements and one child.
TEST(FSRichTextBlockTest, PaintAsksEveryBlocksRunToPaintItInPlace)
{
	const TSharedRef<FTestSpacerDecorator> Images = MakeShared<FTestSpacerDecorator>();
	const TSharedRef<SRichTextBlock> Block = MakeBlock(FText::FromString(TEXT("a<img w=\"30\"/>b")), {Images});
	FSlateWindowElementList Elements;
	PaintInto(Block, Elements);
	ASSERT_EQ(Elements.Num(), 2);
	const FSlateDrawElement& A = Elements.GetDrawElements()[0];
	const FSlateDrawElement& B = Elements.GetDrawElements()[1];
	EXPECT_EQ(A.GetElementType(), FSlateDrawElement::ET_ShapedText);
	EXPECT_EQ(A.GetLayer(), 11);
	EXPECT_EQ(B.GetLayer(), 11);
	EXPECT_EQ(A.GetPosition(), FVector2D(5.0f, 7.0f));
	// "b" starts after everything to its left: the root offset of 5, the measured width of "a",
	// and the 30 of the spacer.
	EXPECT_FLOAT_EQ(B.GetPosition().X, 5.0f + float(A.GetShapedGlyphSequence()->GetMeasuredWidth()) + 30.0f);
	EXPECT_EQ(A.GetShapedGlyphSequence()->GetGlyphsToRender().Num(), 1);
	EXPECT_EQ(A.GetDrawEffects(), ESlateDrawEffect::None);
	EXPECT_EQ(Block->GetChildren()->Num(), 1);

	// A fresh list, so index 0 is the first element of the disabled paint and not one left from
	// the paint above.
	FSlateWindowElementList Disabled;
	PaintInto(Block, Disabled, false);
	EXPECT_EQ(Disabled.GetDrawElements()[0].GetDrawEffects(), ESlateDrawEffect::DisabledEffect);
}

// With an offset of -2 the shadow stays at the run's origin, x = 5, and the text moves right to x
// = 7, so nothing is drawn left of the run. The shadow is drawn first and one layer lower, 11
// against 12.
TEST(FSRichTextBlockTest, ANegativeShadowOffsetMovesTheTextAndLeavesTheShadowInPlace)
{
	FTextBlockStyle Style;
	Style.SetShadowOffset(FVector2D(-2.0f, 0.0f)).SetShadowColorAndOpacity(FLinearColor(0.0f, 0.0f, 1.0f, 0.5f));
	Style.Font.OutlineSettings.OutlineSize = 2;
	Style.SetColorAndOpacity(FLinearColor::Green);
	const TSharedRef<SRichTextBlock> Block = MakeBlock(FText::FromString(TEXT("s")), {}, Style);
	FSlateWindowElementList Elements;
	PaintInto(Block, Elements);
	ASSERT_EQ(Elements.Num(), 2);
	const FSlateDrawElement& Shadow = Elements.GetDrawElements()[0];
	const FSlateDrawElement& Text = Elements.GetDrawElements()[1];
	EXPECT_EQ(Shadow.GetLayer(), 11);
	EXPECT_EQ(Text.GetLayer(), 12);
	EXPECT_EQ(Shadow.GetPosition(), FVector2D(5.0f, 7.0f));
	EXPECT_EQ(Text.GetPosition(), FVector2D(7.0f, 7.0f));
	// The shadow colour replaces both the fill and the outline tint, while the text keeps its own
	// outline colour.
	EXPECT_EQ(Shadow.GetTint(), FLinearColor(0.0f, 0.0f, 1.0f, 0.5f));
	EXPECT_EQ(Shadow.GetOutlineTint(), FLinearColor(0.0f, 0.0f, 1.0f, 0.5f));
	EXPECT_EQ(Text.GetTint(), FLinearColor::Green);
	EXPECT_EQ(Text.GetOutlineTint(), Style.Font.OutlineSettings.OutlineColor);
	// The shadow is shaped without the outline, which does not apply to drop shadows.
	EXPECT_EQ(Shadow.GetShapedGlyphSequence()->GetFontOutlineSettings().OutlineSize, 0);
	EXPECT_EQ(Text.GetShapedGlyphSequence()->GetFontOutlineSettings().OutlineSize, 2);
	// The shadow widens the run by its offset.
	EXPECT_FLOAT_EQ(Block->GetDesiredSize().X, float(Text.GetShapedGlyphSequence()->GetMeasuredWidth()) + 2.0f);
}

// Two keys that differ only in the pixelate multiplier must be unequal, or text shaped for one
// font setting would be handed out for the other.
TEST(FShapedTextCacheTest, KeysMatchOnlyEqualFontsAndSubSequencesAreKept)
{
	const FShapedTextCacheRef Cache = FShapedTextCache::Create(FSlateRenderer::Get().GetFontCache());
	const FString Text(TEXT("shaped text"));
	FSlateFontInfo Font;
	FSlateFontInfo OtherMultiplier = Font;
	OtherMultiplier.PixelateConfig.PixelateMultiplier = 2.0f;
	const FCachedShapedTextKey Key(FTextRange(0, Text.Len()), 1.0f, FShapedTextContext(), Font);
	const FCachedShapedTextKey OtherKey(FTextRange(0, Text.Len()), 1.0f, FShapedTextContext(), OtherMultiplier);
	EXPECT_FALSE(Key == OtherKey);

	// The key covers all 11 characters and the wanted range is [2, 4), the "ap" of "shaped". The
	// full text is shaped and stored under the key, and the two glyphs are cut from it.
	const FShapedGlyphSequenceRef First = ShapedTextCacheUtil::GetShapedTextSubSequence(
		Cache, Key, FTextRange(2, 4), *Text, TextBiDi::ETextDirection::LeftToRight);
	const FShapedGlyphSequenceRef Again = ShapedTextCacheUtil::GetShapedTextSubSequence(
		Cache, Key, FTextRange(2, 4), *Text, TextBiDi::ETextDirection::LeftToRight);
	// Shared references compare by pointer, so the second request must return the same object and
	// not an equal one. The piece is kept without counting as a shaped text of its own, which is
	// why the count is 1.
	EXPECT_TRUE(First == Again);
	EXPECT_EQ(Cache->GetNumShapedTexts(), 1);
	EXPECT_EQ(First->GetGlyphsToRender().Num(), 2);

	const FShapedGlyphSequenceRef Other = ShapedTextCacheUtil::GetShapedTextSubSequence(
		Cache, OtherKey, FTextRange(2, 4), *Text, TextBiDi::ETextDirection::LeftToRight);
	EXPECT_EQ(Cache->GetNumShapedTexts(), 2);
	EXPECT_FLOAT_EQ(Other->GetPixelateConfig().PixelateMultiplier, 2.0f);
	EXPECT_FLOAT_EQ(First->GetPixelateConfig().PixelateMultiplier, 1.0f);

	// The width comes from the shaped glyphs, but the height is the font's tallest character and
	// does not depend on which letters the text has.
	const FVector2D Size = ShapedTextCacheUtil::MeasureShapedText(Cache, Key, FTextRange(0, Text.Len()), *Text);
	EXPECT_FLOAT_EQ(Size.X, float(Cache->FindShapedText(Key)->GetMeasuredWidth()));
	EXPECT_FLOAT_EQ(Size.Y, float(FSlateRenderer::Get().GetFontCache()->GetMaxCharacterHeight(Font, 1.0f)));
	Cache->Clear();
	EXPECT_EQ(Cache->GetNumShapedTexts(), 0);
}

// The accent combines with the "e" before it, so the range [0, 1) ends inside a cluster and cannot
// be cut from the full sequence. The part is shaped separately, and the cache ends up with two
// entries: the full text and the part.
TEST(FShapedTextCacheTest, ARangeThatSplitsAClusterIsShapedOnItsOwn)
{
	const FShapedTextCacheRef Cache = FShapedTextCache::Create(FSlateRenderer::Get().GetFontCache());
	// The hex escape ends at "x" because that is not a hex digit, so the string has three
	// characters. A letter from a to f there would be absorbed into the escape.
	const FString Text(TEXT("e\x0301x"));
	const FCachedShapedTextKey Key(FTextRange(0, Text.Len()), 1.0f, FShapedTextContext(), FSlateFontInfo());
	const FShapedGlyphSequenceRef Part = ShapedTextCacheUtil::GetShapedTextSubSequence(
		Cache, Key, FTextRange(0, 1), *Text, TextBiDi::ETextDirection::LeftToRight);
	EXPECT_EQ(Cache->GetNumShapedTexts(), 2);
	ASSERT_EQ(Part->GetGlyphsToRender().Num(), 1);
	EXPECT_EQ(Part->GetSourceTextRange().SourceTextLength, 1);
}

namespace
{
/** Every field that shaping sets, glyph by glyph. */
void ExpectSameGlyphs(const FShapedGlyphSequence& Actual, const FShapedGlyphSequence& Expected)
{
	const TArray<FShapedGlyphEntry>& A = Actual.GetGlyphsToRender();
	const TArray<FShapedGlyphEntry>& E = Expected.GetGlyphsToRender();
	// Stops before the loop could index past the shorter array. A failed ASSERT returns only from
	// this helper; the calling test carries on.
	ASSERT_EQ(A.Num(), E.Num());
	for (int32 Index = 0; Index < A.Num(); ++Index)
	{
		SCOPED_TRACE(testing::Message() << "glyph " << Index << " of source " << E[Index].SourceIndex);
		EXPECT_EQ(A[Index].GlyphIndex, E[Index].GlyphIndex);
		EXPECT_EQ(A[Index].SourceIndex, E[Index].SourceIndex);
		EXPECT_EQ(A[Index].XAdvance, E[Index].XAdvance);
		EXPECT_EQ(A[Index].YAdvance, E[Index].YAdvance);
		EXPECT_EQ(A[Index].XOffset, E[Index].XOffset);
		EXPECT_EQ(A[Index].YOffset, E[Index].YOffset);
		EXPECT_EQ(A[Index].NumCharactersInGlyph, E[Index].NumCharactersInGlyph);
		EXPECT_EQ(A[Index].NumGraphemeClustersInGlyph, E[Index].NumGraphemeClustersInGlyph);
		EXPECT_EQ(A[Index].bIsVisible, E[Index].bIsVisible);
		EXPECT_EQ(A[Index].TextDirection, E[Index].TextDirection);
	}
	// Widths and advances are compared exactly, with no tolerance.
	EXPECT_EQ(Actual.GetMeasuredWidth(), Expected.GetMeasuredWidth());
	EXPECT_EQ(Actual.GetSourceTextRange().SourceTextIndex, Expected.GetSourceTextRange().SourceTextIndex);
	EXPECT_EQ(Actual.GetSourceTextRange().SourceTextLength, Expected.GetSourceTextRange().SourceTextLength);
	EXPECT_EQ(Actual.GetTextBaseline(), Expected.GetTextBaseline());
	EXPECT_EQ(Actual.GetMaxTextHeight(), Expected.GetMaxTextHeight());
}

// The reference for the tests below. It goes to the font cache without the shaped text cache, at
// scale 1 and left to right, so characters outside the range do not affect the kerning at its
// ends.
FShapedGlyphSequenceRef ShapeDirectly(const FString& Text, const FTextRange& Range, const FSlateFontInfo& Font)
{
	return FSlateRenderer::Get().GetFontCache()->ShapeBidirectionalText(*Text, Range.BeginIndex, Range.Len(), Font,
																		1.0f, TextBiDi::ETextDirection::LeftToRight);
}

/** Words with kerned pairs, decomposed accents, stacked combining marks and a surrogate pair, some tagged. */
FString MakeMixedMarkup(int32 Rounds)
{
	FString Markup;
	for (int32 Round = 0; Round < Rounds; ++Round)
	{
		// The surrogate pair is written as two escapes and relies on 16-bit characters. Each
		// combining mark is followed by a space, another escape or a letter that is not a hex
		// digit, which keeps the escapes from running on.
		Markup += TEXT("AVATAR Wave cafe\x0301 <t>q\x0307\x0323 To You</> a\x0301\x0323\x0308 \xD83D\xDE00 ");
		Markup += TEXT("<t>LT</>AV fin. Yo\x0303u ");
	}
	return Markup;
}
} // namespace

// In this text "WAVE " with its trailing space is [7, 12), bounded by spaces, while [1, 4) is the
// "VAV" inside the first word. Both must match what direct shaping gives for the same range.
TEST(FShapedTextCacheTest, ARangeWhoseEndsBreakAKernedPairIsShapedAgainAndOneBetweenWordsIsCut)
{
	const FShapedTextCacheRef Cache = FShapedTextCache::Create(FSlateRenderer::Get().GetFontCache());
	const FString Text(TEXT("AVAVAV WAVE AVAV"));
	const FSlateFontInfo Font;
	const auto Key = [&Font](int32 Begin, int32 End)
	{ return FCachedShapedTextKey(FTextRange(Begin, End), 1.0f, FShapedTextContext(), Font); };
	// The whole line is cached first, so the shorter keys below are requested while a longer
	// sequence containing them is present.
	const FShapedGlyphSequenceRef Line =
		Cache->FindOrAddShapedText(Key(0, Text.Len()), *Text, TextBiDi::ETextDirection::LeftToRight);

	// "VAV" inside "AVAVAV": shaped on its own its last V is not kerned against the A after it.
	const FShapedGlyphSequenceRef Alone = ShapeDirectly(Text, FTextRange(1, 4), Font);
	// Without this the test could pass for no reason: in a font that does not kern the pair, the
	// cut range and the range shaped alone would be equal.
	ASSERT_NE(Line->GetSubSequence(1, 4)->GetMeasuredWidth(), Alone->GetMeasuredWidth())
		<< "the fixture needs a kerned pair at the range's end";
	const FShapedGlyphSequenceRef Kerned =
		Cache->FindOrAddShapedText(Key(1, 4), *Text, TextBiDi::ETextDirection::LeftToRight);
	ExpectSameGlyphs(*Kerned, *Alone);

	const FShapedGlyphSequenceRef Word =
		Cache->FindOrAddShapedText(Key(7, 12), *Text, TextBiDi::ETextDirection::LeftToRight);
	ExpectSameGlyphs(*Word, *ShapeDirectly(Text, FTextRange(7, 12), Font));
	// The line, the "VAV" and the word are each stored under their own key.
	EXPECT_EQ(Cache->GetNumShapedTexts(), 3);
	EXPECT_TRUE(Cache->FindShapedText(Key(7, 12)) == Word);
}

// The lines are shaped as wholes and then cut at the block borders, so kerning across a tag, as in
// "LT" followed by "AV", must survive, while kerning across a line break must not.
TEST(FSRichTextBlockTest, ALongWrappedTextPaintsEveryLineWithTheGlyphsOfShapingThatLineAlone)
{
	const TSharedRef<FTestClaimDecorator> Claim = MakeShared<FTestClaimDecorator>(TEXT("t"), FLinearColor::Red);
	const TSharedRef<SRichTextBlock> Block = MakeBlock(FText::FromString(MakeMixedMarkup(30)), {Claim});
	Block->SetWrapTextAt(420.0f);
	FSlateWindowElementList Elements;
	PaintInto(Block, Elements);

	const FSlateTextLayout& Layout = *Block->GetTextBlockLayout().GetTextLayout();
	// The markup has no newline, so the text is one line model. Its string has the tags removed,
	// and the ranges of views and blocks index that string and not the markup.
	ASSERT_EQ(Layout.GetLineModels().Num(), 1);
	const FString& Text = *Layout.GetLineModels()[0].Text;
	const FSlateFontInfo& Font = FTextBlockStyle::GetDefault().Font;
	ASSERT_GT(Layout.GetLineViews().Num(), 20);
	int32 NumElements = 0;
	for (const FTextLayout::FLineView& View : Layout.GetLineViews())
	{
		// Each block's glyphs are those of its range cut from the line view shaped on its own.
		const FShapedGlyphSequenceRef ViewAlone = ShapeDirectly(Text, View.Range, Font);
		for (const TSharedRef<ILayoutBlock>& Block : View.Blocks)
		{
			const FTextRange Range = Block->GetTextRange();
			SCOPED_TRACE(testing::Message() << "block [" << Range.BeginIndex << ", " << Range.EndIndex << ")");
			const FShapedGlyphSequencePtr Expected = ViewAlone->GetSubSequence(Range.BeginIndex, Range.EndIndex);
			ASSERT_TRUE(Expected.IsValid());
			// Blocks without glyphs draw nothing, so they must not use up an element or every
			// later pair would be off by one.
			if (Expected->GetGlyphsToRender().Num() == 0)
			{
				continue;
			}
			ASSERT_LT(NumElements, Elements.Num());
			ExpectSameGlyphs(*Elements.GetDrawElements()[NumElements++].GetShapedGlyphSequence(), *Expected);
		}
	}
	// Catches elements that were drawn beyond the expected ones, which the loop would not notice.
	EXPECT_EQ(NumElements, Elements.Num());
}

TEST(FSRichTextBlockTest, ALongParagraphWrapsWhereWidthsSummedFromItsShapedGlyphsSayItShould)
{
	// The tags are taken out so that positions in this string are the same as positions in the
	// laid-out text.
	const FString Paragraph = MakeMixedMarkup(40).Replace(TEXT("<t>"), TEXT("")).Replace(TEXT("</>"), TEXT(""));
	const TSharedRef<SRichTextBlock> Block = MakeBlock(FText::FromString(Paragraph));
	const float WrapWidth = 500.0f;
	Block->SetWrapTextAt(WrapWidth);
	Block->SlatePrepass(1.0f);
	const TArray<FTextLayout::FLineView>& Views = Block->GetTextBlockLayout().GetTextLayout()->GetLineViews();

	// The reference: the whole paragraph shaped once, words taken greedily while their visible part fits.
	const FShapedGlyphSequenceRef Whole =
		ShapeDirectly(Paragraph, FTextRange(0, Paragraph.Len()), FTextBlockStyle::GetDefault().Font);
	// Sums the advances of the glyphs whose source character lies in [Begin, End). Nothing is
	// shaped again, so every candidate line is measured from the same glyphs.
	const auto Width = [&Whole](int32 Begin, int32 End)
	{
		int32 Sum = 0;
		for (const FShapedGlyphEntry& Glyph : Whole->GetGlyphsToRender())
		{
			Sum += Glyph.SourceIndex >= Begin && Glyph.SourceIndex < End ? Glyph.XAdvance : 0;
		}
		return Sum;
	};
	TArray<FTextRange> Expected;
	int32 Begin = 0;
	int32 LastFit = INDEX_NONE;
	for (int32 Index = 0; Index < Paragraph.Len();)
	{
		int32 VisibleEnd = Index;
		while (VisibleEnd < Paragraph.Len() && Paragraph[VisibleEnd] != TEXT(' '))
		{
			++VisibleEnd;
		}
		// The spaces after a word belong to its line but are left out of the fit check, so a line
		// may end in spaces that reach past the wrap width.
		int32 Next = VisibleEnd;
		while (Next < Paragraph.Len() && Paragraph[Next] == TEXT(' '))
		{
			++Next;
		}
		// Say the visible text ends at 480 after one word and at 510 after the next, with a limit
		// of 500. The first is accepted and LastFit moves past its spaces; the second fails and
		// the line ends at LastFit. The first word of a line is accepted however wide it is,
		// otherwise the loop would never advance.
		if (float(Width(Begin, VisibleEnd)) <= WrapWidth || LastFit == INDEX_NONE)
		{
			LastFit = Index = Next;
			continue;
		}
		Expected.Emplace(Begin, LastFit);
		// The word that did not fit is looked at again, now as the first of the next line.
		Index = Begin = LastFit;
		LastFit = INDEX_NONE;
	}
	// The loop ends just after accepting a word, so the last line is still open here.
	Expected.Emplace(Begin, Paragraph.Len());

	ASSERT_GT(Expected.Num(), 20);
	ASSERT_EQ(Views.Num(), Expected.Num());
	for (int32 Line = 0; Line < Views.Num(); ++Line)
	{
		EXPECT_EQ(Views[Line].Range, Expected[Line]) << "line " << Line;
		// The size includes the trailing spaces, unlike the fit check above.
		EXPECT_FLOAT_EQ(Views[Line].Size.X, float(Width(Expected[Line].BeginIndex, Expected[Line].EndIndex)))
			<< "line " << Line;
	}
}

// The two texts alternate over six passes. Each pass checks the fresh glyphs, and from pass 1 on
// also that the sequences kept from that pass have not been altered by later ones, which would
// happen if their storage were reused while still referenced.
TEST(FSRichTextBlockTest, NewTextsPaintTheirOwnGlyphsWhileGlyphsStillHeldFromAnEarlierTextStayAsTheyWere)
{
	const FString Texts[2] = {MakeMixedMarkup(8), TEXT("Wave to the old bridge, AVATAR. ") + MakeMixedMarkup(6)};
	const TSharedRef<FTestClaimDecorator> Claim = MakeShared<FTestClaimDecorator>(TEXT("t"), FLinearColor::Red);
	const TSharedRef<SRichTextBlock> Block = MakeBlock(FText::FromString(Texts[0]), {Claim});
	Block->SetWrapTextAt(300.0f);
	FSlateWindowElementList Elements;
	// Sequences kept beyond the frame that drew them, as a renderer may, with a copy of what they held.
	TArray<FShapedGlyphSequenceRef> Held;
	TArray<TSharedRef<FShapedGlyphSequence>> Copies;
	for (int32 Pass = 0; Pass < 6; ++Pass)
	{
		Block->SetText(FText::FromString(Texts[Pass % 2]));
		// The list is reused, so it is emptied first to keep element indices starting at zero in
		// each pass.
		Elements.ResetElementList();
		PaintInto(Block, Elements);
		if (Pass == 1)
		{
			for (const FSlateDrawElement& Element : Elements.GetDrawElements())
			{
				const FShapedGlyphSequence& Drawn = *Element.GetShapedGlyphSequence();
				Held.Add(Element.GetShapedGlyphSequence().ToSharedRef());
				// Built from the glyph array and not by sharing the reference, because a second
				// reference would change along with the original and hide the damage.
				Copies.Add(MakeShared<FShapedGlyphSequence>(
					Drawn.GetGlyphsToRender(), Drawn.GetTextBaseline(), Drawn.GetMaxTextHeight(), nullptr,
					Drawn.GetFontOutlineSettings(), Drawn.GetPixelateConfig(), Drawn.GetSourceTextRange()));
			}
		}

		const FSlateTextLayout& Layout = *Block->GetTextBlockLayout().GetTextLayout();
		const FString& Text = *Layout.GetLineModels()[0].Text;
		int32 NumElements = 0;
		for (const FTextLayout::FLineView& View : Layout.GetLineViews())
		{
			const FShapedGlyphSequenceRef ViewAlone =
				ShapeDirectly(Text, View.Range, FTextBlockStyle::GetDefault().Font);
			for (const TSharedRef<ILayoutBlock>& LaidOut : View.Blocks)
			{
				const FShapedGlyphSequencePtr Expected =
					ViewAlone->GetSubSequence(LaidOut->GetTextRange().BeginIndex, LaidOut->GetTextRange().EndIndex);
				ASSERT_TRUE(Expected.IsValid());
				if (Expected->GetGlyphsToRender().Num() > 0)
				{
					ASSERT_LT(NumElements, Elements.Num());
					ExpectSameGlyphs(*Elements.GetDrawElements()[NumElements++].GetShapedGlyphSequence(), *Expected);
				}
			}
		}
		EXPECT_EQ(NumElements, Elements.Num()) << "pass " << Pass;
		for (int32 Index = 0; Index < Held.Num(); ++Index)
		{
			ExpectSameGlyphs(*Held[Index], *Copies[Index]);
		}
	}
	// Guards against the comparison loop having had almost nothing to compare.
	EXPECT_GT(Held.Num(), 10);
}
