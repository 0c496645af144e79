/*
 * Exercises the per-character decorator through real widgets: markup is parsed into runs, the runs
 * are painted into an element list, and tints, layers and positions are read back from it. The
 * fixture holds one block, its Slate widget and a clock that moves only when a test changes Now,
 * so fade-in progress comes out as an exact number. A test first calls Show, because the decorator
 * and its runs exist only once the widget has been built and laid out. Paint must come before a
 * check of line positions, since painting is what records them in the runs.
 */
#include "Engine/World.h"
#include "Framework/Text/SlateTextLayout.h"
#include "KW_AnimTextTestTypes.h"
#include "Misc/ClockTestHooks.h"
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"
#include "TestEngine.h"
#include "TestStrings.h"
#include "Types/PaintArgs.h"
#include "Widgets/Text/SRichTextBlock.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** A built block whose paints use an application clock the test sets. */
class FAnimCharColorDecoratorTest : public testing::Test
{
protected:
	// The lambda reads Now at each call, so a test moves the clock by assigning to Now. Members
	// are constructed in declaration order, and Now stands before Clock so that it already holds
	// 100.0 when the override is installed.
	FAnimCharColorDecoratorTest() : Clock(nullptr, [this] { return Now; })
	{
		Block = NewObject<UKW_AnimRichTextBlockProbe>(Engine.StartGame());
	}

	// The style goes in before the text and the widget, so the first runs are already made with
	// it. The closing prepass forces the layout, which is when the markup is parsed and Runs()
	// fills. Without it a test would look at an empty array.
	void Show(const TCHAR* Markup, const FTextBlockStyle* Style = nullptr)
	{
		if (Style != nullptr)
		{
			Block->SetDefaultTextStyle(*Style);
		}
		Block->SetText(FText::FromString(Markup));
		Slate = Block->TakeWidget();
		Block->ForceLayoutPrepass();
	}

	// Dereferences the block's decorator, which is null until the first widget is built, so Show
	// has to run first. Runs() goes through the current text decorator at each call and therefore
	// follows a replacement.
	UKW_AnimCharColorDecorator& Decorator() const { return *Block->CharColorDecorator; }
	const TArray<TSharedRef<FKW_AnimCharRun>>& Runs() const { return Decorator().GetTextDecorator()->Runs; }

	/** Paints the block at the origin, tinted by Alpha, under a parent that is enabled or not. */
	const FSlateWindowElementList& Paint(float Alpha = 1.0f, bool bParentEnabled = true)
	{
		// Every call refills the same list and returns a reference to it. An element reference
		// taken from an earlier paint must not be used after the next one.
		Elements.ResetElementList();
		FWidgetStyle Style;
		Style.SetColorAndOpacityTint(FLinearColor(1.0f, 1.0f, 1.0f, Alpha));
		Slate->Paint(FPaintArgs(nullptr, Now, 0.0f),
					 FGeometry::MakeRoot(FVector2D(600.0f, 300.0f), FSlateLayoutTransform()),
					 FSlateRect(0.0f, 0.0f, 600.0f, 300.0f), Elements, 0, Style, bParentEnabled);
		return Elements;
	}

	FTestEngine Engine;
	double Now = 100.0;
	UE::ClockTestHooks::FScopedClockOverride Clock;
	UKW_AnimRichTextBlockProbe* Block = nullptr;
	TSharedPtr<SWidget> Slate;
	FSlateWindowElementList Elements;
};
} // namespace

