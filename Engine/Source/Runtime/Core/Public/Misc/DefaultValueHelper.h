// FDefaultValueHelper: strict parsing of numbers written as text, as used for
// default values and user-typed fields.
//
// Unlike FCString::Atoi, these reject anything that is not entirely a number:
// white space around the number is ignored, inner white space, trailing
// characters, an empty string and values outside the target type fail. An
// optional '+' or '-' sign is allowed before the digits (and before "0x").
// Leading zeros do not select octal: "010" is ten. Leaves out the engine's
// parsers for vectors, rotators, colours and structs.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct CORE_API FDefaultValueHelper
{
	// Decimal digits, or "0x"/"0X" and hex digits. On failure returns false and leaves OutValue alone.
	static bool ParseInt(const FString& Source, int32& OutValue);
	static bool ParseInt64(const FString& Source, int64& OutValue);
	// Decimal with optional fraction and exponent ("1", "-2.5", ".5", "1e3", an
	// optional trailing 'f'); no hex, "inf" or "nan".
	static bool ParseFloat(const FString& Source, float& OutValue);
	static bool ParseDouble(const FString& Source, double& OutValue);

	// Whether ParseInt64 / ParseDouble would accept Source.
	static bool IsStringValidInteger(const FString& Source);
	static bool IsStringValidFloat(const FString& Source);
};
