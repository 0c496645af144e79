/*
 * Lays out short pieces of markup and checks the runs, blocks, positions and line breaks that come
 * out. Lay builds a layout, has a marshaller parse the text into it and flows it; line models then
 * hold the text and its runs, while line views hold the wrapped lines with their blocks. Blocks
 * turns those views into one string, so a test can compare a whole flow at once. Expected sizes
 * come from the renderer's font measure or from the layout itself, not from fixed text widths.
 */
#include "Fonts/FontMeasure.h"
#include "Framework/Text/RichTextLayoutMarshaller.h"
#include "Framework/Text/SlateTextLayout.h"
#include "Rendering/SlateRenderer.h"
#include "Styling/ISlateStyle.h"
#include "TestStrings.h"
#include "TextLayoutTestDecorators.h"

#include <gtest/gtest.h>

namespace
{
class FRichTextLayoutTest : public testing::Test
{
protected:
	// Default and named styles must be set before the call, since the text is parsed and flowed
	// inside it. The marshaller stays in a member so that a test can use it afterwards; the next
	// call replaces it. A wrapping width of 0 leaves lines unwrapped.
	TSharedRef<FSlateTextLayout> Lay(const TCHAR* Markup, TArray<TSharedRef<ITextDecorator>> Decorators = {},
									 float WrappingWidth = 0.0f)
	{
		const TSharedRef<FSlateTextLayout> Layout = FSlateTextLayout::Create(nullptr, DefaultStyle);
		Layout->SetWrappingWidth(WrappingWidth);
		Marshaller = FRichTextLayoutMarshaller::Create(nullptr, nullptr, MoveTemp(Decorators), &Styles);
		Marshaller->SetText(Markup, *Layout);
		Layout->UpdateLayout();
		return Layout;
	}

	/** The text of every block of every line view, in order, joined with '|' between blocks. */
	static FString Blocks(const FSlateTextLayout& Layout)
	{
		FString Joined;
		for (const FTextLayout::FLineView& View : Layout.GetLineViews())
		{
			for (const TSharedRef<ILayoutBlock>& Block : View.Blocks)
			{
				// The '|' goes before a block and the '/' after a line, so an empty block stays
				// visible: |a||b|/ is a, an empty block, b and another empty block.
				Joined += TEXT("|");
				Block->GetRun()->AppendTextTo(Joined, Block->GetTextRange());
			}
			Joined += TEXT("/");
		}
		return Joined;
	}

	FTextBlockStyle DefaultStyle;
	FSlateStyleSet Styles{FName(TEXT("TestStyles"))};
	TSharedPtr<FRichTextLayoutMarshaller> Marshaller;
};
} // namespace

TEST_F(FRichTextLayoutTest, DecoratorsAreAskedInOrderAndTheFirstThatSupportsARunMakesIt)
{
	const TSharedRef<FTestClaimDecorator> First = MakeShared<FTestClaimDecorator>(TEXT("t"), FLinearColor::Red);
	const TSharedRef<FTestClaimDecorator> Second = MakeShared<FTestClaimDecorator>(TEXT("t"), FLinearColor::Blue);
	const TSharedRef<FSlateTextLayout> Layout = Lay(TEXT("a<t>bc</>d"), {First, Second});
	EXPECT_EQ(First->NumCreated, 1);
	EXPECT_EQ(Second->NumCreated, 0);
	const TArray<FTextLayout::FRunModel>& Runs = Layout->GetLineModels()[0].Runs;
	ASSERT_EQ(Runs.Num(), 3);
	const FSlateTextRun& Claimed = static_cast<const FSlateTextRun&>(Runs[1].Run.Get());
	EXPECT_EQ(Claimed.GetTextStyle().ColorAndOpacity.GetSpecifiedColor(), FLinearColor::Red);
	EXPECT_TRUE(ExactlyEqual(*Layout->GetLineModels()[0].Text, TEXT("abcd")));
	EXPECT_TRUE(ExactlyEqual(Claimed.GetRunInfo().Name, TEXT("t")));
}

