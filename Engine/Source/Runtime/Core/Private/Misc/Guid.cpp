/*
 * Creates, prints and parses 128-bit identifiers held as four 32-bit words, A to D. New ones come
 * from a single locked source that pairs a random half with a mixed counter. Printing and parsing
 * each spell out the six text layouts on their own, so a change to one layout must be made on both
 * sides. Parsing walks a position through the text with two small readers and accepts a form only
 * when the whole text has been used up.
 */
#include "Misc/Guid.h"

#include "Templates/TypeHash.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>

namespace
{
// splitmix64's finaliser: a bijection on 64-bit values, so distinct inputs
// always give distinct outputs.
uint64 MixBijective(uint64 Value)
{
	// Each step can be undone modulo 2^64: the xor-shifts by their form, the multiplications
	// because both constants are odd. An even multiplier would let two inputs collide.
	Value = (Value ^ (Value >> 30)) * 0xBF58476D1CE4E5B9ull;
	Value = (Value ^ (Value >> 27)) * 0x94D049BB133111EBull;
	return Value ^ (Value >> 31);
}

class FGuidSource
{
public:
	FGuidSource()
	{
		std::random_device Device;
		const uint64 Time = uint64(std::chrono::steady_clock::now().time_since_epoch().count());
		// The clock count is passed as two halves because seed_seq keeps only 32 bits of each
		// value.
		std::seed_seq Seed{Device(), Device(), Device(), Device(), uint32(Time), uint32(Time >> 32)};
		Engine.seed(Seed);
		Salt = Engine();
	}

	// The random half and the counter half of the next GUID. The counter half
	// is a bijection of a process-wide counter, which is what makes every
	// result distinct; the random half makes them differ across processes.
	void Next(uint64& OutHigh, uint64& OutLow)
	{
		// Covers the engine and the counter together; without it two threads could draw the same
		// counter value.
		std::lock_guard Lock(Mutex);
		OutHigh = Engine();
		// The sum may wrap around, which does no harm: values repeat only after 2^64 calls.
		OutLow = MixBijective(Salt + Counter++);
	}

private:
	std::mutex Mutex;
	std::mt19937_64 Engine;
	uint64 Salt = 0;
	uint64 Counter = 0;
};

int32 HexValue(TCHAR Unit)
{
	return FChar::HexDigitValue(Unit);
}

// Reads Count hex digits at Text[Position], advancing Position.
bool ReadHex(const FString& Text, int32& Position, int32 Count, uint32& OutValue)
{
	if (Position + Count > Text.Len())
	{
		return false;
	}
	uint32 Value = 0;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		const int32 Digit = HexValue(Text[Position + Index]);
		if (Digit < 0)
		{
			return false;
		}
		// Each digit moves the earlier ones up by four bits, so "1A" goes 0x1, then 0x1A. Callers
		// ask for at most 8 digits, which is what a uint32 holds. Position and OutValue change
		// only after the last digit has been accepted.
		Value = (Value << 4) | uint32(Digit);
	}
	Position += Count;
	OutValue = Value;
	return true;
}

bool ReadLiteral(const FString& Text, int32& Position, const TCHAR* Literal)
{
	const int32 Length = FCString::Strlen(Literal);
	// Case is ignored, so "0X" passes for "0x". The length test comes first to keep the comparison
	// inside the text.
	if (Position + Length > Text.Len() || FCString::Strnicmp(*Text + Position, Literal, SIZE_T(Length)) != 0)
	{
		return false;
	}
	Position += Length;
	return true;
}

