/*
 * Drives the printing block through a real world, timer manager and Slate widget, and follows a
 * print from its first step to FinishedEvent. Show parses the text into the decorator's runs,
 * Print starts the timer, and each Wait advances the world by one frame in which due steps are
 * taken. Results are read from the character states, the block's protected counters and a listener
 * that counts the event. The application clock is tied to world time, so the start of a fade-in
 * can be compared with the start of the print. The last test checks what the module registers for
 * reflection and scripts.
 */
#include "Engine/DataTable.h"
#include "Engine/World.h"
#include "Framework/Text/SlateTextLayout.h"
#include "KW_AnimTextTestTypes.h"
#include "Misc/ClockTestHooks.h"
#include "Modules/ModuleManager.h"
#include "ReflectionChecks.h"
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"
#include "TestEngine.h"
#include "TestStrings.h"
#include "TimerManager.h"
#include "Widgets/Text/SRichTextBlock.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace
{
/** A block in a playing world; the application clock follows the world's clock. */
class FAnimRichTextBlockTest : public testing::Test
{
protected:
	// The override is installed before the constructor body sets World, so the lambda has to cope
	// with a null pointer if the clock is read while the game starts.
	FAnimRichTextBlockTest()
		: Clock(nullptr, [this] { return World != nullptr ? double(World->GetTimeSeconds()) : 0.0; })
	{
		World = Engine.StartGame();
		Block = NewObject<UKW_AnimRichTextBlockProbe>(World);
		Listener = NewObject<UKW_FinishedListener>(World);
		// Rooted so that its count can still be read after a test collects garbage.
		Listener->AddToRoot();
		Block->FinishedEvent.AddDynamic(Listener, &UKW_FinishedListener::OnFinished);
	}

	/** Sets the text, builds the widget and lays it out; the widget is kept. */
	void Show(const TCHAR* Markup)
	{
		// The text goes in before the widget is built, and the prepass then parses it, so the
		// decorator's runs exist when Show returns. Keeping the widget in Slate matters because
		// the block itself does not keep it alive.
		Block->SetText(FText::FromString(Markup));
		Slate = Block->TakeWidget();
		Block->ForceLayoutPrepass();
	}

	/** Starts the print and notes when. */
	void Print()
	{
		Block->PrintLetterByLetter();
		StartTime = World->GetTimeSeconds();
	}

	/** Advances the world by Seconds in one frame. */
	void Wait(float Seconds) { Engine.Tick(Seconds); }

	const FKW_AnimCharTextDecorator& Decorator() const { return *Block->CharColorDecorator->GetTextDecorator(); }
	/** The state of the decorator's character Index. */
	const FKW_AnimCharState& Char(int32 Index) const
	{
		// Finds the run whose index range holds Index. With offsets 0 and 2 and two characters
		// each, index 3 is the second character of the second run. An empty run covers no index
		// and is passed over.
		for (const TSharedRef<FKW_AnimCharRun>& Run : Decorator().Runs)
		{
			if (Index >= Run->CharIndexOffset && Index < Run->CharIndexOffset + Run->Chars.Num())
			{
				return Run->Chars[Index - Run->CharIndexOffset];
			}
		}
		// A function that returns a value cannot use ASSERT, so the failure is recorded and a
		// static default state returned, whose reference stays valid.
		static const FKW_AnimCharState None;
		ADD_FAILURE() << "no character " << Index;
		return None;
	}
	int32 NumChars() const
	{
		int32 Count = 0;
		for (const TSharedRef<FKW_AnimCharRun>& Run : Decorator().Runs)
		{
			Count += Run->Chars.Num();
		}
		return Count;
	}
	// The duration tells a printed character from one that StopPrintAndShowText made visible,
	// which has none. It does not say that the fade-in is over.
	bool IsRevealed(int32 Index) const { return Char(Index).Visibility == 1.0f && Char(Index).AnimDuration > 0.0f; }
	bool IsHidden(int32 Index) const { return Char(Index).Visibility == 0.0f; }
	/** When character Index began to fade in, from the print's start. */
	double RevealedAt(int32 Index) const { return Char(Index).AnimStartTime - StartTime; }

	FTestEngine Engine;
	UWorld* World = nullptr;
	// Declared after World, so the pointer its lambda reads is already initialised to null.
	UE::ClockTestHooks::FScopedClockOverride Clock;
	UKW_AnimRichTextBlockProbe* Block = nullptr;
	UKW_FinishedListener* Listener = nullptr;
	TSharedPtr<SWidget> Slate;
	double StartTime = 0.0;
};
} // namespace

