// Test doubles of the UMG tests: a widget that counts its builds, rich-text
// decorators that claim a tag and record their instances, and an image
// decorator whose image table the test sets.
#pragma once

#include "Components/RichTextBlock.h"
#include "Components/RichTextBlockDecorator.h"
#include "Components/RichTextBlockImageDecorator.h"
#include "Components/Widget.h"
#include "CoreMinimal.h"

UCLASS()
class UCountingWidget : public UWidget
{
	DECLARE_UCLASS(UCountingWidget, UWidget)
public:
	int32 Builds = 0;
	int32 Synchronized = 0;

	void SynchronizeProperties() override { ++Synchronized; }

protected:
	TSharedRef<SWidget> RebuildWidget() override;
};

/** Claims runs named ClaimedTag as text runs of their content followed by the decorator class name. */
UCLASS()
class UClaimingDecorator : public URichTextBlockDecorator
{
	DECLARE_UCLASS(UClaimingDecorator, URichTextBlockDecorator)
public:
	TSharedPtr<ITextDecorator> CreateDecorator(URichTextBlock* InOwner) override;

	FString ClaimedTag = TEXT("mark");
	int32 DecoratorsMade = 0;
};

UCLASS()
class USecondClaimingDecorator : public UClaimingDecorator
{
	DECLARE_UCLASS(USecondClaimingDecorator, UClaimingDecorator)
};

UCLASS(Abstract)
class UAbstractDecorator : public URichTextBlockDecorator
{
	DECLARE_UCLASS(UAbstractDecorator, URichTextBlockDecorator)
};

UCLASS()
class UTestImageDecorator : public URichTextBlockImageDecorator
{
	DECLARE_UCLASS(UTestImageDecorator, URichTextBlockImageDecorator)
public:
	void SetImageSet(UDataTable* InImageSet) { ImageSet = InImageSet; }
};

/** The rich-text block with its protected parts open to the tests. */
UCLASS()
class URichTextBlockProbe : public URichTextBlock
{
	DECLARE_UCLASS(URichTextBlockProbe, URichTextBlock)
public:
	const TArray<URichTextBlockDecorator*>& Instances() const { return InstanceDecorators; }
	const TSharedPtr<SRichTextBlock>& Slate() const { return MyRichTextBlock; }
	const FSlateStyleSet* Styles() const { return StyleInstance.Get(); }
	const FTextBlockStyle& TableDefault() const { return DefaultTextStyle; }
};
