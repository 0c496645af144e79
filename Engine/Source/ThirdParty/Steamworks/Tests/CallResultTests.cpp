// Asynchronous calls: fresh non-zero handles, results delivered by id through the call-result
// entry of the callback object, completion announced and queryable, failures reported.
#include "SteamworksTestFixture.h"

#include <set>

namespace
{
// Keeps what the call-result entry of the callback object received.
class FCallResultProbe : public CCallbackBase
{
public:
	FCallResultProbe() { SteamAPI_RegisterCallback(this, LobbyCreated_t::k_iCallback); }
	~FCallResultProbe() override { SteamAPI_UnregisterCallback(this); }

	void Run(void* pvParam, bool bIOFailure, SteamAPICall_t hSteamAPICall) override
	{
		Calls.push_back(hSteamAPICall);
		Failures.push_back(bIOFailure);
		Lobbies.push_back(static_cast<LobbyCreated_t*>(pvParam)->m_ulSteamIDLobby);
	}

	void Run(void* pvParam) override { ++PlainRuns; }
	int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(LobbyCreated_t)); }

	std::vector<SteamAPICall_t> Calls;
	std::vector<bool> Failures;
	std::vector<uint64> Lobbies;
	int32 PlainRuns = 0;
};

class SteamworksCallResults : public FSteamworksTest
{
protected:
	void SetUp() override
	{
		FSteamworksTest::SetUp();
		ASSERT_TRUE(Control().StartClient());
	}
};

TEST_F(SteamworksCallResults, EveryAsynchronousCallGetsAFreshNonZeroHandle)
{
	std::set<SteamAPICall_t> Seen;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		Seen.insert(SteamMatchmaking()->CreateLobby(k_ELobbyTypePublic, 4));
		Seen.insert(SteamUserStats()->FindLeaderboard("Speedrun"));
		Seen.insert(SteamUGC()->SendQueryUGCRequest(7));
	}
	EXPECT_EQ(Seen.size(), 12u);
	EXPECT_EQ(Seen.count(k_uAPICallInvalid), 0u);
}

TEST_F(SteamworksCallResults, AResultReachesTheCallResultEntryWithItsHandleAndIsAnnounced)
{
	FCallResultProbe Probe;
	TRecordingListener<SteamAPICallCompleted_t> Completed;
	const SteamAPICall_t Call = SteamMatchmaking()->CreateLobby(k_ELobbyTypePublic, 255);
	EXPECT_EQ(LastCall().Find("cMaxMembers")->Text, "255");
	EXPECT_EQ(SteamUtils()->GetAPICallFailureReason(Call), k_ESteamAPICallFailureNone);
	bool bFailed = true;
	EXPECT_FALSE(SteamUtils()->IsAPICallCompleted(Call, &bFailed));

	LobbyCreated_t Created{};
	Created.m_eResult = k_EResultOK;
	Created.m_ulSteamIDLobby = 109775241000000001ULL;
	EXPECT_EQ(SteamworksDeliver(Control(), Call, Created), Call);
	SteamAPI_RunCallbacks();

	ASSERT_EQ(Probe.Calls.size(), 1u);
	EXPECT_EQ(Probe.Calls[0], Call);
	EXPECT_FALSE(Probe.Failures[0]);
	EXPECT_EQ(Probe.Lobbies[0], 109775241000000001ULL);
	EXPECT_EQ(Probe.PlainRuns, 0);
	ASSERT_EQ(Completed.Records.size(), 1u);
	EXPECT_EQ(Completed.Records[0].m_hAsyncCall, Call);
	EXPECT_EQ(Completed.Records[0].m_iCallback, LobbyCreated_t::k_iCallback);
	EXPECT_EQ(Completed.Records[0].m_cubParam, sizeof(LobbyCreated_t));
	EXPECT_TRUE(SteamUtils()->IsAPICallCompleted(Call, &bFailed));
	EXPECT_FALSE(bFailed);
}