// Phase repeats every 50 characters, so the first run needs more than 50 letters to show the wrap.
// The second run shows that both values depend on the index within the run, not within the block.
TEST_F(FAnimCharColorDecoratorTest, EveryRunStartsTheSamePhaseAndNoiseSequence)
{
	FString Long;
	for (int32 Index = 0; Index < 60; ++Index)
	{
		Long.AppendChar(TCHAR('a' + Index % 26));
	}
	Show(*(TEXT("<t>") + Long + TEXT("</> <text>xyz</>")));
	// The space between the tags is plain text and makes no run of this decorator, hence two runs
	// and not three.
	ASSERT_EQ(Runs().Num(), 2);
	const TArray<FKW_AnimCharState>& First = Runs()[0]->Chars;
	const TArray<FKW_AnimCharState>& Second = Runs()[1]->Chars;
	ASSERT_EQ(First.Num(), 60);
	EXPECT_FLOAT_EQ(First[0].Phase, 0.1f);
	// Index 49 is the last before the wrap: 0.1 + 0.018 x 49 = 0.982. Index 50 is 0 mod 50 and
	// falls back to 0.1.
	EXPECT_FLOAT_EQ(First[49].Phase, 0.1f + 0.018f * 49.0f);
	EXPECT_FLOAT_EQ(First[50].Phase, 0.1f);
	EXPECT_FLOAT_EQ(Second[0].Phase, 0.1f);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// The noise matches because each run seeds the shared generator again before drawing.
		// Without the new seed the second run would continue the sequence at draw 61.
		EXPECT_FLOAT_EQ(Second[Index].Noise, First[Index].Noise);
		EXPECT_GE(First[Index].Noise, 0.1f);
		EXPECT_LE(First[Index].Noise, 1.0f);
	}
	EXPECT_NE(First[0].Noise, First[1].Noise);
	EXPECT_EQ(Runs()[1]->CharIndexOffset, 60);

	// The shared generator is left as making any run leaves it.
	FMath::SRandInit(1029384756);
	// Three draws stand for the three characters of "abc", so Expected is the fourth value of the
	// sequence. Making the run seeds again and takes three draws, which leaves that same fourth
	// value as the next one.
	for (int32 Index = 0; Index < 3; ++Index)
	{
		FMath::SRand();
	}
	const float Expected = FMath::SRand();
	FKW_AnimCharRun Made(FRunInfo(TEXT("t")), MakeShared<FString>(TEXT("abc")), FTextBlockStyle(), FTextRange(0, 3), 0);
	EXPECT_FLOAT_EQ(FMath::SRand(), Expected);
}

