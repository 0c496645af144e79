// The game-server side of the Steamworks client library: its start-up helper; the interfaces
// ISteamGameServer and ISteamGameServerStats and their accessors come with steam_api.h.
#pragma once

#include "steam/steam_api.h"

// Starts the game-server side, checking both game-server interface versions; true on success.
inline bool SteamGameServer_Init(uint32 unIP, uint16 usGamePort, uint16 usQueryPort, EServerMode eServerMode,
								 const char* pchVersionString)
{
	return STEAMWORKS_FLAT_CALL(SteamInternal_GameServer_Init_V2)(
			   unIP, usGamePort, usQueryPort, eServerMode, pchVersionString, STEAMWORKS_GAMESERVER_INTERFACE_VERSIONS,
			   nullptr) == k_ESteamAPIInitResult_OK;
}
