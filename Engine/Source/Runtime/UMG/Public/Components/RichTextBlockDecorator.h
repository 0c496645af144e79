// Rich-text decorators of UMG, as the engine's: URichTextBlockDecorator is
// the object a rich-text block lists among its decorator classes; it makes
// one Slate text decorator per build of the block's widget. FRichTextDecorator
// is the Slate decorator most of them make: for a run it supports it either
// builds a widget (shown inline, as one zero-width space of the text) or,
// when it builds none, the text the run shows.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/ITextDecorator.h"
#include "Framework/Text/IRun.h"
#include "UObject/Object.h"

class ISlateRun;
class SWidget;
class URichTextBlock;
struct FTextBlockStyle;

/** A run's name, its content as text, and its metadata values. */
struct UMG_API FTextRunInfo : public FRunInfo
{
	FTextRunInfo(FString InName, const FText& InContent) : FRunInfo(MoveTemp(InName)), Content(InContent) {}

	FText Content;
};

class UMG_API FRichTextDecorator : public ITextDecorator
{
public:
	explicit FRichTextDecorator(URichTextBlock* InOwner) : Owner(InOwner) {}

	/** Supports nothing; subclasses say what they handle. */
	bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const override { return false; }

	/**
	 * A widget run when CreateDecoratorWidget builds a widget (standing on the
	 * owner's default font's baseline), else a text run of what
	 * CreateDecoratorText writes, in the owner's current default style.
	 */
	TSharedRef<ISlateRun> Create(const TSharedRef<FTextLayout>& TextLayout, const FTextRunParseResults& RunParseResult,
								 const FString& OriginalText, const TSharedRef<FString>& InOutModelText,
								 const ISlateStyle* Style) override final;

protected:
	/** The widget of the run; none makes a text run instead. */
	virtual TSharedPtr<SWidget> CreateDecoratorWidget(const FTextRunInfo& RunInfo,
													  const FTextBlockStyle& DefaultTextStyle) const
	{
		return nullptr;
	}
	/** Appends the run's text (by default its content) and may change its style. */
	virtual void CreateDecoratorText(const FTextRunInfo& RunInfo, FTextBlockStyle& InOutTextStyle,
									 FString& InOutString) const;

	URichTextBlock* Owner;
};

UCLASS(Abstract, Blueprintable)
class UMG_API URichTextBlockDecorator : public UObject
{
	DECLARE_UCLASS(URichTextBlockDecorator, UObject)
public:
	/** The Slate decorator for InOwner's next widget; none adds no decorator. */
	virtual TSharedPtr<ITextDecorator> CreateDecorator(URichTextBlock* InOwner) { return nullptr; }
};
