// The functions of USteamUtils with their own algorithm; the others are generated from the tables.
#include "SteamUtils.h"

bool USteamUtils::GetImageRGBA(int32 Image, TArray<uint8>& Buffer) const
{
	ISteamUtils* const Interface = SteamUtils();
	if (Interface == nullptr)
	{
		return false;
	}
	uint32 Width = 0;
	uint32 Height = 0;
	if (!Interface->GetImageSize(Image, &Width, &Height))
	{
		return false;
	}
	// The byte count in 32-bit arithmetic, as Steam is handed it.
	const int32 ByteCount = static_cast<int32>(Width * Height * 4u);
	TArray<uint8> Pixels;
	Pixels.SetNumZeroed(FMath::Max(ByteCount, 0));
	const bool bRead = Interface->GetImageRGBA(Image, Pixels.GetData(), Pixels.Num());
	// Appended whatever the read gave: a failed read appends zeros behind what the array held.
	Buffer.Append(Pixels);
	return bRead;
}

ESteamAPICallFailure_ USteamUtils::GetAPICallFailureReason(FSteamAPICall SteamAPICall) const
{
	ISteamUtils* const Interface = SteamUtils();
	if (Interface == nullptr)
	{
		return ESteamAPICallFailure_::None;
	}
	// The script enumeration starts at Steam's "none" (-1).
	const int32 Reason = static_cast<int32>(Interface->GetAPICallFailureReason(SteamAPICall.Value));
	return static_cast<ESteamAPICallFailure_>(static_cast<uint8>(Reason + 1));
}
