#include "Framework/Text/RichTextMarkupProcessing.h"

#include "HAL/CompilerWarnings.h"

namespace
{
struct FEscape
{
	const TCHAR* Sequence;
	int32 Length;
	TCHAR Character;
};

const FEscape Escapes[] = {
	{TEXT("&quot;"), 6, TEXT('"')},
	{TEXT("&lt;"), 4, TEXT('<')},
	{TEXT("&gt;"), 4, TEXT('>')},
	{TEXT("&amp;"), 5, TEXT('&')},
};

bool IsNameCharacter(TCHAR Character)
{
	return (Character >= TEXT('a') && Character <= TEXT('z')) || (Character >= TEXT('A') && Character <= TEXT('Z')) ||
		   (Character >= TEXT('0') && Character <= TEXT('9')) || Character == TEXT('_') || Character == TEXT('.') ||
		   Character == TEXT('-');
}

bool MatchesAt(const FString& Input, int32 Index, int32 End, const TCHAR* Sequence, int32 Length)
{
	if (Index + Length > End)
	{
		return false;
	}
	for (int32 Offset = 0; Offset < Length; ++Offset)
	{
		if (Input[Index + Offset] != Sequence[Offset])
		{
			return false;
		}
	}
	return true;
}

/** An opening tag at Start ('<'), within the line's End: its name, attributes and end. */
struct FOpenTag
{
	FString Name;
	TMap<FString, FTextRange> MetaData;
	int32 End = INDEX_NONE;
	bool bSelfClosing = false;
};

bool ParseOpenTag(const FString& Input, int32 Start, int32 LineEnd, FOpenTag& OutTag)
{
	int32 Index = Start + 1;
	while (Index < LineEnd && IsNameCharacter(Input[Index]))
	{
		++Index;
	}
	if (Index == Start + 1)
	{
		return false;
	}
	OutTag.Name = Input.Mid(Start + 1, Index - Start - 1);
	while (Index < LineEnd)
	{
		if (Input[Index] == TEXT('>'))
		{
			OutTag.End = Index + 1;
			return true;
		}
		if (MatchesAt(Input, Index, LineEnd, TEXT("/>"), 2))
		{
			OutTag.End = Index + 2;
			OutTag.bSelfClosing = true;
			return true;
		}
		if (Input[Index] != TEXT(' '))
		{
			return false;
		}
		while (Index < LineEnd && Input[Index] == TEXT(' '))
		{
			++Index;
		}
		const int32 KeyStart = Index;
		while (Index < LineEnd && IsNameCharacter(Input[Index]))
		{
			++Index;
		}
		if (Index == KeyStart || !MatchesAt(Input, Index, LineEnd, TEXT("=\""), 2))
		{
			return false;
		}
		const FString Key = Input.Mid(KeyStart, Index - KeyStart);
		Index += 2;
		const int32 ValueStart = Index;
		while (Index < LineEnd && Input[Index] != TEXT('"'))
		{
			++Index;
		}
		if (Index == LineEnd)
		{
			return false;
		}
		OutTag.MetaData.Add(Key, FTextRange(ValueStart, Index));
		++Index;
	}
	return false;
}

int32 FindClosingTag(const FString& Input, int32 From, int32 LineEnd)
{
	for (int32 Index = From; Index + 3 <= LineEnd; ++Index)
	{
		if (MatchesAt(Input, Index, LineEnd, TEXT("</>"), 3))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

void AddGap(FTextLineParseResults& Line, int32 Begin, int32 End)
{
	if (End > Begin)
	{
		Line.Runs.Emplace(FString(), FTextRange(Begin, End));
	}
}

void RemapRange(FTextRange& Range, const TArray<int32>& NewIndexOf)
{
	Range.BeginIndex = NewIndexOf[Range.BeginIndex];
	Range.EndIndex = NewIndexOf[Range.EndIndex];
}

void RemapRun(FTextRunParseResults& Run, const TArray<int32>& NewIndexOf)
{
	RemapRange(Run.OriginalRange, NewIndexOf);
	RemapRange(Run.ContentRange, NewIndexOf);
	for (auto& Pair : Run.MetaData)
	{
		RemapRange(Pair.Value, NewIndexOf);
	}
	for (FTextRunParseResults& Child : Run.Children)
	{
		RemapRun(Child, NewIndexOf);
	}
}
} // namespace

TSharedRef<FDefaultRichTextMarkupParser> FDefaultRichTextMarkupParser::Create()
{
	return MakeShared<FDefaultRichTextMarkupParser>();
}

void FDefaultRichTextMarkupParser::Process(TArray<FTextLineParseResults>& Results, const FString& Input,
										   FString& Output)
{
	TArray<FTextRange> LineRanges;
	FTextRange::CalculateLineRangesFromString(Input, LineRanges);
	for (const FTextRange& LineRange : LineRanges)
	{
		ParseLine(Input, LineRange, Results.Emplace_GetRef(LineRange));
	}
	HandleEscapeSequences(Input, Results, Output);
}

void FDefaultRichTextMarkupParser::ParseLine(const FString& Input, const FTextRange& LineRange,
											 FTextLineParseResults& OutLine)
{
	int32 GapStart = LineRange.BeginIndex;
	int32 Index = LineRange.BeginIndex;
	while (Index < LineRange.EndIndex)
	{
		// Plain characters are passed in bulk: a tag is only looked for at a '<'.
		while (Index < LineRange.EndIndex && Input[Index] != TEXT('<'))
		{
			++Index;
		}
		if (Index == LineRange.EndIndex)
		{
			break;
		}
		FOpenTag Tag;
		if (!ParseOpenTag(Input, Index, LineRange.EndIndex, Tag))
		{
			++Index;
			continue;
		}
		int32 RunEnd = Tag.End;
		FTextRange Content(Tag.End, Tag.End);
		if (!Tag.bSelfClosing)
		{
			const int32 Closing = FindClosingTag(Input, Tag.End, LineRange.EndIndex);
			if (Closing == INDEX_NONE)
			{
				// Never closed on its line: plain text.
				++Index;
				continue;
			}
			Content = FTextRange(Tag.End, Closing);
			RunEnd = Closing + 3;
		}
		AddGap(OutLine, GapStart, Index);
		// GCC 12 takes the unused bytes of a short name, moved through the by-value parameter, for unset ones.
		PRAGMA_DISABLE_GCC_WARNING("-Wmaybe-uninitialized")
		FTextRunParseResults& Run = OutLine.Runs.Emplace_GetRef(MoveTemp(Tag.Name), FTextRange(Index, RunEnd), Content);
		PRAGMA_RESTORE_GCC_WARNING
		Run.MetaData = MoveTemp(Tag.MetaData);
		Index = GapStart = RunEnd;
	}
	AddGap(OutLine, GapStart, LineRange.EndIndex);
}

void FDefaultRichTextMarkupParser::HandleEscapeSequences(const FString& Input, TArray<FTextLineParseResults>& Results,
														 FString& Output)
{
	// Each input index maps to where it lands in the output; an index inside an escape lands after
	// the character the escape stands for.
	TArray<int32> NewIndexOf;
	NewIndexOf.SetNumUninitialized(Input.Len() + 1);
	Output.Reset(Input.Len());
	int32 Index = 0;
	while (Index < Input.Len())
	{
		const FEscape* Matched = nullptr;
		if (Input[Index] == TEXT('&'))
		{
			for (const FEscape& Escape : Escapes)
			{
				if (MatchesAt(Input, Index, Input.Len(), Escape.Sequence, Escape.Length))
				{
					Matched = &Escape;
					break;
				}
			}
		}
		const int32 OutputIndex = Output.Len();
		if (Matched == nullptr)
		{
			NewIndexOf[Index] = OutputIndex;
			Output.AppendChar(Input[Index]);
			++Index;
			continue;
		}
		NewIndexOf[Index] = OutputIndex;
		for (int32 Inner = 1; Inner < Matched->Length; ++Inner)
		{
			NewIndexOf[Index + Inner] = OutputIndex + 1;
		}
		Output.AppendChar(Matched->Character);
		Index += Matched->Length;
	}
	NewIndexOf[Input.Len()] = Output.Len();

	for (FTextLineParseResults& Line : Results)
	{
		RemapRange(Line.Range, NewIndexOf);
		for (FTextRunParseResults& Run : Line.Runs)
		{
			RemapRun(Run, NewIndexOf);
		}
	}
}

TSharedRef<FDefaultRichTextMarkupWriter> FDefaultRichTextMarkupWriter::Create()
{
	return MakeShared<FDefaultRichTextMarkupWriter>();
}

void FDefaultRichTextMarkupWriter::EscapeText(FString& Text)
{
	FString Escaped;
	Escaped.Reserve(Text.Len());
	for (int32 Index = 0; Index < Text.Len(); ++Index)
	{
		const TCHAR Character = Text[Index];
		const FEscape* Found = nullptr;
		for (const FEscape& Escape : Escapes)
		{
			Found = Escape.Character == Character ? &Escape : Found;
		}
		if (Found != nullptr)
		{
			Escaped += Found->Sequence;
		}
		else
		{
			Escaped.AppendChar(Character);
		}
	}
	Text = MoveTemp(Escaped);
}

void FDefaultRichTextMarkupWriter::Write(const TArray<FRichTextLine>& InLines, FString& Output)
{
	for (int32 LineIndex = 0; LineIndex < InLines.Num(); ++LineIndex)
	{
		if (LineIndex > 0)
		{
			Output += TEXT("\n");
		}
		for (const FRichTextRun& Run : InLines[LineIndex].Runs)
		{
			FString Text = Run.Text;
			EscapeText(Text);
			if (Run.Info.Name.IsEmpty())
			{
				Output += Text;
				continue;
			}
			Output += TEXT("<");
			Output += Run.Info.Name;
			for (const auto& Pair : Run.Info.MetaData)
			{
				FString Value = Pair.Value;
				EscapeText(Value);
				Output += TEXT(" ");
				Output += Pair.Key;
				Output += TEXT("=\"");
				Output += Value;
				Output += TEXT("\"");
			}
			if (Text.IsEmpty())
			{
				Output += TEXT("/>");
				continue;
			}
			Output += TEXT(">");
			Output += Text;
			Output += TEXT("</>");
		}
	}
}
