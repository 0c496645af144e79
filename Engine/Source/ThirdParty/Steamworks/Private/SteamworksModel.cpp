#include "SteamworksMethods.generated.h"

#include "SteamworksLibrary.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The SDK's limit for one lobby chat message.
constexpr int32 MaxLobbyChatBytes = 4096;

FSteamworksLibrary& Library()
{
	return FSteamworksLibrary::Get();
}

bool StatsUsable()
{
	return Library().bStatsLoaded && !Library().bStatsCallsFail;
}

FSteamworksStat* FindStat(const char* Name)
{
	if (!Name || !StatsUsable())
	{
		return nullptr;
	}
	const auto Found = Library().Stats.find(Name);
	return Found == Library().Stats.end() ? nullptr : &Found->second;
}

FSteamworksAchievement* FindAchievement(const char* Name)
{
	if (!Name || !StatsUsable())
	{
		return nullptr;
	}
	std::vector<FSteamworksAchievement>& Achievements = Library().Achievements;
	const auto Found =
		std::find_if(Achievements.begin(), Achievements.end(),
					 [Name](const FSteamworksAchievement& Achievement) { return Achievement.Name == Name; });
	return Found == Achievements.end() ? nullptr : &*Found;
}
} // namespace

namespace SteamworksModel
{
bool ISteamGameServer_BLoggedOn()
{
	return Library().bServerLoggedOn;
}

CSteamID ISteamGameServer_GetSteamID()
{
	return CSteamID(Library().ServerSteamID);
}

bool ISteamMatchmaking_SendLobbyChatMsg(CSteamID steamIDLobby, const void* pvMsgBody, int32 cubMsgBody)
{
	if (!pvMsgBody || cubMsgBody <= 0 || cubMsgBody > MaxLobbyChatBytes)
	{
		return false;
	}
	std::vector<FSteamworksChatEntry>& Entries = Library().LobbyChat[steamIDLobby.ConvertToUint64()];
	const uint8* Body = static_cast<const uint8*>(pvMsgBody);
	Entries.push_back(FSteamworksChatEntry{Library().UserSteamID, std::vector<uint8>(Body, Body + cubMsgBody)});
	// Steam tells every member, the sender included, that a message arrived.
	LobbyChatMsg_t Notice{};
	Notice.m_ulSteamIDLobby = steamIDLobby.ConvertToUint64();
	Notice.m_ulSteamIDUser = Library().UserSteamID;
	Notice.m_eChatEntryType = static_cast<uint8>(k_EChatEntryTypeChatMsg);
	Notice.m_iChatID = static_cast<uint32>(Entries.size() - 1);
	Library().Enqueue(ESteamworksQueue::Client, LobbyChatMsg_t::k_iCallback, &Notice, sizeof(Notice), 0, false);
	return true;
}

int32 ISteamMatchmaking_GetLobbyChatEntry(CSteamID steamIDLobby, int32 iChatID, CSteamID* pSteamIDUser, void* pvData,
										  int32 cubData, EChatEntryType* peChatEntryType)
{
	const auto Found = Library().LobbyChat.find(steamIDLobby.ConvertToUint64());
	if (Found == Library().LobbyChat.end() || iChatID < 0 || static_cast<size_t>(iChatID) >= Found->second.size())
	{
		return 0;
	}
	const FSteamworksChatEntry& Entry = Found->second[static_cast<size_t>(iChatID)];
	const int32 Copied = pvData ? std::min<int32>(std::max(cubData, 0), static_cast<int32>(Entry.Body.size())) : 0;
	if (Copied > 0)
	{
		std::memcpy(pvData, Entry.Body.data(), static_cast<size_t>(Copied));
	}
	if (pSteamIDUser)
	{
		*pSteamIDUser = CSteamID(Entry.Sender);
	}
	if (peChatEntryType)
	{
		*peChatEntryType = k_EChatEntryTypeChatMsg;
	}
	return Copied;
}

HSteamUser ISteamUser_GetHSteamUser()
{
	return FSteamworksLibrary::ClientUser;
}

bool ISteamUser_BLoggedOn()
{
	return Library().bLoggedOn;
}

CSteamID ISteamUser_GetSteamID()
{
	return CSteamID(Library().UserSteamID);
}

SteamAPICall_t ISteamUserStats_RequestUserStats(CSteamID steamIDUser)
{
	FSteamworksLibrary& State = Library();
	const SteamAPICall_t Call = State.NewCallHandle();
	UserStatsReceived_t Received{};
	Received.m_nGameID = State.AppID;
	Received.m_eResult = State.RequestUserStatsResult;
	Received.m_steamIDUser = steamIDUser;
	const bool bLoadsCurrentUser =
		steamIDUser.ConvertToUint64() == State.UserSteamID && Received.m_eResult == k_EResultOK;
	// The statistics count as loaded from the moment the record is delivered.
	State.Enqueue(ESteamworksQueue::Client, UserStatsReceived_t::k_iCallback, &Received, sizeof(Received), Call, false,
				  [bLoadsCurrentUser]()
				  {
					  if (bLoadsCurrentUser)
					  {
						  Library().bStatsLoaded = true;
					  }
				  });
	return Call;
}

bool ISteamUserStats_GetStat_Int32(const char* pchName, int32* pData)
{
	const FSteamworksStat* Stat = FindStat(pchName);
	if (!Stat || Stat->bFloat || !pData)
	{
		return false;
	}
	*pData = Stat->IntValue;
	return true;
}

bool ISteamUserStats_GetStat_Float(const char* pchName, float* pData)
{
	const FSteamworksStat* Stat = FindStat(pchName);
	if (!Stat || !Stat->bFloat || !pData)
	{
		return false;
	}
	*pData = Stat->FloatValue;
	return true;
}

bool ISteamUserStats_SetStat_Int32(const char* pchName, int32 nData)
{
	FSteamworksStat* Stat = FindStat(pchName);
	if (!Stat || Stat->bFloat)
	{
		return false;
	}
	Stat->IntValue = nData;
	return true;
}

bool ISteamUserStats_SetStat_Float(const char* pchName, float fData)
{
	FSteamworksStat* Stat = FindStat(pchName);
	if (!Stat || !Stat->bFloat)
	{
		return false;
	}
	Stat->FloatValue = fData;
	return true;
}

bool ISteamUserStats_GetAchievement(const char* pchName, bool* pbAchieved)
{
	const FSteamworksAchievement* Achievement = FindAchievement(pchName);
	if (!Achievement || !pbAchieved)
	{
		return false;
	}
	*pbAchieved = Achievement->bAchieved;
	return true;
}

bool ISteamUserStats_SetAchievement(const char* pchName)
{
	FSteamworksAchievement* Achievement = FindAchievement(pchName);
	if (!Achievement)
	{
		return false;
	}
	if (!Achievement->bAchieved)
	{
		Achievement->bAchieved = true;
		Achievement->UnlockTime = static_cast<uint32>(std::time(nullptr));
	}
	return true;
}

bool ISteamUserStats_ClearAchievement(const char* pchName)
{
	FSteamworksAchievement* Achievement = FindAchievement(pchName);
	if (!Achievement)
	{
		return false;
	}
	Achievement->bAchieved = false;
	Achievement->UnlockTime = 0;
	return true;
}

bool ISteamUserStats_GetAchievementAndUnlockTime(const char* pchName, bool* pbAchieved, uint32* punUnlockTime)
{
	const FSteamworksAchievement* Achievement = FindAchievement(pchName);
	if (!Achievement || !pbAchieved || !punUnlockTime)
	{
		return false;
	}
	*pbAchieved = Achievement->bAchieved;
	*punUnlockTime = Achievement->UnlockTime;
	return true;
}

bool ISteamUserStats_StoreStats()
{
	FSteamworksLibrary& State = Library();
	++State.StoreStatsCount;
	if (!StatsUsable())
	{
		return false;
	}
	UserStatsStored_t Stored{};
	Stored.m_nGameID = State.AppID;
	Stored.m_eResult = State.StoreStatsResult;
	if (Stored.m_eResult == k_EResultOK && !SteamworksSaveStats(State))
	{
		Stored.m_eResult = k_EResultFail;
	}
	State.Enqueue(ESteamworksQueue::Client, UserStatsStored_t::k_iCallback, &Stored, sizeof(Stored), 0, false);
	return true;
}

uint32 ISteamUserStats_GetNumAchievements()
{
	return static_cast<uint32>(Library().Achievements.size());
}

const char* ISteamUserStats_GetAchievementName(uint32 iAchievement)
{
	const std::vector<FSteamworksAchievement>& Achievements = Library().Achievements;
	return iAchievement < Achievements.size() ? Achievements[iAchievement].Name.c_str() : nullptr;
}

bool ISteamUtils_GetImageSize(int32 iImage, uint32* pnWidth, uint32* pnHeight)
{
	const auto Found = Library().Images.find(iImage);
	if (Found == Library().Images.end() || !pnWidth || !pnHeight)
	{
		return false;
	}
	*pnWidth = Found->second.Width;
	*pnHeight = Found->second.Height;
	return true;
}

bool ISteamUtils_GetImageRGBA(int32 iImage, uint8* pubDest, int32 nDestBufferSize)
{
	const auto Found = Library().Images.find(iImage);
	if (Found == Library().Images.end() || !pubDest || nDestBufferSize < 0 ||
		static_cast<size_t>(nDestBufferSize) < Found->second.Rgba.size())
	{
		return false;
	}
	std::memcpy(pubDest, Found->second.Rgba.data(), Found->second.Rgba.size());
	return true;
}

uint32 ISteamUtils_GetAppID()
{
	return Library().AppID;
}

bool ISteamUtils_IsAPICallCompleted(SteamAPICall_t hSteamAPICall, bool* pbFailed)
{
	bool bFailed = false;
	const bool bCompleted = Library().IsCallCompleted(hSteamAPICall, bFailed);
	if (pbFailed)
	{
		*pbFailed = bCompleted && bFailed;
	}
	return bCompleted;
}

ESteamAPICallFailure ISteamUtils_GetAPICallFailureReason(SteamAPICall_t hSteamAPICall)
{
	if (!Library().WasCallIssued(hSteamAPICall))
	{
		return k_ESteamAPICallFailureInvalidHandle;
	}
	bool bFailed = false;
	return Library().IsCallCompleted(hSteamAPICall, bFailed) && bFailed ? k_ESteamAPICallFailureNetworkFailure
																		: k_ESteamAPICallFailureNone;
}
} // namespace SteamworksModel