TEST_F(FAnimCharColorDecoratorTest, EachCharacterIsDrawnWithItsStateInItsTint)
{
	Show(TEXT("<t>ab</>"));
	const FSlateWindowElementList& Painted = Paint();
	// Without a shadow there is one element per character. The paint starts from layer 0 and each
	// character takes the next layer, which gives 1 and 2.
	ASSERT_EQ(Painted.Num(), 2);
	const FSlateDrawElement& A = Painted.GetDrawElements()[0];
	const FSlateDrawElement& B = Painted.GetDrawElements()[1];
	const FKW_AnimCharState& StateA = Runs()[0]->Chars[0];
	// No fade-in: blue is the reveal value, alpha the visibility.
	EXPECT_EQ(A.GetTint(), FLinearColor(StateA.Phase, StateA.Noise, 1.0f, 1.0f));
	EXPECT_EQ(A.GetLayer(), 1);
	EXPECT_EQ(B.GetLayer(), 2);
	ASSERT_EQ(A.GetShapedGlyphSequence()->GetGlyphsToRender().Num(), 1);
	// The second character starts where the first one's measured width ends, although the two are
	// shaped separately.
	EXPECT_FLOAT_EQ(B.GetPosition().X - A.GetPosition().X, float(A.GetShapedGlyphSequence()->GetMeasuredWidth()));
	// Each character's element has its block's size.
	EXPECT_EQ(A.GetLocalSize(), B.GetLocalSize());

	Decorator().HideAllCharacters();
	const FSlateWindowElementList& Hidden = Paint();
	// Hidden characters are still drawn, so the count stays 2 and only the alpha falls to 0, for
	// the outline as well.
	ASSERT_EQ(Hidden.Num(), 2);
	EXPECT_FLOAT_EQ(Hidden.GetDrawElements()[0].GetTint().A, 0.0f);
	EXPECT_FLOAT_EQ(Hidden.GetDrawElements()[0].GetOutlineTint().A, 0.0f);

	Decorator().StartCharacterAnimation(0, 1.0f, 0.3f);
	const FSlateWindowElementList& Fading = Paint(0.5f);
	// The fade-in began 0.3 s ago and lasts 1 s, so blue is 0.1 + 0.9 x 0.3 = 0.37. It climbs from
	// 0.1, not from 0.
	EXPECT_NEAR(Fading.GetDrawElements()[0].GetTint().B, 0.1f + 0.3f * 0.9f, 1e-5f);
	// Alpha is the widget's tint times the visibility: 0.5 x 1 for the fading character, 0.5 x 0
	// for the hidden one. The progress of the fade-in does not enter it.
	EXPECT_FLOAT_EQ(Fading.GetDrawElements()[0].GetTint().A, 0.5f);
	EXPECT_FLOAT_EQ(Fading.GetDrawElements()[1].GetTint().A, 0.0f);
	Now += 0.5;
	// Another 0.5 s makes the progress 0.8 and blue 0.82. Five seconds later the progress is held
	// at 1, so blue stops at 1.0.
	EXPECT_NEAR(Paint().GetDrawElements()[0].GetTint().B, 0.1f + 0.8f * 0.9f, 1e-5f);
	Now += 5.0;
	EXPECT_FLOAT_EQ(Paint().GetDrawElements()[0].GetTint().B, 1.0f);

	// Each character is drawn with the disabled effect under a disabled parent, and plainly otherwise.
	EXPECT_EQ(Paint().GetDrawElements()[0].GetDrawEffects(), ESlateDrawEffect::None);
	const FSlateWindowElementList& Disabled = Paint(1.0f, false);
	ASSERT_EQ(Disabled.Num(), 2);
	for (const FSlateDrawElement& Element : Disabled.GetDrawElements())
	{
		EXPECT_EQ(Element.GetDrawEffects(), ESlateDrawEffect::DisabledEffect);
	}
}

