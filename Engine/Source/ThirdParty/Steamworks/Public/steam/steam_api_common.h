// The callback object of the Steamworks client library: the base the library dispatches to and the
// member template that ties one callback id to one handler of an owner object. Models the SDK's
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

// How header code reaches a flat function. By default it calls the exported function directly
// (link against the library); a client that loads the library at run time defines this macro for
// all of its sources to route the calls through its own table of resolved functions.
#ifndef STEAMWORKS_FLAT_CALL
#define STEAMWORKS_FLAT_CALL(Function) Function
#endif

struct FSteamworksCallbackAccess;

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

S_API void SteamAPI_RegisterCallback(CCallbackBase* pCallback, int iCallback);
S_API void SteamAPI_UnregisterCallback(CCallbackBase* pCallback);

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
