// The apps wrapper's functions with their own algorithm: DLC data, the install folder, depots and
// the fixed text buffers.
#include "SteamBridgeTestFixture.h"

#include "SteamApps.h"

#include <cstring>

namespace
{
// Each test scripts the Steam side through Control(), calls the wrapper and checks both what Steam
// was handed and what came back.
class SteamAppsFunctions : public FSteamBridgeTest
{
protected:
	USteamApps* Apps() const { return USteamApps::GetSteamApps(); }

	// A failed assertion here leaves only this helper; the test itself runs on.
	void ProgramDLCCount(int32 Count) const
	{
		ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamApps::GetDLCCount", Count));
	}
};

// The scripted Steam call would succeed and overwrite all three outputs for any index, so
// unchanged outputs show that the wrapper itself compares the index with the DLC count.
TEST_F(SteamAppsFunctions, DLCDataBeyondTheCountLeavesTheOutputsAsPassed)
{
	ProgramDLCCount(2);
	ASSERT_TRUE(Control().SetOutWriter("ISteamApps::BGetDLCDataByIndex",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<int32>(4), 1024) << "the name buffer's true size";
										   *Args.Arg<AppId_t*>(1) = 0xFFFFFFFFu;
										   *Args.Arg<bool*>(2) = true;
										   // Fills the buffer to the last byte with no terminating
										   // zero, so the wrapper has to stop at the buffer's
										   // size.
										   std::memset(Args.Arg<char*>(3), 'n', 1024);
										   Args.Result<bool>() = true;
									   }));
	// With a count of 2 the valid indices are 0 and 1; 2 is the first one outside.
	for (const int32 Index : {2, 3})
	{
		int32 AppID = 7;
		bool bAvailable = false;
		FString Name = TEXT("kept");
		EXPECT_FALSE(Apps()->BGetDLCDataByIndex(Index, AppID, bAvailable, Name));
		EXPECT_EQ(AppID, 7);
		EXPECT_FALSE(bAvailable);
		EXPECT_PRED2(ExactlyEqual, Name, TEXT("kept"));
	}
	int32 AppID = 7;
	bool bAvailable = false;
	FString Name;
	EXPECT_TRUE(Apps()->BGetDLCDataByIndex(1, AppID, bAvailable, Name));
	// 0xFFFFFFFF keeps its bits when it becomes a signed 32-bit id.
	EXPECT_EQ(AppID, -1);
	EXPECT_TRUE(bAvailable);
	EXPECT_PRED2(ExactlyEqual, Name, FString::ChrN(1024, TEXT('n'))) << "an unterminated name stays in its buffer";
}

// Steam writes the same path every time and only the returned count changes, so the expected text
// shows which limit applied.
TEST_F(SteamAppsFunctions, TheInstallFolderIsReadWithinTheCountSteamReturns)
{
	const struct
	{
		uint32 Count;
		const TCHAR* Expected;
	} Cases[] = {{0, TEXT("")}, {4, TEXT("/gam")}, {9, TEXT("/games/a")}, {0xFFFFFFFFu, TEXT("/games/a")}};
	// A count of 4 cuts the path short, and 9 covers its 8 characters and the terminating zero.
	// With 0xFFFFFFFF the text ends at its zero, and the count is returned as -1.
	for (const auto& Case : Cases)
	{
		ASSERT_TRUE(Control().SetOutWriter("ISteamApps::GetAppInstallDir",
										   [&Case](const FSteamworksCallArgs& Args)
										   {
											   EXPECT_EQ(Args.Arg<uint32>(2), 10485760u);
											   std::strcpy(Args.Arg<char*>(1), "/games/a");
											   Args.Result<uint32>() = Case.Count;
										   }));
		FString Folder = TEXT("old");
		EXPECT_EQ(Apps()->GetAppInstallDir(480, Folder), static_cast<int32>(Case.Count));
		EXPECT_PRED2(ExactlyEqual, Folder, Case.Expected) << Case.Count;
	}
}

