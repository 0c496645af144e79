// The functions of USteamGameServer with their own algorithm; the others are generated from the tables.
#include "SteamGameServer.h"

#include "SteamAuthTickets.h"
#include "SteamBridgeConversions.h"

FHAuthTicket USteamGameServer::GetAuthSessionTicket(TArray<uint8>& AuthTicket) const
{
	ISteamGameServer* const Interface = SteamGameServer();
	return Interface != nullptr ? SteamReadAuthTicket(*Interface, AuthTicket) : FHAuthTicket();
}

ESteamBeginAuthSessionResult USteamGameServer::BeginAuthSession(TArray<uint8> AuthTicket, FSteamID SteamID) const
{
	ISteamGameServer* const Interface = SteamGameServer();
	if (Interface == nullptr)
	{
		// Without Steam no ticket is valid.
		return ESteamBeginAuthSessionResult::InvalidTicket;
	}
	// Steam is handed the whole ticket buffer: shorter tickets padded with zeros, longer ones cut.
	AuthTicket.SetNumZeroed(SteamAuthTicketCapacity);
	const EBeginAuthSessionResult Result =
		Interface->BeginAuthSession(AuthTicket.GetData(), SteamAuthTicketCapacity, CSteamID(SteamID.Value));
	return static_cast<ESteamBeginAuthSessionResult>(static_cast<uint8>(Result));
}

FString USteamGameServer::GetPublicIP() const
{
	ISteamGameServer* const Interface = SteamGameServer();
	return Interface != nullptr ? IPv4ToString(Interface->GetPublicIP().m_unIPv4) : FString();
}
