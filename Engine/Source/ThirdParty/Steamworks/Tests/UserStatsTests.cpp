// The user and statistics model end to end, as the challenge system drives it: request the
// current user's statistics, receive UserStatsReceived_t on the next pump, read and write stats
// and achievements, store them (counted, UserStatsStored_t queued), with failures injected.
#include "SteamworksTestFixture.h"
#include "TestFifo.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{
// The second user in the tests is this ID plus 1, so the two differ only in their account and
// share everything else.
constexpr uint64 PlayerID = 76561198012345678ULL;

// Defines two stats and two achievements, one locked and one already unlocked, so that each test
// begins from known values and can see a change in either direction. It does not start the client:
// several tests must first program the control, and that has to happen before StartClient.
class SteamworksUserStats : public FSteamworksTest
{
protected:
	void SetUp() override
	{
		// The base set-up resets the control, so it must run first; run later, it would wipe the
		// definitions below.
		FSteamworksTest::SetUp();
		Control().SetUserSteamID(PlayerID);
		Control().SetAppID(2468);
		Control().DefineStatInt("Kills", 3);
		Control().DefineStatFloat("Distance", 1.5f);
		Control().DefineAchievement("FirstBlood", false);
		Control().DefineAchievement("Veteran", true);
	}

	// Fetches the interface anew at each use, so a test that stops and restarts the client holds
	// no reference from the earlier run.
	static ISteamUserStats& Stats() { return *SteamUserStats(); }
};

TEST_F(SteamworksUserStats, RequestQueuesTheReceivedRecordForTheNextPumpAsACallResult)
{
	// Describes the state at start, so it has to be set before StartClient.
	Control().SetStatsLoadedAtStart(false);
	ASSERT_TRUE(Control().StartClient());
	// Both listeners register before the request, so the pump that delivers the records finds
	// them.
	TRecordingListener<UserStatsReceived_t> Received;
	TRecordingListener<SteamAPICallCompleted_t> Completed;

	int32 Kills = 0;
	EXPECT_FALSE(Stats().GetStat("Kills", &Kills)) << "Statistics are not loaded yet.";
	const SteamAPICall_t Call = Stats().RequestUserStats(SteamUser()->GetSteamID());
	EXPECT_NE(Call, k_uAPICallInvalid);
	// The request itself delivers nothing: until the pump runs, no listener is called and the
	// statistics still count as unloaded.
	EXPECT_TRUE(Received.Records.empty());
	EXPECT_FALSE(Control().AreStatsLoaded());

	SteamAPI_RunCallbacks();
	ASSERT_EQ(Received.Records.size(), 1u);
	EXPECT_EQ(Received.Records[0].m_nGameID, 2468u);
	EXPECT_EQ(Received.Records[0].m_eResult, k_EResultOK);
	EXPECT_EQ(Received.Records[0].m_steamIDUser.ConvertToUint64(), PlayerID);
	// One request yields two records in the same pump: the result itself and a completion record,
	// which names the call's handle and the kind of the result.
	ASSERT_EQ(Completed.Records.size(), 1u);
	EXPECT_EQ(Completed.Records[0].m_hAsyncCall, Call);
	EXPECT_EQ(Completed.Records[0].m_iCallback, UserStatsReceived_t::k_iCallback);
	EXPECT_TRUE(Control().AreStatsLoaded());
	EXPECT_TRUE(Stats().GetStat("Kills", &Kills));
	EXPECT_EQ(Kills, 3);
	// Starts as true, so the check below passes only if IsAPICallCompleted really wrote false.
	bool bFailed = true;
	EXPECT_TRUE(SteamUtils()->IsAPICallCompleted(Call, &bFailed));
	EXPECT_FALSE(bFailed);
}