// The timeline of the shortest full print: a at 0.10 s, b at 0.12 s, and the event at 0.14 s.
TEST_F(FAnimRichTextBlockTest, TwoLettersPrintAtATenthAndOneStepLaterThenFinish)
{
	Show(TEXT("<t>ab</>"));
	Print();
	EXPECT_TRUE(Block->IsAnimPrintingLetterByLetter());
	EXPECT_TRUE(IsHidden(0) && IsHidden(1));
	Wait(0.1f);
	EXPECT_TRUE(IsRevealed(0));
	EXPECT_NEAR(RevealedAt(0), 0.1, 1e-4);
	EXPECT_FLOAT_EQ(Char(0).AnimDuration, 1.0f);
	EXPECT_TRUE(IsHidden(1));
	Wait(0.02f);
	EXPECT_TRUE(IsRevealed(1));
	EXPECT_NEAR(RevealedAt(1), 0.12, 1e-4);
	// The last letter is out but the print is not over: the timer runs for one more interval, and
	// the call that finds no step left completes it.
	EXPECT_EQ(Listener->Calls, 0);
	Wait(0.02f);
	EXPECT_EQ(Listener->Calls, 1);
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
	EXPECT_FALSE(World->GetTimerManager().IsTimerActive(Block->PrintTimer));
	// A further second shows that no timer is left to broadcast the event again.
	Wait(1.0f);
	EXPECT_EQ(Listener->Calls, 1);
	// Revealed characters stay revealed.
	EXPECT_TRUE(IsRevealed(0) && IsRevealed(1));
}

TEST_F(FAnimRichTextBlockTest, ALateCallTakesEveryDueStepEachAsLateAsItsStep)
{
	Show(TEXT("<t>abcdef</>"));
	Print();
	// One frame of 0.15 s covers the steps due at 0.10, 0.12 and 0.14 s. They are late by 0.05,
	// 0.03 and 0.01 s, and each fade-in is dated back by its own delay, so the letters stay 0.02 s
	// apart.
	Wait(0.15f);
	EXPECT_NEAR(RevealedAt(0), 0.15 - 0.05, 1e-4);
	EXPECT_NEAR(RevealedAt(1), 0.15 - 0.03, 1e-4);
	EXPECT_NEAR(RevealedAt(2), 0.15 - 0.01, 1e-4);
	EXPECT_TRUE(IsHidden(3));
	// The timer is armed for what is left until the fourth step: 0.16 - 0.15 = 0.01 s. A full
	// interval counted from the late call would let the print drift.
	EXPECT_NEAR(World->GetTimerManager().GetTimerRemaining(Block->PrintTimer), 0.01f, 1e-4f);
	Wait(0.01f);
	EXPECT_NEAR(RevealedAt(3), 0.16, 1e-4);
}

TEST_F(FAnimRichTextBlockTest, OtherRunsTakeOneStepEachAndStartNoFadeIn)
{
	Block->DecoratorClasses = {UKW_SpacerDecorator::StaticClass()};
	Show(TEXT("<t>a</>plain<img/><t>b</>"));
	// Only the tagged letters get an index, so b is character 1 however much stands between it and
	// a.
	ASSERT_EQ(NumChars(), 2);
	Print();
	Wait(0.1f);
	EXPECT_TRUE(IsRevealed(0));
	Wait(0.02f); // the untagged text
	Wait(0.02f); // the image
	EXPECT_TRUE(IsHidden(1));
	Wait(0.02f);
	EXPECT_TRUE(IsRevealed(1));
	EXPECT_NEAR(RevealedAt(1), 0.16, 1e-4);
	// The five characters of "plain" count towards the total even though one timer step passes
	// them all. The timeline is a at 0.10, "plain" at 0.12, the image at 0.14 and b at 0.16 s.
	EXPECT_EQ(Block->TotalSteps, 1 + 5 + 1 + 1);
	Wait(0.02f);
	EXPECT_EQ(Listener->Calls, 1);
}

