// TJsonWriter and TJsonWriterFactory: where a serialised document goes and in
// which layout.
//
// Models the engine's string writers: TJsonWriterFactory<>::Create(&Text)
// gives a writer that appends the document to Text, in the pretty layout
// unless TCondensedJsonPrintPolicy is asked for. The text itself is produced
// by nlohmann-json:
// - pretty (TPrettyJsonPrintPolicy, the default): one member or element per
//   line, indented by one tab per level, lines ended by "\n", ": " between a
//   name and its value, "{}" and "[]" for empty containers;
// - condensed: no white space at all.
// Strings are escaped fully: quote and backslash, \b \f \n \r \t, every other
// character below U+0020 as \u00XX; other text is written as UTF-8 (an
// unpaired UTF-16 surrogate becomes U+FFFD). Numbers are written as the
// shortest text that reads back as the same double; integral values keep a
// fraction (90 is written 90.0); NaN and the infinities, which JSON cannot
// hold, are written null.
// Leaves out: the streaming Write* calls, archives and initial indentation.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

template <class CharType = TCHAR>
struct TPrettyJsonPrintPolicy
{
	static constexpr bool bPretty = true;
};

template <class CharType = TCHAR>
struct TCondensedJsonPrintPolicy
{
	static constexpr bool bPretty = false;
};

template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriter
{
	static_assert(std::is_same_v<CharType, TCHAR>, "documents are written as TCHAR text");

public:
	/** Out receives the document; it must outlive the writer. */
	explicit TJsonWriter(FString* InOut) : Out(InOut) {}

	/** Appends a finished document; nothing is written once the writer is closed. */
	void WriteDocument(const FString& Document)
	{
		if (!bClosed && Out != nullptr)
		{
			Out->Append(Document);
		}
	}

	/** Ends writing; true when the document went to its string. */
	bool Close()
	{
		bClosed = true;
		return Out != nullptr;
	}

private:
	FString* Out;
	bool bClosed = false;
};

template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriterFactory
{
public:
	static TSharedRef<TJsonWriter<CharType, PrintPolicy>> Create(FString* const Stream)
	{
		return MakeShared<TJsonWriter<CharType, PrintPolicy>>(Stream);
	}
};
