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

namespace
{
/** A block in a playing world; the application clock follows the world's clock. */
class FAnimRichTextBlockTest : public testing::Test
{
protected:
	FAnimRichTextBlockTest()
		: Clock(nullptr, [this] { return World != nullptr ? double(World->GetTimeSeconds()) : 0.0; })
	{
		World = Engine.StartGame();
		Block = NewObject<UKW_AnimRichTextBlockProbe>(World);
		Listener = NewObject<UKW_FinishedListener>(World);
		Listener->AddToRoot();
		Block->FinishedEvent.AddDynamic(Listener, &UKW_FinishedListener::OnFinished);
	}

	/** Sets the text, builds the widget and lays it out; the widget is kept. */
	void Show(const TCHAR* Markup)
	{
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
		for (const TSharedRef<FKW_AnimCharRun>& Run : Decorator().Runs)
		{
			if (Index >= Run->CharIndexOffset && Index < Run->CharIndexOffset + Run->Chars.Num())
			{
				return Run->Chars[Index - Run->CharIndexOffset];
			}
		}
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
	bool IsRevealed(int32 Index) const { return Char(Index).Visibility == 1.0f && Char(Index).AnimDuration > 0.0f; }
	bool IsHidden(int32 Index) const { return Char(Index).Visibility == 0.0f; }
	/** When character Index began to fade in, from the print's start. */
	double RevealedAt(int32 Index) const { return Char(Index).AnimStartTime - StartTime; }

	FTestEngine Engine;
	UWorld* World = nullptr;
	UE::ClockTestHooks::FScopedClockOverride Clock;
	UKW_AnimRichTextBlockProbe* Block = nullptr;
	UKW_FinishedListener* Listener = nullptr;
	TSharedPtr<SWidget> Slate;
	double StartTime = 0.0;
};
} // namespace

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
	EXPECT_EQ(Listener->Calls, 0);
	Wait(0.02f);
	EXPECT_EQ(Listener->Calls, 1);
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
	EXPECT_FALSE(World->GetTimerManager().IsTimerActive(Block->PrintTimer));
	Wait(1.0f);
	EXPECT_EQ(Listener->Calls, 1);
	// Revealed characters stay revealed.
	EXPECT_TRUE(IsRevealed(0) && IsRevealed(1));
}

TEST_F(FAnimRichTextBlockTest, ALateCallTakesEveryDueStepEachAsLateAsItsStep)
{
	Show(TEXT("<t>abcdef</>"));
	Print();
	Wait(0.15f);
	EXPECT_NEAR(RevealedAt(0), 0.15 - 0.05, 1e-4);
	EXPECT_NEAR(RevealedAt(1), 0.15 - 0.03, 1e-4);
	EXPECT_NEAR(RevealedAt(2), 0.15 - 0.01, 1e-4);
	EXPECT_TRUE(IsHidden(3));
	EXPECT_NEAR(World->GetTimerManager().GetTimerRemaining(Block->PrintTimer), 0.01f, 1e-4f);
	Wait(0.01f);
	EXPECT_NEAR(RevealedAt(3), 0.16, 1e-4);
}

TEST_F(FAnimRichTextBlockTest, OtherRunsTakeOneStepEachAndStartNoFadeIn)
{
	Block->DecoratorClasses = {UKW_SpacerDecorator::StaticClass()};
	Show(TEXT("<t>a</>plain<img/><t>b</>"));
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
	for (int32 Step = 0; Step < 4; ++Step)
	{
		Wait(0.02f);
	}
	EXPECT_TRUE(IsRevealed(0));
	EXPECT_TRUE(IsRevealed(2));
	EXPECT_TRUE(IsRevealed(3));
	EXPECT_NEAR(RevealedAt(2), 0.16, 1e-4);
	EXPECT_NEAR(RevealedAt(3), 0.18, 1e-4);
	EXPECT_EQ(Block->PrintedCount, 3);
	Wait(0.02f);
	EXPECT_EQ(Listener->Calls, 1);
}

TEST_F(FAnimRichTextBlockTest, ASpeedOfZeroTakesEveryStepAfterTheFirstAtOnce)
{
	Block->TextPrintSpeed = 0.0f;
	Show(TEXT("<t>abc</>d<t>e</>"));
	Print();
	Wait(0.05f);
	EXPECT_TRUE(IsHidden(0));
	Wait(0.05f);
	EXPECT_EQ(Listener->Calls, 1);
	EXPECT_TRUE(IsRevealed(0) && IsRevealed(2) && IsRevealed(3));
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
}

