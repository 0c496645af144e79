#include "SteamworksLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
constexpr uint64 DefaultUserSteamID = 76561197960287930ULL;
constexpr uint64 DefaultServerSteamID = 90071992547409921ULL;
constexpr AppId_t DefaultAppID = 480;

void WriteError(SteamErrMsg* OutError, const char* Text)
{
	if (OutError)
	{
		std::snprintf(*OutError, sizeof(SteamErrMsg), "%s", Text);
	}
}
} // namespace

FSteamworksLibrary& FSteamworksLibrary::Get()
{
	static FSteamworksLibrary Library;
	return Library;
}

FSteamworksLibrary::FSteamworksLibrary()
{
	ResetState();
}

void FSteamworksLibrary::ResetState()
{
	StopClient();
	StopGameServer();
	bClientAvailable = true;
	bRestartApp = false;
	UserSteamID = DefaultUserSteamID;
	bLoggedOn = true;
	AppID = DefaultAppID;
	ServerSteamID = DefaultServerSteamID;
	bServerLoggedOn = true;
	CallLog.clear();
	ProgrammedReturns.assign(static_cast<size_t>(GSteamworksMethodCount), std::nullopt);
	OutWriters.assign(static_cast<size_t>(GSteamworksMethodCount), FSteamworksOutWriter());
	Stats.clear();
	Achievements.clear();
	bStatsLoadedAtStart = true;
	bStatsLoaded = false;
	bStatsCallsFail = false;
	RequestUserStatsResult = k_EResultOK;
	StoreStatsResult = k_EResultOK;
	StoreStatsCount = 0;
	StatsFile.clear();
	Images.clear();
	LobbyChat.clear();
	CompletedCalls.clear();
	IssuedCalls.clear();
}

bool FSteamworksLibrary::CheckVersions(const char* Versions, SteamErrMsg* OutError) const
{
	if (!Versions)
	{
		return true;
	}
	// The list is zero-terminated texts ended by an empty one.
	for (const char* Version = Versions; *Version; Version += std::strlen(Version) + 1)
	{
		const bool bKnown = std::any_of(GSteamworksInterfaces, GSteamworksInterfaces + GSteamworksInterfaceCount,
										[Version](const FSteamworksInterfaceInfo& Info)
										{ return std::strcmp(Info.Version, Version) == 0; });
		if (!bKnown)
		{
			char Text[sizeof(SteamErrMsg)];
			std::snprintf(Text, sizeof(Text), "No interface with the version '%s'.", Version);
			WriteError(OutError, Text);
			return false;
		}
	}
	return true;
}

ESteamAPIInitResult FSteamworksLibrary::StartClient(const char* Versions, SteamErrMsg* OutError)
{
	if (!bClientAvailable)
	{
		WriteError(OutError, "No Steam client is running.");
		return k_ESteamAPIInitResult_NoSteamClient;
	}
	if (!CheckVersions(Versions, OutError))
	{
		return k_ESteamAPIInitResult_VersionMismatch;
	}
	WriteError(OutError, "");
	if (bClientRunning)
	{
		return k_ESteamAPIInitResult_OK;
	}
	bClientRunning = true;
	++InitCounter;
	bStatsLoaded = bStatsLoadedAtStart;
	SteamworksLoadStats(*this);
	return k_ESteamAPIInitResult_OK;
}

ESteamAPIInitResult FSteamworksLibrary::StartGameServer(uint32 IPv4, uint16 GamePort, uint16 QueryPort,
														const char* Versions, SteamErrMsg* OutError)
{
	if (!CheckVersions(Versions, OutError))
	{
		return k_ESteamAPIInitResult_VersionMismatch;
	}
	WriteError(OutError, "");
	if (!bServerRunning)
	{
		bServerRunning = true;
		++InitCounter;
	}
	return k_ESteamAPIInitResult_OK;
}

