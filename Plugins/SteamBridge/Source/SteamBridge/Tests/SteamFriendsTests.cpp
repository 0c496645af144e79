// The friends wrapper's functions with their own algorithm: flag masks, overlay dialog names,
// bounded message reads, member lists, clan lists and the friend's game record.
#include "SteamBridgeTestFixture.h"

#include "SteamFriends.h"

#include <cstring>
#include <vector>

namespace
{
class SteamFriendsFunctions : public FSteamBridgeTest
{
protected:
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamFriends* Friends() const { return USteamFriends::GetSteamFriends(); }
};

TEST_F(SteamFriendsFunctions, FriendFlagsBecomeOneMask)
{
	using E = ESteamFriendFlags;
	const struct
	{
		TArray<ESteamFriendFlags> Flags;
		const char* Mask;
	} Cases[] = {
		{{}, "0"},
		{{E::Immediate}, "4"},
		{{E::Immediate, E::All}, "65535"},
		{{E::Blocked, E::Ignored}, "513"},
		{{E::ChatMember, E::ChatMember}, "4096"},
	};
	for (const auto& Case : Cases)
	{
		Friends()->GetFriendCount(Case.Flags);
		EXPECT_EQ(LastArg("iFriendFlags")->Text, Case.Mask);
		Friends()->GetFriendByIndex(3, Case.Flags);
		EXPECT_EQ(LastArg("iFriendFlags")->Text, Case.Mask);
		Friends()->HasFriend(FSteamID(1), Case.Flags);
		EXPECT_EQ(LastArg("iFriendFlags")->Text, Case.Mask);
	}
}

TEST_F(SteamFriendsFunctions, OverlayDialogsAreTheEnumeratorsNames)
{
	Friends()->ActivateGameOverlay(ESteamGameOverlayTypes::Achievements);
	EXPECT_EQ(LastArg("pchDialog")->Text, "Achievements");
	Friends()->ActivateGameOverlay(ESteamGameOverlayTypes::OfficialGameGroup);
	EXPECT_EQ(LastArg("pchDialog")->Text, "OfficialGameGroup");
	Friends()->ActivateGameOverlay(static_cast<ESteamGameOverlayTypes>(200));
	EXPECT_EQ(LastArg("pchDialog")->Text, "") << "a value that names no enumerator";
	Friends()->ActivateGameOverlayToUser(ESteamGameUserOverlayTypes::FriendAdd, FSteamID(76561197960287931ULL));
	EXPECT_EQ(LastArg("pchDialog")->Text, "FriendAdd");
	EXPECT_EQ(LastArg("steamID")->Text, "76561197960287931");

	Friends()->ActivateGameOverlayToWebPage(TEXT("https://x.example"), true);
	EXPECT_EQ(LastArg("eMode")->Text, "1");
	Friends()->ActivateGameOverlayToWebPage(TEXT("https://x.example"), false);
	EXPECT_EQ(LastArg("eMode")->Text, "0");
	Friends()->ActivateGameOverlayToStore(-1, ESteamOverlayToStoreFlag::AddToCartAndShow);
	EXPECT_EQ(LastArg("nAppID")->Text, "4294967295");
	EXPECT_EQ(LastArg("eFlag")->Text, "2");
}

TEST_F(SteamFriendsFunctions, MessagesAreReadFromABoundedBuffer)
{
	std::vector<int32> Capacities;
	auto Writer = [&Capacities](int32 Count, size_t TextArg, size_t CapacityArg, size_t TypeArg)
	{
		return [&Capacities, Count, TextArg, CapacityArg, TypeArg](const FSteamworksCallArgs& Args)
		{
			Capacities.push_back(Args.Arg<int32>(CapacityArg));
			std::strcpy(static_cast<char*>(Args.Arg<void*>(TextArg)), "h\xc3\xa9llo");
			*Args.Arg<EChatEntryType*>(TypeArg) = static_cast<EChatEntryType>(0x104);
			Args.Result<int32>() = Count;
		};
	};
	ASSERT_TRUE(Control().SetOutWriter("ISteamFriends::GetClanChatMessage",
									   [&](const FSteamworksCallArgs& Args)
									   {
										   Writer(7, 2, 3, 4)(Args);
										   *Args.Arg<CSteamID*>(5) = CSteamID(76561197960287930ULL);
									   }));
	FString Message;
	ESteamChatEntryType Type = ESteamChatEntryType::Invalid;
	FSteamID Chatter;
	EXPECT_EQ(Friends()->GetClanChatMessage(FSteamID(9), 1, Message, Type, Chatter), 7);
	EXPECT_PRED2(ExactlyEqual, Message, TEXT("h\u00e9llo"));
	EXPECT_EQ(Type, ESteamChatEntryType::Emote);
	EXPECT_EQ(Chatter.Value, 76561197960287930ULL);

	ASSERT_TRUE(Control().SetOutWriter("ISteamFriends::GetFriendMessage", Writer(3, 2, 3, 4)));
	FString FriendMessage;
	EXPECT_EQ(Friends()->GetFriendMessage(FSteamID(9), 1, FriendMessage, Type), 3);
	EXPECT_PRED2(ExactlyEqual, FriendMessage, TEXT("h\u00e9")) << "decoded within the count Steam returned";
	EXPECT_EQ(Capacities, (std::vector<int32>{8192, 8192})) << "a real buffer, announced with its true size";

	// A message that does not exist leaves every output as it was.
	ASSERT_TRUE(Control().SetOutWriter("ISteamFriends::GetClanChatMessage", Writer(-1, 2, 3, 4)));
	ASSERT_TRUE(Control().SetOutWriter("ISteamFriends::GetFriendMessage", Writer(-1, 2, 3, 4)));
	Message = TEXT("kept");
	Type = ESteamChatEntryType::Typing;
	Chatter = FSteamID(5);
	EXPECT_EQ(Friends()->GetClanChatMessage(FSteamID(9), 99, Message, Type, Chatter), -1);
	EXPECT_EQ(Friends()->GetFriendMessage(FSteamID(9), 99, Message, Type), 0);
	EXPECT_PRED2(ExactlyEqual, Message, TEXT("kept"));
	EXPECT_EQ(Type, ESteamChatEntryType::Typing);
	EXPECT_EQ(Chatter.Value, 5u);
}

TEST_F(SteamFriendsFunctions, GroupMembersAreAppended)
{
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetFriendsGroupMembersCount", int32(2)));
	ASSERT_TRUE(Control().SetOutWriter("ISteamFriends::GetFriendsGroupMembersList",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<int32>(2), 2);
										   Args.Arg<CSteamID*>(1)[0] = CSteamID(11ULL);
										   Args.Arg<CSteamID*>(1)[1] = CSteamID(12ULL);
									   }));
	TArray<FSteamID> Members;
	Friends()->GetFriendsGroupMembersList(FSteamFriendsGroupID(-1), Members);
	Friends()->GetFriendsGroupMembersList(FSteamFriendsGroupID(-1), Members);
	ASSERT_EQ(Members.Num(), 4);
	EXPECT_EQ(Members[2].Value, 11u);
	EXPECT_EQ(Members[3].Value, 12u);
	EXPECT_EQ(LastArg("friendsGroupID")->Text, "-1");

	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetFriendsGroupMembersCount", int32(-1)));
	Control().ClearCallLog();
	Friends()->GetFriendsGroupMembersList(FSteamFriendsGroupID(1), Members);
	EXPECT_EQ(Members.Num(), 4);
	EXPECT_EQ(Control().GetCallLog().size(), 1u) << "no list is asked for after a negative count";
}

