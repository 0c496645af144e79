// Behaviour of the fakes beyond recording: programmed results and output writers (with the
// bridge's fixed arguments in the log), the image store behind avatars, the lobby-chat store, and
// what a reset clears.
#include "SteamworksTestFixture.h"

#include <cstring>

namespace
{
// Fixture for tests that need a running client side. A test programs the fake through Control(),
// calls the SDK through an accessor such as SteamApps(), then checks the result, the output
// buffers or the entry LastCall() gives. Only the client is started here, so a test that needs the
// game-server side must start it itself.
class SteamworksFakes : public FSteamworksTest
{
protected:
	void SetUp() override
	{
		FSteamworksTest::SetUp();
		// A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to call
		// through an accessor while the client is stopped.
		ASSERT_TRUE(Control().StartClient());
	}
};

TEST_F(SteamworksFakes, UnprogrammedMethodsGiveNeutralResultsAndLeaveOutputsAlone)
{
	// The buffer starts with text so that an untouched buffer can be told from one that was
	// overwritten with an empty string.
	char Folder[8] = "keep";
	EXPECT_EQ(SteamApps()->GetAppInstallDir(480, Folder, sizeof(Folder)), 0u);
	EXPECT_STREQ(Folder, "keep");
	EXPECT_FALSE(SteamApps()->BIsAppInstalled(480));
	EXPECT_EQ(SteamFriends()->GetPersonaName(), nullptr);
	EXPECT_FALSE(SteamFriends()->GetFriendByIndex(0, 0xFFFF).IsValid());
	EXPECT_EQ(SteamInput()->GetMotionData(1).rotQuatW, 0.0f);
}

TEST_F(SteamworksFakes, AnOutputWriterFillsTheCallersBuffersAndMaySetTheResult)
{
	// The writer runs inside the faked call and reads the arguments by zero-based position: 0 is
	// the app id, 1 the buffer and 2 its capacity.
	ASSERT_TRUE(Control().SetOutWriter("ISteamApps::GetAppInstallDir",
									   [](const FSteamworksCallArgs& Args)
									   {
										   char* Folder = Args.Arg<char*>(1);
										   const uint32 Capacity = Args.Arg<uint32>(2);
										   const char Text[] = "/games/wren";
										   // sizeof(Text) counts the terminator: the path has 11
										   // characters and takes 12 bytes. The capacity of 64 is
										   // enough, so 12 bytes are copied and the result is 12 -
										   // 1 = 11. With a smaller capacity neither the buffer
										   // nor the result would be set.
										   if (Capacity >= sizeof(Text))
										   {
											   std::memcpy(Folder, Text, sizeof(Text));
											   Args.Result<uint32>() = sizeof(Text) - 1;
										   }
									   }));
	char Folder[64] = {};
	EXPECT_EQ(SteamApps()->GetAppInstallDir(480, Folder, sizeof(Folder)), 11u);
	EXPECT_STREQ(Folder, "/games/wren");
	EXPECT_EQ(LastCall().Find("cchFolderBufferSize")->Text, "64");
	EXPECT_FALSE(Control().SetOutWriter("ISteamApps::NoSuchMethod", {}));
}

TEST_F(SteamworksFakes, ProgrammingRefusesUnknownKeysAndWrongSizes)
{
	// The three refusals differ: a key that does not exist, an 8-byte value for a method with a
	// 4-byte result, and a value for a method that returns nothing.
	EXPECT_FALSE(SteamworksProgramReturn(Control(), "ISteamApps::NoSuchMethod", true));
	EXPECT_FALSE(SteamworksProgramReturn(Control(), "ISteamApps::GetAppBuildId", uint64{1}));
	EXPECT_FALSE(SteamworksProgramReturn(Control(), "ISteamApps::InstallDLC", int32{1}));
	// The part after the @ picks one overload. Only the int32 form is programmed, so the float
	// call below still gives the neutral false.
	EXPECT_TRUE(SteamworksProgramReturn(Control(), "ISteamUserStats::SetStat@Int32", true));
	EXPECT_TRUE(SteamUserStats()->SetStat("Anything", 1));
	EXPECT_FALSE(SteamUserStats()->SetStat("Anything", 1.0f)) << "Each overload is programmed on its own.";
}

TEST_F(SteamworksFakes, TheLogKeepsTheExactBytesAndFixedArgumentsTheBridgePasses)
{
	std::vector<uint8> Ticket(8192, 0);
	// Two marked bytes in an otherwise zero buffer let the comparison of the logged bytes notice
	// data that was shifted or not copied.
	Ticket[0] = 0x14;
	Ticket[239] = 0xEE;
	SteamUser()->BeginAuthSession(Ticket.data(), static_cast<int32>(Ticket.size()), CSteamID(76561197960265729ULL));
	const FSteamworksCall& Begin = LastCall();
	EXPECT_EQ(Begin.Key, "ISteamUser::BeginAuthSession");
	EXPECT_EQ(Begin.Find("cbAuthTicket")->Text, "8192");
	EXPECT_EQ(Begin.Find("pAuthTicket")->Bytes, Ticket);
	EXPECT_EQ(Begin.Find("steamID")->Text, "76561197960265729");

	uint8 Buffer[8192];
	uint32 Length = 0;
	SteamUser()->GetAuthSessionTicket(Buffer, sizeof(Buffer), &Length, nullptr);
	EXPECT_EQ(LastCall().Find("pSteamNetworkingIdentity")->Text, "<null>");

	SteamMatchmaking()->AddRequestLobbyListNumericalFilter("Level", 3, k_ELobbyComparisonEqualToOrLessThan);
	// Enumerators are logged as signed decimal numbers, so a negative one keeps its sign.
	EXPECT_EQ(LastCall().Find("eComparisonType")->Text, "-2");
	SteamHTMLSurface()->KeyDown(7, 65, k_eHTMLKeyModifier_ShiftDown, false);
	EXPECT_EQ(LastCall().Find("bIsSystemKey")->Text, "false");
	SteamUserStats()->UpdateAvgRateStat("Rate", 2.0f, 0.5);
	EXPECT_EQ(LastCall().Find("dSessionLength")->Text, "0.5");
	SteamFriends()->GetFriendCount(0x201);
	// Flags are logged in decimal as well: 0x201 is 2 * 256 + 1 = 513.
	EXPECT_EQ(LastCall().Find("iFriendFlags")->Text, "513");
	const char* Tags[] = {"a", "b", "c"};
	SteamParamStringArray_t TagList{Tags, 3};
	SteamUGC()->AddRequiredTagGroup(9, &TagList);
	EXPECT_EQ(LastCall().Find("pTagGroups")->Text, "a,b,c");
	SteamUGC()->CreateQueryAllUGCRequest(k_EUGCQuery_RankedByVote, k_EUGCMatchingUGCType_All, 480, 480, 1);
	// Arguments are looked up by the exact name in the log, so this spelling must stay as it is.
	EXPECT_EQ(LastCall().Find("eMatchingeMatchingUGCTypeFileType")->Text, "-1");
}

TEST_F(SteamworksFakes, TheImageStoreAnswersSizeAndPixelQueries)
{
	// Four bytes per pixel, so a 2 by 1 image takes 8 bytes. That is the smallest buffer accepted
	// below, and 7 is refused.
	const uint8 Pixels[2 * 1 * 4] = {1, 2, 3, 4, 5, 6, 7, 8};
	Control().SetImage(12, 2, 1, Pixels);
	uint32 Width = 0;
	uint32 Height = 0;
	ASSERT_TRUE(SteamUtils()->GetImageSize(12, &Width, &Height));
	EXPECT_EQ(Width, 2u);
	EXPECT_EQ(Height, 1u);
	uint8 Copy[8] = {};
	ASSERT_TRUE(SteamUtils()->GetImageRGBA(12, Copy, sizeof(Copy)));
	EXPECT_EQ(std::memcmp(Copy, Pixels, sizeof(Pixels)), 0);
	EXPECT_FALSE(SteamUtils()->GetImageRGBA(12, Copy, 7)) << "A buffer too small is refused.";
	EXPECT_FALSE(SteamUtils()->GetImageSize(13, &Width, &Height));
}

TEST_F(SteamworksFakes, LobbyChatBytesMakeTheRoundTripAndAnnounceTheMessage)
{
	TRecordingListener<LobbyChatMsg_t> Messages;
	const CSteamID Lobby(109775241000000002ULL);
	// The body has zero bytes in the middle and at the end, so it survives only if its length
	// comes from the size argument and not from a terminator. Its 7 bytes give 14 hex digits in
	// the log.
	const uint8 Body[] = {0x03, 0x00, 0x00, 0x00, 'H', 'i', 0x00};
	ASSERT_TRUE(SteamMatchmaking()->SendLobbyChatMsg(Lobby, Body, sizeof(Body)));
	EXPECT_EQ(LastCall().Find("pvMsgBody")->Text, "03000000486900");
	// Sending only queues the announcement. The listener hears of it in this pump, and the chat id
	// it carries is what the read below needs.
	SteamAPI_RunCallbacks();
	ASSERT_EQ(Messages.Records.size(), 1u);
	EXPECT_EQ(Messages.Records[0].m_ulSteamIDLobby, Lobby.ConvertToUint64());

	uint8 Received[8192] = {};
	CSteamID Sender;
	EChatEntryType Type = k_EChatEntryTypeInvalid;
	const int32 Count = SteamMatchmaking()->GetLobbyChatEntry(Lobby, static_cast<int32>(Messages.Records[0].m_iChatID),
															  &Sender, Received, sizeof(Received), &Type);
	ASSERT_EQ(Count, static_cast<int32>(sizeof(Body)));
	EXPECT_EQ(std::memcmp(Received, Body, sizeof(Body)), 0);
	EXPECT_EQ(Sender, SteamUser()->GetSteamID());
	EXPECT_EQ(Type, k_EChatEntryTypeChatMsg);
	// Only one message was sent, so entry 5 does not exist and the count is 0.
	EXPECT_EQ(SteamMatchmaking()->GetLobbyChatEntry(Lobby, 5, &Sender, Received, sizeof(Received), &Type), 0);
	EXPECT_FALSE(SteamMatchmaking()->SendLobbyChatMsg(Lobby, Body, 0));
}

TEST_F(SteamworksFakes, ResetStopsBothSidesAndForgetsProgrammingButKeepsRegistrations)
{
	TRecordingListener<DlcInstalled_t> Listener;
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamApps::BIsAppInstalled", true));
	ASSERT_TRUE(SteamworksEnqueue(Control(), DlcInstalled_t{}));
	// Puts a call in the log, so that the empty log after the reset proves it was cleared.
	SteamApps()->BIsAppInstalled(1);
	Control().Reset();
	EXPECT_FALSE(Control().IsClientRunning());
	EXPECT_TRUE(Control().GetCallLog().empty());
	EXPECT_EQ(Control().GetPendingCount(ESteamworksQueue::Client), 0);
	EXPECT_EQ(Control().GetRegisteredCount(DlcInstalled_t::k_iCallback, false), 1);
	// The reset stopped the client, so it has to be started again before SteamApps() can be used.
	// The false below then shows that the programmed true is gone.
	ASSERT_TRUE(Control().StartClient());
	EXPECT_FALSE(SteamApps()->BIsAppInstalled(1));
}

TEST_F(SteamworksFakes, WithLoggingOffCallsStillAnswerAndRunTheirWritersButLeaveNoRecordThroughAReset)
{
	// Logging is switched off before the reset to show that a reset does not switch it on again.
	// Results and writers are programmed after it, because the reset would drop them.
	Control().SetCallLogging(false);
	Control().Reset();
	ASSERT_TRUE(Control().StartClient());
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamApps::BIsAppInstalled", true));
	int32 WriterRuns = 0;
	// The writer holds a reference to a local counter, so it must not run after this test has
	// ended.
	ASSERT_TRUE(Control().SetOutWriter("ISteamUGC::AddRequiredTagGroup",
									   [&WriterRuns](const FSteamworksCallArgs&) { ++WriterRuns; }));
	const char* Tags[] = {"a", "b"};
	SteamParamStringArray_t TagList{Tags, 2};
	const uint8 Bytes[] = {1, 2, 3};

	EXPECT_TRUE(SteamApps()->BIsAppInstalled(1));
	SteamUGC()->AddRequiredTagGroup(9, &TagList);
	SteamUser()->BeginAuthSession(Bytes, sizeof(Bytes), CSteamID(76561197960265729ULL));
	EXPECT_EQ(WriterRuns, 1);
	EXPECT_TRUE(Control().GetCallLog().empty());

	Control().SetCallLogging(true);
	SteamUGC()->AddRequiredTagGroup(9, &TagList);
	EXPECT_EQ(WriterRuns, 2);
	// The log holds one call and not two: calls made while logging was off are not added later.
	ASSERT_EQ(Control().GetCallLog().size(), 1u);
	EXPECT_EQ(LastCall().Find("pTagGroups")->Text, "a,b");
}
} // namespace
