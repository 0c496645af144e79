// Test doubles of the animated-text tests: a listener that counts
// FinishedEvent, a probe into the block's print state, and a decorator class
// that makes a spacer for "img" runs (or claims "t" runs first).
#pragma once

#include "Components/RichTextBlockDecorator.h"
#include "CoreMinimal.h"
#include "KW_AnimCharColorDecorator.h"
#include "KW_AnimRichTextBlock.h"

UCLASS()
class UKW_FinishedListener : public UObject
{
	DECLARE_UCLASS(UKW_FinishedListener, UObject)
public:
	UFUNCTION()
	void OnFinished() { ++Calls; }

	int32 Calls = 0;
};

/** Makes "img" runs inline spacers; with bClaimT, also claims "t" runs as plain text. */
UCLASS()
class UKW_SpacerDecorator : public URichTextBlockDecorator
{
	DECLARE_UCLASS(UKW_SpacerDecorator, URichTextBlockDecorator)
public:
	TSharedPtr<ITextDecorator> CreateDecorator(URichTextBlock* InOwner) override;

	static bool bClaimT;
};

/** The block with its native print state open to the tests. */
UCLASS()
class UKW_AnimRichTextBlockProbe : public UKW_AnimRichTextBlock
{
	DECLARE_UCLASS(UKW_AnimRichTextBlockProbe, UKW_AnimRichTextBlock)
public:
	using UKW_AnimRichTextBlock::CharColorDecorator;
	using UKW_AnimRichTextBlock::CurrentRun;
	using UKW_AnimRichTextBlock::CurrentStep;
	using UKW_AnimRichTextBlock::InstanceDecorators;
	using UKW_AnimRichTextBlock::MyRichTextBlock;
	using UKW_AnimRichTextBlock::PrintedCount;
	using UKW_AnimRichTextBlock::PrintRuns;
	using UKW_AnimRichTextBlock::PrintTimer;
	using UKW_AnimRichTextBlock::TotalSteps;
};