TEST_F(SteamworksUserStats, ReadsAndWritesDefinedStatsAndAchievementsAndRefusesEverythingElse)
{
	ASSERT_TRUE(Control().StartClient());
	int32 Kills = 0;
	float Distance = 0.0f;
	// The argument's type picks the overload: 42 calls the integer form, 7.25f below the float
	// form. 7.25 has an exact binary form, so comparing with equality is sound.
	ASSERT_TRUE(Stats().SetStat("Kills", 42));
	ASSERT_TRUE(Stats().GetStat("Kills", &Kills));
	EXPECT_EQ(Kills, 42);
	ASSERT_TRUE(Stats().SetStat("Distance", 7.25f));
	ASSERT_TRUE(Stats().GetStat("Distance", &Distance));
	EXPECT_EQ(Distance, 7.25f);

	EXPECT_FALSE(Stats().SetStat("Unknown", 1));
	EXPECT_FALSE(Stats().GetStat("Unknown", &Kills));
	EXPECT_FALSE(Stats().SetStat("Kills", 1.0f)) << "An integer stat has no float form.";
	// The int32 pointer selects the integer overload, which a float stat refuses just as an
	// integer stat refuses the float one above.
	EXPECT_FALSE(Stats().GetStat("Distance", &Kills));
	EXPECT_FALSE(Stats().GetStat(nullptr, &Kills));

	// Starts as the opposite of the expected answer, so an unwritten result would show.
	bool bAchieved = true;
	ASSERT_TRUE(Stats().GetAchievement("FirstBlood", &bAchieved));
	EXPECT_FALSE(bAchieved);
	ASSERT_TRUE(Stats().SetAchievement("FirstBlood"));
	ASSERT_TRUE(Stats().GetAchievement("FirstBlood", &bAchieved));
	EXPECT_TRUE(bAchieved);
	uint32 UnlockTime = 0;
	ASSERT_TRUE(Stats().GetAchievementAndUnlockTime("FirstBlood", &bAchieved, &UnlockTime));
	EXPECT_NE(UnlockTime, 0u);
	ASSERT_TRUE(Stats().ClearAchievement("Veteran"));
	// Reads through the control instead of the interface, which checks the state behind it.
	// Veteran is defined as unlocked, so false can only come from the clear.
	ASSERT_TRUE(Control().ReadAchievement("Veteran", bAchieved));
	EXPECT_FALSE(bAchieved);
	EXPECT_FALSE(Stats().SetAchievement("Nope"));
	EXPECT_FALSE(Stats().GetAchievement("Nope", &bAchieved));

	// Valid indices run from 0 to the count less one: index 1 is the last name and index 2 gives
	// null. FirstBlood comes before Veteran both by definition and by alphabet, so this does not
	// settle which of the two orders the index follows.
	EXPECT_EQ(Stats().GetNumAchievements(), 2u);
	EXPECT_STREQ(Stats().GetAchievementName(1), "Veteran");
	EXPECT_EQ(Stats().GetAchievementName(2), nullptr);
}

TEST_F(SteamworksUserStats, StoreStatsIsCountedAndQueuesTheStoredRecord)
{
	ASSERT_TRUE(Control().StartClient());
	TRecordingListener<UserStatsStored_t> Stored;
	EXPECT_TRUE(Stats().StoreStats());
	// Changed between the two stores, with a single pump after both. The records below still
	// differ, OK then Fail, so each result is fixed when StoreStats is called, not when its record
	// is delivered.
	Control().SetStoreStatsResult(k_EResultFail);
	// A store programmed to fail still returns true; the failure travels in the record's
	// m_eResult.
	EXPECT_TRUE(Stats().StoreStats());
	EXPECT_EQ(Control().GetStoreStatsCount(), 2);
	EXPECT_TRUE(Stored.Records.empty());

	SteamAPI_RunCallbacks();
	ASSERT_EQ(Stored.Records.size(), 2u);
	EXPECT_EQ(Stored.Records[0].m_eResult, k_EResultOK);
	EXPECT_EQ(Stored.Records[1].m_eResult, k_EResultFail);
	EXPECT_EQ(Stored.Records[0].m_nGameID, 2468u);

	const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
	// Two entries are what the two stores account for, so starting the client and pumping must add
	// none.
	ASSERT_EQ(Log.size(), 2u);
	EXPECT_EQ(Log[0].Key, "ISteamUserStats::StoreStats");
}