TEST_F(FRichTextLayoutTest, OtherRunsAreTextInANamedStyleOrShowTheirMarkup)
{
	FTextBlockStyle Big;
	Big.SetFontSize(40);
	Styles.Set(FName(TEXT("big")), Big);
	DefaultStyle.SetFontSize(12);
	const TSharedRef<FSlateTextLayout> Layout = Lay(TEXT("<big k=\"v\">B</> <odd>o</>"));
	const FTextLayout::FLineModel& Line = Layout->GetLineModels()[0];
	EXPECT_TRUE(ExactlyEqual(*Line.Text, TEXT("B <odd>o</>")));
	ASSERT_EQ(Line.Runs.Num(), 3);
	const FSlateTextRun& Named = static_cast<const FSlateTextRun&>(Line.Runs[0].Run.Get());
	EXPECT_EQ(Named.GetTextStyle().Font.Size, 40);
	EXPECT_TRUE(ExactlyEqual(Named.GetRunInfo().MetaData[TEXT("K")], TEXT("v")));
	const FSlateTextRun& Unknown = static_cast<const FSlateTextRun&>(Line.Runs[2].Run.Get());
	EXPECT_EQ(Unknown.GetTextStyle().Font.Size, 12);
	EXPECT_TRUE(ExactlyEqual(Unknown.GetRunInfo().Name, TEXT("odd")));
	// A tag that names a style is dropped from the text, but this unknown one keeps its markup. B
	// and the space take 0 and 1, and the nine characters of the tagged piece follow, so the range
	// ends before 11.
	EXPECT_EQ(Unknown.GetTextRange(), FTextRange(2, 11));
}

TEST_F(FRichTextLayoutTest, EachLineHasItsOwnModelTextAndBlocksCoverEveryCharacterOnce)
{
	const TSharedRef<FTestSpacerDecorator> Images = MakeShared<FTestSpacerDecorator>();
	const TSharedRef<FSlateTextLayout> Layout = Lay(TEXT("ab<img/>c\n\n<t></>x"), {Images});
	ASSERT_EQ(Layout->GetLineModels().Num(), 3);
	// The image counts as one zero-width space in the model. The literal is split in two because c
	// is a hexadecimal digit and would otherwise be read as part of the escape.
	EXPECT_TRUE(ExactlyEqual(*Layout->GetLineModels()[0].Text, TEXT("ab\x200B"
																	"c")));
	EXPECT_TRUE(Layout->GetLineModels()[1].Text->IsEmpty());
	// No decorator or style claims t here, so its empty tag pair is shown as text. The empty
	// middle line still has one empty block.
	EXPECT_TRUE(ExactlyEqual(Blocks(*Layout), TEXT("|ab|\x200B|c/|/|<t></>|x/"))) << TCHAR_TO_UTF8(*Blocks(*Layout));
	EXPECT_EQ(Layout->GetLineViews()[1].Blocks.Num(), 1);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_EQ(Layout->GetLineViews()[Index].ModelIndex, Index);
	}
	EXPECT_EQ(Layout->GetChildren()->Num(), 1);
}

TEST_F(FRichTextLayoutTest, AnEmptyDecoratedRunGetsOneEmptyBlock)
{
	const TSharedRef<FTestClaimDecorator> Claim = MakeShared<FTestClaimDecorator>(TEXT("t"), FLinearColor::Red);
	const TSharedRef<FSlateTextLayout> Layout = Lay(TEXT("a<t></>b<t/>"), {Claim});
	EXPECT_EQ(Claim->NumCreated, 2);
	EXPECT_TRUE(ExactlyEqual(Blocks(*Layout), TEXT("|a||b|/")));
	const TArray<TSharedRef<ILayoutBlock>>& LineBlocks = Layout->GetLineViews()[0].Blocks;
	ASSERT_EQ(LineBlocks.Num(), 4);
	EXPECT_TRUE(LineBlocks[1]->GetTextRange().IsEmpty());
	EXPECT_EQ(LineBlocks[1]->GetSize().X, 0.0f);
}

