// C-string helpers over TCHAR (UTF-16 code units) and ANSICHAR: length, compare,
// search and number parsing, plus per-character classification (TChar).
//
// Models the engine's TCString/TChar with the functions game code calls.
// Character classes and case mapping cover ASCII only: a unit outside A-Z/a-z
// is never changed by ToUpper/ToLower and is never a letter, digit or space
// (except the Unicode no-break and ideographic spaces for IsWhitespace).
// Leaves out locale-dependent behaviour, printf-style formatting (see
// FString::Printf) and the unsafe copy functions.
#pragma once

#include "CoreTypes.h"

#include <climits>

namespace ESearchCase
{
enum Type
{
	CaseSensitive,
	IgnoreCase,
};
}

namespace ESearchDir
{
enum Type
{
	FromStart,
	FromEnd,
};
}

// Per-character helpers for one character type.
template <typename CharType>
struct TChar
{
	static constexpr bool IsUpper(CharType C) { return C >= CharType('A') && C <= CharType('Z'); }
	static constexpr bool IsLower(CharType C) { return C >= CharType('a') && C <= CharType('z'); }
	static constexpr bool IsAlpha(CharType C) { return IsUpper(C) || IsLower(C); }
	static constexpr bool IsDigit(CharType C) { return C >= CharType('0') && C <= CharType('9'); }
	static constexpr bool IsAlnum(CharType C) { return IsAlpha(C) || IsDigit(C); }
	static constexpr bool IsHexDigit(CharType C)
	{
		return IsDigit(C) || (C >= CharType('a') && C <= CharType('f')) || (C >= CharType('A') && C <= CharType('F'));
	}
	static constexpr bool IsOctDigit(CharType C) { return C >= CharType('0') && C <= CharType('7'); }
	static constexpr bool IsPunct(CharType C)
	{
		return (C >= CharType(0x21) && C <= CharType(0x2F)) || (C >= CharType(0x3A) && C <= CharType(0x40)) ||
			   (C >= CharType(0x5B) && C <= CharType(0x60)) || (C >= CharType(0x7B) && C <= CharType(0x7E));
	}
	// Space, tab, line feed, vertical tab, form feed, carriage return; for wide
	// characters also the no-break (U+00A0) and ideographic (U+3000) spaces.
	static constexpr bool IsWhitespace(CharType C)
	{
		if (C == CharType(' ') || (C >= CharType('\t') && C <= CharType('\r')))
		{
			return true;
		}
		if constexpr (sizeof(CharType) > 1)
		{
			return C == CharType(0x00A0) || C == CharType(0x3000);
		}
		return false;
	}
	static constexpr bool IsLinebreak(CharType C)
	{
		return C == CharType('\n') || C == CharType('\r') || C == CharType('\v') || C == CharType('\f');
	}
	static constexpr CharType ToUpper(CharType C) { return IsLower(C) ? CharType(C - ('a' - 'A')) : C; }
	static constexpr CharType ToLower(CharType C) { return IsUpper(C) ? CharType(C + ('a' - 'A')) : C; }
	// Value of a decimal digit character; only meaningful when IsDigit(C).
	static constexpr int32 ConvertCharDigitToInt(CharType C) { return int32(C) - int32('0'); }
	// Value 0-15 of a hexadecimal digit, or -1 when C is not one.
	static constexpr int32 HexDigitValue(CharType C)
	{
		if (IsDigit(C))
		{
			return int32(C) - int32('0');
		}
		if (C >= CharType('a') && C <= CharType('f'))
		{
			return int32(C) - int32('a') + 10;
		}
		if (C >= CharType('A') && C <= CharType('F'))
		{
			return int32(C) - int32('A') + 10;
		}
		return -1;
	}
};

using FChar = TChar<TCHAR>;
using FCharAnsi = TChar<ANSICHAR>;

// Null-terminated string functions for one character type. Every pointer
// argument must be non-null unless stated otherwise.
template <typename CharType>
struct TCString
{
	using CharTraits = TChar<CharType>;

	static int32 Strlen(const CharType* String)
	{
		int32 Length = 0;
		while (String[Length] != CharType(0))
		{
			++Length;
		}
		return Length;
	}

	// Copies at most MaxLen - 1 units of Source and always terminates Dest
	// (when MaxLen > 0). Dest must hold MaxLen units. Returns Dest.
	static CharType* Strncpy(CharType* Dest, const CharType* Source, int32 MaxLen)
	{
		if (MaxLen <= 0)
		{
			return Dest;
		}
		int32 Index = 0;
		for (; Index < MaxLen - 1 && Source[Index] != CharType(0); ++Index)
		{
			Dest[Index] = Source[Index];
		}
		Dest[Index] = CharType(0);
		return Dest;
	}