TEST_F(SteamworksUserStats, InjectedFailuresReachTheCaller)
{
	ASSERT_TRUE(Control().StartClient());
	TRecordingListener<UserStatsReceived_t> Received;
	// The client is already running here; the programmed result applies to requests made from now
	// on.
	Control().SetRequestUserStatsResult(k_EResultFail);
	Stats().RequestUserStats(CSteamID(PlayerID));
	SteamAPI_RunCallbacks();
	ASSERT_EQ(Received.Records.size(), 1u);
	EXPECT_EQ(Received.Records[0].m_eResult, k_EResultFail);

	// From here the interface calls themselves return false, unlike the failure above, which
	// arrived later in a record.
	Control().SetStatsCallsFail(true);
	bool bAchieved = false;
	int32 Kills = 0;
	EXPECT_FALSE(Stats().GetAchievement("Veteran", &bAchieved));
	EXPECT_FALSE(Stats().SetStat("Kills", 5));
	EXPECT_FALSE(Stats().GetStat("Kills", &Kills));
	EXPECT_FALSE(Stats().StoreStats());
	// The only store in this test returned false, yet it is counted: the count is of calls, not of
	// successes.
	EXPECT_EQ(Control().GetStoreStatsCount(), 1);
	// The control can still read while the interface calls fail. The value is the 3 from SetUp, so
	// the refused SetStat of 5 changed nothing.
	ASSERT_TRUE(Control().ReadStatInt("Kills", Kills));
	EXPECT_EQ(Kills, 3);
}

TEST_F(SteamworksUserStats, AFailedRequestLeavesTheStatisticsUnloaded)
{
	Control().SetStatsLoadedAtStart(false);
	Control().SetRequestUserStatsResult(k_EResultFail);
	ASSERT_TRUE(Control().StartClient());
	Stats().RequestUserStats(CSteamID(PlayerID));
	SteamAPI_RunCallbacks();
	EXPECT_FALSE(Control().AreStatsLoaded());
	// Two requests for another user, the first made while the result is still Fail and the second
	// after it is OK. One pump delivers both, and neither may mark the current user's statistics
	// as loaded.
	Stats().RequestUserStats(CSteamID(PlayerID + 1));
	Control().SetRequestUserStatsResult(k_EResultOK);
	Stats().RequestUserStats(CSteamID(PlayerID + 1));
	SteamAPI_RunCallbacks();
	EXPECT_FALSE(Control().AreStatsLoaded()) << "Another user's statistics do not load the current user's.";
}

// A pipe in the persistence file's place holds no statistics: the client
// starts on the defined values without waiting for someone to write into it.
TEST_F(SteamworksUserStats, APipeInThePersistenceFilesPlaceIsNoFileAndIsNotWaitedOn)
{
	// The random number keeps runs that share the temporary directory out of each other's folder.
	const std::filesystem::path Folder =
		std::filesystem::temp_directory_path() / ("SteamworksStats-" + std::to_string(std::random_device{}()));
	std::filesystem::create_directories(Folder);
	const std::string File = (Folder / "Stats.txt").string();
	{
		// A blocking open of a pipe for reading waits until a writer opens the other end, so a
		// start that opened it that way would hang here. The inner scope ends the pipe object's
		// life before the folder is removed.
		const FTestFifo Pipe(File);
		ASSERT_TRUE(Pipe.IsMade());
		// Differs from the 3 of SetUp, so the 5 read below must come from this definition.
		Control().DefineStatInt("Kills", 5);
		Control().SetStatsPersistenceFile(File.c_str());
		ASSERT_TRUE(Control().StartClient());
		int32 Kills = 0;
		EXPECT_TRUE(Stats().GetStat("Kills", &Kills));
		EXPECT_EQ(Kills, 5);
		EXPECT_FALSE(Pipe.WasWaitedOn());
		Control().StopClient();
	}
	std::filesystem::remove_all(Folder);
}