TEST_F(FAnimRichTextBlockTest, EmptyAndZeroWidthRunsTakeOneStepAndLaterLettersAreRevealed)
{
	Show(TEXT("<t>a</><t></><t>\x200B</><Pause>b</><text>c</>"));
	// The decorator numbers a, the zero-width space, b and c; the empty run has no character.
	ASSERT_EQ(NumChars(), 4);
	Print();
	Wait(0.1f);
	// Four more steps reach 0.18 s: the empty run at 0.12, the zero-width space at 0.14, b at 0.16
	// and c at 0.18.
	for (int32 Step = 0; Step < 4; ++Step)
	{
		Wait(0.02f);
	}
	EXPECT_TRUE(IsRevealed(0));
	EXPECT_TRUE(IsRevealed(2));
	EXPECT_TRUE(IsRevealed(3));
	EXPECT_NEAR(RevealedAt(2), 0.16, 1e-4);
	EXPECT_NEAR(RevealedAt(3), 0.18, 1e-4);
	// The count is a decorator index, so it has to move past the zero-width space at index 1.
	// Otherwise b and c would be looked up one place too early.
	EXPECT_EQ(Block->PrintedCount, 3);
	Wait(0.02f);
	EXPECT_EQ(Listener->Calls, 1);
}

TEST_F(FAnimRichTextBlockTest, ASpeedOfZeroTakesEveryStepAfterTheFirstAtOnce)
{
	Block->TextPrintSpeed = 0.0f;
	Show(TEXT("<t>abc</>d<t>e</>"));
	Print();
	// The zero speed does not shorten the initial 0.1 s, so nothing shows at half that time.
	Wait(0.05f);
	EXPECT_TRUE(IsHidden(0));
	Wait(0.05f);
	// With no interval between steps, the call at 0.1 s takes them all and also completes the
	// print.
	EXPECT_EQ(Listener->Calls, 1);
	// Indices 2 and 3 are c and e. The untagged d has no index of its own.
	EXPECT_TRUE(IsRevealed(0) && IsRevealed(2) && IsRevealed(3));
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
}

TEST_F(FAnimRichTextBlockTest, AnEmptyTextEndsAtOnceWithoutTheEvent)
{
	Show(TEXT(""));
	Print();
	// With no steps to take, the print is over before PrintLetterByLetter returns, so no timer is
	// started and there is nothing to announce.
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
	Wait(0.5f);
	EXPECT_EQ(Listener->Calls, 0);
	EXPECT_EQ(World->GetTimerManager().GetNumTimers(), 0);
}

TEST_F(FAnimRichTextBlockTest, APrintWithoutAWidgetEndsAtItsFirstStep)
{
	// The widget is not built here, so there is neither a layout to read records from nor a
	// decorator. The whole text becomes one record that is not printed letter by letter.
	Block->SetText(FText::FromString(TEXT("<t>never built</>")));
	Print();
	EXPECT_TRUE(Block->IsAnimPrintingLetterByLetter());
	ASSERT_EQ(Block->PrintRuns.Num(), 1);
	EXPECT_FALSE(Block->PrintRuns[0].bPrint);
	// Without a decorator, stopping changes nothing: the print runs on.
	Block->StopPrintAndHideText();
	Block->StopPrintAndShowText();
	EXPECT_TRUE(Block->IsAnimPrintingLetterByLetter());
	EXPECT_TRUE(World->GetTimerManager().IsTimerActive(Block->PrintTimer));
	Wait(0.1f);
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
	// The first timer call already completes the print, without the extra interval that a print
	// with a decorator takes.
	EXPECT_EQ(Listener->Calls, 1);
	EXPECT_FALSE(Block->PrintTimer.IsValid());
	Wait(0.5f);
	EXPECT_EQ(Listener->Calls, 1);
}

TEST_F(FAnimRichTextBlockTest, AfterTheWidgetIsReleasedANewTextPassesInOneStepThenCompletes)
{
	Show(TEXT("<t>ab</>"));
	// The release drops the layout but leaves the decorator object in place. That is the
	// difference from a block that was not built at all, and the reason this print needs a second
	// timer call to end.
	Block->ReleaseSlateResources(true);
	Block->SetText(FText::FromString(TEXT("<t>several letters</>")));
	Print();
	ASSERT_EQ(Block->PrintRuns.Num(), 1);
	EXPECT_FALSE(Block->PrintRuns[0].bPrint);
	// The flag stays false because the single record does not come from a layout.
	EXPECT_FALSE(Block->bRunsBuilt);
	EXPECT_EQ(Block->TotalSteps, Block->PrintRuns[0].Text.Len());
	Wait(0.1f);
	// The whole text was the first step; no character began to fade in.
	EXPECT_TRUE(Block->IsAnimPrintingLetterByLetter());
	// One step passes the whole record, so the step number jumps from -1 to the last character.
	// PrintedCount stays at -1 because no decorator character was revealed.
	EXPECT_EQ(Block->CurrentStep, Block->TotalSteps - 1);
	EXPECT_EQ(Block->PrintedCount, -1);
	EXPECT_EQ(Char(0).AnimDuration, 0.0f);
	Wait(0.02f);
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
	EXPECT_EQ(Listener->Calls, 1);
}

