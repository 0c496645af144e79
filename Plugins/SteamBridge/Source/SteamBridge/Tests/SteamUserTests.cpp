// The user wrapper's functions with their own algorithm, and the conversions of its arguments.
#include "SteamBridgeTestFixture.h"

#include "SteamUser.h"

#include <cstring>
#include <vector>

namespace
{
// Checks the user wrapper where it does more than forward: sizing voice and ticket arrays,
// retrying decompression with larger buffers and turning address text into a number. Programmed
// writers play Steam's part and check the capacities they are offered, while the tests check the
// resulting arrays. The number of logged calls shows whether the wrapper stopped when it should,
// which is why the log is cleared before such a count. LastArg reads the newest call only.
class SteamUserFunctions : public FSteamBridgeTest
{
protected:
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamUser* User() const { return USteamUser::GetSteamUser(); }
};

TEST_F(SteamUserFunctions, GetVoiceSizesTheArrayToWhatSteamWrote)
{
	ASSERT_TRUE(Control().SetOutWriter("ISteamUser::GetAvailableVoice",
									   [](const FSteamworksCallArgs& Args)
									   {
										   *Args.Arg<uint32*>(0) = 10;
										   Args.Result<EVoiceResult>() = k_EVoiceResultOK;
									   }));
	ASSERT_TRUE(Control().SetOutWriter("ISteamUser::GetVoice",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_TRUE(Args.Arg<bool>(0));
										   // The 10 bytes announced by the size query become the
										   // capacity of the read. Only 6 are then written, so the
										   // array must end at 6 and not at 10.
										   EXPECT_EQ(Args.Arg<uint32>(2), 10u);
										   std::memcpy(Args.Arg<void*>(1), "\x01\x02\x03\x04\x05\x06", 6);
										   *Args.Arg<uint32*>(3) = 6;
										   Args.Result<EVoiceResult>() = k_EVoiceResultOK;
									   }));
	TArray<uint8> Voice = {9};
	EXPECT_EQ(User()->GetVoice(Voice), ESteamVoiceResult::OK);
	EXPECT_EQ(Voice, (TArray<uint8>{1, 2, 3, 4, 5, 6}));

	// Replacing only the size query leaves the writer for the read in place, so a read made by
	// mistake would show in the log.
	ASSERT_TRUE(Control().SetOutWriter("ISteamUser::GetAvailableVoice", [](const FSteamworksCallArgs& Args)
									   { Args.Result<EVoiceResult>() = k_EVoiceResultNoData; }));
	Control().ClearCallLog();
	EXPECT_EQ(User()->GetVoice(Voice), ESteamVoiceResult::NoData);
	EXPECT_EQ(Voice, (TArray<uint8>{1, 2, 3, 4, 5, 6})) << "no voice leaves the array as it was";
	ASSERT_EQ(Control().GetCallLog().size(), 1u);
	// The single logged call is the size query, so this is its argument, which the wrapper sets to
	// 0.
	EXPECT_EQ(LastArg("nUncompressedVoiceDesiredSampleRate_Deprecated")->Text, "0");
}

TEST_F(SteamUserFunctions, DecompressVoiceTriesFourGrowingBuffers)
{
	std::vector<uint32> Sizes;
	ASSERT_TRUE(Control().SetOutWriter("ISteamUser::DecompressVoice",
									   [&Sizes](const FSteamworksCallArgs& Args)
									   {
										   Sizes.push_back(Args.Arg<uint32>(3));
										   // The call below names no sample rate, so 48000 is the
										   // wrapper's default.
										   EXPECT_EQ(Args.Arg<uint32>(5), 48000u);
										   *Args.Arg<uint32*>(4) = 3;
										   // Answering too small each time makes the wrapper use
										   // up all its attempts and then hand back the last
										   // result.
										   Args.Result<EVoiceResult>() = k_EVoiceResultBufferTooSmall;
									   }));
	TArray<uint8> Uncompressed;
	EXPECT_EQ(User()->DecompressVoice(TArray<uint8>{7, 8}, Uncompressed), ESteamVoiceResult::BufferTooSmall);
	EXPECT_EQ(Sizes, (std::vector<uint32>{1024, 2048, 4097, 8192}));
	// The length is taken from the reported count even though the call failed.
	EXPECT_EQ(Uncompressed.Num(), 3) << "what the last attempt wrote";
	// Byte arrays are logged as hexadecimal text, two digits a byte.
	EXPECT_EQ(LastArg("pCompressed")->Text, "0708");

	ASSERT_TRUE(Control().SetOutWriter("ISteamUser::DecompressVoice",
									   [](const FSteamworksCallArgs& Args)
									   {
										   *Args.Arg<uint32*>(4) = 100;
										   Args.Result<EVoiceResult>() = k_EVoiceResultOK;
									   }));
	Control().ClearCallLog();
	EXPECT_EQ(User()->DecompressVoice(TArray<uint8>{7}, Uncompressed), ESteamVoiceResult::OK);
	EXPECT_EQ(Uncompressed.Num(), 100);
	// The first success ends the retries, so one call is logged, and the array is as long as the
	// count Steam reported.
	EXPECT_EQ(Control().GetCallLog().size(), 1u);
}

