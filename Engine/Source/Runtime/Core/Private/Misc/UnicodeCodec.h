// Conversions between UTF-8 bytes, UTF-16 code units and FString used by the
// file, path and process code, which talks to the operating system in UTF-8.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

#include <string>
#include <string_view>

namespace UE::Core::Private
{
// Decodes UTF-8 into UTF-16 units, appending to Out. Each maximal ill-formed
// subsequence (stray continuation bytes, truncated sequences, overlong forms,
// encoded surrogates, values above U+10FFFF) becomes one U+FFFD.
void AppendUtf8AsUtf16(const uint8* Bytes, int64 Count, std::u16string& Out);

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