TEST_F(FAnimRichTextBlockTest, SettingADifferentTextStopsThePrintAndEmptiesTheRuns)
{
	Show(TEXT("<t>abc</>"));
	Print();
	Wait(0.1f);
	Block->SetText(FText::FromString(TEXT("<t>abc</>")));
	// Setting the same text keeps the decorator's run, since nothing will be parsed again, but it
	// still stops the print and drops the print records.
	EXPECT_EQ(Decorator().Runs.Num(), 1);
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
	EXPECT_FALSE(Block->bRunsBuilt);

	Print();
	Block->SetText(FText::FromString(TEXT("<t>xy</>")));
	// The runs go as soon as the text differs, before any layout. New ones appear only with the
	// prepass further down.
	EXPECT_EQ(Decorator().Runs.Num(), 0);
	EXPECT_EQ(Decorator().NextCharIndex, 0);
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
	// Longer than the first step's delay, so a timer left running would show itself here.
	Wait(0.5f);
	EXPECT_EQ(Listener->Calls, 0);
	Block->ForceLayoutPrepass();
	EXPECT_EQ(NumChars(), 2);
	EXPECT_EQ(Decorator().Runs[0]->CharIndexOffset, 0);
}

TEST_F(FAnimRichTextBlockTest, ADifferentTextIsDrawnInTheBlocksCurrentDefaultStyle)
{
	Show(TEXT("<t>abc</>"));
	// A new style table changes the default style without passing through the style setters.
	UDataTable* const Table = NewObject<UDataTable>();
	Table->RowStruct = FRichTextStyleRow::StaticStruct();
	FRichTextStyleRow Row;
	Row.TextStyle.SetFontSize(33);
	Table->AddRow(TEXT("Default"), Row);
	Block->SetTextStyleSet(Table);
	// Makes sure that the block already reports the table's size, so that the check on the run
	// below tests only whether SetText passes the style on.
	ASSERT_EQ(Block->GetCurrentDefaultTextStyle().Font.Size, 33);

	Block->SetText(FText::FromString(TEXT("<t>xy</>")));
	Block->ForceLayoutPrepass();
	// One run and offset 0 show that a new style and a new text together do not leave runs from an
	// extra parse behind.
	ASSERT_EQ(Decorator().Runs.Num(), 1);
	EXPECT_EQ(Decorator().Runs[0]->GetTextStyle().Font.Size, 33);
	EXPECT_EQ(Decorator().Runs[0]->CharIndexOffset, 0);
}

TEST_F(FAnimRichTextBlockTest, ANewDefaultStyleStartsTheNumberingAgain)
{
	Show(TEXT("<t>ab</>"));
	Print();
	Wait(0.1f);
	Wait(0.02f);
	Wait(0.02f);
	ASSERT_EQ(Listener->Calls, 1);

	FTextBlockStyle Bigger;
	Bigger.SetFontSize(40);
	// A style the widget does not have yet makes it parse again. The old runs must go as well, or
	// the new letters would be numbered 2 and 3 and the print would reveal the old ones.
	Block->SetDefaultTextStyle(Bigger);
	Print();
	// There is no prepass in between, so the runs have to be up to date by the time
	// PrintLetterByLetter returns.
	ASSERT_EQ(NumChars(), 2);
	EXPECT_EQ(Decorator().Runs[0]->CharIndexOffset, 0);
	EXPECT_EQ(Decorator().Runs[0]->GetTextStyle().Font.Size, 40);
	Wait(0.1f);
	Wait(0.02f);
	Wait(0.02f);
	EXPECT_EQ(Listener->Calls, 2);
	EXPECT_TRUE(IsRevealed(0) && IsRevealed(1));
}