TEST_F(SteamFriendsFunctions, ClanActivityCountsAskForNoMoreClansThanTheArrayHolds)
{
	const TArray<FSteamID> Clans = {FSteamID(1), FSteamID(2), FSteamID(3)};
	const struct
	{
		int32 ClansToRequest;
		const char* Count;
		const char* Ids;
	} Cases[] = {{5, "3", "1,2,3"}, {2, "2", "1,2"}, {0, "0", "<null>"}, {-4, "0", "<null>"}};
	for (const auto& Case : Cases)
	{
		TArray<FSteamID> Copy = Clans;
		Friends()->DownloadClanActivityCounts(Copy, Case.ClansToRequest);
		EXPECT_EQ(LastArg("cClansToRequest")->Text, Case.Count) << Case.ClansToRequest;
		EXPECT_EQ(LastArg("psteamIDClans")->Text, Case.Ids) << Case.ClansToRequest;
		EXPECT_EQ(Copy.Num(), 3);
	}
}

TEST_F(SteamFriendsFunctions, AFriendWhoPlaysNothingGivesZeroes)
{
	FSteamID GameID(9);
	FString IP = TEXT("x");
	int32 GamePort = 9;
	int32 QueryPort = 9;
	FSteamID Lobby(9);
	EXPECT_FALSE(Friends()->GetFriendGamePlayed(FSteamID(1), GameID, IP, GamePort, QueryPort, Lobby));
	EXPECT_EQ(GameID.Value, 0u);
	EXPECT_PRED2(ExactlyEqual, IP, TEXT("0.0.0.0"));
	EXPECT_EQ(GamePort + QueryPort, 0);
	EXPECT_EQ(Lobby.Value, 0u);

	ASSERT_TRUE(Control().SetOutWriter("ISteamFriends::GetFriendGamePlayed",
									   [](const FSteamworksCallArgs& Args)
									   {
										   FriendGameInfo_t* const Info = Args.Arg<FriendGameInfo_t*>(1);
										   Info->m_gameID = 480;
										   Info->m_unGameIP = 0x7F000001u;
										   Info->m_usGamePort = 65535;
										   Info->m_usQueryPort = 27016;
										   Info->m_steamIDLobby = CSteamID(109775241000000000ULL);
										   Args.Result<bool>() = true;
									   }));
	EXPECT_TRUE(Friends()->GetFriendGamePlayed(FSteamID(1), GameID, IP, GamePort, QueryPort, Lobby));
	EXPECT_EQ(GameID.Value, 480u);
	EXPECT_PRED2(ExactlyEqual, IP, TEXT("127.0.0.1"));
	EXPECT_EQ(GamePort, 65535);
	EXPECT_EQ(QueryPort, 27016);
	EXPECT_EQ(Lobby.Value, 109775241000000000ULL);
}

TEST_F(SteamFriendsFunctions, AnswersKeepTheirTextAndBits)
{
	const char* const Name = "J\xc3\xb6rg \xe6\x97\xa5";
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetPersonaName", Name));
	EXPECT_PRED2(ExactlyEqual, Friends()->GetPersonaName(), TEXT("J\u00f6rg \u65e5"));
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetFriendPersonaName", Name));
	EXPECT_PRED2(ExactlyEqual, Friends()->GetFriendPersonaName(FSteamID(1)), TEXT("J\u00f6rg \u65e5"));
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetFollowerCount", SteamAPICall_t(0x1234567890ULL)));
	EXPECT_EQ(Friends()->GetFollowerCount(FSteamID(1)), 0x34567890) << "the call handle's low 32 bits";
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetFriendCoplayGame", AppId_t(0xFFFFFFFFu)));
	EXPECT_EQ(Friends()->GetFriendCoplayGame(FSteamID(1)), -1);
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetFriendsGroupIDByIndex", FriendsGroupID_t(-2)));
	EXPECT_EQ(Friends()->GetFriendsGroupIDByIndex(0).Value, -2);
}
} // namespace
