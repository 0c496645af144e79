// The functions of USteamInput with their own algorithm; the others are generated from the tables.
#include "SteamInput.h"

#include "SteamBridgeConversions.h"

#include <cmath>

namespace
{
/**
 * A colour channel read on the 0-255 scale: truncated toward zero, its low eight bits. A channel
 * beyond the 32-bit range (or not a number) has no such value and gives 0.
 */
uint8 ColorChannel(float Channel)
{
	const bool bInRange = std::isfinite(Channel) && std::fabs(Channel) < 2147483648.0f;
	return bInRange ? static_cast<uint8>(static_cast<int32>(Channel)) : 0;
}
} // namespace

void USteamInput::SetLEDColor(FInputHandle InputHandle, const FLinearColor& Color,
							  const TArray<ESteamControllerLEDFlag_>& Flags)
{
	ISteamInput* const Interface = SteamInput();
	if (Interface == nullptr)
	{
		return;
	}
	Interface->SetLEDColor(InputHandle.Value, ColorChannel(Color.R), ColorChannel(Color.G), ColorChannel(Color.B),
						   SteamBridgeFlagMask(Flags));
}
