// The remote-storage wrapper's sized read and the conversions of its arguments and answers.
#include "SteamBridgeTestFixture.h"

#include "SteamRemoteStorage.h"

#include <cstring>
#include <vector>

namespace
{
// Exercises the file read, where the caller's wish, Steam's answer and the length of the array can
// all differ, and then the numeric conversions of the other calls. Reads are played by a writer
// that fills the whole buffer, so the final length shows where the wrapper cut it.
class SteamRemoteStorageFunctions : public FSteamBridgeTest
{
protected:
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamRemoteStorage* Storage() const { return USteamRemoteStorage::GetSteamRemoteStorage(); }
};

TEST_F(SteamRemoteStorageFunctions, ReadsEndAtTheBytesSteamRead)
{
	// Capacity is DataToRead with negatives raised to 0, and Length is Read held between 0 and
	// Capacity: an answer of 500 for 100 bytes leaves 100, and -1 leaves none.
	const struct
	{
		int32 DataToRead;
		int32 Read;
		int32 Capacity;
		int32 Length;
	} Cases[] = {{100, 40, 100, 40}, {100, 0, 100, 0}, {100, -1, 100, 0}, {100, 500, 100, 100}, {-5, 0, 0, 0}};
	for (const auto& Case : Cases)
	{
		ASSERT_TRUE(Control().SetOutWriter("ISteamRemoteStorage::FileRead",
										   [&Case](const FSteamworksCallArgs& Args)
										   {
											   EXPECT_EQ(Args.Arg<int32>(2), Case.Capacity);
											   // With no capacity the buffer pointer may be null,
											   // so it is not touched.
											   if (Case.Capacity > 0)
											   {
												   std::memset(Args.Arg<void*>(1), 0x5A, Case.Capacity);
											   }
											   Args.Result<int32>() = Case.Read;
										   }));
		TArray<uint8> Data;
		// Longer than any read here and filled with another value, so leftovers would show in the
		// length or the last byte.
		Data.Init(1, 300);
		// Steam's answer is returned as it is, even the -1 and the 500 that the array length does
		// not follow.
		EXPECT_EQ(Storage()->FileRead(TEXT("save.bin"), Data, Case.DataToRead), Case.Read);
		ASSERT_EQ(Data.Num(), Case.Length) << Case.Read;
		if (Case.Length > 0)
		{
			EXPECT_EQ(Data.Last(), 0x5A);
		}
	}
}

TEST_F(SteamRemoteStorageFunctions, ArgumentsAndAnswersKeepTheirBits)
{
	Storage()->FileWrite(TEXT("empty.bin"), TArray<uint8>());
	// An empty array still makes the call, with a length of 0.
	EXPECT_EQ(LastArg("cubData")->Text, "0");
	Storage()->FileWrite(TEXT("caf\u00e9.bin"), TArray<uint8>{1, 2});
	EXPECT_EQ(LastArg("pchFile")->Text, "caf\xc3\xa9.bin");
	EXPECT_EQ(LastArg("pvData")->Text, "0102");
	Storage()->SetSyncPlatforms(TEXT("a"), ESteamRemoteStoragePlatform::Linux);
	EXPECT_EQ(LastArg("eRemoteStoragePlatform")->Text, "3");
	Storage()->UGCDownload(FUGCHandle(1), -1);
	EXPECT_EQ(LastArg("unPriority")->Text, "4294967295");

	ASSERT_TRUE(Control().SetOutWriter("ISteamRemoteStorage::GetQuota",
									   [](const FSteamworksCallArgs& Args)
									   {
										   *Args.Arg<uint64*>(0) = 1000;
										   *Args.Arg<uint64*>(1) = 0x8000000000000000ULL;
										   Args.Result<bool>() = true;
									   }));
	int64 Total = 0;
	int64 Available = 0;
	EXPECT_TRUE(Storage()->GetQuota(Total, Available));
	EXPECT_EQ(Total, 1000);
	// 2^63 bytes available exceeds int64 and comes back as its lowest value.
	EXPECT_EQ(Available, std::numeric_limits<int64>::min());
	// The low byte of 0x105 is 5, which is All.
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamRemoteStorage::GetSyncPlatforms",
										static_cast<ERemoteStoragePlatform>(0x105)));
	EXPECT_EQ(Storage()->GetSyncPlatforms(TEXT("a")), ESteamRemoteStoragePlatform::All);
}
} // namespace
