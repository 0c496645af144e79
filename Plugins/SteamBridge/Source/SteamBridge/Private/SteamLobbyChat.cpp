/*
 * Turns a lobby chat text into the byte body sent to peers and turns a received body back into
 * text. Encoding leaves the layout to the engine's archive writer, while decoding parses the bytes
 * by hand, because the count in front comes from a peer and must be checked against the bytes
 * present before a character is read. The sign of that count picks the 8-bit or the UTF-16
 * decoder. Both decoders rely on the caller for a count of at least 1 that fits the body.
 */
#include "SteamLobbyChat.h"

#include "Serialization/MemoryWriter.h"

#include <cstring>
#include <limits>

namespace
{
constexpr int32 CountBytes = 4;

// Builds the value from the highest byte down, so the result doesn't depend on the machine's byte
// order: FD FF FF FF gives 0xFFFFFFFD, which is -3.
int32 ReadCount(const uint8* Bytes)
{
	uint32 Count = 0;
	for (int32 Index = CountBytes - 1; Index >= 0; --Index)
	{
		Count = (Count << 8) | Bytes[Index];
	}
	return static_cast<int32>(Count);
}

FString DecodeAnsi(const uint8* Characters, int32 Count)
{
	if (Characters[Count - 1] != 0)
	{
		return FString();
	}
	FString Message;
	Message.Reserve(Count - 1);
	for (int32 Index = 0; Index + 1 < Count; ++Index)
	{
		Message.AppendChar(static_cast<TCHAR>(Characters[Index]));
	}
	return Message;
}

FString DecodeUtf16(const uint8* Units, int32 Count)
{
	// Joins two bytes, low one first, so the units need no 2-byte alignment.
	const auto Unit = [Units](int32 Index)
	{ return static_cast<TCHAR>(Units[Index * 2] | (Units[Index * 2 + 1] << 8)); };
	if (Unit(Count - 1) != 0)
	{
		return FString();
	}
	FString Message;
	Message.Reserve(Count - 1);
	for (int32 Index = 0; Index + 1 < Count; ++Index)
	{
		Message.AppendChar(Unit(Index));
	}
	return Message;
}
} // namespace

TArray<uint8> EncodeLobbyChatMessage(const FString& Message)
{
	TArray<uint8> Body;
	FMemoryWriter Writer(Body);
	// The archive operator takes a non-const reference, so it can't be given Message itself.
	FString Copy = Message;
	Writer << Copy;
	return Body;
}

FString DecodeLobbyChatMessage(const uint8* Bytes, int32 ByteCount)
{
	if (Bytes == nullptr || ByteCount < CountBytes)
	{
		return FString();
	}
	const int32 Count = ReadCount(Bytes);
	const int64 Available = static_cast<int64>(ByteCount) - CountBytes;
	const uint8* const Characters = Bytes + CountBytes;
	if (Count == 0 || Count == std::numeric_limits<int32>::min())
	{
		return FString();
	}
	if (Count > 0)
	{
		return Count <= Available ? DecodeAnsi(Characters, Count) : FString();
	}
	// Negated in 64 bits. A count of -3 means 3 units, or 6 bytes: two characters and the
	// terminating zero.
	const int64 Units = -static_cast<int64>(Count);
	if (Units * 2 > Available || Available % 2 != 0)
	{
		return FString();
	}
	return DecodeUtf16(Characters, static_cast<int32>(Units));
}