TEST_F(FAnimRichTextBlockTest, AStyleSetterThatChangesNothingKeepsTheDrawnRuns)
{
	// Each setter gets back the value the block already has, so the widget has no reason to parse
	// again.
	const std::pair<const char*, std::function<void(UKW_AnimRichTextBlock&)>> Setters[] = {
		{"SetDefaultTextStyle",
		 [](UKW_AnimRichTextBlock& B) { B.SetDefaultTextStyle(B.GetCurrentDefaultTextStyle()); }},
		{"SetDefaultColorAndOpacity",
		 [](UKW_AnimRichTextBlock& B) { B.SetDefaultColorAndOpacity(B.GetCurrentDefaultTextStyle().ColorAndOpacity); }},
		{"SetDefaultShadowOffset",
		 [](UKW_AnimRichTextBlock& B) { B.SetDefaultShadowOffset(B.GetCurrentDefaultTextStyle().ShadowOffset); }},
	};
	Show(TEXT("<t>ab</>"));
	for (const auto& [Name, Set] : Setters)
	{
		SCOPED_TRACE(Name);
		Set(*Block);
		Block->ForceLayoutPrepass();
		// Two characters rule out both mistakes: 0 would mean runs cleared with no new parse to
		// replace them, 4 a new parse without clearing.
		ASSERT_EQ(NumChars(), 2);
		// The listener keeps counting across the three rounds, so each round compares with its own
		// starting value.
		const int32 CallsBefore = Listener->Calls;
		Print();
		EXPECT_TRUE(IsHidden(0) && IsHidden(1));
		Wait(0.1f);
		Wait(0.02f);
		Wait(0.02f);
		EXPECT_EQ(Listener->Calls, CallsBefore + 1);
		EXPECT_TRUE(IsRevealed(0) && IsRevealed(1));
	}
}

TEST_F(FAnimRichTextBlockTest, PrintingAgainRestartsFromTheFirstStep)
{
	Show(TEXT("<t>abc</>"));
	Print();
	Wait(0.1f);
	EXPECT_TRUE(IsRevealed(0));
	Print();
	EXPECT_TRUE(IsHidden(0));
	// The restart returns to the state before step 0, and the one timer is armed again: a second
	// timer beside it would take steps twice as often.
	EXPECT_EQ(Block->CurrentStep, -1);
	EXPECT_EQ(World->GetTimerManager().GetNumTimers(), 1);
	Wait(0.1f);
	// StartTime was renewed by the second Print, so 0.1 is measured from the restart.
	EXPECT_NEAR(RevealedAt(0), 0.1, 1e-4);
	EXPECT_TRUE(IsHidden(1));
}

TEST_F(FAnimRichTextBlockTest, StoppingHidesOrShowsEverythingWithoutTheEvent)
{
	Show(TEXT("<t>abc</>"));
	Print();
	Wait(0.1f);
	Block->StopPrintAndShowText();
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
	// Shown at once means visible with no fade-in, even for c, which the print had not reached.
	EXPECT_TRUE(Char(2).Visibility == 1.0f && Char(2).AnimDuration == 0.0f);
	Block->StopPrintAndHideText();
	EXPECT_TRUE(IsHidden(0) && IsHidden(2));
	// Long enough for the rest of the print to have finished had its timer survived the stop.
	Wait(0.5f);
	EXPECT_EQ(Listener->Calls, 0);
}

TEST_F(FAnimRichTextBlockTest, ThePrintDurationCountsTheMarkupToo)
{
	Block->SetText(FText::FromString(TEXT("<t>abc</>")));
	// The markup "<t>abc</>" has nine characters, so the result is 8 x 0.02 + 1.0 = 1.16 s.
	EXPECT_FLOAT_EQ(Block->GetCurrentTextPrintDuration(), 8 * 0.02f + 1.0f);
	Block->SetText(FText());
	// An empty text has length 0 and the formula is not clamped, which gives -1 x 0.02 + 1.0 =
	// 0.98 s.
	EXPECT_FLOAT_EQ(Block->GetCurrentTextPrintDuration(), 1.0f - 0.02f);
}

