// The functions of USteamApps with their own algorithm; the others are generated from the tables.
#include "SteamApps.h"

#include "SteamBridgeConversions.h"

namespace
{
// A DLC name buffer, announced to Steam with its true size.
constexpr int32 DLCNameCapacity = 1024;
// The install folder buffer: 0xA00000 bytes.
constexpr uint32 InstallDirCapacity = 10485760;
} // namespace

bool USteamApps::BGetDLCDataByIndex(int32 DLC, int32& AppID, bool& bAvailable, FString& Name)
{
	ISteamApps* const Interface = SteamApps();
	if (Interface == nullptr || DLC >= Interface->GetDLCCount())
	{
		return false;
	}
	AppId_t SteamAppID = static_cast<AppId_t>(AppID);
	char NameBuffer[DLCNameCapacity] = {};
	const bool bResult = Interface->BGetDLCDataByIndex(DLC, &SteamAppID, &bAvailable, NameBuffer, DLCNameCapacity);
	AppID = static_cast<int32>(SteamAppID);
	Name = SteamBridgeFixedText(NameBuffer, sizeof(NameBuffer));
	return bResult;
}

int32 USteamApps::GetAppInstallDir(int32 AppID, FString& Folder)
{
	ISteamApps* const Interface = SteamApps();
	if (Interface == nullptr)
	{
		return 0;
	}
	TArray<char> Buffer;
	Buffer.SetNumZeroed(InstallDirCapacity);
	const uint32 Written =
		Interface->GetAppInstallDir(static_cast<AppId_t>(AppID), Buffer.GetData(), InstallDirCapacity);
	Folder = SteamBridgeFixedText(Buffer.GetData(), FMath::Min(Written, InstallDirCapacity));
	return static_cast<int32>(Written);
}

int32 USteamApps::GetInstalledDepots(int32 AppID, TArray<int32>& Depots, int32 MaxDepots)
{
	ISteamApps* const Interface = SteamApps();
	if (Interface == nullptr)
	{
		return 0;
	}
	// Steam never gets more room than the array has.
	const uint32 Capacity = static_cast<uint32>(FMath::Clamp(MaxDepots, 0, Depots.Num()));
	static_assert(sizeof(DepotId_t) == sizeof(int32));
	return static_cast<int32>(Interface->GetInstalledDepots(static_cast<AppId_t>(AppID),
															reinterpret_cast<DepotId_t*>(Depots.GetData()), Capacity));
}
