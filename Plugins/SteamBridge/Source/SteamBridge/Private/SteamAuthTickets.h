// Authentication tickets as the user and game-server interfaces hand them out and take them in.
#pragma once

#include "CoreMinimal.h"
#include "SteamBridgeTypes.generated.h"
#include "SteamworksFlat.h"

/** The capacity a ticket buffer offers Steam, and the length a ticket is handed back with. */
constexpr int32 SteamAuthTicketCapacity = 8192;

/** Fills Ticket with a new ticket of Interface (user or game server), exactly as long as Steam wrote it. */
template <typename TInterface>
FHAuthTicket SteamReadAuthTicket(TInterface& Interface, TArray<uint8>& Ticket)
{
	Ticket.SetNumZeroed(SteamAuthTicketCapacity);
	uint32 TicketLength = 0;
	const HAuthTicket Handle =
		Interface.GetAuthSessionTicket(Ticket.GetData(), SteamAuthTicketCapacity, &TicketLength, nullptr);
	Ticket.SetNumZeroed(static_cast<int32>(FMath::Min<uint32>(TicketLength, SteamAuthTicketCapacity)));
	return FHAuthTicket(Handle);
}
