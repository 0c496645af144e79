// Converters between TCHAR (UTF-16) text and byte strings: UTF-8 both ways,
// and ASCII ("ANSI") both ways.
//
// Each converter owns its output, null-terminated, for as long as it lives;
// the macro forms (TCHAR_TO_UTF8 and friends) build a temporary, so their
// pointer is valid until the end of the full expression that uses it. Every
// conversion stops at the first NUL of its input, and at the given bound
// when there is one; a null input gives an empty output.
// Malformed input never fails: an unpaired UTF-16 surrogate encodes as
// U+FFFD (EF BF BD), and each maximal ill-formed UTF-8 subsequence (bad lead
// byte, missing continuation, overlong form, encoded surrogate, value above
// U+10FFFF, sequence cut by the bound or a zero byte) decodes as one U+FFFD.
// Leaves out StringCast, wchar_t and UTF-32 converters.
#pragma once

#include "CoreTypes.h"

#include <string>

class CORE_API FTCHARToUTF8
{
public:
	explicit FTCHARToUTF8(const TCHAR* Source);
	// Reads at most SourceLength units of Source.
	FTCHARToUTF8(const TCHAR* Source, int32 SourceLength);
	FTCHARToUTF8(const FTCHARToUTF8&) = delete;
	FTCHARToUTF8& operator=(const FTCHARToUTF8&) = delete;

	// The UTF-8 bytes, null-terminated.
	const ANSICHAR* Get() const { return Converted.c_str(); }
	// Number of bytes, terminator excluded.
	int32 Length() const { return int32(Converted.size()); }

private:
	std::string Converted;
};

class CORE_API FUTF8ToTCHAR
{
public:
	explicit FUTF8ToTCHAR(const ANSICHAR* Source);
	// Reads at most SourceLength bytes of Source.
	FUTF8ToTCHAR(const ANSICHAR* Source, int32 SourceLength);
	FUTF8ToTCHAR(const FUTF8ToTCHAR&) = delete;
	FUTF8ToTCHAR& operator=(const FUTF8ToTCHAR&) = delete;

	// The UTF-16 units, null-terminated.
	const TCHAR* Get() const { return Converted.c_str(); }
	// Number of UTF-16 units, terminator excluded.
	int32 Length() const { return int32(Converted.size()); }

private:
	std::u16string Converted;
};

// To 7-bit ASCII: every character outside it (a surrogate pair counts as one) becomes '?'.
class CORE_API FTCHARToANSI
{
public:
	explicit FTCHARToANSI(const TCHAR* Source);
	FTCHARToANSI(const TCHAR* Source, int32 SourceLength);
	FTCHARToANSI(const FTCHARToANSI&) = delete;
	FTCHARToANSI& operator=(const FTCHARToANSI&) = delete;

	const ANSICHAR* Get() const { return Converted.c_str(); }
	int32 Length() const { return int32(Converted.size()); }

private:
	std::string Converted;
};

// From bytes read as Latin-1: each byte becomes the unit of the same value.
class CORE_API FANSIToTCHAR
{
public:
	explicit FANSIToTCHAR(const ANSICHAR* Source);
	FANSIToTCHAR(const ANSICHAR* Source, int32 SourceLength);
	FANSIToTCHAR(const FANSIToTCHAR&) = delete;
	FANSIToTCHAR& operator=(const FANSIToTCHAR&) = delete;

	const TCHAR* Get() const { return Converted.c_str(); }
	int32 Length() const { return int32(Converted.size()); }

private:
	std::u16string Converted;
};

#define TCHAR_TO_UTF8(Str) (FTCHARToUTF8((const TCHAR*)(Str)).Get())
#define UTF8_TO_TCHAR(Str) (FUTF8ToTCHAR((const ANSICHAR*)(Str)).Get())
#define TCHAR_TO_ANSI(Str) (FTCHARToANSI((const TCHAR*)(Str)).Get())
#define ANSI_TO_TCHAR(Str) (FANSIToTCHAR((const ANSICHAR*)(Str)).Get())
