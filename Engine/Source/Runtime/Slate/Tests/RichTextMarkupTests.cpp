/*
 * Checks the markup parser and writer without a layout. Parse returns the parser's lines of runs
 * together with its output string, in which escapes have become their characters; the ranges in
 * the results index that output, not the input, so Slice must be given the output. The last test
 * sends runs through the writer and back through the parser to show that the two agree on
 * escaping.
 */
#include "Framework/Text/RichTextMarkupProcessing.h"
#include "TestStrings.h"

#include <gtest/gtest.h>

namespace
{
// Ranges are half-open. Original includes the tags and Content lies between them; for text without
// a tag the two are the same.
struct FExpectedRun
{
	const TCHAR* Name;
	FTextRange Original;
	FTextRange Content;
};

struct FParsed
{
	TArray<FTextLineParseResults> Lines;
	FString Output;
};

FParsed Parse(const TCHAR* Input)
{
	FParsed Parsed;
	FDefaultRichTextMarkupParser::Create()->Process(Parsed.Lines, Input, Parsed.Output);
	return Parsed;
}

FString Slice(const FString& Text, const FTextRange& Range)
{
	return Text.Mid(Range.BeginIndex, Range.Len());
}
} // namespace

TEST(FRichTextMarkupParserTest, LinesSplitIntoTaggedAndUntaggedRuns)
{
	struct FCase
	{
		const TCHAR* Input;
		const TCHAR* Output;
		TArray<FExpectedRun> Runs;
	};
	// The case with an escape before the t tag shows the shift: that escape is four characters of
	// input but one of output, so the tag starts at 1, its two unescaped characters at 4, and its
	// run ends at 9. A self-closing tag has empty content at its end, 13 to 13 for img.
	const FCase Cases[] = {
		{TEXT("plain"), TEXT("plain"), {{TEXT(""), {0, 5}, {0, 5}}}},
		{TEXT("a<b>cd</>e"),
		 TEXT("a<b>cd</>e"),
		 {{TEXT(""), {0, 1}, {0, 1}}, {TEXT("b"), {1, 9}, {4, 6}}, {TEXT(""), {9, 10}, {9, 10}}}},
		{TEXT("<img id=\"x\"/>!"),
		 TEXT("<img id=\"x\"/>!"),
		 {{TEXT("img"), {0, 13}, {13, 13}}, {TEXT(""), {13, 14}, {13, 14}}}},
		{TEXT("<t></>"), TEXT("<t></>"), {{TEXT("t"), {0, 6}, {3, 3}}}},
		// Not closed on its line, or no name: plain text.
		{TEXT("<b>open"), TEXT("<b>open"), {{TEXT(""), {0, 7}, {0, 7}}}},
		{TEXT("< b>x</>"), TEXT("< b>x</>"), {{TEXT(""), {0, 8}, {0, 8}}}},
		// Tags do not nest: the first closing tag ends the run.
		{TEXT("<a><b>x</></>"), TEXT("<a><b>x</></>"), {{TEXT("a"), {0, 10}, {3, 7}}, {TEXT(""), {10, 13}, {10, 13}}}},
		// Escapes become their characters, and the ranges follow.
		{TEXT("&lt;<t>&amp;&quot;</>&gt;"),
		 TEXT("<<t>&\"</>>"),
		 {{TEXT(""), {0, 1}, {0, 1}}, {TEXT("t"), {1, 9}, {4, 6}}, {TEXT(""), {9, 10}, {9, 10}}}},
		{TEXT("&lt;b&gt;x&lt;/&gt;"), TEXT("<b>x</>"), {{TEXT(""), {0, 7}, {0, 7}}}},
		{TEXT("&unknown;"), TEXT("&unknown;"), {{TEXT(""), {0, 9}, {0, 9}}}},
	};
	for (const FCase& Case : Cases)
	{
		const FParsed Parsed = Parse(Case.Input);
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Input));
		EXPECT_TRUE(ExactlyEqual(Parsed.Output, Case.Output)) << TCHAR_TO_UTF8(*Parsed.Output);
		// The counts are asserted because the code below indexes by them; a failure ends the whole
		// test, so later cases are then not run.
		ASSERT_EQ(Parsed.Lines.Num(), 1);
		EXPECT_EQ(Parsed.Lines[0].Range, FTextRange(0, Parsed.Output.Len()));
		ASSERT_EQ(Parsed.Lines[0].Runs.Num(), Case.Runs.Num());
		for (int32 Index = 0; Index < Case.Runs.Num(); ++Index)
		{
			const FTextRunParseResults& Run = Parsed.Lines[0].Runs[Index];
			EXPECT_TRUE(ExactlyEqual(Run.Name, Case.Runs[Index].Name)) << Index;
			EXPECT_EQ(Run.OriginalRange, Case.Runs[Index].Original) << Index;
			EXPECT_EQ(Run.ContentRange, Case.Runs[Index].Content) << Index;
		}
	}
}