void FSteamworksLibrary::StopClient()
{
	ClientQueue.clear();
	if (bClientRunning)
	{
		bClientRunning = false;
		bStatsLoaded = false;
		++InitCounter;
	}
}

void FSteamworksLibrary::StopGameServer()
{
	ServerQueue.clear();
	if (bServerRunning)
	{
		bServerRunning = false;
		++InitCounter;
	}
}

void* FSteamworksLibrary::ResolveContext(SteamInternalContext* Context)
{
	if (!Context)
	{
		return nullptr;
	}
	if (Context->m_uCounter != InitCounter)
	{
		// Set the counter first: the init function may itself reach an accessor.
		Context->m_uCounter = InitCounter;
		Context->m_pInterface = Context->m_pFnInit ? Context->m_pFnInit() : nullptr;
	}
	return &Context->m_pInterface;
}

void* FSteamworksLibrary::FindInterface(HSteamUser User, const char* Version, bool bGameServer) const
{
	const bool bRunning = bGameServer ? bServerRunning : bClientRunning;
	const HSteamUser RunningUser = bGameServer ? ServerUser : ClientUser;
	if (!bRunning || !Version || (User != 0 && User != RunningUser))
	{
		return nullptr;
	}
	for (int32 Index = 0; Index < GSteamworksInterfaceCount; ++Index)
	{
		const FSteamworksInterfaceInfo& Info = GSteamworksInterfaces[Index];
		if (Info.bGameServer == bGameServer && std::strcmp(Info.Version, Version) == 0)
		{
			return Info.Instance;
		}
	}
	return nullptr;
}

void FSteamworksLibrary::Register(CCallbackBase* Callback, int32 Id)
{
	if (!Callback)
	{
		return;
	}
	FSteamworksCallbackAccess::Id(*Callback) = Id;
	FSteamworksCallbackAccess::Flags(*Callback) |= FSteamworksCallbackAccess::RegisteredFlag;
	if (std::find(Registry.begin(), Registry.end(), Callback) == Registry.end())
	{
		Registry.push_back(Callback);
	}
}

void FSteamworksLibrary::Unregister(CCallbackBase* Callback)
{
	if (!Callback)
	{
		return;
	}
	FSteamworksCallbackAccess::Flags(*Callback) &= static_cast<uint8>(~FSteamworksCallbackAccess::RegisteredFlag);
	const auto Found = std::find(Registry.begin(), Registry.end(), Callback);
	if (Found == Registry.end())
	{
		return;
	}
	// A dispatch in progress walks the registry by index, so only leave a hole while it runs.
	if (DispatchDepth > 0)
	{
		*Found = nullptr;
		bRegistryHasHoles = true;
	}
	else
	{
		Registry.erase(Found);
	}
}

int32 FSteamworksLibrary::CountRegistered(int32 Id, bool bGameServer) const
{
	int32 Count = 0;
	for (CCallbackBase* Callback : Registry)
	{
		if (Callback && Callback->GetICallback() == Id && Callback->IsGameServer() == bGameServer)
		{
			++Count;
		}
	}
	return Count;
}

const FSteamworksCallbackInfo* FSteamworksLibrary::FindCallbackInfo(int32 Id) const
{
	for (int32 Index = 0; Index < GSteamworksCallbackCount; ++Index)
	{
		if (GSteamworksCallbacks[Index].Id == Id)
		{
			return &GSteamworksCallbacks[Index];
		}
	}
	return nullptr;
}

