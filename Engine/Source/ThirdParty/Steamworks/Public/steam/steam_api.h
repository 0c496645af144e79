// The Steamworks client library's flat functions, interface classes, callback records and
// accessors (SteamApps(), SteamUser(), ...), as the Steam bridge and the engine's Steam start-up
// call them. The interfaces and records are generated from the tables in Tables/. Leaves out the
// SDK's networking, game-coordinator and timeline interfaces and its manual-dispatch API.
#pragma once

#include "steam/steam_api_common.h"
#include "steam/SteamworksInterfaces.generated.h"

// Starts the client side, checking every client interface version; true on success.
inline bool SteamAPI_Init()
{
	return STEAMWORKS_FLAT_CALL(SteamInternal_SteamAPI_Init)(STEAMWORKS_CLIENT_INTERFACE_VERSIONS, nullptr) ==
		   k_ESteamAPIInitResult_OK;
}

#include "steam/SteamworksAccessors.generated.h"
