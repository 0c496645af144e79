// The functions of USteamUser with their own algorithm; the others are generated from the tables.
#include "SteamUser.h"

#include "SteamAuthTickets.h"

namespace
{
// Voice is decompressed at this rate.
constexpr uint32 DecompressedSampleRate = 48000;
} // namespace

// Asks for the size of the waiting compressed data first, then reads into an array of exactly that
// size. If the first question doesn't answer OK, that answer is returned and VoiceData stays as
// passed.
ESteamVoiceResult USteamUser::GetVoice(TArray<uint8>& VoiceData)
{
	ISteamUser* const Interface = SteamUser();
	if (Interface == nullptr)
	{
		return ESteamVoiceResult::NotInitialized;
	}
	uint32 CompressedSize = 0;
	const EVoiceResult Available = Interface->GetAvailableVoice(&CompressedSize, nullptr, 0);
	if (Available != k_EVoiceResultOK)
	{
		return static_cast<ESteamVoiceResult>(static_cast<uint8>(Available));
	}
	VoiceData.SetNumZeroed(static_cast<int32>(CompressedSize));
	uint32 Written = 0;
	// Only compressed data is wanted; the arguments after Written belong to the uncompressed
	// output, which is switched off.
	const EVoiceResult Result = Interface->GetVoice(true, VoiceData.GetData(), static_cast<uint32>(VoiceData.Num()),
													&Written, false, nullptr, 0, nullptr, 0);
	// Cuts the array to the bytes Steam wrote, so its length is the length of the voice data.
	VoiceData.SetNumZeroed(static_cast<int32>(Written));
	return static_cast<ESteamVoiceResult>(static_cast<uint8>(Result));
}

// Tries up to four buffer sizes and stops at the first OK. Any other result leads to the next
// size, not just one about a small buffer, and after the fourth try the last result is returned.
ESteamVoiceResult USteamUser::DecompressVoice(const TArray<uint8>& CompressedBuffer, TArray<uint8>& UncompressedBuffer)
{
	ISteamUser* const Interface = SteamUser();
	if (Interface == nullptr)
	{
		return ESteamVoiceResult::NotInitialized;
	}
	// The size is kept in 16 bits and grown as (size * 2) XOR attempt: 1024, 2048, 4097, 8192.
	uint16 BufferSize = 1024;
	EVoiceResult Result = k_EVoiceResultOK;
	for (uint16 Attempt = 0; Attempt < 4; ++Attempt)
	{
		UncompressedBuffer.SetNumZeroed(BufferSize);
		// Starts at zero on each attempt, so a call that doesn't set it leaves an empty output
		// instead of the size from the attempt before.
		uint32 Written = 0;
		Result = Interface->DecompressVoice(CompressedBuffer.GetData(), static_cast<uint32>(CompressedBuffer.Num()),
											UncompressedBuffer.GetData(), BufferSize, &Written, DecompressedSampleRate);
		UncompressedBuffer.SetNumZeroed(static_cast<int32>(Written));
		if (Result == k_EVoiceResultOK)
		{
			return ESteamVoiceResult::OK;
		}
		BufferSize = static_cast<uint16>((BufferSize * 2) ^ Attempt);
	}
	return static_cast<ESteamVoiceResult>(static_cast<uint8>(Result));
}

// Without an interface, Ticket stays untouched and a default handle is returned; the check must
// come first because the helper takes a reference.
FHAuthTicket USteamUser::GetAuthSessionTicket(TArray<uint8>& Ticket)
{
	ISteamUser* const Interface = SteamUser();
	return Interface != nullptr ? SteamReadAuthTicket(*Interface, Ticket) : FHAuthTicket();
}
