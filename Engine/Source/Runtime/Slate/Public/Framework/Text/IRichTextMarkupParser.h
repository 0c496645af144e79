// The rich-text markup model, as the engine's: a parser turns marked-up text
// into its displayed string (escapes replaced) and, per line, the runs it
// holds: tagged runs "<name key="value">content</>" and "<name key="value"/>",
// and untagged text between them (runs with an empty name). Every range
// indexes the displayed string; metadata keys ignore case.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/TextRange.h"

struct SLATE_API FTextRunParseResults
{
	FTextRunParseResults(FString InName, const FTextRange& InOriginalRange)
		: Name(MoveTemp(InName)), OriginalRange(InOriginalRange), ContentRange(InOriginalRange)
	{
	}
	FTextRunParseResults(FString InName, const FTextRange& InOriginalRange, const FTextRange& InContentRange)
		: Name(MoveTemp(InName)), OriginalRange(InOriginalRange), ContentRange(InContentRange)
	{
	}

	/** The tag's name; empty for untagged text. */
	FString Name;
	/** The whole run, tags included. */
	FTextRange OriginalRange;
	/** What lies between the tags; empty (at the tag's end) for a self-closing tag. */
	FTextRange ContentRange;
	/** Each attribute's value range (inside its quotes), by attribute name. */
	TMap<FString, FTextRange> MetaData;
	/** Runs inside this one (the default parser does not nest, so none). */
	TArray<FTextRunParseResults> Children;
};

struct SLATE_API FTextLineParseResults
{
	FTextLineParseResults() = default;
	explicit FTextLineParseResults(const FTextRange& InRange) : Range(InRange) {}

	/** The line's range of the displayed string, without its line break. */
	FTextRange Range;
	/** The line's runs in order, covering the whole line. */
	TArray<FTextRunParseResults> Runs;
};

class SLATE_API IRichTextMarkupParser
{
public:
	virtual ~IRichTextMarkupParser() = default;
	/** Parses Input into Results (one per line, appended) and Output (replaced): the displayed string the ranges index.
	 */
	virtual void Process(TArray<FTextLineParseResults>& Results, const FString& Input, FString& Output) = 0;
};
