// ITextDecorator: turns the tagged runs it supports into runs of its own
// (widgets, specially drawn text) when a rich-text marshaller builds lines.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/IRichTextMarkupParser.h"

class FTextLayout;
class ISlateRun;
class ISlateStyle;

class SLATE_API ITextDecorator
{
public:
	virtual ~ITextDecorator() = default;

	/** Whether this decorator makes the run of RunParseResult; Text is the displayed string its ranges index. */
	virtual bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const = 0;

	/**
	 * Makes the run: appends its characters to InOutModelText (the line's model
	 * text being built) and returns a run over them. OriginalText is the
	 * displayed string the parse result's ranges index.
	 */
	virtual TSharedRef<ISlateRun> Create(const TSharedRef<FTextLayout>& TextLayout,
										 const FTextRunParseResults& RunParseResult, const FString& OriginalText,
										 const TSharedRef<FString>& InOutModelText, const ISlateStyle* Style) = 0;
};