TEST(FRichTextMarkupParserTest, AttributesGiveValueRangesFoundWhateverTheCase)
{
	const FParsed Parsed = Parse(TEXT("<img id=\"Coin\" Width=\"0x10\"  voffset=\"&quot;2&quot;\"/>"));
	ASSERT_EQ(Parsed.Lines[0].Runs.Num(), 1);
	const FTextRunParseResults& Run = Parsed.Lines[0].Runs[0];
	ASSERT_EQ(Run.MetaData.Num(), 3);
	EXPECT_TRUE(ExactlyEqual(Slice(Parsed.Output, Run.MetaData[TEXT("id")]), TEXT("Coin")));
	// Keys match whatever their case, and this check guards the dereference of Find below.
	ASSERT_NE(Run.MetaData.Find(TEXT("WIDTH")), nullptr);
	EXPECT_TRUE(ExactlyEqual(Slice(Parsed.Output, *Run.MetaData.Find(TEXT("width"))), TEXT("0x10")));
	// The range lies inside the outer quotes, and the escaped quotes within them do not end the
	// value.
	EXPECT_TRUE(ExactlyEqual(Slice(Parsed.Output, Run.MetaData[TEXT("voffset")]), TEXT("\"2\"")));

	// A malformed attribute makes the whole tag plain text.
	const FParsed Malformed = Parse(TEXT("<img id=x/>"));
	ASSERT_EQ(Malformed.Lines[0].Runs.Num(), 1);
	EXPECT_TRUE(Malformed.Lines[0].Runs[0].Name.IsEmpty());
}

TEST(FRichTextMarkupParserTest, EachLineHasItsOwnResultAndTagsStayOnTheirLine)
{
	const FParsed Parsed = Parse(TEXT("<b>one\r\ntwo</>\n\n<t>x</>"));
	ASSERT_EQ(Parsed.Lines.Num(), 4);
	// The two-character break takes 6 and 7, so the next line starts at 8. The empty line still
	// gives a result, at 15, though it has no runs.
	EXPECT_EQ(Parsed.Lines[0].Range, FTextRange(0, 6));
	EXPECT_EQ(Parsed.Lines[1].Range, FTextRange(8, 14));
	EXPECT_EQ(Parsed.Lines[2].Range, FTextRange(15, 15));
	EXPECT_EQ(Parsed.Lines[3].Range, FTextRange(16, 23));
	// The tag of the first line is never closed on it.
	ASSERT_EQ(Parsed.Lines[0].Runs.Num(), 1);
	EXPECT_TRUE(Parsed.Lines[0].Runs[0].Name.IsEmpty());
	EXPECT_EQ(Parsed.Lines[2].Runs.Num(), 0);
	ASSERT_EQ(Parsed.Lines[3].Runs.Num(), 1);
	EXPECT_TRUE(ExactlyEqual(Slice(Parsed.Output, Parsed.Lines[3].Runs[0].ContentRange), TEXT("x")));
}

TEST(FRichTextMarkupWriterTest, WrittenMarkupParsesBackToTheSameRuns)
{
	IRichTextMarkupWriter::FRichTextLine First;
	FRunInfo Bold(TEXT("b"));
	First.Runs.Emplace(FRunInfo(), TEXT("a<&>\""));
	First.Runs.Emplace(Bold, TEXT("bold"));
	FRunInfo Image(TEXT("img"));
	Image.MetaData.Add(TEXT("id"), TEXT("Q\"uote"));
	IRichTextMarkupWriter::FRichTextLine Second;
	// A run without text is written as a self-closing tag, and the line break goes between the
	// lines, not after the last.
	Second.Runs.Emplace(Image, FString());
	FString Markup;
	FDefaultRichTextMarkupWriter::Create()->Write({First, Second}, Markup);
	EXPECT_TRUE(ExactlyEqual(Markup, TEXT("a&lt;&amp;&gt;&quot;<b>bold</>\n<img id=\"Q&quot;uote\"/>")))
		<< TCHAR_TO_UTF8(*Markup);

	const FParsed Parsed = Parse(*Markup);
	ASSERT_EQ(Parsed.Lines.Num(), 2);
	ASSERT_EQ(Parsed.Lines[0].Runs.Num(), 2);
	EXPECT_TRUE(ExactlyEqual(Slice(Parsed.Output, Parsed.Lines[0].Runs[0].ContentRange), TEXT("a<&>\"")));
	EXPECT_TRUE(ExactlyEqual(Slice(Parsed.Output, Parsed.Lines[0].Runs[1].ContentRange), TEXT("bold")));
	EXPECT_TRUE(ExactlyEqual(Slice(Parsed.Output, Parsed.Lines[1].Runs[0].MetaData[TEXT("id")]), TEXT("Q\"uote")));
}