bool FSteamworksLibrary::Enqueue(ESteamworksQueue Queue, int32 Id, const void* Record, uint32 Size,
								 SteamAPICall_t CallHandle, bool bIOFailure, std::function<void()> OnDelivered)
{
	const FSteamworksCallbackInfo* Info = FindCallbackInfo(Id);
	if ((Info && Info->Size != Size) || (!Record && Size > 0))
	{
		return false;
	}
	FQueuedRecord Entry;
	Entry.Id = Id;
	Entry.Data = TakeRecordData();
	// Never hand a handler a null record, even for one without fields.
	Entry.Data.assign(std::max<uint32>(Size, 1u), 0);
	if (Size > 0)
	{
		std::memcpy(Entry.Data.data(), Record, Size);
	}
	Entry.CallHandle = CallHandle;
	Entry.bIOFailure = bIOFailure;
	Entry.OnDelivered = std::move(OnDelivered);
	(Queue == ESteamworksQueue::GameServer ? ServerQueue : ClientQueue).push_back(std::move(Entry));
	return true;
}

void FSteamworksLibrary::Dispatch(int32 Id, void* Record, bool bGameServer, SteamAPICall_t CallHandle, bool bIOFailure)
{
	++DispatchDepth;
	// Objects registered by a handler wait for the next record.
	const size_t Count = Registry.size();
	for (size_t Index = 0; Index < Count; ++Index)
	{
		CCallbackBase* Callback = Registry[Index];
		if (!Callback || Callback->GetICallback() != Id || Callback->IsGameServer() != bGameServer)
		{
			continue;
		}
		if (CallHandle != 0)
		{
			Callback->Run(Record, bIOFailure, CallHandle);
		}
		else
		{
			Callback->Run(Record);
		}
	}
	if (--DispatchDepth == 0 && bRegistryHasHoles)
	{
		Registry.erase(std::remove(Registry.begin(), Registry.end(), nullptr), Registry.end());
		bRegistryHasHoles = false;
	}
}

void FSteamworksLibrary::RunCallbacks(bool bGameServer)
{
	const bool& bRunning = bGameServer ? bServerRunning : bClientRunning;
	if (!bRunning)
	{
		return;
	}
	std::vector<FQueuedRecord>& Queue = bGameServer ? ServerQueue : ClientQueue;
	if (Queue.empty())
	{
		return;
	}
	// Records queued by handlers wait for the next pump.
	std::vector<FQueuedRecord> Pending;
	if (!SpareQueues.empty())
	{
		Pending = std::move(SpareQueues.back());
		SpareQueues.pop_back();
	}
	Pending.swap(Queue);
	for (FQueuedRecord& Entry : Pending)
	{
		if (!bRunning)
		{
			break;
		}
		Deliver(Entry, bGameServer);
	}
	ReturnDelivered(Pending);
}

void FSteamworksLibrary::Deliver(FQueuedRecord& Entry, const bool bGameServer)
{
	if (Entry.OnDelivered)
	{
		Entry.OnDelivered();
	}
	Dispatch(Entry.Id, Entry.Data.data(), bGameServer, Entry.CallHandle, Entry.bIOFailure);
	if (Entry.CallHandle != 0)
	{
		CompletedCalls[Entry.CallHandle] = Entry.bIOFailure;
		if (!bGameServer && bClientRunning)
		{
			SteamAPICallCompleted_t Completed{};
			Completed.m_hAsyncCall = Entry.CallHandle;
			Completed.m_iCallback = Entry.Id;
			Completed.m_cubParam = static_cast<uint32>(Entry.Data.size());
			Dispatch(SteamAPICallCompleted_t::k_iCallback, &Completed, false, 0, false);
		}
	}
}

std::vector<uint8> FSteamworksLibrary::TakeRecordData()
{
	if (SpareRecordData.empty())
	{
		return {};
	}
	std::vector<uint8> Data = std::move(SpareRecordData.back());
	SpareRecordData.pop_back();
	return Data;
}

void FSteamworksLibrary::ReturnDelivered(std::vector<FQueuedRecord>& Delivered)
{
	for (FQueuedRecord& Entry : Delivered)
	{
		SpareRecordData.push_back(std::move(Entry.Data));
	}
	Delivered.clear();
	SpareQueues.push_back(std::move(Delivered));
}

SteamAPICall_t FSteamworksLibrary::NewCallHandle()
{
	const SteamAPICall_t Call = NextCallHandle++;
	IssuedCalls.insert(Call);
	return Call;
}

