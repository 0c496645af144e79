// FRichTextLayoutMarshaller: builds a text layout's lines from rich-text
// markup, as the engine's. The parser splits the text into lines of runs;
// for each run the decorators are asked in order and the first that
// supports it makes the run; any other run becomes an FSlateTextRun: a
// tagged run whose name is a text block style of the style set shows its
// content in that style, anything else shows its whole markup in the
// layout's default style. Each line has its own model text.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/ITextLayoutMarshaller.h"

class IRichTextMarkupParser;
class IRichTextMarkupWriter;
class ISlateStyle;
class ITextDecorator;
struct FTextRunParseResults;

class SLATE_API FRichTextLayoutMarshaller : public FBaseTextLayoutMarshaller
{
public:
	/** Null parser or writer: the default markup's. The style set may be null (no named styles). */
	static TSharedRef<FRichTextLayoutMarshaller> Create(TSharedPtr<IRichTextMarkupParser> InParser,
														TSharedPtr<IRichTextMarkupWriter> InWriter,
														TArray<TSharedRef<ITextDecorator>> InDecorators,
														const ISlateStyle* const InDecoratorStyleSet);

	FRichTextLayoutMarshaller(TSharedPtr<IRichTextMarkupParser> InParser, TSharedPtr<IRichTextMarkupWriter> InWriter,
							  TArray<TSharedRef<ITextDecorator>> InDecorators,
							  const ISlateStyle* const InDecoratorStyleSet);

	/** TargetTextLayout must be an FSlateTextLayout: its default style styles plain runs. */
	void SetText(const FString& SourceString, FTextLayout& TargetTextLayout) override;
	void GetText(FString& TargetString, const FTextLayout& SourceTextLayout) override;

	void AppendDecorator(const TSharedRef<ITextDecorator>& DecoratorToAdd) { Decorators.Add(DecoratorToAdd); }
	const TArray<TSharedRef<ITextDecorator>>& GetDecorators() const { return Decorators; }
	void SetDecoratorStyleSet(const ISlateStyle* const InDecoratorStyleSet);
	const ISlateStyle* GetDecoratorStyleSet() const { return DecoratorStyleSet; }

protected:
	/** The first decorator, in order, that supports the run; null when none does. */
	TSharedPtr<ITextDecorator> TryGetDecorator(const FString& Line, const FTextRunParseResults& TextRun) const;

private:
	TSharedRef<IRichTextMarkupParser> Parser;
	TSharedRef<IRichTextMarkupWriter> Writer;
	TArray<TSharedRef<ITextDecorator>> Decorators;
	const ISlateStyle* DecoratorStyleSet;
};
