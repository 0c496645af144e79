// FString: a growable string of TCHAR (UTF-16 code units) with the engine's
// method names and case rules.
//
// Lengths and indices count UTF-16 code units, so a character outside the
// BMP counts as two. The string may hold embedded NULs (set through
// operator[]); operator* then stops at the first one for C-style callers.
// Comparison with ==, Find, Contains, StartsWith, EndsWith, RemoveFromStart/
// End, Split and Replace ignore case by default; Equals and Compare compare
// exactly unless told otherwise, as in the engine. Case folding covers ASCII
// only. Printf is type-safe: arguments are captured with their types, so a
// mismatched conversion prints the argument's value instead of misreading
// the stack. Leaves out the named/ordered FString::Format, the char array
// accessor (GetCharArray) and the ANSI/UTF-8 conversions (see Containers/StringConv.h).
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"
#include "Misc/CString.h"

#include <climits>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class FString;

namespace UE::String::Private
{
template <typename T>
concept CEnumType = std::is_enum_v<T>;

// One captured Printf argument: its value and, for integers, its width and
// signedness so that %u of a negative int32 prints as the C runtime would.
struct FFormatArg
{
	enum class EKind : uint8
	{
		Signed,
		Unsigned,
		Double,
		WideString,
		AnsiString,
		Pointer,
	};

	EKind Kind = EKind::Signed;
	uint8 ByteWidth = 8;
	union
	{
		int64 SignedValue;
		uint64 UnsignedValue;
		double DoubleValue;
		const TCHAR* WideValue;
		const ANSICHAR* AnsiValue;
		const void* PointerValue;
	};

	template <std::integral T>
	FFormatArg(T Value) : ByteWidth(uint8(sizeof(T)))
	{
		if constexpr (std::is_signed_v<T>)
		{
			Kind = EKind::Signed;
			SignedValue = int64(Value);
		}
		else
		{
			Kind = EKind::Unsigned;
			UnsignedValue = uint64(Value);
		}
	}
	template <CEnumType T>
	FFormatArg(T Value) : FFormatArg(std::underlying_type_t<T>(Value))
	{
	}
	FFormatArg(double Value) : Kind(EKind::Double), DoubleValue(Value) {}
	FFormatArg(const TCHAR* Value) : Kind(EKind::WideString), WideValue(Value) {}
	FFormatArg(const ANSICHAR* Value) : Kind(EKind::AnsiString), AnsiValue(Value) {}
	FFormatArg(const void* Value) : Kind(EKind::Pointer), PointerValue(Value) {}
	FFormatArg(std::nullptr_t) : Kind(EKind::Pointer), PointerValue(nullptr) {}
	FFormatArg(const FString& Value);
};

CORE_API void AppendFormatted(std::u16string& Out, const TCHAR* Format, const FFormatArg* Args, int32 NumArgs);
} // namespace UE::String::Private

class CORE_API FString
{
public:
	FString() = default;
	FString(const FString&) = default;
	FString(FString&&) noexcept = default;
	FString& operator=(const FString&) = default;
	FString& operator=(FString&&) noexcept = default;

	// Copies a null-terminated string; null gives an empty string.
	FString(const TCHAR* Source) : Data(Source != nullptr ? Source : u"") {}
	// Widens a null-terminated byte string unit by unit (ASCII/Latin-1); null gives empty.
	FString(const ANSICHAR* Source);
	// Copies Count units from Source, which may contain NULs. Null or Count <= 0 gives empty.
	FString(int32 Count, const TCHAR* Source)
		: Data(Source != nullptr && Count > 0 ? std::u16string(Source, SIZE_T(Count)) : std::u16string())
	{
	}
	explicit FString(std::u16string_view Source) : Data(Source) {}
	explicit FString(std::u16string&& Source) noexcept : Data(std::move(Source)) {}
	explicit FString(const std::u16string& Source) : Data(Source) {}

	FString& operator=(const TCHAR* Source)
	{
		Data = Source != nullptr ? Source : u"";
		return *this;
	}

