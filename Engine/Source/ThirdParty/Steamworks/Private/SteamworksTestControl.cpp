#include "SteamworksTestControl.h"

#include "SteamworksLibrary.h"

#include <algorithm>

class FSteamworksTestControl final : public ISteamworksTestControl
{
public:
	void Reset() override { Library().ResetState(); }

	void SetSteamClientAvailable(bool bAvailable) override { Library().bClientAvailable = bAvailable; }
	bool StartClient() override { return SteamAPI_Init(); }
	void StopClient() override { SteamAPI_Shutdown(); }

	bool StartGameServer(uint32 IPv4, uint16 GamePort, uint16 QueryPort) override
	{
		return SteamInternal_GameServer_Init_V2(IPv4, GamePort, QueryPort, eServerModeAuthenticationAndSecure,
												"1.0.0.0", STEAMWORKS_GAMESERVER_INTERFACE_VERSIONS,
												nullptr) == k_ESteamAPIInitResult_OK;
	}

	void StopGameServer() override { SteamGameServer_Shutdown(); }
	bool IsClientRunning() const override { return Library().bClientRunning; }
	bool IsGameServerRunning() const override { return Library().bServerRunning; }
	void SetRestartAppIfNecessary(bool bRestart) override { Library().bRestartApp = bRestart; }

	void SetUserSteamID(uint64 SteamID) override { Library().UserSteamID = SteamID; }
	void SetLoggedOn(bool bLoggedOn) override { Library().bLoggedOn = bLoggedOn; }
	void SetAppID(AppId_t AppID) override { Library().AppID = AppID; }
	void SetGameServerSteamID(uint64 SteamID) override { Library().ServerSteamID = SteamID; }
	void SetGameServerLoggedOn(bool bLoggedOn) override { Library().bServerLoggedOn = bLoggedOn; }

	bool EnqueueCallback(ESteamworksQueue Queue, int32 CallbackID, const void* Record, uint32 Size) override
	{
		return Library().Enqueue(Queue, CallbackID, Record, Size, 0, false);
	}

	SteamAPICall_t DeliverCallResult(SteamAPICall_t hCall, int32 CallbackID, const void* Record, uint32 Size,
									 bool bIOFailure) override
	{
		FSteamworksLibrary& State = Library();
		const SteamAPICall_t Call = hCall != 0 ? hCall : State.NewCallHandle();
		State.MarkCallIssued(Call);
		return State.Enqueue(GetQueueOf(CallbackID), CallbackID, Record, Size, Call, bIOFailure) ? Call : 0;
	}

	int32 GetRegisteredCount(int32 CallbackID, bool bGameServer) const override
	{
		return Library().CountRegistered(CallbackID, bGameServer);
	}

	ESteamworksQueue GetQueueOf(int32 CallbackID) const override
	{
		const FSteamworksCallbackInfo* Info = Library().FindCallbackInfo(CallbackID);
		return Info && Info->bGameServerQueue ? ESteamworksQueue::GameServer : ESteamworksQueue::Client;
	}

	int32 GetPendingCount(ESteamworksQueue Queue) const override
	{
		const FSteamworksLibrary& State = Library();
		return static_cast<int32>(Queue == ESteamworksQueue::GameServer ? State.ServerQueue.size()
																		: State.ClientQueue.size());
	}

	bool ProgramReturn(const char* MethodKey, const void* Value, uint32 Size) override
	{
		FSteamworksLibrary& State = Library();
		const int32 Method = State.FindMethod(MethodKey);
		if (Method < 0 || !Value || GSteamworksMethods[Method].ReturnSize != Size || Size == 0)
		{
			return false;
		}
		const uint8* Bytes = static_cast<const uint8*>(Value);
		State.ProgrammedReturns[static_cast<size_t>(Method)] = std::vector<uint8>(Bytes, Bytes + Size);
		return true;
	}

	void ClearReturn(const char* MethodKey) override
	{
		const int32 Method = Library().FindMethod(MethodKey);
		if (Method >= 0)
		{
			Library().ProgrammedReturns[static_cast<size_t>(Method)].reset();
		}
	}