TEST_F(FAnimRichTextBlockTest, AnEmptyTextEndsAtOnceWithoutTheEvent)
{
	Show(TEXT(""));
	Print();
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
	Wait(0.5f);
	EXPECT_EQ(Listener->Calls, 0);
	EXPECT_EQ(World->GetTimerManager().GetNumTimers(), 0);
}

TEST_F(FAnimRichTextBlockTest, APrintWithoutAWidgetEndsAtItsFirstStep)
{
	Block->SetText(FText::FromString(TEXT("<t>never built</>")));
	Print();
	EXPECT_TRUE(Block->IsAnimPrintingLetterByLetter());
	ASSERT_EQ(Block->PrintRuns.Num(), 1);
	EXPECT_FALSE(Block->PrintRuns[0].bPrint);
	Wait(0.1f);
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
	EXPECT_EQ(Listener->Calls, 1);
	EXPECT_FALSE(Block->PrintTimer.IsValid());
	Wait(0.5f);
	EXPECT_EQ(Listener->Calls, 1);
}

TEST_F(FAnimRichTextBlockTest, SettingADifferentTextStopsThePrintAndEmptiesTheRuns)
{
	Show(TEXT("<t>abc</>"));
	Print();
	Wait(0.1f);
	Block->SetText(FText::FromString(TEXT("<t>abc</>")));
	EXPECT_EQ(Decorator().Runs.Num(), 1);
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
	EXPECT_FALSE(Block->bRunsBuilt);

	Print();
	Block->SetText(FText::FromString(TEXT("<t>xy</>")));
	EXPECT_EQ(Decorator().Runs.Num(), 0);
	EXPECT_EQ(Decorator().NextCharIndex, 0);
	EXPECT_FALSE(Block->IsAnimPrintingLetterByLetter());
	Wait(0.5f);
	EXPECT_EQ(Listener->Calls, 0);
	Block->ForceLayoutPrepass();
	EXPECT_EQ(NumChars(), 2);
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
	Block->SetDefaultTextStyle(Bigger);
	Print();
	ASSERT_EQ(NumChars(), 2);
	EXPECT_EQ(Decorator().Runs[0]->CharIndexOffset, 0);
	EXPECT_EQ(Decorator().Runs[0]->GetTextStyle().Font.Size, 40);
	Wait(0.1f);
	Wait(0.02f);
	Wait(0.02f);
	EXPECT_EQ(Listener->Calls, 2);
	EXPECT_TRUE(IsRevealed(0) && IsRevealed(1));
}

TEST_F(FAnimRichTextBlockTest, PrintingAgainRestartsFromTheFirstStep)
{
	Show(TEXT("<t>abc</>"));
	Print();
	Wait(0.1f);
	EXPECT_TRUE(IsRevealed(0));
	Print();
	EXPECT_TRUE(IsHidden(0));
	EXPECT_EQ(Block->CurrentStep, -1);
	EXPECT_EQ(World->GetTimerManager().GetNumTimers(), 1);
	Wait(0.1f);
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
	EXPECT_TRUE(Char(2).Visibility == 1.0f && Char(2).AnimDuration == 0.0f);
	Block->StopPrintAndHideText();
	EXPECT_TRUE(IsHidden(0) && IsHidden(2));
	Wait(0.5f);
	EXPECT_EQ(Listener->Calls, 0);
}

TEST_F(FAnimRichTextBlockTest, ThePrintDurationCountsTheMarkupToo)
{
	Block->SetText(FText::FromString(TEXT("<t>abc</>")));
	EXPECT_FLOAT_EQ(Block->GetCurrentTextPrintDuration(), 8 * 0.02f + 1.0f);
	Block->SetText(FText());
	EXPECT_FLOAT_EQ(Block->GetCurrentTextPrintDuration(), 1.0f - 0.02f);
}

