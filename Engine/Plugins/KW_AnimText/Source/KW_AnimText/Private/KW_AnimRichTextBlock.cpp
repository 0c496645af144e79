/*
 * Prints a rich text widget's content letter by letter. RebuildWidget adds the character decorator
 * and keeps hold of the text layout, whose blocks BuildPrintRuns flattens into records. A one-shot
 * timer calls AdvancePrint, which walks those records step by step, starts the matching character
 * in the decorator and sets the timer again. Two counters move side by side: CurrentStep covers
 * the whole text, PrintedCount just the decorator's characters. Changing the text or style makes
 * the records stale, and a print that runs to its end raises FinishedEvent, while one that is
 * stopped does not.
 */
#include "KW_AnimRichTextBlock.h"

#include "Engine/World.h"
#include "Framework/Text/RichTextLayoutMarshaller.h"
#include "Framework/Text/SlateTextLayout.h"
#include "KW_AnimCharColorDecorator.h"
#include "Styling/ISlateStyle.h"
#include "Widgets/Text/SRichTextBlock.h"

IMPLEMENT_UCLASS(UKW_AnimRichTextBlock, "/Script/KW_AnimText")
{
	Builder.Function(TEXT("GetCurrentTextPrintDuration"), &UKW_AnimRichTextBlock::GetCurrentTextPrintDuration,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("PrintLetterByLetter"), &UKW_AnimRichTextBlock::PrintLetterByLetter, FUNC_BlueprintCallable);
	Builder.Function(TEXT("StopPrintAndHideText"), &UKW_AnimRichTextBlock::StopPrintAndHideText,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("StopPrintAndShowText"), &UKW_AnimRichTextBlock::StopPrintAndShowText,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("IsAnimPrintingLetterByLetter"), &UKW_AnimRichTextBlock::IsAnimPrintingLetterByLetter,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Property(TEXT("TextPrintSpeed"), &UKW_AnimRichTextBlock::TextPrintSpeed, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("CharacterAnimTime"), &UKW_AnimRichTextBlock::CharacterAnimTime,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("MaxYChar"), &UKW_AnimRichTextBlock::MaxYChar,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("MaxYCharTotal"), &UKW_AnimRichTextBlock::MaxYCharTotal,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("FinishedEvent"), &UKW_AnimRichTextBlock::FinishedEvent, CPF_BlueprintAssignable);
	Builder.Property(TEXT("CharColorDecorator"), &UKW_AnimRichTextBlock::CharColorDecorator,
					 CPF_Transient | CPF_NativeAccessSpecifierProtected);
}

namespace
{
constexpr TCHAR ZeroWidthSpace = TCHAR(0x200B);
/** Seconds from the start of a print to its first step. */
constexpr float FirstStepDelay = 0.1f;
} // namespace

// The first character needs no step interval before it: 11 characters at 0.05 s with a 0.3 s fade
// give 10 * 0.05 + 0.3 = 0.8 s. The length is that of the text as set, markup included, and
// FirstStepDelay is not part of the result.
float UKW_AnimRichTextBlock::GetCurrentTextPrintDuration()
{
	const int32 Length = GetText().ToString().Len();
	return static_cast<float>(Length - 1) * TextPrintSpeed + CharacterAnimTime;
}

TSharedRef<SWidget> UKW_AnimRichTextBlock::RebuildWidget()
{
	UpdateStyleData();
	if (CharColorDecorator == nullptr)
	{
		// After the decorator classes' instances: a decorator class that also takes "text", "t" or
		// "Pause" is asked first and keeps those runs.
		CharColorDecorator = NewObject<UKW_AnimCharColorDecorator>(this);
		// Added once, when the decorator is made, so rebuilding the widget does not list it twice.
		InstanceDecorators.Add(CharColorDecorator);
	}

	TArray<TSharedRef<ITextDecorator>> Decorators;
	CreateDecorators(Decorators);
	const TSharedRef<FRichTextLayoutMarshaller> Marshaller =
		FRichTextLayoutMarshaller::Create(CreateMarkupParser(), CreateMarkupWriter(), Decorators, StyleInstance.Get());
	// The layout is created inside the Slate widget, so this callback is where the block gets hold
	// of it for BuildPrintRuns. The weak lambda keeps the callback from running on a destroyed
	// block.
	MyRichTextBlock = SNew(SRichTextBlock)
						  .TextStyle(bOverrideDefaultStyle ? &DefaultTextStyleOverride : &DefaultTextStyle)
						  .Marshaller(Marshaller)
						  .CreateSlateTextLayout(FCreateSlateTextLayout::CreateWeakLambda(
							  this,
							  [this](SWidget* InOwner, const FTextBlockStyle& InDefaultTextStyle)
							  {
								  const TSharedRef<FSlateTextLayout> Layout =
									  FSlateTextLayout::Create(InOwner, InDefaultTextStyle);
								  TextLayout = Layout;
								  return Layout;
							  }));
	return MyRichTextBlock.ToSharedRef();
}

void UKW_AnimRichTextBlock::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	TextLayout.Reset();
}