	bool SetOutWriter(const char* MethodKey, FSteamworksOutWriter Writer) override
	{
		const int32 Method = Library().FindMethod(MethodKey);
		if (Method < 0)
		{
			return false;
		}
		Library().OutWriters[static_cast<size_t>(Method)] = std::move(Writer);
		return true;
	}

	void SetCallLogging(bool bLog) override { Library().bLogCalls = bLog; }
	const std::vector<FSteamworksCall>& GetCallLog() const override { return Library().CallLog; }
	void ClearCallLog() override { Library().CallLog.clear(); }
	int32 GetMethodCount() const override { return GSteamworksMethodCount; }

	const char* GetMethodKey(int32 Index) const override
	{
		return Index >= 0 && Index < GSteamworksMethodCount ? GSteamworksMethods[Index].Key : nullptr;
	}

	void DefineStatInt(const char* Name, int32 Value) override
	{
		if (Name)
		{
			Library().Stats[Name] = FSteamworksStat{false, Value, 0.0f};
		}
	}

	void DefineStatFloat(const char* Name, float Value) override
	{
		if (Name)
		{
			Library().Stats[Name] = FSteamworksStat{true, 0, Value};
		}
	}

	void DefineAchievement(const char* Name, bool bAchieved) override
	{
		if (!Name)
		{
			return;
		}
		std::vector<FSteamworksAchievement>& Achievements = Library().Achievements;
		const auto Found =
			std::find_if(Achievements.begin(), Achievements.end(),
						 [Name](const FSteamworksAchievement& Achievement) { return Achievement.Name == Name; });
		if (Found != Achievements.end())
		{
			Found->bAchieved = bAchieved;
			return;
		}
		Achievements.push_back(FSteamworksAchievement{Name, bAchieved, 0});
	}

	void SetStatsLoadedAtStart(bool bLoaded) override { Library().bStatsLoadedAtStart = bLoaded; }
	bool AreStatsLoaded() const override { return Library().bStatsLoaded; }
	void SetRequestUserStatsResult(EResult Result) override { Library().RequestUserStatsResult = Result; }
	void SetStoreStatsResult(EResult Result) override { Library().StoreStatsResult = Result; }
	void SetStatsCallsFail(bool bFail) override { Library().bStatsCallsFail = bFail; }
	int32 GetStoreStatsCount() const override { return Library().StoreStatsCount; }

	bool ReadStatInt(const char* Name, int32& OutValue) const override
	{
		const FSteamworksStat* Stat = FindStat(Name);
		if (!Stat || Stat->bFloat)
		{
			return false;
		}
		OutValue = Stat->IntValue;
		return true;
	}

	bool ReadStatFloat(const char* Name, float& OutValue) const override
	{
		const FSteamworksStat* Stat = FindStat(Name);
		if (!Stat || !Stat->bFloat)
		{
			return false;
		}
		OutValue = Stat->FloatValue;
		return true;
	}

	bool ReadAchievement(const char* Name, bool& bOutAchieved) const override
	{
		for (const FSteamworksAchievement& Achievement : Library().Achievements)
		{
			if (Name && Achievement.Name == Name)
			{
				bOutAchieved = Achievement.bAchieved;
				return true;
			}
		}
		return false;
	}

	void SetStatsPersistenceFile(const char* Path) override { Library().StatsFile = Path ? Path : ""; }

	void SetImage(int32 Image, uint32 Width, uint32 Height, const uint8* Rgba) override
	{
		FSteamworksImage& Stored = Library().Images[Image];
		Stored.Width = Width;
		Stored.Height = Height;
		const size_t Size = static_cast<size_t>(Width) * Height * 4;
		Stored.Rgba.assign(Size, 0);
		if (Rgba && Size > 0)
		{
			std::copy(Rgba, Rgba + Size, Stored.Rgba.begin());
		}
	}

private:
	static FSteamworksLibrary& Library() { return FSteamworksLibrary::Get(); }

	static const FSteamworksStat* FindStat(const char* Name)
	{
		if (!Name)
		{
			return nullptr;
		}
		const auto Found = Library().Stats.find(Name);
		return Found == Library().Stats.end() ? nullptr : &Found->second;
	}
};

S_API ISteamworksTestControl* SteamworksTestControl()
{
	static FSteamworksTestControl Control;
	return &Control;
}
