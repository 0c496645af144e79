#pragma once

#include "CoreMinimal.h"

/** Dotted text of a host-order IPv4 address (most significant byte first): 3232235796 -> "192.168.1.20". */
FString IPv4ToString(uint32 Address);

/**
 * The host-order address of dotted text: the first four non-empty pieces between dots, each read
 * as the C library's atoi reads it, combined as ((p1 * 256 + p2) * 256 + p3) * 256 + p4 in
 * unsigned 32-bit arithmetic ("1.2.3.300" carries into the third byte; missing pieces are 0).
 */
uint32 StringToIPv4(const FString& Text);

/**
 * An HTTP status code in the one byte a status parameter holds: 0 to 255 as themselves, 256 to 599
 * as the code divided by ten (304 -> 30, 404 -> 40, 500 -> 50, 599 -> 59), anything else 0. No code
 * of 256 or more meets one below it, and its class stays the byte's first digit.
 */
uint8 HTTPStatusToByte(int32 StatusCode);

/** Steam's UTF-8 text; null gives an empty string. */
FString SteamBridgeText(const char* Text);

/** UTF-8 text of a fixed array, up to its first zero byte and never beyond Capacity bytes. */
FString SteamBridgeFixedText(const char* Text, size_t Capacity);

/** Every byte as two lower-case hex digits, in order (a 20-byte digest gives 40 characters). */
FString SteamBridgeHexText(const uint8* Bytes, size_t Count);

/** A bit mask with the bit of each entry's value set (duplicates set it once). */
template <typename TEnum>
uint32 SteamBridgeFlagMask(const TArray<TEnum>& Flags)
{
	uint32 Mask = 0;
	for (const TEnum Flag : Flags)
	{
		Mask |= 1u << (static_cast<uint32>(Flag) & 31u);
	}
	return Mask;
}

/** As above, except that an entry equal to All gives the whole mask WholeMask. */
template <typename TEnum>
uint32 SteamBridgeFlagMask(const TArray<TEnum>& Flags, TEnum All, uint32 WholeMask)
{
	return Flags.Contains(All) ? WholeMask : SteamBridgeFlagMask(Flags);
}

/** One entry per set bit of Bits, the bit's number as the entry's value, bit 0 first. */
template <typename TEnum>
TArray<TEnum> SteamBridgeFlagArray(uint32 Bits)
{
	TArray<TEnum> Flags;
	for (uint32 Bit = 0; Bit < 32; ++Bit)
	{
		if ((Bits & (1u << Bit)) != 0)
		{
			Flags.Add(static_cast<TEnum>(Bit));
		}
	}
	return Flags;
}

/** The number of the lowest set bit plus one; 0 when no bit is set. */
int32 SteamBridgeLowestBit(uint32 Bits);

/** The first Count entries of Steam's array (clamped to 0..Capacity), each converted. */
template <typename TScript, typename TSdk, typename FConvert>
TArray<TScript> SteamBridgeArrayOf(const TSdk* Values, int64 Count, int64 Capacity, FConvert Convert)
{
	TArray<TScript> Result;
	const int64 Used = Count < 0 ? 0 : (Count > Capacity ? Capacity : Count);
	for (int64 Index = 0; Index < Used; ++Index)
	{
		Result.Add(Convert(Values[Index]));
	}
	return Result;
}
