// The functions of USteamMatchmaking with their own algorithm; the others are generated from the tables.
#include "SteamMatchmaking.h"

#include "SteamLobbyChat.h"

namespace
{
// Lobby chat entries are read into a buffer of this size.
constexpr int32 ChatEntryCapacity = 8192;
} // namespace

bool USteamMatchmaking::SendLobbyChatMsg(FSteamID SteamIDLobby, FString Message) const
{
	ISteamMatchmaking* const Interface = SteamMatchmaking();
	if (Interface == nullptr)
	{
		return false;
	}
	const TArray<uint8> Body = EncodeLobbyChatMessage(Message);
	return Interface->SendLobbyChatMsg(CSteamID(SteamIDLobby.Value), Body.GetData(), Body.Num());
}

int32 USteamMatchmaking::GetLobbyChatEntry(FSteamID SteamIDLobby, int32 ChatID, FSteamID& SteamIDUser, FString& Message,
										   ESteamChatEntryType& ChatEntryType) const
{
	ISteamMatchmaking* const Interface = SteamMatchmaking();
	if (Interface == nullptr)
	{
		return 0;
	}
	TArray<uint8> Buffer;
	Buffer.SetNumZeroed(ChatEntryCapacity);
	CSteamID User(SteamIDUser.Value);
	EChatEntryType EntryType{};
	const int32 Count = Interface->GetLobbyChatEntry(CSteamID(SteamIDLobby.Value), ChatID, &User, Buffer.GetData(),
													 ChatEntryCapacity, &EntryType);
	SteamIDUser = FSteamID(User.ConvertToUint64());
	ChatEntryType = static_cast<ESteamChatEntryType>(static_cast<uint8>(EntryType));
	// A peer wrote the body: it is read only within the bytes Steam says it received.
	Message = DecodeLobbyChatMessage(Buffer.GetData(), FMath::Clamp(Count, 0, ChatEntryCapacity));
	return Count;
}
