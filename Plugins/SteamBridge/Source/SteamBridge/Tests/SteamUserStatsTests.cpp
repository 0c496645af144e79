// The statistics wrapper against the stand-in's model: the request, read, write and store flow the
// game relies on, and the functions with their own buffer rules.
#include "SteamBridgeTestFixture.h"
#include "SteamEventRecorder.h"

#include "SteamUser.h"
#include "SteamUserStats.h"

#include <cstring>

namespace
{
// Takes the statistics wrapper through request, read, write and store against a model of Steam,
// then checks the calls that have buffer or number rules of their own. SetUp binds a recorder to
// the wrapper's events, so a callback delivered by Pump becomes a line of text in Recorder->Calls.
// Tests that count events therefore pump first and reset the list between steps. LastArg sees the
// newest logged call only, and programmed writers stay in force until they are replaced.
class SteamUserStatsFlow : public FSteamBridgeTest
{
protected:
	void SetUp() override
	{
		// A fatal failure inside the base SetUp only returns from that function. The macro makes
		// this one return as well, before the wrapper is used on a fixture that did not come up.
		ASSERT_NO_FATAL_FAILURE(FSteamBridgeTest::SetUp());
		Stats = USteamUserStats::GetSteamUserStats();
		Recorder = NewObject<USteamEventRecorder>();
		// The fixture holds the recorder in a plain pointer the garbage collector does not see, so
		// the root set keeps it alive until TearDown.
		Recorder->AddToRoot();
		Recorder->BindEveryEvent(Stats);
	}