void UKW_AnimRichTextBlock::SetText(const FText& InText)
{
	if (MyRichTextBlock.IsValid() && MyRichTextBlock->GetText().CompareTo(InText) != 0 && CharColorDecorator != nullptr)
	{
		// Must come before the new text is handed on, since the runs parsed from it continue the
		// decorator's numbering and take its style. For equal text the existing runs stay.
		CharColorDecorator->ClearRuns();
		CharColorDecorator->ApplyTextStyle(this);
	}
	Super::SetText(InText);
	bRunsBuilt = false;
	// A print under way ends here without FinishedEvent, as its counters belong to the old text.
	if (bIsPrinting)
	{
		FinishPrint();
	}
}

void UKW_AnimRichTextBlock::ApplyUpdatedDefaultTextStyle()
{
	// Only a style the widget does not have yet makes it parse its text again.
	const bool bWidgetStyleChanges =
		MyRichTextBlock.IsValid() && !(MyRichTextBlock->GetTextStyle() == GetCurrentDefaultTextStyle());
	// The style comparison above has to be made before this call, which gives the widget the new
	// style and would make the two look equal.
	Super::ApplyUpdatedDefaultTextStyle();
	if (CharColorDecorator != nullptr)
	{
		// The new parse makes the decorator's runs anew: the old ones are dropped first, or the new
		// runs would be numbered after them. An unchanged style keeps the runs that are drawn.
		if (bWidgetStyleChanges)
		{
			CharColorDecorator->ClearRuns();
		}
		CharColorDecorator->ApplyTextStyle(this);
		bRunsBuilt = false;
	}
}

// Without a world the last step time is returned, so no time seems to pass and AdvancePrint falls
// back on its minimum of one step delay.
float UKW_AnimRichTextBlock::GetWorldTime() const
{
	const UWorld* const World = GetWorld();
	return World != nullptr ? World->GetTimeSeconds() : LastStepTime;
}

void UKW_AnimRichTextBlock::ClearPrintTimer()
{
	if (UWorld* const World = GetWorld())
	{
		FTimerManager& TimerManager = World->GetTimerManager();
		if (TimerManager.IsTimerActive(PrintTimer))
		{
			TimerManager.ClearTimer(PrintTimer);
		}
	}
	PrintTimer.Invalidate();
}

