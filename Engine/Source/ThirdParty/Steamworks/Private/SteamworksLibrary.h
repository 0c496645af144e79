// The stand-in library's state: running sides and the init counter, the callback registry with
// its two queues and dispatch, call handles, the call log with programmed results and writers,
// and the user, statistics, image and lobby-chat model. One instance per loaded library.
#pragma once

#include "SteamworksTestControl.h"
#include "steam/steam_api.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct FSteamworksMethodInfo
{
	const char* Key;
	uint32 ReturnSize;
	int32 ParamCount;
};

struct FSteamworksCallbackInfo
{
	int32 Id;
	uint32 Size;
	bool bGameServerQueue;
	const char* Record;
};

struct FSteamworksInterfaceInfo
{
	const char* Version;
	bool bGameServer;
	void* Instance;
};

// Generated from the tables.
extern const FSteamworksMethodInfo GSteamworksMethods[];
extern const int32 GSteamworksMethodCount;
extern const FSteamworksCallbackInfo GSteamworksCallbacks[];
extern const int32 GSteamworksCallbackCount;
extern const FSteamworksInterfaceInfo GSteamworksInterfaces[];
extern const int32 GSteamworksInterfaceCount;

// The library's view of a callback object's flags and id.
struct FSteamworksCallbackAccess
{
	static uint8& Flags(CCallbackBase& Callback) { return Callback.m_nCallbackFlags; }
	static int& Id(CCallbackBase& Callback) { return Callback.m_iCallback; }
	static constexpr uint8 RegisteredFlag = CCallbackBase::k_ECallbackFlagsRegistered;
	static constexpr uint8 GameServerFlag = CCallbackBase::k_ECallbackFlagsGameServer;
};

struct FSteamworksStat
{
	bool bFloat = false;
	int32 IntValue = 0;
	float FloatValue = 0.0f;
};

struct FSteamworksAchievement
{
	std::string Name;
	bool bAchieved = false;
	uint32 UnlockTime = 0;
};

struct FSteamworksImage
{
	uint32 Width = 0;
	uint32 Height = 0;
	std::vector<uint8> Rgba;
};

struct FSteamworksChatEntry
{
	uint64 Sender = 0;
	std::vector<uint8> Body;
};

class FSteamworksLibrary
{
public:
	static FSteamworksLibrary& Get();

	ESteamAPIInitResult StartClient(const char* Versions, SteamErrMsg* OutError);
	ESteamAPIInitResult StartGameServer(uint32 IPv4, uint16 GamePort, uint16 QueryPort, const char* Versions,
										SteamErrMsg* OutError);
	void StopClient();
	void StopGameServer();
	void* ResolveContext(SteamInternalContext* Context);
	void* FindInterface(HSteamUser User, const char* Version, bool bGameServer) const;

	void Register(CCallbackBase* Callback, int32 Id);
	void Unregister(CCallbackBase* Callback);
	int32 CountRegistered(int32 Id, bool bGameServer) const;
	void RunCallbacks(bool bGameServer);
	// Queues a record; OnDelivered runs right before it is dispatched. False on a size mismatch.
	bool Enqueue(ESteamworksQueue Queue, int32 Id, const void* Record, uint32 Size, SteamAPICall_t CallHandle,
				 bool bIOFailure, std::function<void()> OnDelivered = {});
	const FSteamworksCallbackInfo* FindCallbackInfo(int32 Id) const;

	SteamAPICall_t NewCallHandle();
	// Counts a handle the caller chose (a test delivering a result for it) as issued.
	void MarkCallIssued(SteamAPICall_t Call);
	// Whether the handle came from NewCallHandle or MarkCallIssued since the last reset; handles
	// below the counter that were never handed out are not.
	bool WasCallIssued(SteamAPICall_t Call) const;
	// Whether a call's result was delivered, and whether it failed.
	bool IsCallCompleted(SteamAPICall_t Call, bool& bOutFailed) const;

	int32 FindMethod(const char* Key) const;
	void ResetState();

	bool bClientAvailable = true;
	bool bClientRunning = false;
	bool bServerRunning = false;
	bool bRestartApp = false;
	uintptr_t InitCounter = 1;

	uint64 UserSteamID = 0;
	bool bLoggedOn = true;
	AppId_t AppID = 0;
	uint64 ServerSteamID = 0;
	bool bServerLoggedOn = true;

	// Off until a test asks for the log: a game run reads none, and it would grow all session.
	bool bLogCalls = false;
	std::vector<FSteamworksCall> CallLog;
	std::vector<std::optional<std::vector<uint8>>> ProgrammedReturns;
	std::vector<FSteamworksOutWriter> OutWriters;

	std::map<std::string, FSteamworksStat> Stats;
	std::vector<FSteamworksAchievement> Achievements;
	bool bStatsLoadedAtStart = true;
	bool bStatsLoaded = false;
	bool bStatsCallsFail = false;
	EResult RequestUserStatsResult = k_EResultOK;
	EResult StoreStatsResult = k_EResultOK;
	int32 StoreStatsCount = 0;
	std::string StatsFile;
	// The statistics file's text and temporary name, built in storage kept from one store to the next.
	std::string StatsText;
	std::string StatsTemporary;

	std::map<int32, FSteamworksImage> Images;
	std::map<uint64, std::vector<FSteamworksChatEntry>> LobbyChat;

	static constexpr HSteamUser ClientUser = 1;
	static constexpr HSteamUser ServerUser = 2;

private:
	struct FQueuedRecord
	{
		int32 Id = 0;
		std::vector<uint8> Data;
		SteamAPICall_t CallHandle = 0;
		bool bIOFailure = false;
		std::function<void()> OnDelivered;
	};

	FSteamworksLibrary();
	bool CheckVersions(const char* Versions, SteamErrMsg* OutError) const;
	void Dispatch(int32 Id, void* Record, bool bGameServer, SteamAPICall_t CallHandle, bool bIOFailure);
	void Deliver(FQueuedRecord& Entry, bool bGameServer);
	std::vector<uint8> TakeRecordData();
	void ReturnDelivered(std::vector<FQueuedRecord>& Delivered);

	std::vector<CCallbackBase*> Registry;
	int32 DispatchDepth = 0;
	bool bRegistryHasHoles = false;
	std::vector<FQueuedRecord> ClientQueue;
	std::vector<FQueuedRecord> ServerQueue;
	// Emptied queues a pump delivers from, one per nested pump, and the buffers of
	// delivered records, kept so that a steady stream of records reuses their storage.
	std::vector<std::vector<FQueuedRecord>> SpareQueues;
	std::vector<std::vector<uint8>> SpareRecordData;
	SteamAPICall_t NextCallHandle = 0x100000001ULL;
	std::map<SteamAPICall_t, bool> CompletedCalls;
	std::set<SteamAPICall_t> IssuedCalls;

	friend class FSteamworksTestControl;
};

// Loads and saves the statistics file (see ISteamworksTestControl::SetStatsPersistenceFile);
// the save is false when the file could not be replaced, and the file then holds what it held.
void SteamworksLoadStats(FSteamworksLibrary& Library);
bool SteamworksSaveStats(FSteamworksLibrary& Library);
