/*
 * Converts between Steam's raw values and engine strings or small integers, keeping no state
 * between calls. Dotted text is split at its dots, each piece is read by one helper, and the
 * pieces are folded into a 32-bit address whose bytes the printing function shifts out again. The
 * two UTF-8 readers differ in how they find the end of the text: one relies on a terminating zero,
 * the other searches no further than the given capacity.
 */
#include "SteamBridgeConversions.h"

#include "Misc/CString.h"

#include <cstring>

namespace
{
// The C library's atoi on one piece: leading white space, an optional sign, then digits.
int32 ReadLeadingInteger(const FString& Piece)
{
	int32 Index = 0;
	while (Index < Piece.Len() && FChar::IsWhitespace(Piece[Index]))
	{
		++Index;
	}
	bool bNegative = false;
	if (Index < Piece.Len() && (Piece[Index] == TEXT('+') || Piece[Index] == TEXT('-')))
	{
		bNegative = Piece[Index] == TEXT('-');
		++Index;
	}
	// Unsigned arithmetic wraps on a long run of digits, where signed overflow would be undefined.
	// A minus sign is applied as 0u - Value, so "-1" gives 4294967295, which the cast returns as
	// -1.
	uint32 Value = 0;
	for (; Index < Piece.Len() && Piece[Index] >= TEXT('0') && Piece[Index] <= TEXT('9'); ++Index)
	{
		Value = Value * 10u + static_cast<uint32>(Piece[Index] - TEXT('0'));
	}
	return static_cast<int32>(bNegative ? 0u - Value : Value);
}
} // namespace

FString IPv4ToString(uint32 Address)
{
	return FString::Printf(TEXT("%u.%u.%u.%u"), (Address >> 24) & 0xFFu, (Address >> 16) & 0xFFu,
						   (Address >> 8) & 0xFFu, Address & 0xFFu);
}

uint32 StringToIPv4(const FString& Text)
{
	TArray<FString> Pieces;
	Text.ParseIntoArray(Pieces, TEXT("."), true);
	uint32 Address = 0;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		const uint32 Piece = Index < Pieces.Num() ? static_cast<uint32>(ReadLeadingInteger(Pieces[Index])) : 0u;
		Address = Address * 256u + Piece;
	}
	return Address;
}

uint8 HTTPStatusToByte(int32 StatusCode)
{
	if (StatusCode >= 0 && StatusCode <= 255)
	{
		return static_cast<uint8>(StatusCode);
	}
	if (StatusCode >= 256 && StatusCode <= 599)
	{
		return static_cast<uint8>(StatusCode / 10);
	}
	return 0;
}

FString SteamBridgeText(const char* Text)
{
	return Text != nullptr ? FString(UTF8_TO_TCHAR(Text)) : FString();
}

FString SteamBridgeFixedText(const char* Text, size_t Capacity)
{
	if (Text == nullptr || Capacity == 0)
	{
		return FString();
	}
	// Text that fills the whole array has no zero byte; the length is then the capacity.
	const void* const End = std::memchr(Text, 0, Capacity);
	const size_t Length = End != nullptr ? static_cast<size_t>(static_cast<const char*>(End) - Text) : Capacity;
	return FString(FUTF8ToTCHAR(Text, static_cast<int32>(Length)).Get());
}

FString SteamBridgeHexText(const uint8* Bytes, size_t Count)
{
	static constexpr TCHAR Digits[] = TEXT("0123456789abcdef");
	FString Text;
	Text.Reserve(static_cast<int32>(Count * 2));
	for (size_t Index = 0; Index < Count; ++Index)
	{
		Text.AppendChar(Digits[Bytes[Index] >> 4]);
		Text.AppendChar(Digits[Bytes[Index] & 15]);
	}
	return Text;
}

int32 SteamBridgeLowestBit(uint32 Bits)
{
	for (int32 Bit = 0; Bit < 32; ++Bit)
	{
		if ((Bits & (1u << Bit)) != 0)
		{
			return Bit + 1;
		}
	}
	return 0;
}