TEST_F(SteamworksCallResults, TheSdkCallbackTemplateForwardsCallResultsToItsHandler)
{
	TRecordingListener<LobbyCreated_t> Listener;
	LobbyCreated_t Created{};
	Created.m_ulSteamIDLobby = 5;
	const SteamAPICall_t Call = SteamworksDeliver(Control(), 0, Created, true);
	EXPECT_NE(Call, k_uAPICallInvalid);
	SteamAPI_RunCallbacks();
	ASSERT_EQ(Listener.Records.size(), 1u);
	EXPECT_EQ(Listener.Records[0].m_ulSteamIDLobby, 5u);
	bool bFailed = false;
	EXPECT_TRUE(SteamUtils()->IsAPICallCompleted(Call, &bFailed));
	EXPECT_TRUE(bFailed);
	EXPECT_EQ(SteamUtils()->GetAPICallFailureReason(Call), k_ESteamAPICallFailureNetworkFailure);
	EXPECT_EQ(SteamUtils()->GetAPICallFailureReason(0xDEADBEEF00000000ULL), k_ESteamAPICallFailureInvalidHandle);
}

TEST_F(SteamworksCallResults, AProgrammedZeroHandleStandsForACallSteamDidNotStart)
{
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamUserStats::FindLeaderboard", SteamAPICall_t{0}));
	EXPECT_EQ(SteamUserStats()->FindLeaderboard("Missing"), k_uAPICallInvalid);
	Control().ClearReturn("ISteamUserStats::FindLeaderboard");
	EXPECT_NE(SteamUserStats()->FindLeaderboard("Missing"), k_uAPICallInvalid);
}

TEST_F(SteamworksCallResults, GameServerResultsWaitForTheGameServerPump)
{
	ASSERT_TRUE(Control().StartGameServer(0, 27015, 27016));
	TRecordingListener<AssociateWithClanResult_t, true> Listener;
	const SteamAPICall_t Call = SteamGameServer()->AssociateWithClan(CSteamID(103582791429521412ULL));
	AssociateWithClanResult_t Result{};
	Result.m_eResult = k_EResultOK;
	SteamworksDeliver(Control(), Call, Result);
	SteamAPI_RunCallbacks();
	EXPECT_TRUE(Listener.Records.empty());
	SteamGameServer_RunCallbacks();
	EXPECT_EQ(Listener.Records.size(), 1u);
}
} // namespace

namespace
{
TEST_F(SteamworksCallResults, OnlyIssuedHandlesAreValidWhateverTheirValue)
{
	const SteamAPICall_t First = SteamUserStats()->FindLeaderboard("Speedrun");
	const SteamAPICall_t Second = SteamUserStats()->FindLeaderboard("Speedrun");
	ASSERT_NE(First, k_uAPICallInvalid);
	// Below the counter but not handed out since the reset: the handle before the first one.
	const SteamAPICall_t BelowCounter = First - 1;
	const SteamAPICall_t NeverIssued = Second + 1000;
	struct FCase
	{
		SteamAPICall_t Call;
		ESteamAPICallFailure Expected;
	};
	const FCase Cases[] = {
		{First, k_ESteamAPICallFailureNone},
		{Second, k_ESteamAPICallFailureNone},
		{NeverIssued, k_ESteamAPICallFailureInvalidHandle},
		{BelowCounter, k_ESteamAPICallFailureInvalidHandle},
		{k_uAPICallInvalid, k_ESteamAPICallFailureInvalidHandle},
		{~0ULL, k_ESteamAPICallFailureInvalidHandle},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(SteamUtils()->GetAPICallFailureReason(Case.Call), Case.Expected) << Case.Call;
	}

	// A handle a test chose for a delivered result, or one a method was programmed to return, is issued.
	LeaderboardFindResult_t Found{};
	SteamworksDeliver(Control(), NeverIssued, Found);
	EXPECT_EQ(SteamUtils()->GetAPICallFailureReason(NeverIssued), k_ESteamAPICallFailureNone);
	const SteamAPICall_t Programmed = 0x7000000000000001ULL;
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamUserStats::FindLeaderboard", Programmed));
	EXPECT_EQ(SteamUserStats()->FindLeaderboard("Other"), Programmed);
	EXPECT_EQ(SteamUtils()->GetAPICallFailureReason(Programmed), k_ESteamAPICallFailureNone);

	Control().Reset();
	ASSERT_TRUE(Control().StartClient());
	EXPECT_EQ(SteamUtils()->GetAPICallFailureReason(First), k_ESteamAPICallFailureInvalidHandle);
}
} // namespace