	// Number of UTF-16 code units, embedded NULs included.
	int32 Len() const { return int32(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }

	// Clears the string; Slack reserves room for that many units.
	void Empty(int32 Slack = 0)
	{
		Data.clear();
		Data.shrink_to_fit();
		Reserve(Slack);
	}
	// Clears the string and keeps (at least) its storage.
	void Reset(int32 NewReservedSize = 0)
	{
		Data.clear();
		Reserve(NewReservedSize);
	}
	void Reserve(int32 CharacterCount)
	{
		if (CharacterCount > 0)
		{
			Data.reserve(SIZE_T(CharacterCount));
		}
	}
	void Shrink() { Data.shrink_to_fit(); }

	// The unit at Index; Index must be valid.
	TCHAR& operator[](int32 Index)
	{
		check(IsValidIndex(Index));
		return Data[SIZE_T(Index)];
	}
	const TCHAR& operator[](int32 Index) const
	{
		check(IsValidIndex(Index));
		return Data[SIZE_T(Index)];
	}

	// The null-terminated contents, valid until the string is next modified.
	const TCHAR* operator*() const { return Data.c_str(); }

	// Range-for over the code units.
	TCHAR* begin() { return Data.data(); }
	TCHAR* end() { return Data.data() + Data.size(); }
	const TCHAR* begin() const { return Data.data(); }
	const TCHAR* end() const { return Data.data() + Data.size(); }

	// Inserts before Index, which must be in [0, Len()].
	void InsertAt(int32 Index, TCHAR Character)
	{
		check(Index >= 0 && Index <= Len());
		Data.insert(SIZE_T(Index), 1, Character);
	}
	void InsertAt(int32 Index, const FString& Characters)
	{
		check(Index >= 0 && Index <= Len());
		Data.insert(SIZE_T(Index), Characters.Data);
	}
	// Removes Count units from Index; the range must lie within the string.
	void RemoveAt(int32 Index, int32 Count = 1)
	{
		check(Index >= 0 && Count >= 0 && Index + Count <= Len());
		Data.erase(SIZE_T(Index), SIZE_T(Count));
	}

	FString& operator+=(const FString& Other) { return Append(Other); }
	FString& operator+=(const TCHAR* Other) { return Append(Other); }
	FString& operator+=(TCHAR Character) { return AppendChar(Character); }
	FString& Append(const FString& Other)
	{
		Data.append(Other.Data);
		return *this;
	}
	FString& Append(const TCHAR* Other)
	{
		if (Other != nullptr)
		{
			Data.append(Other);
		}
		return *this;
	}
	// Appends Count units from Other (which may contain NULs); Count <= 0 appends nothing.
	FString& Append(const TCHAR* Other, int32 Count)
	{
		if (Other != nullptr && Count > 0)
		{
			Data.append(Other, SIZE_T(Count));
		}
		return *this;
	}
	FString& AppendChars(const TCHAR* Other, int32 Count) { return Append(Other, Count); }
	FString& AppendChar(TCHAR Character)
	{
		Data.push_back(Character);
		return *this;
	}
	void AppendInt(int32 Value);

	// Joins two path parts with one '/' unless this is empty, already ends in
	// '/' or '\', or Other starts with '/'.
	FString& PathAppend(const TCHAR* Other, int32 OtherLength);
	FString& operator/=(const TCHAR* Other)
	{
		return PathAppend(Other, Other != nullptr ? FCString::Strlen(Other) : 0);
	}
	FString& operator/=(const FString& Other) { return PathAppend(*Other, Other.Len()); }

	friend FString operator+(const FString& A, const FString& B) { return FString(A).Append(B); }
	friend FString operator+(FString&& A, const FString& B) { return std::move(A.Append(B)); }
	friend FString operator+(const FString& A, const TCHAR* B) { return FString(A).Append(B); }
	friend FString operator+(FString&& A, const TCHAR* B) { return std::move(A.Append(B)); }
	friend FString operator+(const TCHAR* A, const FString& B) { return FString(A).Append(B); }
	friend FString operator/(const FString& A, const FString& B) { return FString(A) /= B; }
	friend FString operator/(const FString& A, const TCHAR* B) { return FString(A) /= B; }

	// Equality ignores ASCII case (so does GetTypeHash: TMap keys ignore case).
	friend bool operator==(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) == 0; }
	friend bool operator==(const FString& A, const TCHAR* B) { return A.Compare(B, ESearchCase::IgnoreCase) == 0; }
	// Ordering ignores ASCII case.
	friend bool operator<(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; }
	friend bool operator>(const FString& A, const FString& B) { return B < A; }
	friend bool operator<=(const FString& A, const FString& B) { return !(B < A); }
	friend bool operator>=(const FString& A, const FString& B) { return !(A < B); }

