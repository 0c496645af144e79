// libFuzzer target of the rich-text markup: any text (as UTF-16 code units)
// parses without fault, every range lies in the displayed string, runs cover
// their line in order, and the layout built from it flows and writes back.

#include "Framework/Text/RichTextLayoutMarshaller.h"
#include "Framework/Text/RichTextMarkupProcessing.h"
#include "Framework/Text/SlateTextLayout.h"

#include <cstddef>
#include <cstdint>

namespace
{
void Require(bool bCondition)
{
	if (!bCondition)
	{
		__builtin_trap();
	}
}

void RequireInside(const FTextRange& Range, int32 Length)
{
	Require(Range.BeginIndex >= 0 && Range.BeginIndex <= Range.EndIndex && Range.EndIndex <= Length);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FString Input;
	for (size_t Index = 0; Index + 1 < Size; Index += 2)
	{
		Input.AppendChar(static_cast<TCHAR>(Data[Index] | (Data[Index + 1] << 8)));
	}

	TArray<FTextLineParseResults> Lines;
	FString Output;
	FDefaultRichTextMarkupParser::Create()->Process(Lines, Input, Output);
	Require(Lines.Num() > 0);
	for (const FTextLineParseResults& Line : Lines)
	{
		RequireInside(Line.Range, Output.Len());
		int32 Cursor = Line.Range.BeginIndex;
		for (const FTextRunParseResults& Run : Line.Runs)
		{
			RequireInside(Run.OriginalRange, Output.Len());
			RequireInside(Run.ContentRange, Output.Len());
			Require(Run.OriginalRange.BeginIndex == Cursor);
			Require(Run.ContentRange.BeginIndex >= Run.OriginalRange.BeginIndex &&
					Run.ContentRange.EndIndex <= Run.OriginalRange.EndIndex);
			for (const auto& Pair : Run.MetaData)
			{
				RequireInside(Pair.Value, Output.Len());
			}
			Cursor = Run.OriginalRange.EndIndex;
		}
		Require(Line.Runs.Num() == 0 || Cursor == Line.Range.EndIndex);
	}

	// Only short texts are laid out: shaping is the font library's, not the parser's, concern.
	if (Input.Len() <= 256)
	{
		const TSharedRef<FSlateTextLayout> Layout = FSlateTextLayout::Create(nullptr, FTextBlockStyle());
		const TSharedRef<FRichTextLayoutMarshaller> Marshaller =
			FRichTextLayoutMarshaller::Create(nullptr, nullptr, {}, nullptr);
		Marshaller->SetText(Input, *Layout);
		Layout->SetWrappingWidth(120.0f);
		Layout->UpdateLayout();
		FString Written;
		Marshaller->GetText(Written, *Layout);
	}
	return 0;
}
