// The functions of USteamParties with their own algorithm; the others are generated from the tables.
#include "SteamParties.h"

#include "SteamBridgeRecords.generated.h"

bool USteamParties::GetAvailableBeaconLocations(TArray<FSteamPartyBeaconLocation>& LocationList) const
{
	ISteamParties* const Interface = SteamParties();
	if (Interface == nullptr)
	{
		return false;
	}
	uint32 Count = 0;
	Interface->GetNumAvailableBeaconLocations(&Count);
	TArray<SteamPartyBeaconLocation_t> Locations;
	Locations.SetNumZeroed(static_cast<int32>(Count));
	const bool bResult = Interface->GetAvailableBeaconLocations(Locations.GetData(), Count);
	for (const SteamPartyBeaconLocation_t& Location : Locations)
	{
		LocationList.Add(ToScriptRecord(Location));
	}
	return bResult;
}

FSteamAPICall USteamParties::CreateBeacon(int32 OpenSlots, FSteamPartyBeaconLocation& BeaconLocation,
										  FString ConnectString, FString Metadata) const
{
	ISteamParties* const Interface = SteamParties();
	if (Interface == nullptr)
	{
		return FSteamAPICall();
	}
	// The beacon goes to the location the caller chose (one that GetAvailableBeaconLocations listed);
	// what Steam leaves in the record is handed back.
	SteamPartyBeaconLocation_t Location = ToSdkRecord(BeaconLocation);
	const SteamAPICall_t Call = Interface->CreateBeacon(static_cast<uint32>(OpenSlots), &Location,
														TCHAR_TO_UTF8(*ConnectString), TCHAR_TO_UTF8(*Metadata));
	BeaconLocation = ToScriptRecord(Location);
	return FSteamAPICall(Call);
}
