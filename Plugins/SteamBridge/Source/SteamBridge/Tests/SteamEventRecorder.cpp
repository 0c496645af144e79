#include "SteamEventRecorder.h"

#include "SteamBridgeReflectionText.h"
#include "SteamUser.h"
#include "SteamUserStats.h"
#include "UObject/ReflectionBuilder.h"

void USteamEventRecorder::BindEveryEvent(UObject* Source)
{
	for (FProperty* const Property : Source->GetClass()->GetOwnProperties())
	{
		if (!Property->IsA<FMulticastDelegateProperty>() ||
			GetClass()->FindFunctionByName(Property->GetFName()) == nullptr)
		{
			continue;
		}
		FScriptDelegate Binding;
		Binding.BindUFunction(this, Property->GetFName());
		Property->ContainerPtrToValuePtr<FMulticastScriptDelegate>(Source)->Add(Binding);
	}
}

void USteamEventRecorder::ProcessEvent(UFunction* Function, void* Parms)
{
	Calls.Add(FString::Printf(TEXT("%s(%s)"), *Function->GetName(), *SteamParamsText(Function, Parms)));
}

#define STEAM_RECORDER_EVENT(Owner, Property)                                                                          \
	Builder.Event<decltype(Owner::Property)::FSignature>(TEXT(#Property),                                              \
														 FUNC_BlueprintImplementableEvent | FUNC_Public)

IMPLEMENT_UCLASS(USteamEventRecorder, "/Script/SteamBridgeTests")
{
	STEAM_RECORDER_EVENT(USteamUser, m_OnClientGameServerDeny);
	STEAM_RECORDER_EVENT(USteamUser, m_OnDurationControl);
	STEAM_RECORDER_EVENT(USteamUser, m_OnGameWeb);
	STEAM_RECORDER_EVENT(USteamUser, m_OnGetAuthSessionTicketResponse);
	STEAM_RECORDER_EVENT(USteamUser, m_IPCFailure);
	STEAM_RECORDER_EVENT(USteamUser, m_OnSteamServerConnectFailure);
	STEAM_RECORDER_EVENT(USteamUser, m_OnSteamServersConnected);
	STEAM_RECORDER_EVENT(USteamUser, m_OnSteamServersDisconnected);
	STEAM_RECORDER_EVENT(USteamUser, m_OnStoreAuthURLResponse);
	STEAM_RECORDER_EVENT(USteamUser, m_OnValidateAuthTicketResponse);
	STEAM_RECORDER_EVENT(USteamUserStats, m_OnGlobalAchievementPercentagesReady);
	STEAM_RECORDER_EVENT(USteamUserStats, m_OnGlobalStatsReceived);
	STEAM_RECORDER_EVENT(USteamUserStats, m_OnLeaderboardFindResult);
	STEAM_RECORDER_EVENT(USteamUserStats, m_OnLeaderboardScoresDownloaded);
	STEAM_RECORDER_EVENT(USteamUserStats, m_OnLeaderboardScoreUploaded);
	STEAM_RECORDER_EVENT(USteamUserStats, m_OnLeaderboardUGCSet);
	STEAM_RECORDER_EVENT(USteamUserStats, m_OnNumberOfCurrentPlayers);
	STEAM_RECORDER_EVENT(USteamUserStats, m_OnUserAchievementIconFetched);
	STEAM_RECORDER_EVENT(USteamUserStats, m_OnUserAchievementStored);
	STEAM_RECORDER_EVENT(USteamUserStats, m_OnUserStatsReceived);
	STEAM_RECORDER_EVENT(USteamUserStats, m_OnUserStatsStored);
	STEAM_RECORDER_EVENT(USteamUserStats, m_OnUserStatsUnloaded);
}