TEST_F(FAnimCharColorDecoratorTest, AShadowIsDrawnBeforeEachCharacterAndANegativeOffsetMovesTheText)
{
	FTextBlockStyle Style;
	// With an x offset of -2 the shadow belongs to the left of its character. The test compares
	// the two positions, so it holds the distance of 2 and not which of the two was moved.
	Style.SetShadowOffset(FVector2D(-2.0f, 0.0f)).SetShadowColorAndOpacity(FLinearColor(0.0f, 0.0f, 0.0f, 0.5f));
	Style.Font.OutlineSettings.OutlineSize = 1;
	Style.Font.OutlineSettings.OutlineColor = FLinearColor(1.0f, 0.0f, 0.0f, 0.25f);
	Show(TEXT("<t>a</>"), &Style);
	ASSERT_EQ(Runs().Num(), 1);
	EXPECT_FLOAT_EQ(Runs()[0]->ShadowAlpha, 0.5f);
	EXPECT_FLOAT_EQ(Runs()[0]->OutlineAlpha, 0.25f);
	const FSlateWindowElementList& Painted = Paint();
	ASSERT_EQ(Painted.Num(), 2);
	const FSlateDrawElement& Shadow = Painted.GetDrawElements()[0];
	const FSlateDrawElement& Text = Painted.GetDrawElements()[1];
	const FKW_AnimCharState& State = Runs()[0]->Chars[0];
	EXPECT_EQ(Shadow.GetLayer(), 1);
	EXPECT_EQ(Text.GetLayer(), 2);
	EXPECT_FLOAT_EQ(Text.GetPosition().X - Shadow.GetPosition().X, 2.0f);
	// The shadow shares the character's phase but sends 0 in green, and its alpha comes from the
	// style's shadow opacity of 0.5.
	EXPECT_EQ(Shadow.GetTint(), FLinearColor(State.Phase, 0.0f, 1.0f, 0.5f));
	EXPECT_EQ(Shadow.GetOutlineTint(), Shadow.GetTint());
	// The outline tint repeats the character's three colour channels and takes only its alpha,
	// 0.25, from the outline colour.
	EXPECT_EQ(Text.GetOutlineTint(), FLinearColor(State.Phase, State.Noise, 1.0f, 0.25f));
	// The shadow is shaped without the outline, which does not apply to shadows.
	EXPECT_EQ(Shadow.GetShapedGlyphSequence()->GetFontOutlineSettings().OutlineSize, 0);
	EXPECT_EQ(Text.GetShapedGlyphSequence()->GetFontOutlineSettings().OutlineSize, 1);

	// An outline that applies to shadows stays, in the shadow's colour.
	Style.Font.OutlineSettings.bApplyOutlineToDropShadows = true;
	Show(TEXT("<t>a</>"), &Style);
	// The reference points into the fixture's element list, so it stays valid until the next
	// Paint.
	const FSlateDrawElement& OutlinedShadow = Paint().GetDrawElements()[0];
	EXPECT_EQ(OutlinedShadow.GetShapedGlyphSequence()->GetFontOutlineSettings().OutlineSize, 1);
	EXPECT_EQ(OutlinedShadow.GetShapedGlyphSequence()->GetFontOutlineSettings().OutlineColor,
			  Style.ShadowColorAndOpacity);

	// A shadow in the outline's own colour is the character's shaped glyphs drawn again.
	Style.SetShadowColorAndOpacity(Style.Font.OutlineSettings.OutlineColor);
	Show(TEXT("<t>a</>"), &Style);
	const FSlateWindowElementList& SameColour = Paint();
	ASSERT_EQ(SameColour.Num(), 2);
	// This compares the shared pointers, so both elements must hold the very same glyph sequence.
	// An equal sequence shaped a second time would not pass.
	EXPECT_TRUE(SameColour.GetDrawElements()[0].GetShapedGlyphSequence() ==
				SameColour.GetDrawElements()[1].GetShapedGlyphSequence());
}

TEST_F(FAnimCharColorDecoratorTest, AtAScaleOffsetsArePixelsAndLinePositionsStayInLayoutUnits)
{
	FTextBlockStyle Style;
	Style.SetShadowOffset(FVector2D(3.0f, -1.0f)).SetShadowColorAndOpacity(FLinearColor(0.0f, 0.0f, 0.0f, 0.5f));
	Show(TEXT("<t>ab</>"), &Style);
	// Lays the text out at scale 2, matching the geometry below: 300 x 150 local units at that
	// scale fill the 600 x 300 culling rectangle.
	Slate->SlatePrepass(2.0f);
	Elements.ResetElementList();
	Slate->Paint(FPaintArgs(nullptr, Now, 0.0f),
				 FGeometry::MakeRoot(FVector2D(300.0f, 150.0f), FSlateLayoutTransform(2.0f)),
				 FSlateRect(0.0f, 0.0f, 600.0f, 300.0f), Elements, 0, FWidgetStyle(), true);
	// Two characters with a shadow each give four elements, in the order shadow a, a, shadow b, b.
	// Indices 0, 1 and 3 below rely on that order.
	ASSERT_EQ(Elements.Num(), 4);
	const FSlateDrawElement& ShadowA = Elements.GetDrawElements()[0];
	const FSlateDrawElement& TextA = Elements.GetDrawElements()[1];
	const FSlateDrawElement& TextB = Elements.GetDrawElements()[3];
	const TSharedRef<ILayoutBlock> Block0 = Block->TextLayout->GetLineViews()[0].Blocks[0];
	// Offsets are the style's units times the scale, in window pixels.
	EXPECT_FLOAT_EQ(ShadowA.GetPosition().X - TextA.GetPosition().X, 6.0f);
	EXPECT_FLOAT_EQ(TextA.GetPosition().Y - ShadowA.GetPosition().Y, 2.0f);
	// The y offset of -1 moves the text down by 1 x 2 = 2 pixels from its block. The x offset of 3
	// puts the shadow 3 x 2 = 6 pixels to the right.
	EXPECT_FLOAT_EQ(TextA.GetPosition().Y, Block0->GetLocationOffset().Y + 2.0f);
	EXPECT_FLOAT_EQ(TextB.GetPosition().X - TextA.GetPosition().X,
					float(TextA.GetShapedGlyphSequence()->GetMeasuredWidth()));
	EXPECT_FLOAT_EQ(TextA.GetScale(), 2.0f);
	// Local size is in unscaled units, so the block's scaled size is halved.
	EXPECT_EQ(TextA.GetLocalSize(), Block0->GetSize() * 0.5f);
	// The line position keeps the scaled layout's units and the text's own offset.
	Decorator().StartCharacterAnimation(0, 1.0f, 0.0f);
	// StartCharacterAnimation is called for its recomputation: it takes the positions that the
	// paint above stored in the run.
	EXPECT_FLOAT_EQ(Decorator().MaxYCharTotal, Block0->GetLocationOffset().Y + 2.0f);

	// Hidden characters draw their shadows with no alpha either.
	Decorator().HideAllCharacters();
	const FSlateWindowElementList& Hidden = Paint();
	ASSERT_EQ(Hidden.Num(), 4);
	for (const FSlateDrawElement& Element : Hidden.GetDrawElements())
	{
		EXPECT_FLOAT_EQ(Element.GetTint().A, 0.0f);
		EXPECT_FLOAT_EQ(Element.GetOutlineTint().A, 0.0f);
	}
}

