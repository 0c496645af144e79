// The matchmaking wrappers: the lobby chat byte format both ways, the bounded chat reader, flag
// masks, filter comparisons, addresses and lobby data buffers.
#include "SteamBridgeTestFixture.h"

#include "SteamMatchmaking.h"
#include "SteamMatchmakingServers.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Needs more than 32 bits, so a shortened id would show up in the logged text.
constexpr uint64 Lobby = 109775241000000001ULL;

// Covers the lobby chat format in both directions and the plainer conversions around it. A chat
// body is a four-byte little-endian count followed by the characters. A positive count means one
// byte per character and a negative one UTF-16 units, the terminator counted in both. Since other
// players write these bodies, the reader is fed counts that disagree with the bytes, and it has to
// answer with an empty message instead of reading past them.
class SteamMatchmakingFunctions : public FSteamBridgeTest
{
protected:
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamMatchmaking* Matchmaking() const { return USteamMatchmaking::GetSteamMatchmaking(); }
};

TEST_F(SteamMatchmakingFunctions, ChatMessagesUseTheArchiveStringForm)
{
	// "Hi" counts 3 with its terminator: 4 + 3 = 7 bytes. U+00E9 is not ASCII, so it goes as two
	// UTF-16 units with count -2, written feffffff: 4 + 4 = 8 bytes. An empty text is a bare count
	// of 0 without a terminator.
	const struct
	{
		const TCHAR* Message;
		const char* Hex;
		const char* Length;
	} Cases[] = {
		{TEXT("Hi"), "03000000486900", "7"},
		{TEXT(""), "00000000", "4"},
		{TEXT("\u00e9"), "feffffffe9000000", "8"},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_TRUE(Matchmaking()->SendLobbyChatMsg(FSteamID(Lobby), Case.Message));
		EXPECT_EQ(LastArg("pvMsgBody")->Text, Case.Hex);
		EXPECT_EQ(LastArg("cubMsgBody")->Text, Case.Length);
		EXPECT_EQ(LastArg("steamIDLobby")->Text, std::to_string(Lobby));
	}
}

TEST_F(SteamMatchmakingFunctions, AChatMessageSentComesBackUnchanged)
{
	// One text fits the one-byte form and the other needs UTF-16, so both branches make the round
	// trip.
	for (const TCHAR* const Text : {TEXT("Hello lobby"), TEXT("gr\u00fc\u00df \u65e5\u672c")})
	{
		ASSERT_TRUE(Matchmaking()->SendLobbyChatMsg(FSteamID(Lobby), Text));
	}
	// No writer is installed: the fixture's Steam hands back what was sent, numbered from 0 in
	// sending order.
	for (int32 ChatID = 0; ChatID < 2; ++ChatID)
	{
		FSteamID User;
		FString Message;
		ESteamChatEntryType Type = ESteamChatEntryType::Invalid;
		EXPECT_GT(Matchmaking()->GetLobbyChatEntry(FSteamID(Lobby), ChatID, User, Message, Type), 0);
		EXPECT_PRED2(ExactlyEqual, Message, ChatID == 0 ? TEXT("Hello lobby") : TEXT("gr\u00fc\u00df \u65e5\u672c"));
		EXPECT_EQ(Type, ESteamChatEntryType::ChatMessage);
		EXPECT_EQ(User.Value, 76561197960287930ULL);
	}
}

// A body a peer wrote, and the byte count Steam reports for it.
struct FChatBody
{
	const char* Name;
	std::vector<uint8> Bytes;
	// Set apart from the size of Bytes, so a case can report a negative count or more than was
	// written.
	int32 Count;
	FString Expected;
};

// Puts Count in front of Characters, lowest byte first. The two need not agree, which is how the
// broken bodies are made: Body(100, {'H', 'i', 0}) promises 100 characters and carries three.
std::vector<uint8> Body(int32 Count, std::vector<uint8> Characters)
{
	const uint8 CountBytes[] = {static_cast<uint8>(Count), static_cast<uint8>(Count >> 8),
								static_cast<uint8>(Count >> 16), static_cast<uint8>(Count >> 24)};
	Characters.insert(Characters.begin(), std::begin(CountBytes), std::end(CountBytes));
	return Characters;
}

