/*
 * Turns setting text into bool, int and float values, and floats back into text. The three parsers
 * first ask ParseBoolWord and fall back to the C number routines only when it returns -1, so words
 * mean the same for each type.
 */
#include "Misc/ValueText.h"

#include "Misc/CString.h"

#include <cstdio>
#include <cstdlib>

namespace UE::Core::Private
{
int32 ParseBoolWord(const TCHAR* Text)
{
	const FString Word = FString(Text).TrimStartAndEnd();
	static const TCHAR* const TrueWords[] = {TEXT("true"), TEXT("yes"), TEXT("on")};
	static const TCHAR* const FalseWords[] = {TEXT("false"), TEXT("no"), TEXT("off")};
	for (const TCHAR* Candidate : TrueWords)
	{
		if (Word.Equals(Candidate, ESearchCase::IgnoreCase))
		{
			return 1;
		}
	}
	for (const TCHAR* Candidate : FalseWords)
	{
		if (Word.Equals(Candidate, ESearchCase::IgnoreCase))
		{
			return 0;
		}
	}
	return -1;
}

bool ParseBoolText(const TCHAR* Text)
{
	const int32 Word = ParseBoolWord(Text);
	return Word >= 0 ? Word == 1 : FCString::Atod(Text) != 0.0;
}

int32 ParseIntText(const TCHAR* Text)
{
	const int32 Word = ParseBoolWord(Text);
	return Word >= 0 ? Word : FCString::Atoi(Text);
}

float ParseFloatText(const TCHAR* Text)
{
	const int32 Word = ParseBoolWord(Text);
	return Word >= 0 ? float(Word) : FCString::Atof(Text);
}

FString FloatToText(float Value)
{
	// Nine significant digits always read back as the same float; fewer are
	// tried first so that 0.1f prints as "0.1" rather than "0.100000001".
	char Buffer[64];
	for (int32 Precision = 6; Precision <= 9; ++Precision)
	{
		std::snprintf(Buffer, sizeof(Buffer), "%.*g", Precision, double(Value));
		// NaN never compares equal, so it runs through all four precisions and keeps the last
		// text.
		if (float(std::strtod(Buffer, nullptr)) == Value)
		{
			break;
		}
	}
	FString Result(Buffer);
	bool bHasMark = false;
	for (const char* Char = Buffer; *Char != 0; ++Char)
	{
		// 'n' and 'i' catch "nan" and "inf", which must not gain a ".0"; a bare "32" becomes
		// "32.0".
		bHasMark = bHasMark || *Char == '.' || *Char == 'e' || *Char == 'n' || *Char == 'i';
	}
	if (!bHasMark)
	{
		Result += TEXT(".0");
	}
	return Result;
}
int32 SaturatingFloatToInt(float Value)
{
	// Only NaN differs from itself. It is handled first because it would pass both range checks
	// and reach the cast, which is undefined for it.
	if (Value != Value)
	{
		return 0;
	}
	// 2^31 is exact in float; every float below it truncates into range.
	if (Value >= 2147483648.0f)
	{
		return INT32_MAX;
	}
	if (Value <= -2147483648.0f)
	{
		return INT32_MIN;
	}
	return static_cast<int32>(Value);
}
} // namespace UE::Core::Private