TEST_F(FAnimRichTextBlockTest, RecordsFollowTheLayoutBlocks)
{
	Block->DecoratorClasses = {UKW_SpacerDecorator::StaticClass()};
	Show(TEXT("ab<T>cd</><img/>\n<pause>e</>"));
	// Stopping builds the records even though no print was started, which lets the test read them
	// without a timer.
	Block->StopPrintAndHideText();
	const TArray<FKW_AnimTextPrintRun>& Records = Block->PrintRuns;
	ASSERT_EQ(Records.Num(), 4);
	EXPECT_TRUE(ExactlyEqual(Records[0].Text, TEXT("ab")));
	EXPECT_FALSE(Records[0].bPrint);
	EXPECT_TRUE(ExactlyEqual(Records[1].Text, TEXT("cd")));
	// The tag is written as "T" here and as "pause" further down, so both records show that the
	// run name is matched without regard to case.
	EXPECT_TRUE(Records[1].bPrint);
	EXPECT_EQ(Records[1].StartStep, 2);
	EXPECT_TRUE(Records[2].Text.IsEmpty());
	EXPECT_FALSE(Records[2].bPrint);
	// An empty step keeps 0 and not its real position, so StartStep of such a record says nothing
	// about order.
	EXPECT_EQ(Records[2].StartStep, 0);
	EXPECT_TRUE(Records[3].bPrint);
	// Steps 0 and 1 are "ab", 2 and 3 are "cd", and 4 is the image, so e starts at 5 and the total
	// is 6. The line break adds no record and no step.
	EXPECT_EQ(Records[3].StartStep, 5);
	EXPECT_EQ(Block->TotalSteps, 6);
	EXPECT_TRUE(Block->bRunsBuilt);
	EXPECT_TRUE(Block->TextLayout == Block->MyRichTextBlock->GetTextBlockLayout().GetTextLayout());
	Block->ReleaseSlateResources(true);
	EXPECT_FALSE(Block->TextLayout.IsValid());
}

TEST_F(FAnimRichTextBlockTest, ADecoratorClassThatTakesTRunsKeepsThem)
{
	UKW_SpacerDecorator::bClaimT = true;
	Block->DecoratorClasses = {UKW_SpacerDecorator::StaticClass()};
	Show(TEXT("<t>ab</><text>c</>"));
	// The switch is static and would otherwise carry over into later tests. It is needed only
	// while Show parses.
	UKW_SpacerDecorator::bClaimT = false;
	// Only the c of the "text" run is left to the block's own decorator. That decorator stands
	// last in the list, so the configured classes are asked first.
	EXPECT_EQ(NumChars(), 1);
	EXPECT_EQ(Block->InstanceDecorators.Last(), Block->CharColorDecorator);
}

TEST_F(FAnimRichTextBlockTest, ARebuiltWidgetKeepsTheDecoratorAndPrintsThroughItsNewRuns)
{
	// Before the first build there is no decorator, and a style change only reaches the block.
	FTextBlockStyle Bigger;
	Bigger.SetFontSize(40);
	Block->SetDefaultTextStyle(Bigger);
	// The style setter must work without a decorator and must not create one.
	EXPECT_EQ(Block->CharColorDecorator, nullptr);
	EXPECT_TRUE(Block->InstanceDecorators.IsEmpty());

	Block->DecoratorClasses = {UKW_SpacerDecorator::StaticClass()};
	Show(TEXT("<t>ab</>"));
	UKW_AnimCharColorDecorator* const Made = Block->CharColorDecorator;
	ASSERT_NE(Made, nullptr);
	EXPECT_EQ(Made->GetOuter(), Block);
	// One entry for the configured class and one for the block's own decorator, in that order.
	ASSERT_EQ(Block->InstanceDecorators.Num(), 2);
	EXPECT_EQ(Block->InstanceDecorators[1], Made);
	EXPECT_EQ(Decorator().Runs[0]->GetTextStyle().Font.Size, 40);
	// Holding the pointer keeps the first text decorator alive, so the new one cannot be given the
	// same address and the comparison below is reliable.
	const TSharedPtr<FKW_AnimCharTextDecorator> FirstTextDecorator = Made->GetTextDecorator();

	Block->ReleaseSlateResources(true);
	Slate = Block->TakeWidget();
	Block->ForceLayoutPrepass();
	EXPECT_EQ(Block->CharColorDecorator, Made);
	// Still two: a rebuild uses the same decorator object again instead of adding another, while
	// the text decorator inside it is new.
	EXPECT_EQ(Block->InstanceDecorators.Num(), 2);
	ASSERT_NE(Made->GetTextDecorator(), FirstTextDecorator);
	ASSERT_EQ(NumChars(), 2);
	EXPECT_EQ(Decorator().Runs[0]->CharIndexOffset, 0);

	Print();
	EXPECT_TRUE(IsHidden(0) && IsHidden(1));
	Wait(0.1f);
	Wait(0.02f);
	EXPECT_TRUE(IsRevealed(0) && IsRevealed(1));
	Wait(0.02f);
	EXPECT_EQ(Listener->Calls, 1);
}