TEST_F(FAnimCharColorDecoratorTest, ARunKeepsItsNameAndTheValuesOfItsMetadata)
{
	Show(TEXT("x<Pause Speed=\"slow\" mood=\"&quot;calm&quot;\">ab</>"));
	ASSERT_EQ(Runs().Num(), 1);
	const FRunInfo& Info = Runs()[0]->GetRunInfo();
	EXPECT_TRUE(ExactlyEqual(Info.Name, TEXT("Pause")));
	ASSERT_EQ(Info.MetaData.Num(), 2);
	// FString map keys compare without regard to case, so "speed" finds the attribute written as
	// "Speed". The value of "mood" comes back with its entities turned into quotes.
	EXPECT_TRUE(ExactlyEqual(Info.MetaData[TEXT("speed")], TEXT("slow")));
	EXPECT_TRUE(ExactlyEqual(Info.MetaData[TEXT("mood")], TEXT("\"calm\"")));
	// The model text of the line holds the content only, and the run's range covers it.
	FString Drawn;
	Runs()[0]->AppendTextTo(Drawn);
	EXPECT_TRUE(ExactlyEqual(Drawn, TEXT("ab")));
	// The "x" before the tag takes model index 0, so the run begins at 1 and its two characters
	// give the half-open range 1 to 3.
	EXPECT_EQ(Runs()[0]->RangeBegin, 1);
	EXPECT_EQ(Runs()[0]->GetTextRange(), FTextRange(1, 3));
}

TEST_F(FAnimCharColorDecoratorTest, RunsAreNumberedInOrderAndAnEmptyRunTakesNoIndex)
{
	Show(TEXT("<t></><t>\x200B</><Pause>ab</>"));
	ASSERT_EQ(Runs().Num(), 3);
	EXPECT_EQ(Runs()[0]->Chars.Num(), 0);
	// The empty run moves the numbering by nothing, so the next run also starts at 0. The
	// zero-width space does count as a character: 0 + 1 + 2 leaves 3 as the next index.
	EXPECT_EQ(Runs()[0]->CharIndexOffset, 0);
	EXPECT_EQ(Runs()[1]->CharIndexOffset, 0);
	EXPECT_EQ(Runs()[1]->Chars.Num(), 1);
	EXPECT_EQ(Runs()[2]->CharIndexOffset, 1);
	EXPECT_EQ(Decorator().GetTextDecorator()->NextCharIndex, 3);

	Decorator().ClearRuns();
	EXPECT_EQ(Runs().Num(), 0);
	Block->SetText(FText::FromString(TEXT("<text>z</>")));
	Block->ForceLayoutPrepass();
	ASSERT_EQ(Runs().Num(), 1);
	EXPECT_EQ(Runs()[0]->CharIndexOffset, 0);
}