bool ParseHyphenated(const FString& Text, int32 Position, const TCHAR* Close, FGuid& OutGuid)
{
	uint32 Parts[5] = {};
	// The last group's 12 digits do not fit in a uint32, so the loop reads them as 4 and 8 instead
	// of using this last count.
	const int32 Counts[5] = {8, 4, 4, 4, 12};
	for (int32 Index = 0; Index < 5; ++Index)
	{
		if (Index > 0 && !ReadLiteral(Text, Position, TEXT("-")))
		{
			return false;
		}
		if (Index == 4)
		{
			uint32 High = 0;
			uint32 Low = 0;
			if (!ReadHex(Text, Position, 4, High) || !ReadHex(Text, Position, 8, Low))
			{
				return false;
			}
			// The fourth group moves up to make room: for "89AB-CDEF01234567", Parts[3] goes from
			// 0x89AB to 0x89ABCDEF and Parts[4] is 0x01234567.
			Parts[3] = (Parts[3] << 16) | High;
			Parts[4] = Low;
		}
		else if (!ReadHex(Text, Position, Counts[Index], Parts[Index]))
		{
			return false;
		}
	}
	// Close is empty for the bare form, and then only the end of the text is required here.
	if (!ReadLiteral(Text, Position, Close) || Position != Text.Len())
	{
		return false;
	}
	OutGuid = FGuid(Parts[0], (Parts[1] << 16) | Parts[2], Parts[3], Parts[4]);
	return true;
}

bool ParseForm(const FString& Text, EGuidFormats::Type Format, FGuid& OutGuid)
{
	int32 Position = 0;
	switch (Format)
	{
		case EGuidFormats::Digits:
		{
			uint32 Words[4] = {};
			for (uint32& Word : Words)
			{
				if (!ReadHex(Text, Position, 8, Word))
				{
					return false;
				}
			}
			if (Position != Text.Len())
			{
				return false;
			}
			OutGuid = FGuid(Words[0], Words[1], Words[2], Words[3]);
			return true;
		}
		case EGuidFormats::DigitsWithHyphens:
			return ParseHyphenated(Text, 0, TEXT(""), OutGuid);
		case EGuidFormats::DigitsWithHyphensInBraces:
			// The left side must run first: it moves Position past the brace, and ParseHyphenated
			// then starts from that value.
			return ReadLiteral(Text, Position, TEXT("{")) && ParseHyphenated(Text, Position, TEXT("}"), OutGuid);
		case EGuidFormats::DigitsWithHyphensInParentheses:
			return ReadLiteral(Text, Position, TEXT("(")) && ParseHyphenated(Text, Position, TEXT(")"), OutGuid);
		case EGuidFormats::HexValuesInBraces:
		{
			uint32 A = 0;
			uint32 B1 = 0;
			uint32 B2 = 0;
			uint32 Bytes[8] = {};
			// The chain runs left to right, each reader moving Position on, and stops at the first
			// mismatch. Digit counts are exact, so "0x1" is not accepted for a 4-digit field.
			if (!ReadLiteral(Text, Position, TEXT("{0x")) || !ReadHex(Text, Position, 8, A) ||
				!ReadLiteral(Text, Position, TEXT(",0x")) || !ReadHex(Text, Position, 4, B1) ||
				!ReadLiteral(Text, Position, TEXT(",0x")) || !ReadHex(Text, Position, 4, B2) ||
				!ReadLiteral(Text, Position, TEXT(",{")))
			{
				return false;
			}
			for (int32 Index = 0; Index < 8; ++Index)
			{
				if ((Index > 0 && !ReadLiteral(Text, Position, TEXT(","))) ||
					!ReadLiteral(Text, Position, TEXT("0x")) || !ReadHex(Text, Position, 2, Bytes[Index]))
				{
					return false;
				}
			}
			if (!ReadLiteral(Text, Position, TEXT("}}")) || Position != Text.Len())
			{
				return false;
			}
			// The first byte is the most significant: 0x01,0x02,0x03,0x04 becomes 0x01020304.
			OutGuid = FGuid(A, (B1 << 16) | B2, (Bytes[0] << 24) | (Bytes[1] << 16) | (Bytes[2] << 8) | Bytes[3],
							(Bytes[4] << 24) | (Bytes[5] << 16) | (Bytes[6] << 8) | Bytes[7]);
			return true;
		}
		case EGuidFormats::UniqueObjectGuid:
		{
			uint32 Words[4] = {};
			for (int32 Index = 0; Index < 4; ++Index)
			{
				if ((Index > 0 && !ReadLiteral(Text, Position, TEXT("-"))) || !ReadHex(Text, Position, 8, Words[Index]))
				{
					return false;
				}
			}
			if (Position != Text.Len())
			{
				return false;
			}
			OutGuid = FGuid(Words[0], Words[1], Words[2], Words[3]);
			return true;
		}
	}
	// Reached only for a Format value outside the cases above.
	return false;
}
} // namespace

