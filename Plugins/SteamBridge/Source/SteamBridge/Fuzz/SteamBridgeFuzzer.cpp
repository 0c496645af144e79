// libFuzzer target for what the bridge reads from peers and scripts as raw text: the lobby chat
// body a peer sent and dotted IPv4 text. Any bytes must decode without reading outside the
// input, and both forms must survive their round trip: a decoded chat message encodes and decodes
// to itself, and an address parsed from text prints and parses back to the same address.
#include "Misc/AssertionMacros.h"
#include "Misc/CString.h"
#include "SteamBridgeConversions.h"
#include "SteamLobbyChat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
void FuzzLobbyChat(const uint8_t* Data, size_t Size)
{
	// An exact-size copy, so that a read past the end is caught.
	const std::vector<uint8> Bytes(Data, Data + Size);
	const int32 Count = static_cast<int32>(Size > 8192 ? 8192 : Size);
	const FString Message = DecodeLobbyChatMessage(Bytes.data(), Count);
	// Embedded zero characters do not survive the C-string views the engine's strings offer.
	if (Message.IsEmpty() || FCString::Strlen(*Message) != Message.Len())
	{
		return;
	}
	const TArray<uint8> Encoded = EncodeLobbyChatMessage(Message);
	const FString Again = DecodeLobbyChatMessage(Encoded.GetData(), Encoded.Num());
	check(Again.Equals(Message, ESearchCase::CaseSensitive));
}

void FuzzIPv4(const uint8_t* Data, size_t Size)
{
	const FString Text(FUTF8ToTCHAR(reinterpret_cast<const char*>(Data), static_cast<int32>(Size)).Get());
	const uint32 Address = StringToIPv4(Text);
	check(StringToIPv4(IPv4ToString(Address)) == Address);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	// The first byte picks the decoder, so one corpus serves both.
	if (Size == 0)
	{
		return 0;
	}
	if ((Data[0] & 1) == 0)
	{
		FuzzLobbyChat(Data + 1, Size - 1);
	}
	else
	{
		FuzzIPv4(Data + 1, Size - 1);
	}
	return 0;
}