// Starts over from the first character, even during a print. The layout pass comes before
// BuildPrintRuns because the records are read from the laid-out lines. An empty text ends at once,
// without FinishedEvent.
void UKW_AnimRichTextBlock::PrintLetterByLetter()
{
	ClearPrintTimer();
	// Both counters name the last item passed, so -1 makes the first step and the first character
	// number 0.
	CurrentStep = -1;
	PrintedCount = -1;
	CurrentRun = 0;
	ForceLayoutPrepass();
	BuildPrintRuns();
	if (Text.IsEmpty())
	{
		FinishPrint();
		return;
	}
	StopPrintAndHideText();
	// Set after the hide call, which ends a print that is still running and would clear this flag.
	bIsPrinting = true;
	LastStepTime = GetWorldTime();
	NextStepDelay = FirstStepDelay;
	if (UWorld* const World = GetWorld())
	{
		World->GetTimerManager().SetTimer(PrintTimer, this, &UKW_AnimRichTextBlock::AdvancePrint, NextStepDelay, false);
	}
}

// Makes one record per layout block, so a run wrapped over two lines gives two. Blocks "Hi", an
// empty one and "yes" take 2, 1 and 3 steps: "yes" starts at step 3 and TotalSteps is 6. The
// records are kept until the text or style changes.
void UKW_AnimRichTextBlock::BuildPrintRuns()
{
	if (bRunsBuilt)
	{
		return;
	}
	TotalSteps = 0;
	PrintRuns.Reset();
	if (!TextLayout.IsValid())
	{
		// No layout to walk: the whole text is one record, passed in one step.
		FKW_AnimTextPrintRun& Whole = PrintRuns.AddDefaulted_GetRef();
		Whole.Text = Text.ToString();
		TotalSteps = Whole.Text.Len();
		// Returns without setting bRunsBuilt, so the next call looks for a layout again.
		return;
	}

	int32 StepCursor = 0;
	for (const FTextLayout::FLineView& LineView : TextLayout->GetLineViews())
	{
		for (const TSharedRef<ILayoutBlock>& Block : LineView.Blocks)
		{
			const TSharedRef<IRun> Run = Block->GetRun();
			FKW_AnimTextPrintRun& Record = PrintRuns.AddDefaulted_GetRef();
			Record.bPrint = FKW_AnimCharTextDecorator::IsPrintedRunName(Run->GetRunInfo().Name);
			Run->AppendTextTo(Record.Text, Block->GetTextRange());
			const bool bZeroWidthSpace = Record.Text.Len() == 1 && Record.Text[0] == ZeroWidthSpace;
			if (Record.Text.IsEmpty() || bZeroWidthSpace)
			{
				// The text is emptied so that AdvancePrintStep passes the block as a single step;
				// the flag remembers that a zero-width space still takes a number in the
				// decorator.
				Record.Text.Reset();
				Record.bZeroWidthSpace = bZeroWidthSpace;
				Record.StartStep = 0;
				TotalSteps += 1;
				StepCursor += 1;
			}
			else
			{
				Record.StartStep = StepCursor;
				StepCursor += Block->GetTextRange().Len();
				TotalSteps += Record.Text.Len();
			}
		}
	}
	bRunsBuilt = true;
}

// Moves by one character in a printed record, or past a whole record otherwise. If no record is
// left the step stays as it was, which AdvancePrint takes as the sign to end.
int32 UKW_AnimRichTextBlock::AdvancePrintStep()
{
	if (!PrintRuns.IsValidIndex(CurrentRun))
	{
		return CurrentStep;
	}
	const FKW_AnimTextPrintRun& Record = PrintRuns[CurrentRun];
	if (Record.bPrint && Record.Text.IsEmpty())
	{
		// An empty step: a zero-width space is one character of the decorator's runs, an empty run none.
		PrintedCount += Record.bZeroWidthSpace ? 1 : 0;
		CurrentStep += 1;
		CurrentRun += 1;
	}
	else if (Record.bPrint)
	{
		PrintedCount += 1;
		CurrentStep += 1;
		// True on the record's last character: "yes" with StartStep 3 is done at step 5, as 5 - 3
		// equals 3 - 1.
		if (CurrentStep - Record.StartStep == Record.Text.Len() - 1)
		{
			CurrentRun += 1;
		}
	}
	else
	{
		// Text of other decorators appears in one go. Its full length is added to keep CurrentStep
		// in line with TotalSteps, but PrintedCount stays, since those characters are not in the
		// decorator's numbering.
		CurrentStep += Record.Text.IsEmpty() ? 1 : Record.Text.Len();
		CurrentRun += 1;
	}
	return CurrentStep;
}

