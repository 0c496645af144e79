// IRichTextMarkupWriter: writes lines of runs back as rich-text markup, the
// inverse of IRichTextMarkupParser.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/IRun.h"

class SLATE_API IRichTextMarkupWriter
{
public:
	struct FRichTextRun
	{
		FRichTextRun(const FRunInfo& InInfo, const FString& InText) : Info(InInfo), Text(InText) {}

		FRunInfo Info;
		FString Text;
	};

	struct FRichTextLine
	{
		TArray<FRichTextRun> Runs;
	};

	virtual ~IRichTextMarkupWriter() = default;
	/** Appends the markup of InLines (joined with "\n") to Output. */
	virtual void Write(const TArray<FRichTextLine>& InLines, FString& Output) = 0;
};
