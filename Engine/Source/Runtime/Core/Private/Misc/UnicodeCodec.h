// Conversions between UTF-8 bytes, UTF-16 code units and FString used by the
// file, path and process code, which talks to the operating system in UTF-8.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

#include <string>
#include <string_view>
#include <vector>

namespace UE::Core::Private
{
// What every malformed sequence, in either direction, becomes.
inline constexpr char16_t ReplacementCharacter = 0xFFFD;

// Decodes UTF-8 into UTF-16 units, appending to Out. Each maximal ill-formed
// subsequence (stray continuation bytes, truncated sequences, overlong forms,
// encoded surrogates, values above U+10FFFF) becomes one U+FFFD; when
// OutReplacedAt is given, the index in Out of each such U+FFFD is appended to it.
void AppendUtf8AsUtf16(const uint8* Bytes, int64 Count, std::u16string& Out,
					   std::vector<size_t>* OutReplacedAt = nullptr);

// Calls Sink(char32_t) with each code point of the UTF-16 units in order; a
// surrogate pair gives one code point and an unpaired surrogate gives U+FFFD.
template <typename SinkType>
void ForEachUtf16CodePoint(std::u16string_view Units, SinkType&& Sink)
{
	for (size_t Index = 0; Index < Units.size(); ++Index)
	{
		const char32_t Unit = Units[Index];
		const bool bHigh = Unit >= 0xD800 && Unit <= 0xDBFF;
		if (bHigh && Index + 1 < Units.size() && Units[Index + 1] >= 0xDC00 && Units[Index + 1] <= 0xDFFF)
		{
			Sink(char32_t(0x10000 + ((Unit - 0xD800) << 10) + (Units[Index + 1] - 0xDC00)));
			++Index;
		}
		else if (Unit >= 0xD800 && Unit <= 0xDFFF)
		{
			Sink(char32_t(ReplacementCharacter));
		}
		else
		{
			Sink(Unit);
		}
	}
}

// Encodes UTF-16 units as UTF-8, appending to Out. An unpaired surrogate
// becomes U+FFFD.
void AppendUtf16AsUtf8(std::u16string_view Units, std::string& Out);

// The characters of an FString, embedded zeros included.
std::u16string_view ToView(const FString& String);

// An FString holding exactly these units (embedded zeros included).
FString ToFString(std::u16string_view Units);

// UTF-8 form of an FString, for operating-system calls.
std::string ToUtf8(const FString& String);
std::string ToUtf8(const TCHAR* String);

// FString from UTF-8 bytes (a zero byte is kept as a character).
FString FromUtf8(std::string_view Utf8);
} // namespace UE::Core::Private