TEST_F(FAnimRichTextBlockTest, MaxYFollowsTheLowestPaintedLines)
{
	Show(TEXT("<t>ab</>\n<t>cd</>"));
	const float SecondLineY = Block->TextLayout->GetLineViews()[1].Blocks[0]->GetLocationOffset().Y;
	ASSERT_GT(SecondLineY, 0.0f);
	const auto Paint = [this]
	{
		// The elements are thrown away. The paint is made for its side effect of storing line
		// positions in the runs.
		FSlateWindowElementList Elements;
		Slate->Paint(FPaintArgs(), FGeometry::MakeRoot(FVector2D(500.0f, 300.0f), FSlateLayoutTransform()),
					 FSlateRect(0.0f, 0.0f, 500.0f, 300.0f), Elements, 0, FWidgetStyle(), true);
	};
	Print();
	// Hidden characters are painted too, so this one paint already records the second line for
	// MaxYCharTotal.
	Paint();
	Wait(0.1f);
	// Only a has begun to fade in, and it stands on the first line, whose position is 0.
	EXPECT_FLOAT_EQ(Block->MaxYChar, 0.0f);
	EXPECT_FLOAT_EQ(Block->MaxYCharTotal, SecondLineY);
	Paint();
	Wait(0.02f);
	Paint();
	Wait(0.02f); // "c" begins to fade in
	// "c" started in this very step and has not been painted while fading, so the second line is
	// not reported yet. The next paint records it and the step after that copies it to the block.
	EXPECT_FLOAT_EQ(Block->MaxYChar, 0.0f);
	Paint();
	Wait(0.02f);
	EXPECT_FLOAT_EQ(Block->MaxYChar, SecondLineY);
}

TEST_F(FAnimRichTextBlockTest, TheCallThatCompletesThePrintStillCopiesMaxY)
{
	Show(TEXT("<t>ab</>\n<t>cde</>"));
	const float SecondLineY = Block->TextLayout->GetLineViews()[1].Blocks[0]->GetLocationOffset().Y;
	ASSERT_GT(SecondLineY, 0.0f);
	Print();
	Wait(0.1f);
	Wait(0.02f);
	Wait(0.02f); // "c" begins to fade in, before it is painted
	EXPECT_FLOAT_EQ(Block->MaxYChar, 0.0f);
	FSlateWindowElementList Elements;
	Slate->Paint(FPaintArgs(), FGeometry::MakeRoot(FVector2D(500.0f, 300.0f), FSlateLayoutTransform()),
				 FSlateRect(0.0f, 0.0f, 500.0f, 300.0f), Elements, 0, FWidgetStyle(), true);
	// One late call takes the last two steps and completes the print.
	Wait(1.0f);
	EXPECT_EQ(Listener->Calls, 1);
	EXPECT_FLOAT_EQ(Block->MaxYChar, SecondLineY);
	EXPECT_FLOAT_EQ(Block->MaxYCharTotal, SecondLineY);
}

TEST_F(FAnimRichTextBlockTest, ADestroyedBlockTakesNoFurtherSteps)
{
	Show(TEXT("<t>abc</>"));
	Print();
	// Gives up the test's hold on the widget before the block is collected. The waits that follow
	// cover the time of the first step, which must not reach the destroyed block.
	Slate.Reset();
	Block->MarkPendingKill();
	Engine.CollectGarbage();
	Wait(0.1f);
	Wait(0.1f);
	EXPECT_EQ(Listener->Calls, 0);
}