void FSteamworksLibrary::MarkCallIssued(SteamAPICall_t Call)
{
	if (Call != 0)
	{
		IssuedCalls.insert(Call);
	}
}

bool FSteamworksLibrary::WasCallIssued(SteamAPICall_t Call) const
{
	return IssuedCalls.count(Call) != 0;
}

bool FSteamworksLibrary::IsCallCompleted(SteamAPICall_t Call, bool& bOutFailed) const
{
	const auto Found = CompletedCalls.find(Call);
	if (Found == CompletedCalls.end())
	{
		return false;
	}
	bOutFailed = Found->second;
	return true;
}

int32 FSteamworksLibrary::FindMethod(const char* Key) const
{
	if (!Key)
	{
		return -1;
	}
	for (int32 Index = 0; Index < GSteamworksMethodCount; ++Index)
	{
		if (std::strcmp(GSteamworksMethods[Index].Key, Key) == 0)
		{
			return Index;
		}
	}
	return -1;
}

S_API void SteamAPI_RegisterCallback(CCallbackBase* pCallback, int iCallback)
{
	FSteamworksLibrary::Get().Register(pCallback, iCallback);
}

S_API void SteamAPI_UnregisterCallback(CCallbackBase* pCallback)
{
	FSteamworksLibrary::Get().Unregister(pCallback);
}

S_API void SteamAPI_RunCallbacks()
{
	FSteamworksLibrary::Get().RunCallbacks(false);
}

S_API void SteamGameServer_RunCallbacks()
{
	FSteamworksLibrary::Get().RunCallbacks(true);
}

S_API void SteamAPI_Shutdown()
{
	FSteamworksLibrary::Get().StopClient();
}

S_API void SteamGameServer_Shutdown()
{
	FSteamworksLibrary::Get().StopGameServer();
}

S_API ESteamAPIInitResult SteamInternal_SteamAPI_Init(const char* pszInternalCheckInterfaceVersions,
													  SteamErrMsg* pOutErrMsg)
{
	return FSteamworksLibrary::Get().StartClient(pszInternalCheckInterfaceVersions, pOutErrMsg);
}

S_API ESteamAPIInitResult SteamInternal_GameServer_Init_V2(uint32 unIP, uint16 usGamePort, uint16 usQueryPort,
														   EServerMode eServerMode, const char* pchVersionString,
														   const char* pszInternalCheckInterfaceVersions,
														   SteamErrMsg* pOutErrMsg)
{
	return FSteamworksLibrary::Get().StartGameServer(unIP, usGamePort, usQueryPort, pszInternalCheckInterfaceVersions,
													 pOutErrMsg);
}

S_API bool SteamAPI_RestartAppIfNecessary(uint32 unOwnAppID)
{
	return FSteamworksLibrary::Get().bRestartApp;
}

S_API HSteamUser SteamAPI_GetHSteamUser()
{
	return FSteamworksLibrary::Get().bClientRunning ? FSteamworksLibrary::ClientUser : 0;
}

S_API HSteamUser SteamGameServer_GetHSteamUser()
{
	return FSteamworksLibrary::Get().bServerRunning ? FSteamworksLibrary::ServerUser : 0;
}

S_API void* SteamInternal_FindOrCreateUserInterface(HSteamUser hSteamUser, const char* pszVersion)
{
	return FSteamworksLibrary::Get().FindInterface(hSteamUser, pszVersion, false);
}

S_API void* SteamInternal_FindOrCreateGameServerInterface(HSteamUser hSteamUser, const char* pszVersion)
{
	return FSteamworksLibrary::Get().FindInterface(hSteamUser, pszVersion, true);
}

S_API void* SteamInternal_ContextInit(void* pContextInitData)
{
	return FSteamworksLibrary::Get().ResolveContext(static_cast<SteamInternalContext*>(pContextInitData));
}