namespace
{
// The bytes of the regular file at Path; empty when there is none. The open
// does not wait: a pipe or a device at the path reads as no file.
std::string ReadRegularFile(const std::string& Path)
{
	const int Descriptor = open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	if (Descriptor < 0)
	{
		return std::string();
	}
	struct stat Status;
	std::string Bytes;
	if (fstat(Descriptor, &Status) == 0 && S_ISREG(Status.st_mode))
	{
		char Chunk[4096];
		ssize_t Got = 0;
		while ((Got = read(Descriptor, Chunk, sizeof(Chunk))) > 0 || (Got < 0 && errno == EINTR))
		{
			Bytes.append(Chunk, size_t(std::max<ssize_t>(Got, 0)));
		}
	}
	close(Descriptor);
	return Bytes;
}
} // namespace

// The file holds one line per value: "stat <name> int <value>", "stat <name> float <value>" or
// "achievement <name> <0|1> <unlock time>". Lines that do not parse, and names the model does not
// define, are skipped.
void SteamworksLoadStats(FSteamworksLibrary& State)
{
	if (State.StatsFile.empty())
	{
		return;
	}
	std::istringstream File(ReadRegularFile(State.StatsFile));
	std::string Line;
	while (std::getline(File, Line))
	{
		std::istringstream Words(Line);
		std::string Kind;
		std::string Name;
		Words >> Kind >> Name;
		if (Kind == "stat")
		{
			std::string Type;
			Words >> Type;
			const auto Found = State.Stats.find(Name);
			if (Found == State.Stats.end() || Found->second.bFloat != (Type == "float"))
			{
				continue;
			}
			if (Found->second.bFloat)
			{
				float Value = 0.0f;
				if (Words >> Value)
				{
					Found->second.FloatValue = Value;
				}
			}
			else
			{
				int32 Value = 0;
				if (Words >> Value)
				{
					Found->second.IntValue = Value;
				}
			}
		}
		else if (Kind == "achievement")
		{
			int32 bAchieved = 0;
			uint32 UnlockTime = 0;
			if (!(Words >> bAchieved >> UnlockTime))
			{
				continue;
			}
			for (FSteamworksAchievement& Achievement : State.Achievements)
			{
				if (Achievement.Name == Name)
				{
					Achievement.bAchieved = bAchieved != 0;
					Achievement.UnlockTime = UnlockTime;
				}
			}
		}
	}
}