TEST_F(SteamworksUserStats, StoredStatisticsSurviveARestartThroughThePersistenceFile)
{
	const std::filesystem::path Folder =
		std::filesystem::temp_directory_path() / ("SteamworksStats-" + std::to_string(std::random_device{}()));
	std::filesystem::create_directories(Folder);
	const std::string File = (Folder / "Stats.txt").string();
	// The file is read when the client starts, so its path has to be set beforehand.
	Control().SetStatsPersistenceFile(File.c_str());
	ASSERT_TRUE(Control().StartClient());
	ASSERT_TRUE(Stats().SetStat("Kills", 9));
	ASSERT_TRUE(Stats().SetStat("Distance", 0.1f));
	ASSERT_TRUE(Stats().SetAchievement("FirstBlood"));
	ASSERT_TRUE(Stats().StoreStats());
	Control().StopClient();

	// Defined anew while the client is stopped, so the 9, the 0.1 and the unlocked state read
	// after the restart can only come from the file.
	Control().DefineStatInt("Kills", 0);
	Control().DefineStatFloat("Distance", 0.0f);
	Control().DefineAchievement("FirstBlood", false);
	ASSERT_TRUE(Control().StartClient());
	int32 Kills = 0;
	float Distance = 0.0f;
	bool bAchieved = false;
	EXPECT_TRUE(Stats().GetStat("Kills", &Kills));
	EXPECT_EQ(Kills, 9);
	EXPECT_TRUE(Stats().GetStat("Distance", &Distance));
	// Exact equality holds because nine significant digits are enough to bring any float back
	// unchanged from text.
	EXPECT_EQ(Distance, 0.1f);
	EXPECT_TRUE(Stats().GetAchievement("FirstBlood", &bAchieved));
	EXPECT_TRUE(bAchieved);

	// A damaged file loads what it can and never fails the start.
	Control().StopClient();
	{
		// Truncation drops the lines stored before, and the end of the scope closes the stream, so
		// the whole text is on disk before the client starts.
		std::ofstream Damaged(File, std::ios::trunc);
		// Four lines must be passed over: a value that is no number, an integer line for a float
		// stat, a word of no known form and an achievement without its state and time. The last
		// line is sound and sets Kills to 12, which shows that reading goes on after a bad line.
		Damaged
			<< "stat Kills int notanumber\nstat Distance int 4\ngarbage\nachievement FirstBlood\nstat Kills int 12\n";
	}
	// Only the achievement is defined anew. Distance keeps the 0.1 of the previous run across the
	// stop, since no usable line replaces it.
	Control().DefineAchievement("FirstBlood", false);
	ASSERT_TRUE(Control().StartClient());
	EXPECT_TRUE(Stats().GetStat("Kills", &Kills));
	EXPECT_EQ(Kills, 12);
	EXPECT_TRUE(Stats().GetStat("Distance", &Distance));
	EXPECT_EQ(Distance, 0.1f);
	EXPECT_TRUE(Stats().GetAchievement("FirstBlood", &bAchieved));
	EXPECT_FALSE(bAchieved);
	std::filesystem::remove_all(Folder);
}
// The file holds a line per stat, by name, then one per achievement: a float
// with nine significant digits, an integer with its sign, an achievement's
// state and unlock time; each store writes it whole again.
TEST_F(SteamworksUserStats, ThePersistenceFileHoldsALinePerStatAndAchievement)
{
	const std::filesystem::path Folder =
		std::filesystem::temp_directory_path() / ("SteamworksStats-" + std::to_string(std::random_device{}()));
	std::filesystem::create_directories(Folder);
	const std::string File = (Folder / "Stats.txt").string();
	Control().SetStatsPersistenceFile(File.c_str());
	ASSERT_TRUE(Control().StartClient());
	ASSERT_TRUE(Stats().SetStat("Kills", 12));
	ASSERT_TRUE(Stats().SetStat("Distance", 0.1f));
	ASSERT_TRUE(Stats().StoreStats());
	// The second store writes the file again in the storage of the first.
	ASSERT_TRUE(Stats().SetStat("Kills", -3));
	ASSERT_TRUE(Stats().StoreStats());

	std::ifstream Stored(File);
	std::string Line;
	std::vector<std::string> Lines;
	while (std::getline(Stored, Line))
	{
		Lines.push_back(Line);
	}
	// Two stats and two achievements give four lines after two stores; a store that appended would
	// leave eight.
	ASSERT_EQ(Lines.size(), 4u);
	// Distance comes first although SetUp defines Kills first, because the order is by name. The
	// nearest float to 0.1 shows as 0.100000001 with nine digits.
	EXPECT_EQ(Lines[0], "stat Distance float 0.100000001");
	EXPECT_EQ(Lines[1], "stat Kills int -3");
	// A locked achievement has state 0 and unlock time 0.
	EXPECT_EQ(Lines[2], "achievement FirstBlood 0 0");
	// Only the start is compared, because the unlock time that follows is not fixed by the test.
	EXPECT_TRUE(Lines[3].starts_with("achievement Veteran 1 ")) << Lines[3];
	Control().StopClient();
	std::filesystem::remove_all(Folder);
}

