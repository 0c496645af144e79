// The default rich-text markup: "<name key="value" ...>content</>" and the
// self-closing "<name key="value"/>"; names are letters, digits, '_', '.'
// and '-'; attribute values are in double quotes; a tag and its closing
// "</>" lie on one line and do not nest (tags inside content are content).
// A tag that is not closed is plain text. The escapes "&quot;", "&lt;",
// "&gt;" and "&amp;" stand for '"', '<', '>' and '&' in text and values.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/IRichTextMarkupParser.h"
#include "Framework/Text/IRichTextMarkupWriter.h"

class SLATE_API FDefaultRichTextMarkupParser : public IRichTextMarkupParser
{
public:
	static TSharedRef<FDefaultRichTextMarkupParser> Create();

	void Process(TArray<FTextLineParseResults>& Results, const FString& Input, FString& Output) override;

private:
	/** The runs of one line of the escaped input. */
	static void ParseLine(const FString& Input, const FTextRange& LineRange, FTextLineParseResults& OutLine);
	/** Replaces the escapes of Input into Output and moves every range of Results to match. */
	static void HandleEscapeSequences(const FString& Input, TArray<FTextLineParseResults>& Results, FString& Output);
};

class SLATE_API FDefaultRichTextMarkupWriter : public IRichTextMarkupWriter
{
public:
	static TSharedRef<FDefaultRichTextMarkupWriter> Create();

	void Write(const TArray<FRichTextLine>& InLines, FString& Output) override;

	/** Text with '&', '"', '<' and '>' written as escapes. */
	static void EscapeText(FString& Text);
};
