// The parties wrapper's beacon texts, location lists and location records.
#include "SteamBridgeTestFixture.h"

#include "SteamParties.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Checks the beacon records as they cross in both directions: the 64-bit location id changes
// between signed and unsigned without losing bits, and outputs are copied back whatever Steam
// answers. Writers check what the wrapper passed and then fill or alter the records, so a test
// sees both halves of a call. Location lists take two Steam functions, one for the count and one
// for the entries.
class SteamPartiesFunctions : public FSteamBridgeTest
{
protected:
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamParties* Parties() const { return USteamParties::GetSteamParties(); }
};

TEST_F(SteamPartiesFunctions, BeaconDetailsReplaceTheMetadataAndCopyTheRecordsOut)
{
	// 100 three-byte characters: 300 bytes of UTF-8.
	std::string Metadata;
	// Three bytes in UTF-8 but one character in the result, so the length of the text differs from
	// the byte count: 300 bytes give 100 characters.
	for (int32 Index = 0; Index < 100; ++Index)
	{
		Metadata += "\xe6\x97\xa5";
	}
	ASSERT_TRUE(Control().SetOutWriter("ISteamParties::GetBeaconDetails",
									   [&Metadata](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<PartyBeaconID_t>(0), 0xFFFFFFFFFFFFFFFFULL);
										   EXPECT_EQ(Args.Arg<int32>(4), 8192);
										   *Args.Arg<CSteamID*>(1) = CSteamID(76561197960287930ULL);
										   Args.Arg<SteamPartyBeaconLocation_t*>(2)->m_eType =
											   k_ESteamPartyBeaconLocationType_ChatGroup;
										   // The top bit alone: 2^63 unsigned is the lowest int64
										   // on the wrapper's side.
										   Args.Arg<SteamPartyBeaconLocation_t*>(2)->m_ulLocationID = 1ULL << 63;
										   // Copies 300 bytes without a terminator, so the
										   // expected text depends on the buffer already holding
										   // zero behind them.
										   std::memcpy(Args.Arg<char*>(3), Metadata.c_str(), Metadata.size());
										   // False although all outputs were filled, to separate
										   // the returned answer from the copying.
										   Args.Result<bool>() = false;
									   }));
	FSteamID Owner;
	FSteamPartyBeaconLocation Location;
	FString Text = TEXT("held before");
	EXPECT_FALSE(Parties()->GetBeaconDetails(FPartyBeaconID(~0ULL), Owner, Location, Text))
		<< "Steam's answer, the outputs copied anyway";
	EXPECT_PRED2(ExactlyEqual, Text, FString::ChrN(100, TEXT('\u65e5')));
	EXPECT_EQ(Owner.Value, 76561197960287930ULL);
	EXPECT_EQ(Location.Type, ESteamPartyBeaconLocation::ChatGroup);
	EXPECT_EQ(Location.LocationID, std::numeric_limits<int64>::min());
}

TEST_F(SteamPartiesFunctions, AvailableLocationsArriveInSteamsOrder)
{
	// The empty list comes second, after a writer for two entries has been in place; both writers
	// are installed anew with the current count.
	for (const uint32 Count : {2u, 0u})
	{
		ASSERT_TRUE(Control().SetOutWriter("ISteamParties::GetNumAvailableBeaconLocations",
										   [Count](const FSteamworksCallArgs& Args)
										   {
											   *Args.Arg<uint32*>(0) = Count;
											   // True even for a count of 0. The wrapper must still
											   // return false then, so its result follows the list
											   // call and not this one.
											   Args.Result<bool>() = true;
										   }));
		ASSERT_TRUE(Control().SetOutWriter("ISteamParties::GetAvailableBeaconLocations",
										   [Count](const FSteamworksCallArgs& Args)
										   {
											   EXPECT_EQ(Args.Arg<uint32>(1), Count);
											   for (uint32 Index = 0; Index < Count; ++Index)
											   {
												   // Ids 10 and 11 differ, so a swapped order would
												   // fail below.
												   Args.Arg<SteamPartyBeaconLocation_t*>(0)[Index] = {
													   k_ESteamPartyBeaconLocationType_ChatGroup, 10 + Index};
											   }
											   Args.Result<bool>() = Count > 0;
										   }));
		TArray<FSteamPartyBeaconLocation> Locations;
		EXPECT_EQ(Parties()->GetAvailableBeaconLocations(Locations), Count > 0);
		ASSERT_EQ(Locations.Num(), static_cast<int32>(Count));
		for (int32 Index = 0; Index < Locations.Num(); ++Index)
		{
			EXPECT_EQ(Locations[Index].Type, ESteamPartyBeaconLocation::ChatGroup);
			EXPECT_EQ(Locations[Index].LocationID, 10 + Index);
		}
	}
}

TEST_F(SteamPartiesFunctions, LocationRecordsGoToSteamAsTheCallerHoldsThem)
{
	FSteamPartyBeaconLocation Location;
	Location.Type = ESteamPartyBeaconLocation::ChatGroup;
	// Reaches Steam as all 64 bits set, which the writer checks.
	Location.LocationID = -1;
	ASSERT_TRUE(Control().SetOutWriter("ISteamParties::CreateBeacon",
									   [](const FSteamworksCallArgs& Args)
									   {
										   SteamPartyBeaconLocation_t* const Given =
											   Args.Arg<SteamPartyBeaconLocation_t*>(1);
										   EXPECT_EQ(Given->m_ulLocationID, ~0ULL);
										   // Steam takes this record by pointer and may change it.
										   // The new id has to find its way back into the caller's
										   // Location, which the second half of the test then
										   // uses.
										   Given->m_ulLocationID = 55;
										   Args.Result<SteamAPICall_t>() = 9;
									   }));
	EXPECT_EQ(Parties()->CreateBeacon(-1, Location, TEXT("+connect"), TEXT("")).Value, 9u);
	// -1 open slots read as unsigned are 2^32 - 1.
	EXPECT_EQ(LastArg("unOpenSlots")->Text, "4294967295");
	EXPECT_EQ(LastArg("pchMetadata")->Text, "") << "an empty text, never null";
	EXPECT_EQ(Location.LocationID, 55) << "the record Steam holds is copied back";

	ASSERT_TRUE(Control().SetOutWriter("ISteamParties::GetBeaconLocationData",
									   [](const FSteamworksCallArgs& Args)
									   {
										   // Here the record itself is the argument, not a pointer
										   // to it, so there is nothing to copy back.
										   const auto& Given = Args.Arg<SteamPartyBeaconLocation_t>(0);
										   EXPECT_EQ(Given.m_eType, k_ESteamPartyBeaconLocationType_ChatGroup);
										   EXPECT_EQ(Given.m_ulLocationID, 55u);
										   // IconURLLarge crosses as the number 4.
										   EXPECT_EQ(Args.Arg<int32>(1), 4);
										   EXPECT_EQ(Args.Arg<int32>(3), 8192);
										   std::strcpy(Args.Arg<char*>(2), "https://icon");
										   Args.Result<bool>() = true;
									   }));
	FString Data = TEXT("old");
	EXPECT_TRUE(Parties()->GetBeaconLocationData(Location, ESteamPartyBeaconLocationData_::IconURLLarge, Data));
	EXPECT_PRED2(ExactlyEqual, Data, TEXT("https://icon"));
}
} // namespace