FGuid FGuid::NewGuid()
{
	// Built once, on the first call, and shared by all threads; a second source would have its own
	// counter and lose the guarantee of distinct results.
	static FGuidSource Source;
	while (true)
	{
		uint64 High = 0;
		uint64 Low = 0;
		Source.Next(High, Low);
		const FGuid Result(uint32(High >> 32), uint32(High), uint32(Low >> 32), uint32(Low));
		if (Result.IsValid())
		{
			return Result;
		}
	}
}

FString FGuid::ToString(EGuidFormats::Type Format) const
{
	switch (Format)
	{
		case EGuidFormats::DigitsWithHyphens:
			// B and C are each printed as two halves: a B of 0x12345678 appears as 1234-5678.
			// ParseHyphenated joins them again.
			return FString::Printf(TEXT("%08X-%04X-%04X-%04X-%04X%08X"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF,
								   D);
		case EGuidFormats::DigitsWithHyphensInBraces:
			return FString::Printf(TEXT("{%08X-%04X-%04X-%04X-%04X%08X}"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF,
								   D);
		case EGuidFormats::DigitsWithHyphensInParentheses:
			return FString::Printf(TEXT("(%08X-%04X-%04X-%04X-%04X%08X)"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF,
								   D);
		case EGuidFormats::HexValuesInBraces:
			return FString::Printf(
				TEXT("{0x%08X,0x%04X,0x%04X,{0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X}}"), A, B >> 16,
				B & 0xFFFF, C >> 24, (C >> 16) & 0xFF, (C >> 8) & 0xFF, C & 0xFF, D >> 24, (D >> 16) & 0xFF,
				(D >> 8) & 0xFF, D & 0xFF);
		case EGuidFormats::UniqueObjectGuid:
			return FString::Printf(TEXT("%08X-%08X-%08X-%08X"), A, B, C, D);
		case EGuidFormats::Digits:
		default:
			return FString::Printf(TEXT("%08X%08X%08X%08X"), A, B, C, D);
	}
}

bool FGuid::Parse(const FString& GuidString, FGuid& OutGuid)
{
	// Length, punctuation and opening character keep the forms apart, so a text fits at most one
	// of them and the order does not affect the result.
	static constexpr EGuidFormats::Type Forms[] = {EGuidFormats::Digits,
												   EGuidFormats::DigitsWithHyphens,
												   EGuidFormats::DigitsWithHyphensInBraces,
												   EGuidFormats::DigitsWithHyphensInParentheses,
												   EGuidFormats::HexValuesInBraces,
												   EGuidFormats::UniqueObjectGuid};
	for (const EGuidFormats::Type Form : Forms)
	{
		if (ParseForm(GuidString, Form, OutGuid))
		{
			return true;
		}
	}
	// A failed parse overwrites the caller's value with a default one; the old value is not kept.
	OutGuid = FGuid();
	return false;
}

bool FGuid::ParseExact(const FString& GuidString, EGuidFormats::Type Format, FGuid& OutGuid)
{
	if (ParseForm(GuidString, Format, OutGuid))
	{
		return true;
	}
	OutGuid = FGuid();
	return false;
}

uint32 GetTypeHash(const FGuid& Guid)
{
	return HashCombine(HashCombine(HashCombine(Guid.A, Guid.B), Guid.C), Guid.D);
}
