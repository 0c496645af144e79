// FGuid: a 128-bit identifier made of four 32-bit words A, B, C, D.
//
// The zero GUID is the invalid one and the default. NewGuid gives a value
// that differs from every other NewGuid result in the process and is random
// across processes; it is not an RFC 4122 UUID (no version bits). Text forms
// follow EGuidFormats. Leaves out serialisation through archives and the
// Base36 and object-path formats.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/AssertionMacros.h"

namespace EGuidFormats
{
enum Type
{
	// "00000000000000000000000000000000": 32 upper-case hex digits.
	Digits,
	// "00000000-0000-0000-0000-000000000000"
	DigitsWithHyphens,
	// "{00000000-0000-0000-0000-000000000000}"
	DigitsWithHyphensInBraces,
	// "(00000000-0000-0000-0000-000000000000)"
	DigitsWithHyphensInParentheses,
	// "{0x00000000,0x0000,0x0000,{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00}}"
	HexValuesInBraces,
	// "00000000-00000000-00000000-00000000"
	UniqueObjectGuid,
};
}

struct CORE_API FGuid
{
	uint32 A = 0;
	uint32 B = 0;
	uint32 C = 0;
	uint32 D = 0;

	constexpr FGuid() = default;
	constexpr FGuid(uint32 InA, uint32 InB, uint32 InC, uint32 InD) : A(InA), B(InB), C(InC), D(InD) {}

	// A fresh non-zero GUID, distinct from every earlier one in the process. Thread-safe.
	static FGuid NewGuid();

	bool IsValid() const { return (A | B | C | D) != 0; }
	void Invalidate() { A = B = C = D = 0; }

	// Word 0-3 (A-D); Index must be in range.
	uint32& operator[](int32 Index)
	{
		check(Index >= 0 && Index < 4);
		return Index == 0 ? A : Index == 1 ? B : Index == 2 ? C : D;
	}
	const uint32& operator[](int32 Index) const
	{
		check(Index >= 0 && Index < 4);
		return Index == 0 ? A : Index == 1 ? B : Index == 2 ? C : D;
	}

	friend constexpr bool operator==(const FGuid& X, const FGuid& Y)
	{
		return X.A == Y.A && X.B == Y.B && X.C == Y.C && X.D == Y.D;
	}
	// Word by word, A first.
	friend constexpr bool operator<(const FGuid& X, const FGuid& Y)
	{
		return X.A != Y.A ? X.A < Y.A : X.B != Y.B ? X.B < Y.B : X.C != Y.C ? X.C < Y.C : X.D < Y.D;
	}

	FString ToString(EGuidFormats::Type Format = EGuidFormats::Digits) const;

	// Reads any of the EGuidFormats forms (hex digits in either case); on
	// failure returns false and sets OutGuid to zero.
	static bool Parse(const FString& GuidString, FGuid& OutGuid);
	// As Parse, accepting only the given form.
	static bool ParseExact(const FString& GuidString, EGuidFormats::Type Format, FGuid& OutGuid);

	friend CORE_API uint32 GetTypeHash(const FGuid& Guid);
};

static_assert(sizeof(FGuid) == 16, "FGuid is exactly 16 bytes: A, B, C, D without padding.");

inline FString LexToString(const FGuid& Guid)
{
	return Guid.ToString();
}
