/*
 * Parses text into integers and floating-point numbers, reporting failure through the return value
 * and leaving the caller's output untouched. Both integer widths share one bounded parser that
 * accumulates an unsigned magnitude; both float widths filter the text into narrow characters and
 * then hand it to from_chars. The validity tests are trial parses at the widest type.
 */
#include "Misc/DefaultValueHelper.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{
// Parses the trimmed Source as a signed integer within [Min, Max].
bool ParseInteger(const FString& Source, int64 Min, int64 Max, int64& OutValue)
{
	const FString Trimmed = Source.TrimStartAndEnd();
	const int32 Length = Trimmed.Len();
	int32 Position = 0;
	bool bNegative = false;
	if (Position < Length && (Trimmed[Position] == u'-' || Trimmed[Position] == u'+'))
	{
		bNegative = Trimmed[Position] == u'-';
		++Position;
	}
	int32 Base = 10;
	// The prefix is looked for after the sign, so -0x10 parses as -16.
	if (Position + 1 < Length && Trimmed[Position] == u'0' &&
		(Trimmed[Position + 1] == u'x' || Trimmed[Position + 1] == u'X'))
	{
		Base = 16;
		Position += 2;
	}
	// Rejects empty text, a lone sign and a bare 0x.
	if (Position >= Length)
	{
		return false;
	}
	// The magnitude limit of the negative side is one larger than the positive one.
	const uint64 Limit = bNegative ? uint64(-(Min + 1)) + 1u : uint64(Max);
	uint64 Magnitude = 0;
	for (; Position < Length; ++Position)
	{
		const int32 Digit =
			Base == 16 ? FChar::HexDigitValue(Trimmed[Position])
					   : (FChar::IsDigit(Trimmed[Position]) ? FChar::ConvertCharDigitToInt(Trimmed[Position]) : -1);
		if (Digit < 0)
		{
			return false;
		}
		// Tests before multiplying, so the magnitude never wraps. With limit 2147483647 and
		// magnitude 214748364, digit 7 passes, while digit 8 lowers the quotient to 214748363 and
		// fails.
		if (Magnitude > (Limit - uint64(Digit)) / uint64(Base))
		{
			return false;
		}
		Magnitude = Magnitude * uint64(Base) + uint64(Digit);
	}
	// Negating in unsigned arithmetic lets a magnitude of 2^63 become INT64_MIN without signed
	// overflow.
	OutValue = bNegative ? int64(0u - Magnitude) : int64(Magnitude);
	return true;
}

// Narrows a strictly decimal floating-point literal for from_chars; false
// when a character cannot belong to one.
bool NarrowFloat(const FString& Source, std::string& OutNarrow)
{
	FString Trimmed = Source.TrimStartAndEnd();
	if (Trimmed.EndsWith(TEXT("f")))
	{
		Trimmed.LeftChopInline(1);
	}
	// from_chars does not accept a leading plus, so it is removed here. The minus test stops "+-1"
	// from then passing as -1.
	if (Trimmed.StartsWith(TEXT("+")))
	{
		Trimmed.RightChopInline(1);
		if (Trimmed.StartsWith(TEXT("-")))
		{
			return false;
		}
	}
	bool bHasDigit = false;
	for (int32 Index = 0; Index < Trimmed.Len(); ++Index)
	{
		const TCHAR Unit = Trimmed[Index];
		const bool bAllowed =
			FChar::IsDigit(Unit) || Unit == u'.' || Unit == u'-' || Unit == u'+' || Unit == u'e' || Unit == u'E';
		// Letters other than e are refused, which keeps out "inf" and "nan", spellings from_chars
		// would accept.
		if (!bAllowed)
		{
			return false;
		}
		bHasDigit |= FChar::IsDigit(Unit);
		OutNarrow.push_back(char(Unit));
	}
	return bHasDigit;
}

template <typename FloatType>
bool ParseFloating(const FString& Source, FloatType& OutValue)
{
	std::string Narrow;
	if (!NarrowFloat(Source, Narrow))
	{
		return false;
	}
	FloatType Value = 0;
	const char* End = Narrow.data() + Narrow.size();
	const std::from_chars_result Result = std::from_chars(Narrow.data(), End, Value, std::chars_format::general);
	// The whole text must be consumed: "1.5-2" passes the character filter, but parsing stops
	// after 1.5 and fails here. Out-of-range values are reported through ec.
	if (Result.ec != std::errc() || Result.ptr != End || !std::isfinite(Value))
	{
		return false;
	}
	OutValue = Value;
	return true;
}
} // namespace

bool FDefaultValueHelper::ParseInt(const FString& Source, int32& OutValue)
{
	int64 Value = 0;
	if (!ParseInteger(Source, INT32_MIN, INT32_MAX, Value))
	{
		return false;
	}
	OutValue = int32(Value);
	return true;
}

bool FDefaultValueHelper::ParseInt64(const FString& Source, int64& OutValue)
{
	return ParseInteger(Source, INT64_MIN, INT64_MAX, OutValue);
}

bool FDefaultValueHelper::ParseFloat(const FString& Source, float& OutValue)
{
	return ParseFloating(Source, OutValue);
}

bool FDefaultValueHelper::ParseDouble(const FString& Source, double& OutValue)
{
	return ParseFloating(Source, OutValue);
}

bool FDefaultValueHelper::IsStringValidInteger(const FString& Source)
{
	// Validity is judged against the int64 range, so 3000000000 is valid here although ParseInt
	// rejects it.
	int64 Ignored = 0;
	return ParseInt64(Source, Ignored);
}

bool FDefaultValueHelper::IsStringValidFloat(const FString& Source)
{
	// Uses double's range, so 1e300 is valid here but fails in ParseFloat.
	double Ignored = 0.0;
	return ParseDouble(Source, Ignored);
}