TEST_F(FAnimRichTextBlockTest, RecordsFollowTheLayoutBlocks)
{
	Block->DecoratorClasses = {UKW_SpacerDecorator::StaticClass()};
	Show(TEXT("ab<T>cd</><img/>\n<pause>e</>"));
	Block->StopPrintAndHideText();
	const TArray<FKW_AnimTextPrintRun>& Records = Block->PrintRuns;
	ASSERT_EQ(Records.Num(), 4);
	EXPECT_TRUE(ExactlyEqual(Records[0].Text, TEXT("ab")));
	EXPECT_FALSE(Records[0].bPrint);
	EXPECT_TRUE(ExactlyEqual(Records[1].Text, TEXT("cd")));
	EXPECT_TRUE(Records[1].bPrint);
	EXPECT_EQ(Records[1].StartStep, 2);
	EXPECT_TRUE(Records[2].Text.IsEmpty());
	EXPECT_FALSE(Records[2].bPrint);
	EXPECT_EQ(Records[2].StartStep, 0);
	EXPECT_TRUE(Records[3].bPrint);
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
	UKW_SpacerDecorator::bClaimT = false;
	EXPECT_EQ(NumChars(), 1);
	EXPECT_EQ(Block->InstanceDecorators.Last(), Block->CharColorDecorator);
}

TEST_F(FAnimRichTextBlockTest, MaxYFollowsTheLowestPaintedLines)
{
	Show(TEXT("<t>ab</>\n<t>cd</>"));
	const float SecondLineY = Block->TextLayout->GetLineViews()[1].Blocks[0]->GetLocationOffset().Y;
	ASSERT_GT(SecondLineY, 0.0f);
	const auto Paint = [this]
	{
		FSlateWindowElementList Elements;
		Slate->Paint(FPaintArgs(), FGeometry::MakeRoot(FVector2D(500.0f, 300.0f), FSlateLayoutTransform()),
					 FSlateRect(0.0f, 0.0f, 500.0f, 300.0f), Elements, 0, FWidgetStyle(), true);
	};
	Print();
	Paint();
	Wait(0.1f);
	EXPECT_FLOAT_EQ(Block->MaxYChar, 0.0f);
	EXPECT_FLOAT_EQ(Block->MaxYCharTotal, SecondLineY);
	Paint();
	Wait(0.02f);
	Paint();
	Wait(0.02f); // "c" begins to fade in
	EXPECT_FLOAT_EQ(Block->MaxYChar, 0.0f);
	Paint();
	Wait(0.02f);
	EXPECT_FLOAT_EQ(Block->MaxYChar, SecondLineY);
}

TEST_F(FAnimRichTextBlockTest, ADestroyedBlockTakesNoFurtherSteps)
{
	Show(TEXT("<t>abc</>"));
	Print();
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
	for (const TCHAR* Name : {TEXT("TextPrintSpeed"), TEXT("CharacterAnimTime"), TEXT("MaxYChar"),
							  TEXT("MaxYCharTotal"), TEXT("FinishedEvent"), TEXT("CharColorDecorator")})
	{
		EXPECT_NE(Block->FindPropertyByName(Name), nullptr) << TCHAR_TO_UTF8(Name);
	}
	EXPECT_TRUE(Block->FindPropertyByName(TEXT("CharColorDecorator"))->HasAnyPropertyFlags(CPF_Transient));
	EXPECT_TRUE(Block->FindPropertyByName(TEXT("MaxYChar"))->HasAnyPropertyFlags(CPF_BlueprintReadOnly));
	for (const TCHAR* Name : {TEXT("GetCurrentTextPrintDuration"), TEXT("IsAnimPrintingLetterByLetter"),
							  TEXT("PrintLetterByLetter"), TEXT("StopPrintAndHideText"), TEXT("StopPrintAndShowText")})
	{
		EXPECT_NE(Block->FindFunctionByName(Name), nullptr) << TCHAR_TO_UTF8(Name);
	}
	EXPECT_TRUE(
		Block->FindFunctionByName(TEXT("IsAnimPrintingLetterByLetter"))->HasAnyFunctionFlags(FUNC_BlueprintPure));
	const UKW_AnimRichTextBlock* const Default = GetDefault<UKW_AnimRichTextBlock>();
	EXPECT_FLOAT_EQ(Default->TextPrintSpeed, 0.02f);
	EXPECT_FLOAT_EQ(Default->CharacterAnimTime, 1.0f);
	ExpectEveryRegisteredTypeRoundTrips();
}