	// <0, 0 or >0 by code unit; embedded NULs take part.
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	int32 Compare(const TCHAR* Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const
	{
		return Compare(Other, SearchCase) == 0;
	}

	// Index of the first (or, FromEnd, last) occurrence of SubStr, or INDEX_NONE.
	// FromStart searches from StartPosition on; FromEnd finds a match that ends
	// at or before StartPosition. INDEX_NONE means the whole string. An empty
	// SubStr is found at the search's starting point.
	int32 Find(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
			   ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
			   ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	bool Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
				  ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
				  ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	// Sets Index to the first / last position of Character (exact match); false and INDEX_NONE when absent.
	bool FindChar(TCHAR Character, int32& Index) const;
	bool FindLastChar(TCHAR Character, int32& Index) const;

	// An empty prefix or suffix never matches, as in the engine.
	bool StartsWith(const TCHAR* Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const TCHAR* Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	// Removes the prefix / suffix when present; returns whether it did.
	bool RemoveFromStart(const TCHAR* Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromEnd(const TCHAR* Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);

	// Whole-string match where '*' stands for any run of units and '?' for exactly one.
	bool MatchesWildcard(const TCHAR* Wildcard, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool MatchesWildcard(const FString& Wildcard, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return MatchesWildcard(*Wildcard, SearchCase);
	}

	// Substrings; every count and position is clamped to the string.
	FString Left(int32 Count) const { return Mid(0, Count); }
	FString LeftChop(int32 Count) const { return Mid(0, Len() - ClampCount(Count)); }
	FString Right(int32 Count) const { return Mid(Len() - ClampCount(Count)); }
	FString RightChop(int32 Count) const { return Mid(ClampCount(Count)); }
	// Count units from Start. A negative Start shortens the range by as much.
	FString Mid(int32 Start, int32 Count = INT_MAX) const;
	void LeftInline(int32 Count) { *this = Left(Count); }
	void LeftChopInline(int32 Count) { *this = LeftChop(Count); }
	void RightInline(int32 Count) { *this = Right(Count); }
	void RightChopInline(int32 Count) { *this = RightChop(Count); }
	void MidInline(int32 Start, int32 Count = INT_MAX) { *this = Mid(Start, Count); }

	// Splits around the first (or last) occurrence of Delimiter. Returns false
	// and leaves the outputs alone when it is absent. Either output may be null
	// or this string.
	bool Split(const FString& Delimiter, FString* LeftPart, FString* RightPart,
			   ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
			   ESearchDir::Type SearchDir = ESearchDir::FromStart) const;

	// Empties OutArray and fills it with the pieces between occurrences of
	// Delimiter (matched exactly); empty pieces are dropped when bCullEmpty.
	// An empty or null Delimiter yields the whole string as one piece.
	// Returns the number of pieces.
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty = true) const;
	// As ParseIntoArray, splitting at any white-space run (always culling empty pieces).
	int32 ParseIntoArrayWS(TArray<FString>& OutArray) const;
	// As ParseIntoArray, splitting at "\r\n", "\r" or "\n".
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty = true) const;

	// ASCII-only case mapping: other units are left as they are.
	FString ToUpper() const&;
	FString ToUpper() &&;
	FString ToLower() const&;
	FString ToLower() &&;
	void ToUpperInline();
	void ToLowerInline();

	// White space as FChar::IsWhitespace defines it.
	FString TrimStart() const&;
	FString TrimEnd() const&;
	FString TrimStartAndEnd() const&;
	FString TrimStart() &&;
	FString TrimEnd() &&;
	FString TrimStartAndEnd() &&;
	void TrimStartInline();
	void TrimEndInline();
	void TrimStartAndEndInline();
	// Removes one pair of enclosing double quotes, or a leading / trailing lone
	// one; bQuotesRemoved (optional) reports whether anything was removed.
	FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;
	void TrimQuotesInline(bool* bQuotesRemoved = nullptr) { *this = TrimQuotes(bQuotesRemoved); }

	// Replaces every non-overlapping occurrence of From, left to right. An empty From changes nothing.
	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	// As Replace, in place; returns the number of replacements.
	int32 ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	void ReplaceCharInline(TCHAR From, TCHAR To, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive);

	FString Reverse() const;
	void ReverseString();
	// Pads on the left / right with spaces to ChCount units; longer strings are kept.
	FString LeftPad(int32 ChCount) const;
	FString RightPad(int32 ChCount) const;

	// See FCString::IsNumeric / ToBool.
	bool IsNumeric() const { return FCString::IsNumeric(**this); }
	bool ToBool() const { return FCString::ToBool(**this); }

	static FString FromInt(int32 Value);
	// Fixed notation with trailing zeros removed, keeping MinFractionalDigits.
	static FString SanitizeFloat(double Value, int32 MinFractionalDigits = 1);
	static FString Chr(TCHAR Character) { return FString(1, &Character); }
	static FString ChrN(int32 Count, TCHAR Character);

	// printf-style formatting: %d %i %u %x %X %o %c %s %f %F %e %E %g %G %p %%,
	// with flags (- + space 0 #), width, precision and * for both. Length
	// modifiers (h, l, ll, z, ...) are accepted and ignored: the argument's
	// own type decides. %s takes const TCHAR*, const ANSICHAR* or FString;
	// null prints "(null)". A missing argument prints nothing.
	template <typename... ArgTypes>
	static FString Printf(const TCHAR* Format, const ArgTypes&... Args)
	{
		FString Result;
		Result.AppendfImpl(Format, Args...);
		return Result;
	}
	template <typename... ArgTypes>
	FString& Appendf(const TCHAR* Format, const ArgTypes&... Args)
	{
		AppendfImpl(Format, Args...);
		return *this;
	}

	// Joins the elements of any range of FString-convertible items with Separator.
	template <typename RangeType>
	static FString Join(const RangeType& Range, const TCHAR* Separator)
	{
		FString Result;
		bool bFirst = true;
		for (const auto& Element : Range)
		{
			if (!bFirst)
			{
				Result += Separator;
			}
			Result += Element;
			bFirst = false;
		}
		return Result;
	}

	// Case-insensitive hash, consistent with operator==.
	friend uint32 GetTypeHash(const FString& String);

private:
	static int32 ClampCount(int32 Count) { return Count < 0 ? 0 : Count; }

	template <typename... ArgTypes>
	void AppendfImpl(const TCHAR* Format, const ArgTypes&... Args)
	{
		if constexpr (sizeof...(ArgTypes) == 0)
		{
			UE::String::Private::AppendFormatted(Data, Format, nullptr, 0);
		}
		else
		{
			const UE::String::Private::FFormatArg Captured[] = {UE::String::Private::FFormatArg(Args)...};
			UE::String::Private::AppendFormatted(Data, Format, Captured, int32(sizeof...(ArgTypes)));
		}
	}

	std::u16string Data;
};

CORE_API uint32 GetTypeHash(const FString& String);

inline UE::String::Private::FFormatArg::FFormatArg(const FString& Value) : Kind(EKind::WideString), WideValue(*Value) {}

// Conversions to and from text for generic code (config, console variables).
inline FString LexToString(const FString& Value)
{
	return Value;
}
inline FString LexToString(const TCHAR* Value)
{
	return FString(Value);
}
inline FString LexToString(bool Value)
{
	return FString(Value ? TEXT("true") : TEXT("false"));
}
CORE_API FString LexToString(int32 Value);
CORE_API FString LexToString(uint32 Value);
CORE_API FString LexToString(int64 Value);
CORE_API FString LexToString(uint64 Value);
CORE_API FString LexToString(float Value);
CORE_API FString LexToString(double Value);

// Parses with the FCString rules (Atoi, Atof, ToBool); never fails.
inline void LexFromString(FString& Out, const TCHAR* Text)
{
	Out = Text;
}
inline void LexFromString(bool& Out, const TCHAR* Text)
{
	Out = FCString::ToBool(Text);
}
inline void LexFromString(int8& Out, const TCHAR* Text)
{
	Out = int8(FCString::Atoi(Text));
}
inline void LexFromString(int16& Out, const TCHAR* Text)
{
	Out = int16(FCString::Atoi(Text));
}
inline void LexFromString(int32& Out, const TCHAR* Text)
{
	Out = FCString::Atoi(Text);
}
inline void LexFromString(int64& Out, const TCHAR* Text)
{
	Out = FCString::Atoi64(Text);
}
inline void LexFromString(uint8& Out, const TCHAR* Text)
{
	Out = uint8(FCString::Atoi(Text));
}
inline void LexFromString(uint16& Out, const TCHAR* Text)
{
	Out = uint16(FCString::Atoi(Text));
}
inline void LexFromString(uint32& Out, const TCHAR* Text)
{
	Out = uint32(FCString::Atoi64(Text));
}
inline void LexFromString(uint64& Out, const TCHAR* Text)
{
	Out = FCString::Strtoui64(Text, nullptr, 10);
}
inline void LexFromString(float& Out, const TCHAR* Text)
{
	Out = FCString::Atof(Text);
}
inline void LexFromString(double& Out, const TCHAR* Text)
{
	Out = FCString::Atod(Text);
}

// Parses Text when FCString::IsNumeric accepts it (an integer target drops
// any fraction); returns false and leaves Out alone otherwise.
template <typename T>
concept CLexNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <CLexNumber NumberType>
bool LexTryParseString(NumberType& Out, const TCHAR* Text)
{
	if (Text == nullptr || !FCString::IsNumeric(Text))
	{
		return false;
	}
	LexFromString(Out, Text);
	return true;
}
// Accepts "true"/"false", "yes"/"no", "on"/"off" (ignoring case) and integers.
CORE_API bool LexTryParseString(bool& Out, const TCHAR* Text);