TEST_F(SteamUserFunctions, AuthTicketsAreAsLongAsSteamWroteThem)
{
	ASSERT_TRUE(Control().SetOutWriter("ISteamUser::GetAuthSessionTicket",
									   [](const FSteamworksCallArgs& Args)
									   {
										   // The wrapper offers a fixed 8192 bytes and cuts the
										   // array to the 20 that were written.
										   EXPECT_EQ(Args.Arg<int32>(1), 8192);
										   EXPECT_EQ(Args.Arg<const SteamNetworkingIdentity*>(3), nullptr);
										   std::memset(Args.Arg<void*>(0), 0xAB, 20);
										   *Args.Arg<uint32*>(2) = 20;
										   Args.Result<HAuthTicket>() = 31;
									   }));
	TArray<uint8> Ticket;
	EXPECT_EQ(User()->GetAuthSessionTicket(Ticket).Value, 31u);
	ASSERT_EQ(Ticket.Num(), 20);
	EXPECT_EQ(Ticket[19], 0xAB);

	EXPECT_EQ(User()->BeginAuthSession(Ticket, FSteamID(5)), ESteamBeginAuthSessionResult::OK);
	// The length sent is the array's, so the cut above matters: an uncut ticket would go out as
	// 8192 bytes.
	EXPECT_EQ(LastArg("cbAuthTicket")->Text, "20");
	EXPECT_EQ(LastArg("steamID")->Text, "5");
}

TEST_F(SteamUserFunctions, AdvertisedServersPassTheirAddressAndTheLow16BitsOfThePort)
{
	const struct
	{
		const TCHAR* IP;
		int32 Port;
		const char* Address;
		const char* PortText;
	} Cases[] = {
		{TEXT("192.168.1.20"), 27015, "3232235796", "27015"},
		{TEXT("1.2.3.300"), 70000, "16909356", "4464"},
		{TEXT("not an address"), -1, "0", "65535"},
	};
	for (const auto& Case : Cases)
	{
		// The id is larger than a double can hold exactly, so a detour through floating point
		// would change its last digits.
		User()->AdvertiseGame(FSteamID(90071992547409921ULL), Case.IP, Case.Port);
		EXPECT_EQ(LastArg("unIPServer")->Text, Case.Address) << TCHAR_TO_UTF8(Case.IP);
		EXPECT_EQ(LastArg("usPortServer")->Text, Case.PortText);
		EXPECT_EQ(LastArg("steamIDGameServer")->Text, "90071992547409921");
	}
}

TEST_F(SteamUserFunctions, PlainQueriesForwardSteamsAnswers)
{
	EXPECT_TRUE(User()->BLoggedOn());
	Control().SetLoggedOn(false);
	EXPECT_FALSE(User()->BLoggedOn());
	EXPECT_NE(User()->GetHSteamUser().Value, 0u);
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamUser::GetVoiceOptimalSampleRate", uint32(0xFFFFFFFFu)));
	// The unsigned rate keeps its bits and reads as -1 in a signed integer.
	EXPECT_EQ(User()->GetVoiceOptimalSampleRate(), -1);
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamUser::GetDurationControl", SteamAPICall_t(0x1234)));
	EXPECT_EQ(User()->GetDurationControl().Value, 0x1234u);
	EXPECT_EQ(User()->GetGameBadgeLevel(2, true), 0);
	EXPECT_EQ(LastArg("bFoil")->Text, "true");
	// The largest 32-bit handle must go out unsigned, not as -1.
	User()->CancelAuthTicket(FHAuthTicket(0xFFFFFFFFu));
	EXPECT_EQ(LastArg("hAuthTicket")->Text, "4294967295");
}
} // namespace
