#pragma once

#include "CoreMinimal.h"
#include "Components/RichTextBlock.h"
#include "TimerManager.h"
#include "UObject/ScriptDelegates.h"

class FSlateTextLayout;
class UKW_AnimCharColorDecorator;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FAnimTextFinishedPrinting);

/** One layout block of the text as the print passes it. */
struct KW_ANIMTEXT_API FKW_AnimTextPrintRun
{
	/** The block's characters; emptied for a block that counts as one empty step. */
	FString Text;
	/** The step at which the block starts; 0 for an empty step. */
	int32 StartStep = 0;
	/** The run is "text", "t" or "Pause": its characters are revealed one per step. */
	bool bPrint = false;
	/** The block was one zero-width space (its run's one character in the decorator's numbering). */
	bool bZeroWidthSpace = false;
};

/**
 * A rich-text block that prints its text step by step instead of showing it
 * at once: each step reveals one character of the runs tagged "text", "t" or
 * "Pause", or passes one whole run of any other kind (plain text, an inline
 * image, which show from the start); each revealed character then fades in
 * over CharacterAnimTime through the block's per-character decorator. The
 * first step falls 0.1 s after the start and every further one
 * TextPrintSpeed later, driven by one one-shot timer of the world's timer
 * manager that a late call catches up on. FinishedEvent is broadcast once
 * when every step has been taken. Scripts read MaxYChar and MaxYCharTotal to
 * scroll a box holding the block.
 */
UCLASS()
class KW_ANIMTEXT_API UKW_AnimRichTextBlock : public URichTextBlock
{
	DECLARE_UCLASS(UKW_AnimRichTextBlock, URichTextBlock)
public:
	/** (L - 1) x TextPrintSpeed + CharacterAnimTime, L counting the markup of GetText() too. */
	UFUNCTION(BlueprintCallable)
	float GetCurrentTextPrintDuration();

	/** Starts (or restarts) the print: everything hidden, the first step 0.1 s from now. */
	UFUNCTION(BlueprintCallable)
	virtual void PrintLetterByLetter();

	/** Stops a running print and hides every character of the decorator's runs. */
	UFUNCTION(BlueprintCallable)
	virtual void StopPrintAndHideText();

	/** Stops a running print and shows every character of the decorator's runs at once. */
	UFUNCTION(BlueprintCallable)
	virtual void StopPrintAndShowText();

	UFUNCTION(BlueprintPure)
	virtual bool IsAnimPrintingLetterByLetter() { return bIsPrinting; }

	/** Seconds between two steps. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float TextPrintSpeed = 0.02f;

	/** Seconds each revealed character takes to fade in. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float CharacterAnimTime = 1.0f;

	/** Layout position of the lowest line holding a character that began to fade in (after every timer step). */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	float MaxYChar = 0.0f;

	/** Layout position of the lowest line holding any painted character of the decorator's runs. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	float MaxYCharTotal = 0.0f;

	/** Broadcast once when a print has taken all its steps. */
	UPROPERTY(BlueprintAssignable)
	FAnimTextFinishedPrinting FinishedEvent;

	bool bRunsBuilt = false;
	/** The layout of the block's Slate widget, kept when the widget makes it. */
	TSharedPtr<FSlateTextLayout> TextLayout;

	void ReleaseSlateResources(bool bReleaseChildren) override;
	/** A different text clears the decorator's runs (their numbering starts again); a running print stops. */
	void SetText(const FText& InText) override;

protected:
	TSharedRef<SWidget> RebuildWidget() override;
	/**
	 * The new default style reaches the Slate widget; when the widget did not
	 * have it yet, it parses again and the decorator's runs start again too.
	 */
	void ApplyUpdatedDefaultTextStyle() override;

	/** The timer's callback: takes every step that fell due, then re-arms for the next. */
	virtual void AdvancePrint();
	/** The print took all its steps: FinishedEvent. */
	virtual void CompletePrint();
	/** The print stops without FinishedEvent. */
	virtual void FinishPrint();
	/** One record per layout block, once per text and layout. */
	virtual void BuildPrintRuns();
	/** Takes one step; returns CurrentStep. */
	virtual int32 AdvancePrintStep();

	UPROPERTY(Transient)
	UKW_AnimCharColorDecorator* CharColorDecorator = nullptr;

	TArray<FKW_AnimTextPrintRun> PrintRuns;
	/** The last step taken; -1 when a print starts. */
	int32 CurrentStep = 0;
	/** The decorator's index of the last character revealed; -1 when a print starts. */
	int32 PrintedCount = 0;
	/** The record the next step belongs to. */
	int32 CurrentRun = 0;
	int32 TotalSteps = 0;
	/** World game time of the last timer step, in seconds. */
	float LastStepTime = 0.0f;
	/** Seconds until the next step is due. */
	float NextStepDelay = 0.0f;
	bool bIsPrinting = false;
	FTimerHandle PrintTimer;

private:
	/** Clears and invalidates PrintTimer. */
	void ClearPrintTimer();
	float GetWorldTime() const;
};
