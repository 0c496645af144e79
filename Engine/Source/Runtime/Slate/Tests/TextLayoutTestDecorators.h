// Decorators for the text layout tests: one makes a fixed-size widget run
// for "img" runs, one claims runs of a given name as tinted text runs.
#pragma once

#include "Framework/Text/ITextDecorator.h"
#include "Framework/Text/SlateTextRun.h"
#include "Framework/Text/SlateWidgetRun.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SSpacer.h"

/** "img" runs become an inline spacer of the "w" x "h" metadata (default 10 x 10). */
class FTestSpacerDecorator : public ITextDecorator
{
public:
	bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const override
	{
		return RunParseResult.Name == TEXT("img");
	}

	TSharedRef<ISlateRun> Create(const TSharedRef<FTextLayout>& TextLayout, const FTextRunParseResults& RunParseResult,
								 const FString& OriginalText, const TSharedRef<FString>& InOutModelText,
								 const ISlateStyle* Style) override
	{
		FRunInfo RunInfo(RunParseResult.Name);
		FVector2D Size(10.0f, 10.0f);
		for (const auto& Pair : RunParseResult.MetaData)
		{
			const FString Value = OriginalText.Mid(Pair.Value.BeginIndex, Pair.Value.Len());
			RunInfo.MetaData.Add(Pair.Key, Value);
			if (Pair.Key == TEXT("w"))
			{
				Size.X = FCString::Atof(*Value);
			}
			if (Pair.Key == TEXT("h"))
			{
				Size.Y = FCString::Atof(*Value);
			}
		}
		const FTextRange Range(InOutModelText->Len(), InOutModelText->Len() + 1);
		InOutModelText->AppendChar(TCHAR(0x200B));
		++NumCreated;
		return FSlateWidgetRun::Create(TextLayout, RunInfo, InOutModelText, FWidgetRunInfo(SNew(SSpacer).Size(Size)),
									   Range);
	}

	int32 NumCreated = 0;
};

/** Runs named Name become text runs of their content, drawn in Color. */
class FTestClaimDecorator : public ITextDecorator
{
public:
	FTestClaimDecorator(const TCHAR* InName, const FLinearColor& InColor) : Name(InName), Color(InColor) {}

	bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const override
	{
		return RunParseResult.Name == Name;
	}

	TSharedRef<ISlateRun> Create(const TSharedRef<FTextLayout>& TextLayout, const FTextRunParseResults& RunParseResult,
								 const FString& OriginalText, const TSharedRef<FString>& InOutModelText,
								 const ISlateStyle* Style) override
	{
		FTextRange Range;
		Range.BeginIndex = InOutModelText->Len();
		InOutModelText->Append(*OriginalText + RunParseResult.ContentRange.BeginIndex,
							   RunParseResult.ContentRange.Len());
		Range.EndIndex = InOutModelText->Len();
		FTextBlockStyle Tinted;
		Tinted.SetColorAndOpacity(Color);
		++NumCreated;
		return FSlateTextRun::Create(FRunInfo(RunParseResult.Name), InOutModelText, Tinted, Range);
	}

	FString Name;
	FLinearColor Color;
	int32 NumCreated = 0;
};