TEST_F(FAnimCharColorDecoratorTest, AnimationsStartWhereARunCoversTheIndexAndMaxYIsRecomputed)
{
	Show(TEXT("<t>ab</>\n<t>cd</>"));
	// Stores the painted line positions in the runs. Without this paint MaxYCharTotal would have
	// nothing to report.
	Paint();
	Decorator().HideAllCharacters();
	// With two characters on each line, index 2 is the first character of the second run.
	Decorator().StartCharacterAnimation(2, 0.5f, 0.1f);
	const FKW_AnimCharState& C = Runs()[1]->Chars[0];
	EXPECT_FLOAT_EQ(C.AnimDuration, 0.5f);
	// LateBy is a float, so the expected value subtracts 0.1f and not 0.1. The difference between
	// the two would fail a comparison at double precision.
	EXPECT_DOUBLE_EQ(C.AnimStartTime, Now - 0.1f);
	EXPECT_FLOAT_EQ(C.Visibility, 1.0f);
	EXPECT_FLOAT_EQ(Runs()[0]->Chars[1].Visibility, 0.0f);
	const float SecondLine = Block->TextLayout->GetLineViews()[1].Blocks[0]->GetLocationOffset().Y;
	EXPECT_FLOAT_EQ(Decorator().MaxYCharTotal, SecondLine);
	// "c" has a fade-in by now but has not been painted with it, so no run reports a fading line
	// yet.
	EXPECT_FLOAT_EQ(Decorator().MaxYChar, 0.0f);
	Paint();
	// No run covers index 99, so no character changes, but both maxima are still recomputed and
	// pick up the paint just made.
	Decorator().StartCharacterAnimation(99, 1.0f, 0.0f);
	EXPECT_FLOAT_EQ(Decorator().MaxYChar, SecondLine);

	Decorator().ShowRunCharacters(2);
	EXPECT_FLOAT_EQ(Runs()[1]->Chars[1].Visibility, 1.0f);
	EXPECT_FLOAT_EQ(Runs()[1]->Chars[0].AnimDuration, 0.0f);
	EXPECT_FLOAT_EQ(Runs()[0]->Chars[0].Visibility, 0.0f);
	// Index 1 lies inside the first run but does not start it, and only a run's first index
	// selects it, so nothing is shown.
	Decorator().ShowRunCharacters(1);
	EXPECT_FLOAT_EQ(Runs()[0]->Chars[0].Visibility, 0.0f);
	Decorator().ShowAllCharacters();
	EXPECT_FLOAT_EQ(Runs()[0]->Chars[0].Visibility, 1.0f);
	EXPECT_FLOAT_EQ(Runs()[0]->MaxYAnimated, 0.0f);

	// Without runs, both values go back to 0.
	ASSERT_GT(Decorator().MaxYCharTotal, 0.0f);
	Decorator().ClearRuns();
	Decorator().StartCharacterAnimation(0, 1.0f, 0.0f);
	EXPECT_FLOAT_EQ(Decorator().MaxYChar, 0.0f);
	EXPECT_FLOAT_EQ(Decorator().MaxYCharTotal, 0.0f);
}

TEST_F(FAnimCharColorDecoratorTest, TheStyleIsTakenAtCreationAndAppliedOnlyToLaterRuns)
{
	FTextBlockStyle Small;
	Small.SetFontSize(10);
	Show(TEXT("<t>a</>"), &Small);
	EXPECT_EQ(Decorator().GetTextDecorator()->TextStyle.Font.Size, 10);
	FTextBlockStyle Large;
	Large.SetFontSize(30);
	// Writing the field directly bypasses the setter, which would make the widget parse again.
	// Only ApplyTextStyle is then at work, and the existing run must keep size 10.
	Block->DefaultTextStyleOverride = Large;
	Decorator().ApplyTextStyle(Block);
	EXPECT_EQ(Decorator().GetTextDecorator()->TextStyle.Font.Size, 30);
	EXPECT_EQ(Runs()[0]->GetTextStyle().Font.Size, 10);
}

