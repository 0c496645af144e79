// The functions of USteamUserStats with their own algorithm; the others are generated from the tables.
#include "SteamUserStats.h"

#include "SteamBridgeRecords.generated.h"

// Writes LeaderboardEntry even when Steam returns false, so callers must check the result before
// using the entry.
bool USteamUserStats::GetDownloadedLeaderboardEntry(FSteamLeaderboardEntries SteamLeaderboardEntries, int32 index,
													FSteamLeaderboardEntry& LeaderboardEntry, TArray<int32>& Details,
													int32 DetailsMax) const
{
	ISteamUserStats* const Interface = SteamUserStats();
	if (Interface == nullptr)
	{
		return false;
	}
	// A negative maximum counts as 0. Details gets this length however many values Steam fills in.
	const int32 Capacity = FMath::Max(DetailsMax, 0);
	Details.SetNumZeroed(Capacity);
	LeaderboardEntry_t Entry{};
	const bool bResult = Interface->GetDownloadedLeaderboardEntry(SteamLeaderboardEntries.Value, index, &Entry,
																  Details.GetData(), Capacity);
	LeaderboardEntry = ToScriptRecord(Entry);
	return bResult;
}

int32 USteamUserStats::GetGlobalStatHistoryInt64(FString StatName, TArray<int64>& Data, int32 Size) const
{
	ISteamUserStats* const Interface = SteamUserStats();
	if (Interface == nullptr)
	{
		return 0;
	}
	// Emptied first because SetNumZeroed zeroes only the elements it adds; without this, old
	// values could remain where Steam writes nothing.
	Data.Reset();
	Data.SetNumZeroed(FMath::Max(Size, 0));
	// The capacity is in bytes: the whole array, so Steam may fill every entry.
	return Interface->GetGlobalStatHistory(TCHAR_TO_UTF8(*StatName), Data.GetData(),
										   static_cast<uint32>(Data.Num() * sizeof(int64)));
}

// Steam offers the history as 64-bit integers or doubles, so it is read as doubles and then
// narrowed to float, which may round.
int32 USteamUserStats::GetGlobalStatHistoryFloat(FString StatName, TArray<float>& Data, int32 Size) const
{
	ISteamUserStats* const Interface = SteamUserStats();
	if (Interface == nullptr)
	{
		return 0;
	}
	TArray<double> History;
	// Size counts entries while Steam is told bytes: a Size of 3 gives 24 bytes.
	History.SetNumZeroed(FMath::Max(Size, 0));
	const int32 Result = Interface->GetGlobalStatHistory(TCHAR_TO_UTF8(*StatName), History.GetData(),
														 static_cast<uint32>(History.Num() * sizeof(double)));
	Data.Reset();
	Data.SetNumZeroed(History.Num());
	// Converts the whole array, not just Result entries, so Data has Size elements and those Steam
	// left alone are 0.
	for (int32 Index = 0; Index < History.Num(); ++Index)
	{
		Data[Index] = static_cast<float>(History[Index]);
	}
	return Result;
}
