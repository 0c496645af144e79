// Test control of the Steamworks stand-in library: start and stop the client and game-server
// sides, set the user and app ids, queue callback records and call results, program each
// interface method's result and output parameters, read the ordered call log, drive the user and
// statistics model, and reset. Ours, not the SDK's; tests and the engine's Steam start-up use it.
// A test that wants the library absent simply does not load it. Not thread-safe: game thread only.
#pragma once

#include "steam/steam_api.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The queue a callback record waits on until its side's pump runs.
enum class ESteamworksQueue : uint8
{
	Client,
	GameServer
};

// One argument of a recorded call. Text: integers in decimal (unsigned SDK values unsigned),
// bools "true"/"false", floats in their shortest exact form, enumerations by number, Steam ids as
// 64-bit decimal, texts as passed ("<null>" for null), output pointers "out", arrays as their
// elements joined by ",", records as "type:id" (beacon locations) or their texts joined by ",".
// Byte buffers: Text is lower-case hex and Bytes the exact bytes.
struct FSteamworksCallArg
{
	std::string Name;
	std::string Text;
	std::vector<uint8> Bytes;
};

// One call of an interface method, in call order. Key is "ISteamX::Method" or, for one overload
// of several, "ISteamX::Method@Form" (for example "ISteamUserStats::SetStat@Int32").
struct FSteamworksCall
{
	std::string Key;
	std::vector<FSteamworksCallArg> Args;

	// The argument of that parameter name, or null.
	const FSteamworksCallArg* Find(std::string_view Name) const
	{
		for (const FSteamworksCallArg& Arg : Args)
		{
			if (Arg.Name == Name)
			{
				return &Arg;
			}
		}
		return nullptr;
	}
};

// The live arguments of a call, handed to an output writer after the call's result is known.
// Arg<T>(Index) is the parameter variable itself (for an output pointer T is the pointer type);
// Result<T>() is the value the call is about to return and may be changed.
class FSteamworksCallArgs
{
public:
	FSteamworksCallArgs(void* const* InAddresses, size_t InCount, void* InResult)
		: Addresses(InAddresses), Count(InCount), ResultAddress(InResult)
	{
	}

	template <class T>
	T& Arg(size_t Index) const
	{
		return *static_cast<T*>(Addresses[Index]);
	}

	template <class T>
	T& Result() const
	{
		return *static_cast<T*>(ResultAddress);
	}

	size_t Num() const { return Count; }
	bool HasResult() const { return ResultAddress != nullptr; }

private:
	void* const* Addresses;
	size_t Count;
	void* ResultAddress;
};

using FSteamworksOutWriter = std::function<void(const FSteamworksCallArgs& Args)>;

class ISteamworksTestControl
{
public:
	// Stops both sides, empties the queues, the call log, the programmed results and writers, the
	// image and chat stores, and restores the model's defaults (user 76561197960287930, logged on,
	// app 480, no statistics defined, statistics loaded at start, no failures, no persistence).
	// Registered callback objects stay registered, and call logging stays as it was.
	virtual void Reset() = 0;

	// Whether a Steam client is running; while false, starting the client side fails.
	virtual void SetSteamClientAvailable(bool bAvailable) = 0;
	// Starts or stops a side through the same flat functions the engine's start-up uses.
	virtual bool StartClient() = 0;
	virtual void StopClient() = 0;
	virtual bool StartGameServer(uint32 IPv4, uint16 GamePort, uint16 QueryPort) = 0;
	virtual void StopGameServer() = 0;
	virtual bool IsClientRunning() const = 0;
	virtual bool IsGameServerRunning() const = 0;
	// The answer of SteamAPI_RestartAppIfNecessary (false by default).
	virtual void SetRestartAppIfNecessary(bool bRestart) = 0;

	virtual void SetUserSteamID(uint64 SteamID) = 0;
	virtual void SetLoggedOn(bool bLoggedOn) = 0;
	virtual void SetAppID(AppId_t AppID) = 0;
	virtual void SetGameServerSteamID(uint64 SteamID) = 0;
	virtual void SetGameServerLoggedOn(bool bLoggedOn) = 0;