	void TearDown() override
	{
		// GoogleTest runs TearDown even after SetUp failed, and then the recorder may not have
		// been created.
		if (Recorder != nullptr)
		{
			Recorder->RemoveFromRoot();
		}
		FSteamBridgeTest::TearDown();
	}

	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamUserStats* Stats = nullptr;
	USteamEventRecorder* Recorder = nullptr;
};

TEST_F(SteamUserStatsFlow, RequestReadWriteAndStoreEndToEnd)
{
	// Whether statistics are loaded is decided when the client starts, so the setting comes first
	// and the client is then stopped and started again.
	Control().SetStatsLoadedAtStart(false);
	Control().DefineStatInt("Kills", 3);
	Control().DefineStatFloat("Distance", 1.5f);
	Control().DefineAchievement("ACH_WIN", false);
	Control().StopClient();
	ASSERT_TRUE(Control().StartClient());
	int32 Kills = -1;
	EXPECT_FALSE(Stats->GetStatInt32(TEXT("Kills"), Kills)) << "nothing is readable before the request completes";

	int32 NativeCalls = 0;
	const FDelegateHandle Handle = Stats->OnUserStatsReceivedNative.AddLambda([&] { ++NativeCalls; });
	const FSteamID User = USteamUser::GetSteamUser()->GetSteamID();
	EXPECT_EQ(User.Value, 76561197960287930ULL);
	const FSteamAPICall Request = Stats->RequestUserStats(User);
	EXPECT_NE(Request.Value, 0u);
	// The answer to the request is delivered here; the reads below succeed only because of it.
	Pump();
	ASSERT_EQ(Recorder->Calls.Num(), 1);
	// The recorded text holds the app id, the result and the user the request was made for.
	EXPECT_PRED2(ExactlyEqual, Recorder->Calls[0], TEXT("m_OnUserStatsReceived(480, OK, 76561197960287930)"));
	EXPECT_EQ(NativeCalls, 1);

	EXPECT_TRUE(Stats->GetStatInt32(TEXT("Kills"), Kills));
	EXPECT_EQ(Kills, 3);
	float Distance = 0.0f;
	EXPECT_TRUE(Stats->GetStatFloat(TEXT("Distance"), Distance));
	EXPECT_EQ(Distance, 1.5f);
	// Distance exists but was defined as a float, so this is a refusal by type and not by name.
	// The next line covers the unknown name.
	EXPECT_FALSE(Stats->GetStatInt32(TEXT("Distance"), Kills)) << "the integer form refuses a float statistic";
	EXPECT_FALSE(Stats->SetStatInt32(TEXT("Unknown"), 1));
	EXPECT_TRUE(Stats->SetStatInt32(TEXT("Kills"), 5));
	EXPECT_TRUE(Stats->SetStatFloat(TEXT("Distance"), 2.25f));
	// Starting from the opposite value makes the check fail if the wrapper reports success without
	// writing the output.
	bool bAchieved = true;
	EXPECT_TRUE(Stats->GetAchievement(TEXT("ACH_WIN"), bAchieved));
	EXPECT_FALSE(bAchieved);
	EXPECT_TRUE(Stats->SetAchievement(TEXT("ACH_WIN")));
	EXPECT_TRUE(Stats->GetAchievement(TEXT("ACH_WIN"), bAchieved));
	EXPECT_TRUE(bAchieved);
	EXPECT_EQ(Stats->GetNumAchievements(), 1);
	EXPECT_PRED2(ExactlyEqual, Stats->GetAchievementName(0), TEXT("ACH_WIN"));
	// One achievement is defined, so index 1 is just past the end.
	EXPECT_PRED2(ExactlyEqual, Stats->GetAchievementName(1), TEXT("")) << "a null name from Steam is empty";

	// Dropping the earlier event lets the count of 1 below prove that storing raised exactly one.
	Recorder->Calls.Reset();
	EXPECT_TRUE(Stats->StoreStats());
	Pump();
	ASSERT_EQ(Recorder->Calls.Num(), 1);
	EXPECT_PRED2(ExactlyEqual, Recorder->Calls[0], TEXT("m_OnUserStatsStored(480, OK)"));
	EXPECT_EQ(Control().GetStoreStatsCount(), 1);
	int32 Stored = 0;
	// Reading the model directly, not through the wrapper, shows that the 5 really reached Steam's
	// side.
	EXPECT_TRUE(Control().ReadStatInt("Kills", Stored));
	EXPECT_EQ(Stored, 5);
	EXPECT_TRUE(Stats->ClearAchievement(TEXT("ACH_WIN")));
	// The cleared flag shows in the model although StoreStats was not called again.
	EXPECT_TRUE(Control().ReadAchievement("ACH_WIN", bAchieved));
	EXPECT_FALSE(bAchieved);
	// The lambda refers to the local NativeCalls, so it must be unbound before that variable goes
	// out of scope.
	Stats->OnUserStatsReceivedNative.Remove(Handle);
}

TEST_F(SteamUserStatsFlow, AFailedRequestStillTellsScriptsAndNativeListeners)
{
	// With this result the request still completes, but as a failure. Both kinds of listener must
	// hear of it once, or code waiting for the answer would hang.
	Control().SetRequestUserStatsResult(k_EResultFail);
	int32 NativeCalls = 0;
	const FDelegateHandle Handle = Stats->OnUserStatsReceivedNative.AddLambda([&] { ++NativeCalls; });
	Stats->RequestUserStats(FSteamID(42));
	Pump();
	ASSERT_EQ(Recorder->Calls.Num(), 1);
	EXPECT_PRED2(ExactlyEqual, Recorder->Calls[0], TEXT("m_OnUserStatsReceived(480, Fail, 42)"));
	EXPECT_EQ(NativeCalls, 1);
	Stats->OnUserStatsReceivedNative.Remove(Handle);
}

TEST_F(SteamUserStatsFlow, TextsGoToSteamAsUtf8AndNumbersKeepTheirBits)
{
	Stats->GetAchievementDisplayAttribute(TEXT("ACH_\u00e9t\u00e9"), TEXT("name"));
	// The pointer is checked before the next line follows it, so a missing argument fails the test
	// instead of crashing it.
	ASSERT_NE(LastArg("pchName"), nullptr);
	EXPECT_EQ(LastArg("pchName")->Text, "ACH_\xc3\xa9t\xc3\xa9");
	static const char Localised[] = "\xc3\x89t\xc3\xa9 gagn\xc3\xa9";
	// Taking the address of the first character passes a const char* and not an array, which is
	// the type this Steam function returns. The static array keeps the bytes alive for later
	// calls.
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamUserStats::GetAchievementDisplayAttribute", &Localised[0]));
	EXPECT_PRED2(ExactlyEqual, Stats->GetAchievementDisplayAttribute(TEXT("A"), TEXT("name")),
				 TEXT("\u00c9t\u00e9 gagn\u00e9"));

	Stats->UpdateAvgRateStat(TEXT("Rate"), 3.0f, 0.5f);
	// 0.5 is exact both as float and as double, so the widening cannot change the printed text.
	EXPECT_EQ(LastArg("dSessionLength")->Text, "0.5");
	Stats->IndicateAchievementProgress(TEXT("A"), -1, 10);
	// Negative script numbers reach Steam's unsigned parameters bit for bit: -1 becomes 4294967295
	// and, below, -2 becomes 4294967294.
	EXPECT_EQ(LastArg("nCurProgress")->Text, "4294967295");
	Stats->GetAchievementName(-2);
	EXPECT_EQ(LastArg("iAchievement")->Text, "4294967294");
	const TArray<int32> Details = {1, -2, 3};
	Stats->UploadLeaderboardScore(FSteamLeaderboard(9), ESteamLeaderboardUploadScoreMethod::ForceUpdate, 77, Details);
	EXPECT_EQ(LastArg("pScoreDetails")->Text, "1,-2,3");
	// The count comes from the array's length; the script does not pass one.
	EXPECT_EQ(LastArg("cScoreDetailsCount")->Text, "3");
	EXPECT_EQ(LastArg("eLeaderboardUploadScoreMethod")->Text, "2");

	ASSERT_TRUE(Control().SetOutWriter("ISteamUserStats::GetAchievementAndUnlockTime",
									   [](const FSteamworksCallArgs& Args)
									   {
										   *Args.Arg<bool*>(1) = true;
										   *Args.Arg<uint32*>(2) = 0xFFFFFFFFu;
										   Args.Result<bool>() = true;
									   }));
	bool bAchieved = false;
	int32 UnlockTime = 0;
	EXPECT_TRUE(Stats->GetAchievementAndUnlockTime(TEXT("A"), bAchieved, UnlockTime));
	EXPECT_TRUE(bAchieved);
	// The unsigned time 0xFFFFFFFF keeps its bits and reads as -1 in the script's signed integer.
	EXPECT_EQ(UnlockTime, -1);

	// The part after the @ selects the overload by type, here the double form, which serves the
	// wrapper's float function.
	ASSERT_TRUE(Control().SetOutWriter("ISteamUserStats::GetGlobalStat@Double",
									   [](const FSteamworksCallArgs& Args)
									   {
										   *Args.Arg<double*>(1) = 2.5;
										   Args.Result<bool>() = true;
									   }));
	float Global = 0.0f;
	EXPECT_TRUE(Stats->GetGlobalStatFloat(TEXT("Total"), Global));
	EXPECT_EQ(Global, 2.5f);
}

// Steam fills as many entries as the byte capacity holds, each 1000 + its index.
template <typename T>
void FillHistory(const FSteamworksCallArgs& Args)
{
	T* const Data = Args.Arg<T*>(1);
	// The capacity is given in bytes, so it is divided by the entry size: 256 bytes of int64 make
	// 256 / 8 = 32 entries. A wrapper that passed the entry count instead would get 32 / 8 = 4.
	const uint32 Entries = Args.Arg<uint32>(2) / sizeof(T);
	for (uint32 Index = 0; Index < Entries; ++Index)
	{
		Data[Index] = static_cast<T>(1000 + Index);
	}
	Args.Result<int32>() = static_cast<int32>(Entries);
}

TEST_F(SteamUserStatsFlow, GlobalHistoryOffersRoomForEveryEntry)
{
	ASSERT_TRUE(Control().SetOutWriter("ISteamUserStats::GetGlobalStatHistory@Int64", &FillHistory<int64>));
	ASSERT_TRUE(Control().SetOutWriter("ISteamUserStats::GetGlobalStatHistory@Double", &FillHistory<double>));
	// The array starts out longer than the 32 entries asked for, so the test also proves that it
	// is cut down and not just overwritten.
	TArray<int64> Totals = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
							5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
	EXPECT_EQ(Stats->GetGlobalStatHistoryInt64(TEXT("Kills"), Totals, 32), 32);
	// 32 entries of 8 bytes each.
	EXPECT_EQ(LastArg("cubData")->Text, "256");
	ASSERT_EQ(Totals.Num(), 32);
	for (int32 Index = 0; Index < Totals.Num(); ++Index)
	{
		EXPECT_EQ(Totals[Index], 1000 + Index);
	}
	TArray<float> Rates = {7.0f};
	EXPECT_EQ(Stats->GetGlobalStatHistoryFloat(TEXT("Rate"), Rates, 3), 3);
	// Steam wrote doubles, and the wrapper converts each to float. The 7 held before is replaced,
	// not kept in front as the id lists of the workshop wrapper do.
	EXPECT_EQ(Rates, (TArray<float>{1000.0f, 1001.0f, 1002.0f}));

	// Entries Steam leaves alone are zero, whatever the array held.
	Control().ClearCallLog();
	ASSERT_TRUE(
		Control().SetOutWriter("ISteamUserStats::GetGlobalStatHistory@Int64", [](const FSteamworksCallArgs&) {}));
	// This writer sets neither data nor result. The array still gets the four requested entries,
	// so its length follows the limit and not the returned count. A negative limit gives an empty
	// array.
	EXPECT_EQ(Stats->GetGlobalStatHistoryInt64(TEXT("Kills"), Totals, 4), 0);
	EXPECT_EQ(Totals, (TArray<int64>{0, 0, 0, 0}));
	EXPECT_EQ(Stats->GetGlobalStatHistoryInt64(TEXT("Kills"), Totals, -3), 0);
	EXPECT_EQ(Totals.Num(), 0);
}

TEST_F(SteamUserStatsFlow, DownloadedEntriesKeepExactlyDetailsMaxDetails)
{
	ASSERT_TRUE(Control().SetOutWriter("ISteamUserStats::GetDownloadedLeaderboardEntry",
									   [](const FSteamworksCallArgs& Args)
									   {
										   LeaderboardEntry_t* const Entry = Args.Arg<LeaderboardEntry_t*>(2);
										   Entry->m_steamIDUser = CSteamID(76561197960287930ULL);
										   Entry->m_nGlobalRank = 4;
										   Entry->m_nScore = -20;
										   // The entry's own detail count stays at 2 in all cases,
										   // while the array follows the limit. The two are
										   // independent, and the test would notice if one were
										   // taken for the other.
										   Entry->m_cDetails = 2;
										   Entry->m_hUGC = 99;
										   int32* const Details = Args.Arg<int32*>(3);
										   // A limit of 0 or less writes nothing, so the details
										   // pointer is not touched in those cases.
										   for (int32 Index = 0; Index < Args.Arg<int32>(4); ++Index)
										   {
											   Details[Index] = 10 + Index;
										   }
										   Args.Result<bool>() = true;
									   }));
	// The limits cover cutting the five old values down to three, emptying the array for 0 and for
	// -1, and growing it to seven.
	const struct
	{
		int32 DetailsMax;
		TArray<int32> Expected;
	} Cases[] = {{3, {10, 11, 12}}, {0, {}}, {-1, {}}, {7, {10, 11, 12, 13, 14, 15, 16}}};
	for (const auto& Case : Cases)
	{
		// Fresh old values in each round make leftovers visible.
		TArray<int32> Details = {1, 2, 3, 4, 5};
		FSteamLeaderboardEntry Entry;
		EXPECT_TRUE(
			Stats->GetDownloadedLeaderboardEntry(FSteamLeaderboardEntries(5), 2, Entry, Details, Case.DetailsMax));
		EXPECT_EQ(Details, Case.Expected) << Case.DetailsMax;
		EXPECT_EQ(Entry.SteamIDUser.Value, 76561197960287930ULL);
		EXPECT_EQ(Entry.GlobalRank, 4);
		EXPECT_EQ(Entry.Score, -20);
		EXPECT_EQ(Entry.Details, 2);
		EXPECT_EQ(Entry.UGC.Value, 99u);
	}
}

TEST_F(SteamUserStatsFlow, MostAchievedNamesComeFromAFixedBuffer)
{
	ASSERT_TRUE(Control().SetOutWriter("ISteamUserStats::GetNextMostAchievedAchievementInfo",
									   [](const FSteamworksCallArgs& Args)
									   {
										   char* const Name = Args.Arg<char*>(1);
										   const uint32 Capacity = Args.Arg<uint32>(2);
										   // Filling the whole capacity leaves no terminating zero
										   // anywhere, the hardest case for a conversion that
										   // looks for one.
										   std::memset(Name, 'x', Capacity);
										   // These six bytes are only five characters, since the
										   // last one takes two bytes. The 1024 bytes therefore
										   // become 5 + 1018 = 1023 characters.
										   std::memcpy(Name, "ACH_\xc3\xa9", 6);
										   *Args.Arg<float*>(3) = 12.5f;
										   *Args.Arg<bool*>(4) = true;
										   Args.Result<int32>() = Args.Arg<int32>(0) + 1;
									   }));
	FString Name = TEXT("previous");
	float Percent = 0.0f;
	bool bAchieved = false;
	// The result is the iterator for the next call: 6 goes in and 6 + 1 = 7 comes back.
	EXPECT_EQ(Stats->GetNextMostAchievedAchievementInfo(6, Name, Percent, bAchieved), 7);
	EXPECT_EQ(LastArg("unNameBufLen")->Text, "1024");
	// No zero byte anywhere: the text ends with the buffer, never beyond it.
	EXPECT_EQ(Name.Len(), 5 + (1024 - 6));
	EXPECT_TRUE(Name.StartsWith(TEXT("ACH_\u00e9x"), ESearchCase::CaseSensitive));
	EXPECT_EQ(Percent, 12.5f);
	EXPECT_TRUE(bAchieved);
	// Nothing is programmed for this function, so the name buffer comes back without text, and the
	// long name from above must not survive.
	EXPECT_EQ(Stats->GetMostAchievedAchievementInfo(Name, Percent, bAchieved), 0);
	EXPECT_PRED2(ExactlyEqual, Name, TEXT("")) << "the buffer's text replaces the old one";
}
} // namespace
