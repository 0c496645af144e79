// The flat functions of the Steamworks client library with their typed table, the callback object
// the library dispatches to and the member template that ties one callback id to one handler of an
// owner object. Models the SDK's
// names and virtual slot order; leaves out call-result objects (CCallResult) and the callback
// declaration macros, which the bridge does not use.
#pragma once

#include "steam/SteamworksTypes.generated.h"

// Marks the library's exported C functions.
#if defined(STEAMWORKS_BUILDING_LIBRARY)
#define S_API extern "C" __attribute__((visibility("default")))
#else
#define S_API extern "C"
#endif

class CCallbackBase;
struct FSteamworksCallbackAccess;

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

S_API void SteamAPI_RegisterCallback(CCallbackBase* pCallback, int iCallback);
S_API void SteamAPI_UnregisterCallback(CCallbackBase* pCallback);

// One typed pointer per flat function: the table a client that loads the library at run time
// fills with the addresses it resolved by name.
struct FSteamworksFlatTable
{
#define STEAMWORKS_FLAT_TABLE_ENTRY(Result, Name, Parameters) Result(*Name) Parameters = nullptr;
	STEAMWORKS_FLAT_FUNCTION_LIST(STEAMWORKS_FLAT_TABLE_ENTRY)
#undef STEAMWORKS_FLAT_TABLE_ENTRY
};

// How header code reaches a flat function. By default it calls the exported function directly
// (link against the library). A client that loads the library at run time defines, for all of its
// sources, STEAMWORKS_FLAT_TABLE as the name of its FSteamworksFlatTable object (defined in one of
// its sources); every call then goes through that table. A client may instead define
// STEAMWORKS_FLAT_CALL itself.
#if defined(STEAMWORKS_FLAT_TABLE) && !defined(STEAMWORKS_FLAT_CALL)
extern FSteamworksFlatTable STEAMWORKS_FLAT_TABLE;
#define STEAMWORKS_FLAT_CALL(Function) (STEAMWORKS_FLAT_TABLE.Function)
#endif
#ifndef STEAMWORKS_FLAT_CALL
#define STEAMWORKS_FLAT_CALL(Function) Function
#endif

// What the library sees of a registered callback object. The library sets the registered flag and
// the id in SteamAPI_RegisterCallback and clears the flag in SteamAPI_UnregisterCallback; the
// game-server flag, set by the owner before registering, selects SteamGameServer_RunCallbacks.
class CCallbackBase
{
public:
	CCallbackBase() = default;
	CCallbackBase(const CCallbackBase&) = delete;
	CCallbackBase& operator=(const CCallbackBase&) = delete;

	// Delivery of an asynchronous call's result record; the record is valid during the call only.
	virtual void Run(void* pvParam, bool bIOFailure, SteamAPICall_t hSteamAPICall) = 0;
	// Delivery of a callback record; the record is valid during the call only.
	virtual void Run(void* pvParam) = 0;
	// The byte size of the record type this object receives.
	virtual int GetCallbackSizeBytes() = 0;

	int GetICallback() const { return m_iCallback; }
	bool IsRegistered() const { return (m_nCallbackFlags & k_ECallbackFlagsRegistered) != 0; }
	bool IsGameServer() const { return (m_nCallbackFlags & k_ECallbackFlagsGameServer) != 0; }

protected:
	virtual ~CCallbackBase() = default;

	enum
	{
		k_ECallbackFlagsRegistered = 0x01,
		k_ECallbackFlagsGameServer = 0x02
	};

	uint8 m_nCallbackFlags = 0;
	int m_iCallback = 0;

	friend struct FSteamworksCallbackAccess;
};

// One callback id (P::k_iCallback) delivered to one member function of an owner object. Starts
// unregistered with no owner; Register binds owner and handler and registers with the library;
// the destructor unregisters while the object is still registered.
template <class T, class P, bool bGameServer = false>
class CCallback : public CCallbackBase
{
public:
	typedef void (T::*func_t)(P*);

	CCallback() = default;
	CCallback(T* pObj, func_t func) { Register(pObj, func); }

	~CCallback() override
	{
		if (IsRegistered())
		{
			Unregister();
		}
	}

	// Binds the owner and handler and registers for P::k_iCallback; a registered object is
	// unregistered first. A null owner or handler leaves the object as it was.
	void Register(T* pObj, func_t func)
	{
		if (!pObj || !func)
		{
			return;
		}
		if (IsRegistered())
		{
			Unregister();
		}
		if (bGameServer)
		{
			SetGameserverFlag();
		}
		m_pObj = pObj;
		m_Func = func;
		STEAMWORKS_FLAT_CALL(SteamAPI_RegisterCallback)(this, P::k_iCallback);
	}

	void Unregister() { STEAMWORKS_FLAT_CALL(SteamAPI_UnregisterCallback)(this); }

	void SetGameserverFlag() { m_nCallbackFlags |= k_ECallbackFlagsGameServer; }

	void Run(void* pvParam, bool bIOFailure, SteamAPICall_t hSteamAPICall) override { Run(pvParam); }

	void Run(void* pvParam) override
	{
		if (m_pObj && m_Func)
		{
			(m_pObj->*m_Func)(static_cast<P*>(pvParam));
		}
	}

	int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(P)); }

private:
	T* m_pObj = nullptr;
	func_t m_Func = nullptr;
};
