// The Steamworks client library's flat functions, interface classes, callback records and
// accessors (SteamApps(), SteamUser(), ...), as the Steam bridge and the engine's Steam start-up
// call them. The interfaces and records are generated from the tables in Tables/. Leaves out the
// SDK's networking, game-coordinator and timeline interfaces and its manual-dispatch API.
#pragma once

#include "steam/steam_api_common.h"
#include "steam/SteamworksInterfaces.generated.h"

// The text an initialisation failure writes.
typedef char SteamErrMsg[1024];

// The three slots every accessor keeps: the function that finds its interface, the library's
// init counter when that function last ran, and the interface pointer it returned.
struct SteamInternalContext
{
	void* (*m_pFnInit)();
	uintptr_t m_uCounter;
	void* m_pInterface;
};

// Starts the client side. pszInternalCheckInterfaceVersions lists interface versions, each
// followed by a zero byte (null: check none); an unknown version fails with VersionMismatch.
// Fails with NoSteamClient while no Steam client runs. Called only by the engine's Steam start-up.
S_API ESteamAPIInitResult SteamInternal_SteamAPI_Init(const char* pszInternalCheckInterfaceVersions,
													  SteamErrMsg* pOutErrMsg);
// Starts the game-server side (IPv4 in host order, ports, authentication mode, version text).
S_API ESteamAPIInitResult SteamInternal_GameServer_Init_V2(uint32 unIP, uint16 usGamePort, uint16 usQueryPort,
														   EServerMode eServerMode, const char* pchVersionString,
														   const char* pszInternalCheckInterfaceVersions,
														   SteamErrMsg* pOutErrMsg);
// True when the game must quit because Steam relaunches it; false when it may go on.
S_API bool SteamAPI_RestartAppIfNecessary(uint32 unOwnAppID);
// End the client or game-server side; idempotent, harmless without a start. Registrations stay.
S_API void SteamAPI_Shutdown();
S_API void SteamGameServer_Shutdown();
// Deliver the queued records of the client or game-server side on the calling thread; nothing
// happens while that side is not running.
S_API void SteamAPI_RunCallbacks();
S_API void SteamGameServer_RunCallbacks();
// The user handle of the running client or game server; 0 while it does not run.
S_API HSteamUser SteamAPI_GetHSteamUser();
S_API HSteamUser SteamGameServer_GetHSteamUser();
// The interface of a known version while its side runs, else null. User handle 0 is accepted
// for the client side.
S_API void* SteamInternal_FindOrCreateUserInterface(HSteamUser hSteamUser, const char* pszVersion);
S_API void* SteamInternal_FindOrCreateGameServerInterface(HSteamUser hSteamUser, const char* pszVersion);
// Re-runs the context's init function when its counter differs from the library's init counter
// (which changes at every start and shutdown) and returns the address of its interface slot.
// pContextInitData is a SteamInternalContext.
S_API void* SteamInternal_ContextInit(void* pContextInitData);

// X(Result, Name, (Parameters)): every exported flat function, for a client that resolves them
// by name at run time.
#define STEAMWORKS_FLAT_FUNCTION_LIST(X)                                                                               \
	X(void, SteamAPI_RegisterCallback, (CCallbackBase * pCallback, int iCallback))                                     \
	X(void, SteamAPI_UnregisterCallback, (CCallbackBase * pCallback))                                                  \
	X(void, SteamAPI_RunCallbacks, ())                                                                                 \
	X(void, SteamGameServer_RunCallbacks, ())                                                                          \
	X(void, SteamAPI_Shutdown, ())                                                                                     \
	X(void, SteamGameServer_Shutdown, ())                                                                              \
	X(ESteamAPIInitResult, SteamInternal_SteamAPI_Init,                                                                \
	  (const char* pszInternalCheckInterfaceVersions, SteamErrMsg* pOutErrMsg))                                        \
	X(ESteamAPIInitResult, SteamInternal_GameServer_Init_V2,                                                           \
	  (uint32 unIP, uint16 usGamePort, uint16 usQueryPort, EServerMode eServerMode, const char* pchVersionString,      \
	   const char* pszInternalCheckInterfaceVersions, SteamErrMsg* pOutErrMsg))                                        \
	X(bool, SteamAPI_RestartAppIfNecessary, (uint32 unOwnAppID))                                                       \
	X(HSteamUser, SteamAPI_GetHSteamUser, ())                                                                          \
	X(HSteamUser, SteamGameServer_GetHSteamUser, ())                                                                   \
	X(void*, SteamInternal_FindOrCreateUserInterface, (HSteamUser hSteamUser, const char* pszVersion))                 \
	X(void*, SteamInternal_FindOrCreateGameServerInterface, (HSteamUser hSteamUser, const char* pszVersion))           \
	X(void*, SteamInternal_ContextInit, (void* pContextInitData))

// Starts the client side, checking every client interface version; true on success.
inline bool SteamAPI_Init()
{
	return STEAMWORKS_FLAT_CALL(SteamInternal_SteamAPI_Init)(STEAMWORKS_CLIENT_INTERFACE_VERSIONS, nullptr) ==
		   k_ESteamAPIInitResult_OK;
}

#include "steam/SteamworksAccessors.generated.h"