	// Queues a copy of a record for the next pump of its side (Client: SteamAPI_RunCallbacks,
	// GameServer: SteamGameServer_RunCallbacks). Pointers inside the record must stay valid until
	// it is delivered. False for a size that does not match a known id's record.
	virtual bool EnqueueCallback(ESteamworksQueue Queue, int32 CallbackID, const void* Record, uint32 Size) = 0;
	// Queues the result of an asynchronous call on the queue of its id: delivered through
	// Run(record, bIOFailure, hCall) to the objects registered for the id, then announced as a
	// SteamAPICallCompleted_t. hCall 0 takes a fresh handle. Returns the handle, or 0 on a size
	// mismatch.
	virtual SteamAPICall_t DeliverCallResult(SteamAPICall_t hCall, int32 CallbackID, const void* Record, uint32 Size,
											 bool bIOFailure) = 0;
	// Objects registered for an id on the client (bGameServer false) or game-server side.
	virtual int32 GetRegisteredCount(int32 CallbackID, bool bGameServer) const = 0;
	// The queue an id's records belong to (game-server ids: GameServer; any other: Client).
	virtual ESteamworksQueue GetQueueOf(int32 CallbackID) const = 0;
	virtual int32 GetPendingCount(ESteamworksQueue Queue) const = 0;

	// Makes a method return Size bytes of Value instead of its model or neutral answer. False for
	// an unknown key or a size that is not the method's result size.
	virtual bool ProgramReturn(const char* MethodKey, const void* Value, uint32 Size) = 0;
	virtual void ClearReturn(const char* MethodKey) = 0;
	// Runs Writer after every call of the method (with its result decided); false for an unknown key.
	virtual bool SetOutWriter(const char* MethodKey, FSteamworksOutWriter Writer) = 0;
	// Whether calls are recorded in the call log: off when the library loads, and Reset keeps it.
	virtual void SetCallLogging(bool bLog) = 0;
	virtual const std::vector<FSteamworksCall>& GetCallLog() const = 0;
	virtual void ClearCallLog() = 0;
	// Every method key, in table order.
	virtual int32 GetMethodCount() const = 0;
	virtual const char* GetMethodKey(int32 Index) const = 0;

	// Statistics and achievements of the current user. Unknown names make every call fail.
	virtual void DefineStatInt(const char* Name, int32 Value) = 0;
	virtual void DefineStatFloat(const char* Name, float Value) = 0;
	virtual void DefineAchievement(const char* Name, bool bAchieved) = 0;
	// When false, the current user's statistics are not loaded at client start: reads and writes
	// fail until a RequestUserStats for that user delivers a successful UserStatsReceived_t.
	virtual void SetStatsLoadedAtStart(bool bLoaded) = 0;
	virtual bool AreStatsLoaded() const = 0;
	// The result code of the next UserStatsReceived_t and UserStatsStored_t records.
	virtual void SetRequestUserStatsResult(EResult Result) = 0;
	virtual void SetStoreStatsResult(EResult Result) = 0;
	// While set, every statistics read and write fails.
	virtual void SetStatsCallsFail(bool bFail) = 0;
	virtual int32 GetStoreStatsCount() const = 0;
	virtual bool ReadStatInt(const char* Name, int32& OutValue) const = 0;
	virtual bool ReadStatFloat(const char* Name, float& OutValue) const = 0;
	virtual bool ReadAchievement(const char* Name, bool& bOutAchieved) const = 0;
	// A file the model loads at client start and writes at every successful StoreStats, so a
	// headless run keeps its statistics between runs; empty for none. A missing or malformed file
	// loads nothing.
	virtual void SetStatsPersistenceFile(const char* Path) = 0;

	// An image behind ISteamUtils::GetImageSize / GetImageRGBA: Width x Height RGBA pixels.
	virtual void SetImage(int32 Image, uint32 Width, uint32 Height, const uint8* Rgba) = 0;

protected:
	~ISteamworksTestControl() = default;
};

// The library's one control object; valid while the library is loaded.
S_API ISteamworksTestControl* SteamworksTestControl();
typedef ISteamworksTestControl* (*SteamworksTestControl_t)();

// Queues a record on the queue its id belongs to, or on the one given.
template <class T>
bool SteamworksEnqueue(ISteamworksTestControl& Control, const T& Record)
{
	return Control.EnqueueCallback(Control.GetQueueOf(T::k_iCallback), T::k_iCallback, &Record,
								   static_cast<uint32>(sizeof(T)));
}

template <class T>
bool SteamworksEnqueue(ISteamworksTestControl& Control, const T& Record, ESteamworksQueue Queue)
{
	return Control.EnqueueCallback(Queue, T::k_iCallback, &Record, static_cast<uint32>(sizeof(T)));
}

template <class T>
SteamAPICall_t SteamworksDeliver(ISteamworksTestControl& Control, SteamAPICall_t hCall, const T& Record,
								 bool bIOFailure = false)
{
	return Control.DeliverCallResult(hCall, T::k_iCallback, &Record, static_cast<uint32>(sizeof(T)), bIOFailure);
}

template <class T>
bool SteamworksProgramReturn(ISteamworksTestControl& Control, const char* MethodKey, const T& Value)
{
	return Control.ProgramReturn(MethodKey, &Value, static_cast<uint32>(sizeof(T)));
}