	// <0, 0 or >0 as A orders before, equal to or after B by code unit.
	static int32 Strcmp(const CharType* A, const CharType* B) { return Strncmp(A, B, INT_MAX); }
	static int32 Strncmp(const CharType* A, const CharType* B, SIZE_T Count)
	{
		for (; Count > 0; --Count, ++A, ++B)
		{
			if (*A != *B)
			{
				return int32(*A) - int32(*B);
			}
			if (*A == CharType(0))
			{
				return 0;
			}
		}
		return 0;
	}
	// As Strcmp, with ASCII letters compared case-insensitively (as lower case).
	static int32 Stricmp(const CharType* A, const CharType* B) { return Strnicmp(A, B, INT_MAX); }
	static int32 Strnicmp(const CharType* A, const CharType* B, SIZE_T Count)
	{
		for (; Count > 0; --Count, ++A, ++B)
		{
			const CharType LowerA = CharTraits::ToLower(*A);
			const CharType LowerB = CharTraits::ToLower(*B);
			if (LowerA != LowerB)
			{
				return int32(LowerA) - int32(LowerB);
			}
			if (*A == CharType(0))
			{
				return 0;
			}
		}
		return 0;
	}

	// First occurrence of Find in String, or null. An empty Find matches at String.
	static const CharType* Strstr(const CharType* String, const CharType* Find) { return Search(String, Find, false); }
	// As Strstr, ignoring ASCII case.
	static const CharType* Stristr(const CharType* String, const CharType* Find) { return Search(String, Find, true); }
	// First / last occurrence of C in String, or null. Searching for 0 finds the terminator.
	static const CharType* Strchr(const CharType* String, CharType C)
	{
		for (;; ++String)
		{
			if (*String == C)
			{
				return String;
			}
			if (*String == CharType(0))
			{
				return nullptr;
			}
		}
	}
	static const CharType* Strrchr(const CharType* String, CharType C)
	{
		const CharType* Last = nullptr;
		for (;; ++String)
		{
			if (*String == C)
			{
				Last = String;
			}
			if (*String == CharType(0))
			{
				return Last;
			}
		}
	}

	// C atoi: skips leading white space, takes an optional sign and the decimal
	// digits up to the first other character; 0 when there are none. A value
	// outside the int32 range saturates to MIN_int32 / MAX_int32.
	static int32 Atoi(const CharType* String)
	{
		const int64 Value = Atoi64(String);
		return Value > INT32_MAX ? INT32_MAX : Value < INT32_MIN ? INT32_MIN : int32(Value);
	}
	// As Atoi for 64 bits; saturates to the int64 range.
	static int64 Atoi64(const CharType* String) { return Strtoi64(String, nullptr, 10); }

	// C strtoll for bases 2-36 (0 picks 8, 10 or 16 from a "0"/"0x" prefix). Sets
	// *End (when given) to the first unused character, or to String when nothing
	// was parsed. Saturates on overflow.
	static int64 Strtoi64(const CharType* String, const CharType** End, int32 Base);
	static int32 Strtoi(const CharType* String, const CharType** End, int32 Base)
	{
		const int64 Value = Strtoi64(String, End, Base);
		return Value > INT32_MAX ? INT32_MAX : Value < INT32_MIN ? INT32_MIN : int32(Value);
	}
	static uint64 Strtoui64(const CharType* String, const CharType** End, int32 Base);

	// C atof: leading white space, sign, digits, fraction and exponent; 0 when
	// nothing parses. "inf"/"nan" are not accepted.
	static float Atof(const CharType* String) { return float(Atod(String)); }
	static double Atod(const CharType* String);

	// True when every code unit is below 128.
	static bool IsPureAnsi(const CharType* String)
	{
		for (; *String != CharType(0); ++String)
		{
			if (uint32(*String) >= 128u)
			{
				return false;
			}
		}
		return true;
	}

	// True for an optional sign followed by digits with at most one '.', and
	// at least one digit. Surrounding white space is not allowed.
	static bool IsNumeric(const CharType* String);

	// "true", "yes", "on" (ignoring case) and any non-zero integer are true.
	static bool ToBool(const CharType* String);

private:
	static const CharType* Search(const CharType* String, const CharType* Find, bool bIgnoreCase)
	{
		const int32 FindLength = Strlen(Find);
		for (;; ++String)
		{
			const int32 Compare =
				bIgnoreCase ? Strnicmp(String, Find, SIZE_T(FindLength)) : Strncmp(String, Find, SIZE_T(FindLength));
			if (Compare == 0)
			{
				return String;
			}
			if (*String == CharType(0))
			{
				return nullptr;
			}
		}
	}
};

using FCString = TCString<TCHAR>;
using FCStringAnsi = TCString<ANSICHAR>;

extern template struct TCString<TCHAR>;
extern template struct TCString<ANSICHAR>;
