#include "Misc/CString.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace
{
template <typename CharType>
int32 DigitValue(CharType C)
{
	if (C >= CharType('0') && C <= CharType('9'))
	{
		return int32(C) - int32('0');
	}
	if (C >= CharType('a') && C <= CharType('z'))
	{
		return int32(C) - int32('a') + 10;
	}
	if (C >= CharType('A') && C <= CharType('Z'))
	{
		return int32(C) - int32('A') + 10;
	}
	return 99;
}

// Shared by the signed and unsigned parsers: white space, sign, base prefix
// and the digit run, accumulated as a magnitude that saturates at UINT64_MAX.
template <typename CharType>
struct FParsedInteger
{
	uint64 Magnitude = 0;
	bool bNegative = false;
	bool bOverflow = false;
	const CharType* End = nullptr;
};

template <typename CharType>
FParsedInteger<CharType> ParseInteger(const CharType* String, int32 Base)
{
	FParsedInteger<CharType> Result;
	Result.End = String;
	if (Base != 0 && (Base < 2 || Base > 36))
	{
		return Result;
	}
	const CharType* Cursor = String;
	while (TChar<CharType>::IsWhitespace(*Cursor))
	{
		++Cursor;
	}
	if (*Cursor == CharType('-') || *Cursor == CharType('+'))
	{
		Result.bNegative = *Cursor == CharType('-');
		++Cursor;
	}
	// A "0x" prefix only counts when a hex digit follows it; otherwise the "0"
	// alone is the number, as in C.
	const bool bHexPrefix = Cursor[0] == CharType('0') && (Cursor[1] == CharType('x') || Cursor[1] == CharType('X')) &&
							DigitValue(Cursor[2]) < 16;
	if ((Base == 0 || Base == 16) && bHexPrefix)
	{
		Base = 16;
		Cursor += 2;
	}
	else if (Base == 0)
	{
		Base = Cursor[0] == CharType('0') ? 8 : 10;
	}
	const CharType* DigitsStart = Cursor;
	for (int32 Digit = DigitValue(*Cursor); Digit < Base; Digit = DigitValue(*++Cursor))
	{
		if (Result.Magnitude > (UINT64_MAX - uint64(Digit)) / uint64(Base))
		{
			Result.bOverflow = true;
			Result.Magnitude = UINT64_MAX;
		}
		else if (!Result.bOverflow)
		{
			Result.Magnitude = Result.Magnitude * uint64(Base) + uint64(Digit);
		}
	}
	if (Cursor != DigitsStart)
	{
		Result.End = Cursor;
	}
	else
	{
		Result.bNegative = false;
	}
	return Result;
}
} // namespace

template <typename CharType>
int64 TCString<CharType>::Strtoi64(const CharType* String, const CharType** End, int32 Base)
{
	const FParsedInteger<CharType> Parsed = ParseInteger(String, Base);
	if (End != nullptr)
	{
		*End = Parsed.End;
	}
	if (Parsed.bNegative)
	{
		return Parsed.Magnitude > uint64(INT64_MAX) + 1u ? INT64_MIN : int64(0u - Parsed.Magnitude);
	}
	return Parsed.Magnitude > uint64(INT64_MAX) ? INT64_MAX : int64(Parsed.Magnitude);
}

template <typename CharType>
uint64 TCString<CharType>::Strtoui64(const CharType* String, const CharType** End, int32 Base)
{
	const FParsedInteger<CharType> Parsed = ParseInteger(String, Base);
	if (End != nullptr)
	{
		*End = Parsed.End;
	}
	// C wraps a negated magnitude; a negative number has no unsigned value, so 0.
	return Parsed.bNegative ? 0 : Parsed.Magnitude;
}

template <typename CharType>
double TCString<CharType>::Atod(const CharType* String)
{
	while (CharTraits::IsWhitespace(*String))
	{
		++String;
	}
	// Copy the longest prefix that can belong to a decimal number; from_chars
	// then takes what is valid of it, independent of the C locale.
	std::string Narrow;
	bool bNegative = false;
	if (*String == CharType('-') || *String == CharType('+'))
	{
		bNegative = *String == CharType('-');
		++String;
	}
	for (; CharTraits::IsDigit(*String) || *String == CharType('.') || *String == CharType('e') ||
		   *String == CharType('E') || *String == CharType('-') || *String == CharType('+');
		 ++String)
	{
		Narrow.push_back(char(*String));
	}
	if (!Narrow.empty() && (Narrow[0] == '-' || Narrow[0] == '+'))
	{
		return 0.0;
	}
	double Value = 0.0;
	const std::from_chars_result Result =
		std::from_chars(Narrow.data(), Narrow.data() + Narrow.size(), Value, std::chars_format::general);
	if (Result.ec == std::errc::invalid_argument)
	{
		return 0.0;
	}
	if (Result.ec == std::errc::result_out_of_range)
	{
		// from_chars leaves the value alone; the C runtime gives infinity or
		// the underflowed value, as atof does.
		Value = std::strtod(Narrow.c_str(), nullptr);
	}
	return bNegative ? -Value : Value;
}

template <typename CharType>
bool TCString<CharType>::IsNumeric(const CharType* String)
{
	if (*String == CharType('-') || *String == CharType('+'))
	{
		++String;
	}
	bool bHasDot = false;
	bool bHasDigit = false;
	for (; *String != CharType(0); ++String)
	{
		if (*String == CharType('.'))
		{
			if (bHasDot)
			{
				return false;
			}
			bHasDot = true;
		}
		else if (CharTraits::IsDigit(*String))
		{
			bHasDigit = true;
		}
		else
		{
			return false;
		}
	}
	return bHasDigit;
}

template <typename CharType>
bool TCString<CharType>::ToBool(const CharType* String)
{
	static constexpr CharType True[] = {'t', 'r', 'u', 'e', 0};
	static constexpr CharType Yes[] = {'y', 'e', 's', 0};
	static constexpr CharType On[] = {'o', 'n', 0};
	if (Stricmp(String, True) == 0 || Stricmp(String, Yes) == 0 || Stricmp(String, On) == 0)
	{
		return true;
	}
	return Atoi(String) != 0;
}

template struct TCString<TCHAR>;
template struct TCString<ANSICHAR>;