TEST_F(SteamMatchmakingFunctions, MalformedChatBodiesGiveAnEmptyMessage)
{
	// A body that exactly fills the 8192-byte buffer: 4 bytes of count and 8188 characters, the
	// last being the terminator, which leaves 8187 letters of text.
	std::vector<uint8> Full(8192, 'a');
	Full[8191] = 0;
	std::memcpy(Full.data(), Body(8188, {}).data(), 4);
	std::vector<uint8> TooLong = Full;
	// One character more would need 4 + 8189 = 8193 bytes, one past the buffer.
	std::memcpy(TooLong.data(), Body(8189, {}).data(), 4);
	// The extreme counts are those where plain int32 arithmetic overflows: adding 4 to 0x7FFFFFFF,
	// or negating the lowest value. The odd length has 5 bytes behind a count that accounts for 4.
	// With a reported 9000 the text is still expected whole, so the report is limited to the 8192
	// bytes of the buffer before the count is compared with it.
	const FChatBody Cases[] = {
		{"well formed", Body(3, {'H', 'i', 0}), 7, TEXT("Hi")},
		{"UTF-16", Body(-2, {0xe9, 0, 0, 0}), 8, TEXT("\u00e9")},
		{"count beyond the bytes", Body(100, {'H', 'i', 0}), 7, TEXT("")},
		{"largest count", Body(0x7FFFFFFF, {'H', 'i', 0}), 7, TEXT("")},
		{"most negative count", Body(std::numeric_limits<int32>::min(), {'H', 0}), 6, TEXT("")},
		{"UTF-16 beyond the bytes", Body(-5000, {'H', 0}), 6, TEXT("")},
		{"odd UTF-16 length", Body(-2, {0xe9, 0, 0, 0, 0}), 9, TEXT("")},
		{"unterminated", Body(3, {'H', 'i', 'x'}), 7, TEXT("")},
		{"unterminated UTF-16", Body(-1, {'H', 0}), 6, TEXT("")},
		{"shorter than a count", {3, 0}, 2, TEXT("")},
		{"negative byte count", Body(3, {'H', 'i', 0}), -5, TEXT("")},
		{"zero count", Body(0, {}), 4, TEXT("")},
		{"whole buffer, byte count beyond it", Full, 9000, FString::ChrN(8187, TEXT('a'))},
		{"count one past the buffer", TooLong, 8192, TEXT("")},
	};
	for (const FChatBody& Case : Cases)
	{
		ASSERT_TRUE(Control().SetOutWriter("ISteamMatchmaking::GetLobbyChatEntry",
										   [&Case](const FSteamworksCallArgs& Args)
										   {
											   EXPECT_EQ(Args.Arg<int32>(4), 8192);
											   // Copies the real bytes, never more than 8192,
											   // whatever count is reported afterwards.
											   std::memcpy(Args.Arg<void*>(3), Case.Bytes.data(), Case.Bytes.size());
											   Args.Result<int32>() = Case.Count;
										   }));
		FSteamID User;
		// Old text shows that a rejected body clears the message instead of leaving it as it was.
		FString Message = TEXT("before");
		ESteamChatEntryType Type;
		// Steam's number is returned untouched even when the body is rejected, so a positive
		// result does not promise a message.
		EXPECT_EQ(Matchmaking()->GetLobbyChatEntry(FSteamID(Lobby), 0, User, Message, Type), Case.Count) << Case.Name;
		EXPECT_PRED2(ExactlyEqual, Message, Case.Expected) << Case.Name;
	}
}

TEST_F(SteamMatchmakingFunctions, FavouriteFlagsAndAddressesCrossAsMasksAndText)
{
	// The address is packed with its first part highest: 10 * 2^24 + 2 = 167772162. The query port
	// keeps 16 bits, 70000 - 65536 = 4464.
	Matchmaking()->AddFavoriteGame(480, TEXT("10.0.0.2"), 27015, 70000, {ESteamFavoriteFlags::Favorite}, -1);
	EXPECT_EQ(LastArg("unFlags")->Text, "2");
	EXPECT_EQ(LastArg("nIP")->Text, "167772162");
	EXPECT_EQ(LastArg("nQueryPort")->Text, "4464");
	EXPECT_EQ(LastArg("rTime32LastPlayedOnServer")->Text, "4294967295");
	Matchmaking()->RemoveFavoriteGame(480, TEXT("x"), 1, 2, {ESteamFavoriteFlags::None, ESteamFavoriteFlags::History});
	// None contributes bit 0 and History bit 2: 1 + 4 = 5.
	EXPECT_EQ(LastArg("unFlags")->Text, "5");

	// Positions 4 and 6, the query port and the time, are left unwritten on purpose; the port must
	// then read 0 below, not the 9 the caller held.
	ASSERT_TRUE(Control().SetOutWriter("ISteamMatchmaking::GetFavoriteGame",
									   [](const FSteamworksCallArgs& Args)
									   {
										   *Args.Arg<AppId_t*>(1) = 480;
										   *Args.Arg<uint32*>(2) = 0xC0A80114u;
										   *Args.Arg<uint16*>(3) = 65535;
										   *Args.Arg<uint32*>(5) = 6;
										   Args.Result<bool>() = true;
									   }));
	int32 AppID = 0;
	FString IP;
	int32 ConnPort = 0;
	int32 QueryPort = 9;
	TArray<ESteamFavoriteFlags> Flags = {ESteamFavoriteFlags::None};
	int32 Time = 9;
	EXPECT_TRUE(Matchmaking()->GetFavoriteGame(0, AppID, IP, ConnPort, QueryPort, Flags, Time));
	EXPECT_PRED2(ExactlyEqual, IP, TEXT("192.168.1.20"));
	EXPECT_EQ(ConnPort, 65535);
	EXPECT_EQ(QueryPort, 0);
	// The mask 6 is 2 + 4, Favorite and History, placed behind the None already in the array.
	EXPECT_EQ(Flags, (TArray<ESteamFavoriteFlags>{ESteamFavoriteFlags::None, ESteamFavoriteFlags::Favorite,
												  ESteamFavoriteFlags::History}))
		<< "appended, not replaced";
}