TEST(FAnimTextModuleTest, ClassesAreRegisteredInTheirPackage)
{
	FTestEngine Engine;
	EXPECT_NE(FModuleManager::Get().LoadModule(TEXT("KW_AnimText")), nullptr);
	const UClass* const Block = UKW_AnimRichTextBlock::StaticClass();
	EXPECT_TRUE(ExactlyEqual(Block->GetOutermost()->GetName(), TEXT("/Script/KW_AnimText")));
	EXPECT_TRUE(ExactlyEqual(UKW_AnimCharColorDecorator::StaticClass()->GetOutermost()->GetName(),
							 TEXT("/Script/KW_AnimText")));
	EXPECT_TRUE(Block->IsChildOf(URichTextBlock::StaticClass()));
	// What VisibleAnywhere with BlueprintReadOnly amounts to: shown in the editor but not editable
	// there, and readable but not writable from scripts.
	const EPropertyFlags Visible = CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	// For each property, the flags that must all be set and those of which none may be set. Rows
	// follow the declaration order in the class, which is checked further down.
	const struct
	{
		const TCHAR* Name;
		EPropertyFlags Required;
		EPropertyFlags Forbidden;
	} Properties[] = {
		{TEXT("TextPrintSpeed"), CPF_Edit | CPF_BlueprintVisible, CPF_EditConst | CPF_BlueprintReadOnly},
		{TEXT("CharacterAnimTime"), CPF_Edit | CPF_BlueprintVisible, CPF_EditConst | CPF_BlueprintReadOnly},
		{TEXT("MaxYChar"), Visible, CPF_None},
		{TEXT("MaxYCharTotal"), Visible, CPF_None},
		{TEXT("FinishedEvent"), CPF_BlueprintAssignable, CPF_Edit},
		{TEXT("CharColorDecorator"), CPF_Transient | CPF_NativeAccessSpecifierProtected,
		 CPF_Edit | CPF_BlueprintVisible},
	};
	TArray<FString> Order;
	for (const auto& Property : Properties)
	{
		const FProperty* const Found = Block->FindPropertyByName(Property.Name);
		// Stops the test here, because the lines below dereference the pointer.
		ASSERT_NE(Found, nullptr) << TCHAR_TO_UTF8(Property.Name);
		EXPECT_TRUE(Found->HasAllPropertyFlags(Property.Required)) << TCHAR_TO_UTF8(Property.Name);
		EXPECT_FALSE(Found->HasAnyPropertyFlags(Property.Forbidden)) << TCHAR_TO_UTF8(Property.Name);
	}
	// Collects only the properties the class declares itself. A property added to the class
	// therefore needs a row at the matching place in the table, or the count check fails.
	for (TFieldIterator<FProperty> It(Block, EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		Order.Add(It->GetName());
	}
	ASSERT_EQ(Order.Num(), int32(std::size(Properties)));
	for (int32 Index = 0; Index < Order.Num(); ++Index)
	{
		EXPECT_TRUE(ExactlyEqual(Order[Index], Properties[Index].Name)) << Index;
	}

	const struct
	{
		const TCHAR* Name;
		bool bPure;
	} Functions[] = {{TEXT("GetCurrentTextPrintDuration"), false},
					 {TEXT("IsAnimPrintingLetterByLetter"), true},
					 {TEXT("PrintLetterByLetter"), false},
					 {TEXT("StopPrintAndHideText"), false},
					 {TEXT("StopPrintAndShowText"), false}};
	for (const auto& Function : Functions)
	{
		const UFunction* const Found = Block->FindFunctionByName(Function.Name);
		ASSERT_NE(Found, nullptr) << TCHAR_TO_UTF8(Function.Name);
		EXPECT_TRUE(Found->HasAnyFunctionFlags(FUNC_BlueprintCallable)) << TCHAR_TO_UTF8(Function.Name);
		// Compared for equality, so a function that became pure by mistake fails just like one
		// that stopped being pure.
		EXPECT_EQ(Found->HasAnyFunctionFlags(FUNC_BlueprintPure), Function.bPure) << TCHAR_TO_UTF8(Function.Name);
	}
	// The decorator has neither properties nor functions for scripts.
	const UClass* const DecoratorClass = UKW_AnimCharColorDecorator::StaticClass();
	// An iterator that is false straight away has found no property. Inherited ones are excluded,
	// since the base class may have its own.
	EXPECT_FALSE(TFieldIterator<FProperty>(DecoratorClass, EFieldIteratorFlags::ExcludeSuper));
	EXPECT_TRUE(DecoratorClass->IsChildOf(URichTextBlockDecorator::StaticClass()));
	EXPECT_FALSE(DecoratorClass->HasAnyClassFlags(CLASS_Abstract));
	// The class default object carries the values a newly placed block starts with.
	const UKW_AnimRichTextBlock* const Default = GetDefault<UKW_AnimRichTextBlock>();
	EXPECT_FLOAT_EQ(Default->TextPrintSpeed, 0.02f);
	EXPECT_FLOAT_EQ(Default->CharacterAnimTime, 1.0f);
	ExpectEveryRegisteredTypeRoundTrips();
}