TEST_F(FAnimCharColorDecoratorTest, OperationsNeedATextDecoratorAndALiveObject)
{
	// CreateDecorator was not called on this object, so it has no text decorator. Each operation
	// has to return quietly and must not create one.
	UKW_AnimCharColorDecorator* const Fresh = NewObject<UKW_AnimCharColorDecorator>();
	Fresh->HideAllCharacters();
	Fresh->ShowAllCharacters();
	Fresh->ShowRunCharacters(0);
	Fresh->StartCharacterAnimation(0, 1.0f, 0.0f);
	Fresh->ClearRuns();
	Fresh->ApplyTextStyle(Block);
	EXPECT_FALSE(Fresh->GetTextDecorator().IsValid());

	// While the object is pending destruction, four of the operations do nothing.
	FTextBlockStyle Large;
	Large.SetFontSize(30);
	const std::pair<const char*, std::function<void(UKW_AnimCharColorDecorator&)>> Ignored[] = {
		{"HideAllCharacters", [](UKW_AnimCharColorDecorator& D) { D.HideAllCharacters(); }},
		{"ShowAllCharacters", [](UKW_AnimCharColorDecorator& D) { D.ShowAllCharacters(); }},
		{"ShowRunCharacters", [](UKW_AnimCharColorDecorator& D) { D.ShowRunCharacters(0); }},
		{"ApplyTextStyle", [this](UKW_AnimCharColorDecorator& D) { D.ApplyTextStyle(Block); }},
	};
	Show(TEXT("<t>ab</>"));
	for (const auto& [Name, Operation] : Ignored)
	{
		SCOPED_TRACE(Name);
		// Neither hiding (0) nor showing (1) yields 0.5, so any change to the value shows that the
		// operation acted.
		Runs()[0]->Chars[0].Visibility = 0.5f;
		// This block was shown without a style of its own, so the override flag has to be set for
		// the new size to become its current default style.
		Block->bOverrideDefaultStyle = true;
		Block->DefaultTextStyleOverride = Large;
		const int32 SizeBefore = Decorator().GetTextDecorator()->TextStyle.Font.Size;
		Decorator().MarkPendingKill();
		Operation(Decorator());
		EXPECT_FLOAT_EQ(Runs()[0]->Chars[0].Visibility, 0.5f);
		EXPECT_EQ(Decorator().GetTextDecorator()->TextStyle.Font.Size, SizeBefore);
		Decorator().ClearPendingKill();
		Operation(Decorator());
		// The same operation must work once the mark is cleared, or the check above would prove
		// nothing. Three operations change the visibility and ApplyTextStyle changes the size,
		// hence the either-or.
		EXPECT_TRUE(Runs()[0]->Chars[0].Visibility != 0.5f ||
					Decorator().GetTextDecorator()->TextStyle.Font.Size != SizeBefore);
	}

	// The other two still act.
	Decorator().HideAllCharacters();
	Decorator().MarkPendingKill();
	Decorator().StartCharacterAnimation(1, 1.0f, 0.0f);
	EXPECT_FLOAT_EQ(Runs()[0]->Chars[1].Visibility, 1.0f);
	Decorator().ClearRuns();
	EXPECT_EQ(Decorator().GetTextDecorator()->Runs.Num(), 0);
	Decorator().ClearPendingKill();
	// Starting the destruction runs BeginDestroy, which must let go of the text decorator.
	Decorator().ConditionalBeginDestroy();
	EXPECT_FALSE(Decorator().GetTextDecorator().IsValid());
}