TEST_F(FRichTextLayoutTest, LinesAreStackedAndBlocksSitSideBySideOnOneBaseline)
{
	const FSlateFontMeasure& Measure = *FSlateRenderer::Get().GetFontMeasureService();
	const float LineHeight = Measure.GetMaxCharacterHeight(DefaultStyle.Font);
	// GetBaseline is negative, measured from the bottom of the line, so the minus gives the depth
	// below the baseline.
	const float Descender = -Measure.GetBaseline(DefaultStyle.Font);
	const TSharedRef<FTestSpacerDecorator> Images = MakeShared<FTestSpacerDecorator>();
	const TSharedRef<FSlateTextLayout> Layout = Lay(TEXT("ab<img w=\"20\" h=\"80\"/>c\nsecond"), {Images});
	const FTextLayout::FLineView& First = Layout->GetLineViews()[0];
	const FTextLayout::FLineView& Second = Layout->GetLineViews()[1];
	ASSERT_EQ(First.Blocks.Num(), 3);

	// The spacer stands on the baseline, 80 high; the text hangs from the same baseline.
	EXPECT_FLOAT_EQ(First.Size.Y, 80.0f + Descender);
	EXPECT_FLOAT_EQ(First.Blocks[1]->GetLocationOffset().Y, 0.0f);
	// With a text height of 20 and a descender of 5, the line is 85 high and the text starts at
	// 65; its bottom is then at 85 and its baseline at 80, where the spacer ends.
	EXPECT_FLOAT_EQ(First.Blocks[0]->GetLocationOffset().Y, 80.0f + Descender - LineHeight);
	EXPECT_FLOAT_EQ(First.Blocks[1]->GetLocationOffset().X, First.Blocks[0]->GetSize().X);
	EXPECT_FLOAT_EQ(First.Blocks[2]->GetLocationOffset().X, First.Blocks[0]->GetSize().X + 20.0f);
	EXPECT_FLOAT_EQ(Second.Offset.Y, First.Size.Y);
	EXPECT_FLOAT_EQ(Second.Size.Y, LineHeight);
	EXPECT_FLOAT_EQ(Layout->GetSize().Y, First.Size.Y + LineHeight);
	EXPECT_FLOAT_EQ(Layout->GetSize().X, FMath::Max(First.Size.X, Second.Size.X));
}

TEST_F(FRichTextLayoutTest, WrappingBreaksAtSpacesAndKeepsEveryCharacter)
{
	const FSlateFontMeasure& Measure = *FSlateRenderer::Get().GetFontMeasureService();
	const float WordWidth = Measure.Measure(TEXT("word"), DefaultStyle.Font).X;
	const TSharedRef<FTestClaimDecorator> Claim = MakeShared<FTestClaimDecorator>(TEXT("t"), FLinearColor::Red);
	// Room for two words a line: the gap after the tagged run is split across lines.
	const TSharedRef<FSlateTextLayout> Layout =
		Lay(TEXT("word word <t>word word</> word"), {Claim}, WordWidth * 2.5f + 20.0f);
	// The model text is five words in 24 characters, and a space stays at the end of the line it
	// breaks. The tagged run covers 10 to 19 and the space at 19 belongs to the next run, so the
	// middle line has two blocks and the last line starts at 20.
	EXPECT_TRUE(ExactlyEqual(Blocks(*Layout), TEXT("|word word /|word word| /|word/")))
		<< TCHAR_TO_UTF8(*Blocks(*Layout));
	const TArray<FTextLayout::FLineView>& Views = Layout->GetLineViews();
	ASSERT_EQ(Views.Num(), 3);
	EXPECT_EQ(Views[1].Range, FTextRange(10, 20));
	for (const FTextLayout::FLineView& View : Views)
	{
		// Wrapped lines are views of the same model, and as the spaces stay behind, each starts
		// with a word at X 0.
		EXPECT_EQ(View.ModelIndex, 0);
		EXPECT_FLOAT_EQ(View.Blocks[0]->GetLocationOffset().X, 0.0f);
	}
	EXPECT_GT(Views[2].Offset.Y, Views[1].Offset.Y);

	// A decorated run split over lines gives one block per line, from the same run.
	const TSharedRef<FSlateTextLayout> Split = Lay(TEXT("word <t>word word</>"), {Claim}, WordWidth * 1.5f);
	EXPECT_TRUE(ExactlyEqual(Blocks(*Split), TEXT("|word /|word /|word/"))) << TCHAR_TO_UTF8(*Blocks(*Split));
	EXPECT_TRUE(Split->GetLineViews()[1].Blocks[0]->GetRun() == Split->GetLineViews()[2].Blocks[0]->GetRun());

	// A word wider than the line keeps a line of its own.
	const TSharedRef<FSlateTextLayout> Narrow = Lay(TEXT("word word"), {}, WordWidth * 0.5f);
	EXPECT_TRUE(ExactlyEqual(Blocks(*Narrow), TEXT("|word /|word/")));
}

