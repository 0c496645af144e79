// Helpers shared by the string tests: readable expectations on FString.
#pragma once

#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

#include <string>

namespace StringTests
{
// The string as UTF-8, so that gtest prints it on failure.
inline std::string Utf8(const FString& String)
{
	const FTCHARToUTF8 Converted(*String, String.Len());
	return std::string(Converted.Get(), SIZE_T(Converted.Length()));
}

// The exact code units, embedded NULs included.
inline std::u16string Units(const FString& String)
{
	std::u16string Result;
	for (int32 Index = 0; Index < String.Len(); ++Index)
	{
		Result.push_back(String[Index]);
	}
	return Result;
}
} // namespace StringTests
