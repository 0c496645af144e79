#include "SteamBridgeConversions.h"
#include "SteamBridgeTypes.generated.h"
#include "SteamworksFlat.h"

namespace
{
// The item flags scripts know: no trade (bit 0), removed (bit 8) and consumed (bit 9).
constexpr uint32 KnownItemFlags = 0x301;
} // namespace

FSteamItemDetails::FSteamItemDetails(const SteamItemDetails_t& Record)
	: ItemID(Record.m_itemId), Definition(Record.m_iDefinition), Quantity(Record.m_unQuantity),
	  Flags(SteamBridgeFlagArray<ESteamItemFlags_>(Record.m_unFlags & KnownItemFlags))
{
}