TEST_F(FRichTextLayoutTest, JustificationShiftsEachLineInItsRoom)
{
	const TSharedRef<FSlateTextLayout> Layout = Lay(TEXT("wide line\nx"));
	const float Wide = Layout->GetLineViews()[0].Size.X;
	const float Narrow = Layout->GetLineViews()[1].Size.X;
	Layout->SetJustification(ETextJustify::Right);
	Layout->UpdateIfNeeded();
	// Without a visible region the room is the widest line, so the wide line itself does not move.
	EXPECT_FLOAT_EQ(Layout->GetLineViews()[0].Blocks[0]->GetLocationOffset().X, 0.0f);
	EXPECT_FLOAT_EQ(Layout->GetLineViews()[1].Blocks[0]->GetLocationOffset().X, Wide - Narrow);
	// A wider region becomes the room at once: the offset is read with no UpdateIfNeeded between.
	Layout->SetVisibleRegion(FVector2D(Wide + 100.0f, 0.0f));
	EXPECT_FLOAT_EQ(Layout->GetLineViews()[1].Blocks[0]->GetLocationOffset().X, Wide + 100.0f - Narrow);
	Layout->SetJustification(ETextJustify::Center);
	Layout->UpdateIfNeeded();
	EXPECT_FLOAT_EQ(Layout->GetLineViews()[0].Offset.X, 50.0f);
}

TEST_F(FRichTextLayoutTest, GetTextWritesTheLayoutBackAsMarkup)
{
	const TSharedRef<FTestClaimDecorator> Claim = MakeShared<FTestClaimDecorator>(TEXT("t"), FLinearColor::Red);
	const TSharedRef<FSlateTextLayout> Layout = Lay(TEXT("a<t>b&lt;</>\nc"), {Claim});
	FString Markup;
	// The marshaller escapes the less-than sign again on the way out, while GetAsText gives the
	// bare characters without tags.
	Marshaller->GetText(Markup, *Layout);
	EXPECT_TRUE(ExactlyEqual(Markup, TEXT("a<t>b&lt;</>\nc"))) << TCHAR_TO_UTF8(*Markup);
	FString Plain;
	Layout->GetAsText(Plain);
	EXPECT_TRUE(ExactlyEqual(Plain, TEXT("ab<\nc")));
	EXPECT_FALSE(Marshaller->IsDirty());
	Marshaller->MakeDirty();
	EXPECT_TRUE(Marshaller->IsDirty());
}

TEST_F(FRichTextLayoutTest, AScaleChangeShapesAgainAtTheNewScale)
{
	const TSharedRef<FSlateTextLayout> Layout = Lay(TEXT("hill"));
	const float Width = Layout->GetDrawSize().X;
	Layout->SetScale(2.0f);
	Layout->UpdateIfNeeded();
	// The draw size is in scaled units and GetSize in unscaled ones, so just the first doubles.
	// Glyphs shaped at twice the size need not be exactly twice as wide, hence the tolerances.
	EXPECT_NEAR(Layout->GetDrawSize().X, 2.0f * Width, 4.0f);
	EXPECT_NEAR(Layout->GetSize().X, Width, 2.0f);
}