void UKW_AnimRichTextBlock::AdvancePrint()
{
	const float Now = GetWorldTime();
	// The lower bound guarantees that the loop runs at least once, even if the timer fires
	// slightly early by the world's clock.
	float Elapsed = FMath::Max(Now - LastStepTime, NextStepDelay);
	ForceLayoutPrepass();
	if (CharColorDecorator == nullptr)
	{
		// Without a decorator (the widget was never built) nothing could be revealed: the print ends.
		CompletePrint();
		return;
	}

	bool bCompleted = false;
	while (Elapsed >= NextStepDelay && !bCompleted)
	{
		// Reached one delay after the last step, so FinishedEvent follows the start of the last
		// character and does not wait for its fade.
		if (CurrentStep + 1 >= TotalSteps)
		{
			CompletePrint();
			bCompleted = true;
			continue;
		}
		// Remembered first, because AdvancePrintStep may already move CurrentRun on to the next
		// record.
		const int32 StepRun = CurrentRun;
		const int32 StepBefore = CurrentStep;
		AdvancePrintStep();
		if (CurrentStep == StepBefore)
		{
			// No record is left although steps are: the records do not match the text.
			CompletePrint();
			bCompleted = true;
			continue;
		}
		const FKW_AnimTextPrintRun& Record = PrintRuns[StepRun];
		// An empty record without a zero-width space has no character of its own; starting one
		// here would replay the fade of the character before it.
		if (Record.bPrint && (!Record.Text.IsEmpty() || Record.bZeroWidthSpace))
		{
			CharColorDecorator->StartCharacterAnimation(PrintedCount, CharacterAnimTime,
														FMath::Max(Elapsed - NextStepDelay, 0.0f));
		}
		Elapsed -= NextStepDelay;
		NextStepDelay = TextPrintSpeed;
	}

	MaxYChar = CharColorDecorator->MaxYChar;
	MaxYCharTotal = CharColorDecorator->MaxYCharTotal;
	// No timer is set after completion. A FinishedEvent handler may have started a new print by
	// now, and going on would overwrite its timer and step time.
	if (bCompleted)
	{
		return;
	}
	NextStepDelay -= Elapsed;
	if (UWorld* const World = GetWorld())
	{
		World->GetTimerManager().SetTimer(PrintTimer, this, &UKW_AnimRichTextBlock::AdvancePrint, NextStepDelay, false);
	}
	LastStepTime = Now;
}

// The state is cleared before the broadcast, so a handler sees the print as over and can start
// another.
void UKW_AnimRichTextBlock::CompletePrint()
{
	ClearPrintTimer();
	bIsPrinting = false;
	FinishedEvent.Broadcast();
}

// Ends a print silently; used when it is stopped or its text is replaced.
void UKW_AnimRichTextBlock::FinishPrint()
{
	ClearPrintTimer();
	bIsPrinting = false;
}

void UKW_AnimRichTextBlock::StopPrintAndHideText()
{
	ForceLayoutPrepass();
	BuildPrintRuns();
	if (CharColorDecorator != nullptr)
	{
		CharColorDecorator->HideAllCharacters();
		if (bIsPrinting)
		{
			FinishPrint();
		}
	}
}

// Shows the characters without a fade, because ShowAllCharacters clears their animation times. The
// print records are not needed for this, so they are not built.
void UKW_AnimRichTextBlock::StopPrintAndShowText()
{
	ForceLayoutPrepass();
	if (CharColorDecorator != nullptr)
	{
		CharColorDecorator->ShowAllCharacters();
		if (bIsPrinting)
		{
			FinishPrint();
		}
	}
}
