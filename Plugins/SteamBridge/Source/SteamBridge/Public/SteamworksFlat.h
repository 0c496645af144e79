// The Steamworks headers as the bridge and its users include them. The module defines
// STEAMWORKS_FLAT_TABLE for itself and its users, so every flat call (callback registration, the
// pump, the interface accessors) goes through the bridge's table of functions resolved from the
// library it loaded at run time; while no library is loaded, every entry answers as an absent
// Steam would (no interface, nothing registered, nothing pumped).
#pragma once

#include "steam/steam_api.h"
#include "steam/steam_gameserver.h"