namespace
{
template <typename TInteger>
void AppendInteger(std::string& Out, TInteger Value)
{
	char Digits[24];
	const std::to_chars_result Written = std::to_chars(Digits, Digits + sizeof(Digits), Value);
	Out.append(Digits, Written.ptr);
}

// A float as a stream with a precision of 9 writes it.
void AppendFloat(std::string& Out, float Value)
{
	char Text[32];
	const int Length = std::snprintf(Text, sizeof(Text), "%.9g", double(Value));
	Out.append(Text, size_t(Length));
}

// Writes the file's text into Out, whose storage is kept.
void FormatStats(const FSteamworksLibrary& State, std::string& Out)
{
	Out.clear();
	for (const auto& [Name, Stat] : State.Stats)
	{
		Out += "stat ";
		Out += Name;
		if (Stat.bFloat)
		{
			Out += " float ";
			AppendFloat(Out, Stat.FloatValue);
		}
		else
		{
			Out += " int ";
			AppendInteger(Out, Stat.IntValue);
		}
		Out += '\n';
	}
	for (const FSteamworksAchievement& Achievement : State.Achievements)
	{
		Out += "achievement ";
		Out += Achievement.Name;
		Out += Achievement.bAchieved ? " 1 " : " 0 ";
		AppendInteger(Out, Achievement.UnlockTime);
		Out += '\n';
	}
}

/** Writes the whole text to Path and flushes it to the disk; false on any failure (a full disk among them). */
bool WriteDurably(const std::string& Path, const std::string& Text)
{
	const int File = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if (File < 0)
	{
		return false;
	}
	bool bWritten = true;
	for (size_t Done = 0; bWritten && Done < Text.size();)
	{
		const ssize_t Wrote = ::write(File, Text.data() + Done, Text.size() - Done);
		if (Wrote < 0 && errno == EINTR)
		{
			continue;
		}
		bWritten = Wrote > 0;
		Done += bWritten ? static_cast<size_t>(Wrote) : 0;
	}
	bWritten = bWritten && ::fsync(File) == 0;
	return ::close(File) == 0 && bWritten;
}
} // namespace

bool SteamworksSaveStats(FSteamworksLibrary& State)
{
	if (State.StatsFile.empty())
	{
		return true;
	}
	// Write beside the target and rename over it, so neither a crash nor a
	// full disk ever leaves less than the file stored before.
	std::string& Temporary = State.StatsTemporary;
	Temporary.assign(State.StatsFile);
	Temporary += ".tmp";
	FormatStats(State, State.StatsText);
	if (!WriteDurably(Temporary, State.StatsText) || std::rename(Temporary.c_str(), State.StatsFile.c_str()) != 0)
	{
		std::remove(Temporary.c_str());
		return false;
	}
	return true;
}