// The caller's array sets the upper limit: the capacity is the smaller of its length and
// MaxDepots, with a negative maximum taken as 0.
TEST_F(SteamAppsFunctions, DepotsAreWrittenIntoTheArrayNeverBeyondIt)
{
	const struct
	{
		int32 Length;
		int32 MaxDepots;
		uint32 Capacity;
	} Cases[] = {{10, 4, 4}, {2, 4, 2}, {0, 4, 0}, {3, -1, 0}};
	for (const auto& Case : Cases)
	{
		ASSERT_TRUE(Control().SetOutWriter("ISteamApps::GetInstalledDepots",
										   [&Case](const FSteamworksCallArgs& Args)
										   {
											   const uint32 Capacity = Args.Arg<uint32>(2);
											   EXPECT_EQ(Capacity, Case.Capacity) << Case.Length;
											   // Fills everything it was offered, so a capacity
											   // that is too large would show up in the array.
											   for (uint32 Index = 0; Index < Capacity; ++Index)
											   {
												   Args.Arg<DepotId_t*>(1)[Index] = 100 + Index;
											   }
											   Args.Result<uint32>() = Capacity;
										   }));
		TArray<int32> Depots;
		// The value -5 marks entries that must stay untouched: for length 10 and maximum 4, the
		// first four become 100 to 103 and six keep -5.
		Depots.Init(-5, Case.Length);
		EXPECT_EQ(Apps()->GetInstalledDepots(480, Depots, Case.MaxDepots), static_cast<int32>(Case.Capacity));
		ASSERT_EQ(Depots.Num(), Case.Length) << "the length is not changed";
		for (int32 Index = 0; Index < Case.Length; ++Index)
		{
			EXPECT_EQ(Depots[Index], Index < static_cast<int32>(Case.Capacity) ? 100 + Index : -5) << Index;
		}
	}
}

// Covers three wrappers in turn: two texts with different buffer sizes, then a pair of 64-bit
// numbers.
TEST_F(SteamAppsFunctions, TextsComeFromBuffersOfTheirStatedSize)
{
	ASSERT_TRUE(Control().SetOutWriter("ISteamApps::GetCurrentBetaName",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<int32>(1), 4096);
										   // The last two bytes are the UTF-8 form of one
										   // character, U+00E9, so a byte-by-byte conversion would
										   // give one character too many.
										   std::strcpy(Args.Arg<char*>(0), "beta \xc3\xa9");
										   Args.Result<bool>() = true;
									   }));
	FString Name;
	EXPECT_TRUE(Apps()->GetCurrentBetaName(Name));
	EXPECT_PRED2(ExactlyEqual, Name, TEXT("beta \u00e9"));
	ASSERT_TRUE(Control().SetOutWriter("ISteamApps::GetLaunchCommandLine",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<int32>(1), 2048);
										   std::strcpy(Args.Arg<char*>(0), "+connect x");
										   // The text has 10 characters and the count includes the
										   // terminating zero; the wrapper returns the count as it
										   // is.
										   Args.Result<int32>() = 11;
									   }));
	FString CommandLine;
	EXPECT_EQ(Apps()->GetLaunchCommandLine(CommandLine), 11);
	EXPECT_PRED2(ExactlyEqual, CommandLine, TEXT("+connect x"));
	ASSERT_TRUE(Control().SetOutWriter("ISteamApps::GetDlcDownloadProgress",
									   [](const FSteamworksCallArgs& Args)
									   {
										   *Args.Arg<uint64*>(1) = 0xFFFFFFFFFFFFFFFFULL;
										   *Args.Arg<uint64*>(2) = 1ULL << 40;
										   Args.Result<bool>() = true;
									   }));
	int64 Downloaded = 0;
	int64 Total = 0;
	EXPECT_TRUE(Apps()->GetDlcDownloadProgress(5, Downloaded, Total));
	// The largest unsigned value turns into -1, and 1 << 40 doesn't fit in 32 bits, so a narrowing
	// step on the way would be noticed.
	EXPECT_EQ(Downloaded, -1);
	EXPECT_EQ(Total, int64(1) << 40);
}
} // namespace