// A store that cannot reach the disk (here the file beside it, where the
// write goes first, is the full device) fails and keeps the file stored before.
TEST_F(SteamworksUserStats, AStoreThatCannotReachTheDiskFailsAndKeepsTheStoredFile)
{
	const std::filesystem::path Folder =
		std::filesystem::temp_directory_path() / ("SteamworksStats-" + std::to_string(std::random_device{}()));
	std::filesystem::create_directories(Folder);
	const std::string File = (Folder / "Stats.txt").string();
	Control().SetStatsPersistenceFile(File.c_str());
	ASSERT_TRUE(Control().StartClient());
	ASSERT_TRUE(Stats().SetAchievement("FirstBlood"));
	ASSERT_TRUE(Stats().StoreStats());
	// Delivers the record of the good store now, so the listener registered further down sees only
	// that of the failing one.
	SteamAPI_RunCallbacks();

	// On Linux /dev/full can be opened, but writes to it fail as on a full disk. The link sends
	// the write meant for the neighbouring file there.
	std::filesystem::create_symlink("/dev/full", File + ".tmp");
	ASSERT_TRUE(Stats().SetStat("Kills", 40));
	TRecordingListener<UserStatsStored_t> Stored;
	EXPECT_TRUE(Stats().StoreStats());
	SteamAPI_RunCallbacks();
	ASSERT_EQ(Stored.Records.size(), 1u);
	EXPECT_EQ(Stored.Records[0].m_eResult, k_EResultFail);
	// symlink_status does not follow links, so this also fails if the link had been moved over the
	// stored file.
	EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(File)));
	Control().StopClient();

	Control().DefineStatInt("Kills", 0);
	Control().DefineAchievement("FirstBlood", false);
	ASSERT_TRUE(Control().StartClient());
	// Each source has its own value: -1 if nothing is written, 0 from the new definition, 40 from
	// the failed store and 3 from the good one.
	int32 Kills = -1;
	bool bAchieved = false;
	EXPECT_TRUE(Stats().GetStat("Kills", &Kills));
	EXPECT_EQ(Kills, 3) << "the file holds the store before the failed one";
	EXPECT_TRUE(Stats().GetAchievement("FirstBlood", &bAchieved));
	EXPECT_TRUE(bAchieved);
	std::filesystem::remove_all(Folder);
}
} // namespace