TEST_F(SteamMatchmakingFunctions, FilterComparisonsAreTheEntryMinusTwo)
{
	// Entries count from 0 while Steam's comparisons start at -2: the first entry gives -2, Equal
	// is entry 2 and gives 0, NotEqual is entry 5 and gives 3.
	const struct
	{
		ESteamLobbyComparison Comparison;
		const char* Passed;
	} Cases[] = {{ESteamLobbyComparison::EqualToOrLessThan, "-2"},
				 {ESteamLobbyComparison::Equal, "0"},
				 {ESteamLobbyComparison::NotEqual, "3"}};
	for (const auto& Case : Cases)
	{
		Matchmaking()->AddRequestLobbyListNumericalFilter(TEXT("level"), 5, Case.Comparison);
		EXPECT_EQ(LastArg("eComparisonType")->Text, Case.Passed);
		Matchmaking()->AddRequestLobbyListStringFilter(TEXT("mode"), TEXT("coop"), Case.Comparison);
		EXPECT_EQ(LastArg("eComparisonType")->Text, Case.Passed);
	}
	Matchmaking()->CreateLobby(ESteamLobbyType::Public, 255);
	EXPECT_EQ(LastArg("cMaxMembers")->Text, "255");
}

TEST_F(SteamMatchmakingFunctions, LobbyDataAndServersComeBackWhateverSteamAnswers)
{
	FString Key = TEXT("k");
	FString Value = TEXT("v");
	// Nothing is programmed, so the answer is false, and both texts are still overwritten with
	// empty ones.
	EXPECT_FALSE(Matchmaking()->GetLobbyDataByIndex(FSteamID(Lobby), 99, Key, Value));
	EXPECT_PRED2(ExactlyEqual, Key, TEXT(""));
	EXPECT_PRED2(ExactlyEqual, Value, TEXT(""));
	ASSERT_TRUE(Control().SetOutWriter("ISteamMatchmaking::GetLobbyDataByIndex",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<int32>(3), 8192);
										   EXPECT_EQ(Args.Arg<int32>(5), 8192);
										   std::strcpy(Args.Arg<char*>(2), "mode");
										   std::strcpy(Args.Arg<char*>(4), "co\xc3\xb6p");
										   Args.Result<bool>() = true;
									   }));
	EXPECT_TRUE(Matchmaking()->GetLobbyDataByIndex(FSteamID(Lobby), 0, Key, Value));
	EXPECT_PRED2(ExactlyEqual, Key, TEXT("mode"));
	EXPECT_PRED2(ExactlyEqual, Value, TEXT("co\u00f6p"));

	Matchmaking()->SetLobbyGameServer(FSteamID(Lobby), TEXT("127.0.0.1"), 65536 + 27015, FSteamID(9));
	EXPECT_EQ(LastArg("unGameServerIP")->Text, "2130706433");
	EXPECT_EQ(LastArg("unGameServerPort")->Text, "27015");
	FString IP = TEXT("x");
	int32 Port = 5;
	FSteamID Server(5);
	EXPECT_FALSE(Matchmaking()->GetLobbyGameServer(FSteamID(Lobby), IP, Port, Server));
	// A false answer still overwrites the outputs: address 0 is written out as text and the port
	// becomes 0.
	EXPECT_PRED2(ExactlyEqual, IP, TEXT("0.0.0.0"));
	EXPECT_EQ(Port, 0);

	USteamMatchmakingServers* const Servers = USteamMatchmakingServers::GetSteamMatchmakingServers();
	FHServerListRequest Request;
	// The request handle is an opaque pointer. This address belongs to no object, so it may be
	// passed along but never read through.
	Request.Value = reinterpret_cast<HServerListRequest>(0x1234);
	Servers->RefreshServer(Request, 3);
	EXPECT_EQ(LastArg("iServer")->Text, "3");
	Servers->CancelServerQuery(FHServerQuery(-7));
	EXPECT_EQ(LastArg("hServerQuery")->Text, "-7");
}
} // namespace
