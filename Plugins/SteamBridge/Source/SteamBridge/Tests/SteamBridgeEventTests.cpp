// Every event of the wrapper classes: one record per registered callback id is posted, pumped, and
// the event must fire exactly once with its parameters converted as the class states.
#include "SteamBridgeTestFixture.h"
#include "SteamEventRecorder.h"

#include "SteamApps.h"
#include "SteamFriends.h"
#include "SteamGameServer.h"
#include "SteamGameServerStats.h"
#include "SteamHTMLSurface.h"
#include "SteamHTTP.h"
#include "SteamInventory.h"
#include "SteamMatchmaking.h"
#include "SteamMusic.h"
#include "SteamParties.h"
#include "SteamRemotePlay.h"
#include "SteamRemoteStorage.h"
#include "SteamScreenshots.h"
#include "SteamUGC.h"
#include "SteamUser.h"
#include "SteamUserStats.h"
#include "SteamUtils.h"
#include "SteamVideo.h"

#include <cstring>
#include <functional>
#include <set>
#include <string>

namespace
{
// One row of the table: which callback id is meant, how to post a record for it, and the text the
// recorder must have logged after the pump. Ids may repeat, since a field with several interesting
// values gets one row per value.
struct FEventCase
{
	// Read from the record type itself, so the id that is checked for registration cannot drift
	// from the record that is posted.
	int32 CallbackId;
	// Builds and queues a fresh record on each call. Nothing is posted while the table is being
	// built, so the table can be rebuilt freely to count or name the tests.
	std::function<bool(ISteamworksTestControl&)> Post;
	// Has three forms: the full text of the logged call, the NoBroadcast pointer for a callback
	// that must stay silent, or null where the test builds the text at run time. The pointer is
	// not owned; the rows use literals, which live as long as the program.
	const TCHAR* Expected;
};

// Makes a row from a record type and a function that fills it in. TRecord has to be named at each
// use because it cannot be deduced from a lambda; naming it also gives the lambdas' "auto&"
// parameter its type.
template <typename TRecord>
FEventCase Case(std::function<void(TRecord&)> Fill, const TCHAR* Expected)
{
	// Fill is captured by copy because the parameter is gone by the time a test calls Post.
	return {TRecord::k_iCallback,
			[Fill](ISteamworksTestControl& Control)
			{
				TRecord Record;
				std::memset(static_cast<void*>(&Record), 0, sizeof(Record));
				Fill(Record);
				return SteamworksEnqueue(Control, Record);
			},
			Expected};
}

// Copies text into a fixed character array of a record. The array is taken by reference so that
// sizeof gives its full size; a plain pointer would give the size of the pointer.
template <typename TText>
void CopyText(TText& Field, const char* Text)
{
	// strncpy fills the rest of the field with zeros, but adds no terminator when the text is as
	// long as the field. Pass shorter text here; cases that want an unterminated field fill it
	// with memset or memcpy.
	std::strncpy(Field, Text, sizeof(Field));
}

// All the rows of one wrapper class. The position of an entry in the table is the parameter of the
// tests below, so a new entry adds its own test instances without further changes.
struct FClassEvents
{
	// Held as a function, so building the table merely to count its entries does not ask for a
	// class object.
	UClass* (*StaticClass)();
	// Must not be empty: the test with the destroyed object uses the first row as its sample.
	std::vector<FEventCase> Cases;
	// Events declared for scripts that no callback feeds.
	int32 Unregistered = 0;
	// Whether the class registers game-server callbacks (dispatched by the game server's pump).
	bool bGameServer = false;
};

// The expectation of a registered callback whose event is not broadcast.
const TCHAR* const NoBroadcast = TEXT("<no broadcast>");

// The base id for the cases. Records with several ids use User + 1 and User + 2 for the others, so
// swapped parameters show up in the text. The value lies above 2^53, where a double can no longer
// tell User from User + 1, so a lossy conversion on the way would show as well.
constexpr uint64 User = 76561197960287930ULL;

// Builds the table anew on each call and returns it by value. Most rows use values at the edge of
// a type, such as all bits set, to pin down how each field is converted.
std::vector<FClassEvents> AllClassEvents()
{
	return {
		{&USteamUGC::StaticClass,
		 {
			 Case<AddAppDependencyResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 // All bits set must come out as 18446744073709551615, so this id has to stay
					 // unsigned over its full 64 bits.
					 R.m_nPublishedFileId = ~0ULL;
					 // The app id reaches the event as a signed number with the same bits:
					 // 0xFFFFFFFF becomes -1, while an ordinary id such as 480 looks the same
					 // either way.
					 R.m_nAppID = 0xFFFFFFFFu;
				 },
				 TEXT("m_OnAddAppDependencyResult(OK, 18446744073709551615, -1)")),
			 Case<AddUGCDependencyResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultFail;
					 R.m_nPublishedFileId = 1;
					 R.m_nChildPublishedFileId = 2;
				 },
				 TEXT("m_OnAddUGCDependencyResult(Fail, 1, 2)")),
			 Case<CreateItemResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_nPublishedFileId = 3;
					 // A value other than 0 or 1 must still arrive as True here. Some flags
					 // further down follow a stricter rule, so the expectation has to be chosen
					 // per event.
					 R.m_bUserNeedsToAcceptWorkshopLegalAgreement = 2;
				 },
				 TEXT("m_OnCreateItemResult(OK, 3, True)")),
			 Case<DownloadItemResult_t>(
				 [](auto& R)
				 {
					 R.m_unAppID = 480;
					 R.m_nPublishedFileId = 4;
					 R.m_eResult = k_EResultOK;
				 },
				 TEXT("m_OnDownloadItemResult(480, 4, OK)")),
			 Case<GetAppDependenciesResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_nPublishedFileId = 5;
					 R.m_rgAppIDs[0] = 480;
					 R.m_rgAppIDs[1] = 0xFFFFFFFFu;
					 // Lies beyond the count of 2 set below, yet the 9 is expected at the end of
					 // the list. The event passes the whole array of 32 entries and leaves it to
					 // the listener to apply the count.
					 R.m_rgAppIDs[31] = 9;
					 R.m_nNumAppDependencies = 2;
					 R.m_nTotalNumAppDependencies = 2;
				 },
				 TEXT("m_OnGetAppDependenciesResult(OK, 5, "
					  "(480,-1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9), 2, 2)")),
			 Case<DeleteItemResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_nPublishedFileId = 6;
				 },
				 TEXT("m_OnDeleteItemResult(OK, 6)")),
			 Case<GetUserItemVoteResult_t>(
				 [](auto& R)
				 {
					 R.m_nPublishedFileId = 7;
					 R.m_eResult = k_EResultOK;
					 // The three flags are set to differing values, giving True, False, True, so a
					 // mix-up of the middle one with a neighbour is caught.
					 R.m_bVotedUp = 2;
					 R.m_bVotedDown = 0;
					 R.m_bVoteSkipped = 1;
				 },
				 TEXT("m_OnGetUserItemVoteResult(7, OK, True, False, True)")),
			 Case<ItemInstalled_t>(
				 [](auto& R)
				 {
					 R.m_unAppID = 480;
					 R.m_nPublishedFileId = 8;
				 },
				 TEXT("m_OnItemInstalled(480, 8)")),
			 Case<RemoveAppDependencyResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_nPublishedFileId = 9;
					 R.m_nAppID = 480;
				 },
				 TEXT("m_OnRemoveAppDependencyResult(OK, 9, 480)")),
			 Case<RemoveUGCDependencyResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_nPublishedFileId = 1;
					 R.m_nChildPublishedFileId = 2;
				 },
				 TEXT("m_OnRemoveUGCDependencyResult(OK, 1, 2)")),
			 Case<SetUserItemVoteResult_t>(
				 [](auto& R)
				 {
					 R.m_nPublishedFileId = 7;
					 R.m_eResult = k_EResultOK;
					 R.m_bVoteUp = 5;
				 },
				 TEXT("m_OnSetUserItemVoteResult(7, OK, True)")),
			 Case<StartPlaytimeTrackingResult_t>([](auto& R) { R.m_eResult = k_EResultOK; },
												 TEXT("m_OnStartPlaytimeTrackingResult(OK)")),
			 Case<SteamUGCQueryCompleted_t>(
				 [](auto& R)
				 {
					 // The query handle keeps its unsigned 64-bit value, whereas the total of
					 // matching results below turns into -1.
					 R.m_handle = ~0ULL;
					 R.m_eResult = k_EResultOK;
					 R.m_unNumResultsReturned = 50;
					 R.m_unTotalMatchingResults = 0xFFFFFFFFu;
					 R.m_bCachedData = 1;
					 // The cursor does not appear in the expected text: the event has five
					 // parameters and none of them carries it.
					 CopyText(R.m_rgchNextCursor, "cursor");
				 },
				 TEXT("m_OnSteamUGCQueryCompleted(18446744073709551615, OK, 50, -1, True)")),
			 Case<StopPlaytimeTrackingResult_t>([](auto& R) { R.m_eResult = k_EResultFail; },
												TEXT("m_OnStopPlaytimeTrackingResult(Fail)")),
			 Case<SubmitItemUpdateResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_bUserNeedsToAcceptWorkshopLegalAgreement = 0;
					 // Filled in although the event passes on just the result and the agreement
					 // flag; the id must not turn up in the text.
					 R.m_nPublishedFileId = 9;
				 },
				 TEXT("m_OnSubmitItemUpdateResult(OK, False)")),
			 Case<UserFavoriteItemsListChanged_t>(
				 [](auto& R)
				 {
					 R.m_nPublishedFileId = 9;
					 R.m_eResult = k_EResultOK;
					 R.m_bWasAddRequest = 1;
				 },
				 TEXT("m_OnUserFavoriteItemsListChanged(9, OK, True)")),
		 }},
		{&USteamUser::StaticClass,
		 {
			 Case<ClientGameServerDeny_t>(
				 [](auto& R)
				 {
					 R.m_uAppID = 480;
					 // The address is read from the highest byte down: C0, A8, 01, 14 gives
					 // 192.168.1.20. Reading it in the opposite order would give 20.1.168.192.
					 R.m_unGameServerIP = 0xC0A80114u;
					 // The highest port has to stay 65535; going through a signed 16-bit number
					 // would make it -1.
					 R.m_usGameServerPort = 65535;
					 // For this flag 2 means False, and the next case shows that 1 means True. The
					 // event therefore compares with 1 and does not test for nonzero.
					 R.m_bSecure = 2;
					 // Only the low byte decides the reason: 0x103 is cut to 3, which is
					 // NotLoggedOn. A plain 3 gives the same name in the GSClientKick_t case.
					 R.m_uReason = 0x103;
				 },
				 TEXT("m_OnClientGameServerDeny(480, 192.168.1.20, 65535, False, NotLoggedOn)")),
			 Case<ClientGameServerDeny_t>([](auto& R) { R.m_bSecure = 1; },
										  TEXT("m_OnClientGameServerDeny(0, 0.0.0.0, 0, True, Invalid)")),
			 Case<DurationControl_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_appid = 0xFFFFFFFFu;
					 R.m_bApplicable = 2;
					 R.m_csecsLast5h = 3600;
					 // Cast from plain numbers so that the mapping itself is pinned: 1 must appear
					 // as Half, and 2 in the next field as ThreeHours.
					 R.m_progress = static_cast<EDurationControlProgress>(1);
					 R.m_notification = static_cast<EDurationControlNotification>(2);
					 R.m_csecsToday = 5;
					 R.m_csecsRemaining = 6;
				 },
				 TEXT("m_OnDurationControl(OK, -1, True, 3600, Half, ThreeHours)")),
			 Case<GameWebCallback_t>([](auto& R) { CopyText(R.m_szURL, "https://wrenhollow.example/\xc3\xbc"); },
									 TEXT("m_OnGameWeb(https://wrenhollow.example/\u00fc)")),
			 Case<GetAuthSessionTicketResponse_t>(
				 [](auto& R)
				 {
					 R.m_hAuthTicket = 77;
					 R.m_eResult = k_EResultFail;
				 },
				 TEXT("m_OnGetAuthSessionTicketResponse(77, Fail)")),
			 Case<IPCFailure_t>([](auto& R) { R.m_eFailureType = 1; }, TEXT("m_IPCFailure(PipeFail)")),
			 Case<SteamServerConnectFailure_t>(
				 [](auto& R)
				 {
					 // Results are narrowed to one byte too: 0x110 is 272, its low byte is 0x10 or
					 // 16, and 16 is Timeout.
					 R.m_eResult = static_cast<EResult>(0x110);
					 R.m_bStillRetrying = 3;
				 },
				 TEXT("m_OnSteamServerConnectFailure(Timeout, True)")),
			 Case<SteamServersConnected_t>([](auto&) {}, TEXT("m_OnSteamServersConnected()")),
			 Case<SteamServersDisconnected_t>([](auto& R) { R.m_eResult = k_EResultNoConnection; },
											  TEXT("m_OnSteamServersDisconnected(NoConnection)")),
			 Case<StoreAuthURLResponse_t>([](auto& R) { std::memset(R.m_szURL, 'a', sizeof(R.m_szURL)); }, nullptr),
			 Case<ValidateAuthTicketResponse_t>(
				 [](auto& R)
				 {
					 R.m_SteamID = CSteamID(User);
					 R.m_eAuthSessionResponse = static_cast<EAuthSessionResponse>(4);
					 // The owner differs from the user by one, so the test notices if the same id
					 // is passed twice or the two change places.
					 R.m_OwnerSteamID = CSteamID(User + 1);
				 },
				 TEXT("m_OnValidateAuthTicketResponse(76561197960287930, LoggedInElseWhere, 76561197960287931)")),
		 }},
		{&USteamUserStats::StaticClass,
		 {
			 Case<GlobalAchievementPercentagesReady_t>(
				 [](auto& R)
				 {
					 // The game id comes out signed, as -1, unlike the published file ids above.
					 R.m_nGameID = ~0ULL;
					 R.m_eResult = k_EResultOK;
				 },
				 TEXT("m_OnGlobalAchievementPercentagesReady(-1, OK)")),
			 Case<GlobalStatsReceived_t>(
				 [](auto& R)
				 {
					 R.m_nGameID = 480;
					 R.m_eResult = k_EResultFail;
				 },
				 TEXT("m_OnGlobalStatsReceived(480, Fail)")),
			 Case<LeaderboardFindResult_t>(
				 [](auto& R)
				 {
					 R.m_hSteamLeaderboard = 123;
					 // Here too only 1 counts as found: 2 gives False, and the case that follows
					 // gives True for 1.
					 R.m_bLeaderboardFound = 2;
				 },
				 TEXT("m_OnLeaderboardFindResult(123, False)")),
			 Case<LeaderboardFindResult_t>([](auto& R) { R.m_bLeaderboardFound = 1; },
										   TEXT("m_OnLeaderboardFindResult(0, True)")),
			 Case<LeaderboardScoresDownloaded_t>(
				 [](auto& R)
				 {
					 R.m_hSteamLeaderboard = 123;
					 // The two handles and the count all differ, which fixes their order in the
					 // event.
					 R.m_hSteamLeaderboardEntries = 456;
					 R.m_cEntryCount = 7;
				 },
				 TEXT("m_OnLeaderboardScoresDownloaded(123, 456, 7)")),
			 Case<LeaderboardScoreUploaded_t>(
				 [](auto& R)
				 {
					 R.m_bSuccess = 1;
					 R.m_hSteamLeaderboard = 123;
					 // Scores are signed, so a negative one has to survive unchanged.
					 R.m_nScore = -5;
					 // Gives False because it is not exactly 1, next to m_bSuccess, which is 1 and
					 // gives True.
					 R.m_bScoreChanged = 2;
					 R.m_nGlobalRankNew = 1;
					 R.m_nGlobalRankPrevious = 9;
				 },
				 TEXT("m_OnLeaderboardScoreUploaded(True, 123, -5, False, 1, 9)")),
			 Case<LeaderboardUGCSet_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_hSteamLeaderboard = 123;
				 },
				 TEXT("m_OnLeaderboardUGCSet(OK, 123)")),
			 Case<NumberOfCurrentPlayers_t>(
				 [](auto& R)
				 {
					 R.m_bSuccess = 1;
					 R.m_cPlayers = 1000;
				 },
				 TEXT("m_OnNumberOfCurrentPlayers(True, 1000)")),
			 Case<UserAchievementIconFetched_t>(
				 [](auto& R)
				 {
					 R.m_nGameID = 480;
					 CopyText(R.m_rgchAchievementName, "ACH_WIN");
					 // Gives True for 2, in contrast to the leaderboard flags of the same class.
					 R.m_bAchieved = 2;
					 R.m_nIconHandle = 42;
				 },
				 TEXT("m_OnUserAchievementIconFetched(480, ACH_WIN, True, 42)")),
			 Case<UserAchievementStored_t>(
				 [](auto& R)
				 {
					 R.m_nGameID = 480;
					 R.m_bGroupAchievement = 2;
					 // The name is set after the group flag and before the progress, which is also
					 // the order of the event's parameters.
					 CopyText(R.m_rgchAchievementName, "ACH_TRAVEL");
					 // The progress turns signed in the event: all bits set gives -1, while the
					 // maximum of 10 is unaffected.
					 R.m_nCurProgress = 0xFFFFFFFFu;
					 R.m_nMaxProgress = 10;
				 },
				 TEXT("m_OnUserAchievementStored(480, True, ACH_TRAVEL, -1, 10)")),
			 Case<UserStatsReceived_t>(
				 [](auto& R)
				 {
					 R.m_nGameID = 480;
					 R.m_eResult = k_EResultFail;
					 R.m_steamIDUser = CSteamID(User);
				 },
				 TEXT("m_OnUserStatsReceived(480, Fail, 76561197960287930)")),
			 Case<UserStatsStored_t>(
				 [](auto& R)
				 {
					 R.m_nGameID = 480;
					 R.m_eResult = k_EResultOK;
				 },
				 TEXT("m_OnUserStatsStored(480, OK)")),
			 Case<UserStatsUnloaded_t>([](auto& R) { R.m_steamIDUser = CSteamID(User); },
									   TEXT("m_OnUserStatsUnloaded(76561197960287930)")),
		 }},
		{&USteamApps::StaticClass,
		 {
			 Case<DlcInstalled_t>([](auto& R) { R.m_nAppID = 0x80000000u; }, TEXT("m_OnDlcInstalled(-2147483648)")),
			 // The digest is hex text whatever its bytes: a zero byte and invalid UTF-8 included.
			 Case<FileDetailsResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 // The file size is passed on as a signed number, so the largest unsigned
					 // value is expected as -1.
					 R.m_ulFileSize = 0xFFFFFFFFFFFFFFFFULL;
					 // Each byte becomes two lowercase digits, the high half first, so 20 bytes
					 // give 40 characters that start with ff00c328. The zero in second place would
					 // cut the digest short if it were handled as a C string.
					 const uint8 Digest[20] = {0xff, 0x00, 0xc3, 0x28, 0x01, 0x23, 0x45, 0x67, 0x89, 0xab,
											   0xcd, 0xef, 0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe};
					 std::memcpy(R.m_FileSHA, Digest, sizeof(Digest));
					 // The top bit makes the flags negative: 0x80000001 is 2147483649, and taking
					 // away 2^32 leaves -2147483647.
					 R.m_unFlags = 0x80000001u;
				 },
				 TEXT("m_OnFileDetailsResult(OK, -1, ff00c328012345678") TEXT("9abcdef1032547698badcfe, -2147483647)")),
			 Case<NewUrlLaunchParameters_t>([](auto&) {}, TEXT("m_OnNewUrlLaunchParameters()")),
		 }},
		{&USteamFriends::StaticClass,
		 {
			 Case<AvatarImageLoaded_t>(
				 [](auto& R)
				 {
					 R.m_steamID = CSteamID(User);
					 R.m_iImage = 5;
					 // Width and height differ, so passing them in the wrong order would fail.
					 R.m_iWide = 64;
					 R.m_iTall = 32;
				 },
				 TEXT("m_OnAvatarImageLoaded(76561197960287930, 5, 64, 32)")),
			 Case<ClanOfficerListResponse_t>(
				 [](auto& R)
				 {
					 R.m_steamIDClan = CSteamID(User);
					 R.m_cOfficers = 3;
					 // Must be exactly 1 to count as success, so 2 gives False. The activity
					 // counts case right after this one accepts 2 as True.
					 R.m_bSuccess = 2;
				 },
				 TEXT("m_OnClanOfficerListResponse(76561197960287930, 3, False)")),
			 Case<DownloadClanActivityCountsResult_t>([](auto& R) { R.m_bSuccess = 2; },
													  TEXT("m_OnDownloadClanActivityCountsResult(True)")),
			 Case<FriendRichPresenceUpdate_t>(
				 [](auto& R)
				 {
					 R.m_steamIDFriend = CSteamID(User);
					 R.m_nAppID = 0xFFFFFFFFu;
				 },
				 TEXT("m_OnFriendRichPresenceUpdate(76561197960287930, -1)")),
			 Case<FriendsEnumerateFollowingList_t>(
				 [](auto& R)
				 {
					 // This callback is registered and has an event, but posting the record must
					 // log no call at all. It still needs a row, because the test compares the
					 // number of ids with the number of events.
					 R.m_eResult = k_EResultOK;
					 R.m_nResultsReturned = 1;
				 },
				 NoBroadcast),
			 Case<FriendsGetFollowerCount_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_steamID = CSteamID(User);
					 R.m_nCount = 12;
				 },
				 TEXT("m_OnFriendsGetFollowerCount(OK, 76561197960287930, 12)")),
			 Case<FriendsIsFollowing_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultFail;
					 R.m_steamID = CSteamID(User);
					 // A 3 is accepted as True, independent of the failed result next to it.
					 R.m_bIsFollowing = 3;
				 },
				 TEXT("m_OnFriendsIsFollowing(Fail, 76561197960287930, True)")),
			 Case<GameConnectedChatJoin_t>(
				 [](auto& R)
				 {
					 // The chat comes first and the user second, and the ids differ by one to keep
					 // them apart.
					 R.m_steamIDClanChat = CSteamID(User + 1);
					 R.m_steamIDUser = CSteamID(User);
				 },
				 TEXT("m_OnGameConnectedChatJoin(76561197960287931, 76561197960287930)")),
			 Case<GameConnectedChatLeave_t>(
				 [](auto& R)
				 {
					 R.m_steamIDClanChat = CSteamID(User + 1);
					 R.m_steamIDUser = CSteamID(User);
					 R.m_bKicked = 2;
					 R.m_bDropped = 0;
				 },
				 TEXT("m_OnGameConnectedChatLeave(76561197960287931, 76561197960287930, True, False)")),
			 Case<GameConnectedClanChatMsg_t>(
				 [](auto& R)
				 {
					 R.m_steamIDClanChat = CSteamID(User + 1);
					 R.m_steamIDUser = CSteamID(User);
					 // Message ids are signed, so -3 is passed on as it is.
					 R.m_iMessageID = -3;
				 },
				 TEXT("m_OnGameConnectedClanChatMsg(76561197960287931, 76561197960287930, -3)")),
			 Case<GameConnectedFriendChatMsg_t>(
				 [](auto& R)
				 {
					 R.m_steamIDUser = CSteamID(User);
					 R.m_iMessageID = 8;
				 },
				 TEXT("m_OnGameConnectedFriendChatMsg(76561197960287930, 8)")),
			 Case<GameLobbyJoinRequested_t>(
				 [](auto& R)
				 {
					 R.m_steamIDLobby = CSteamID(User + 1);
					 R.m_steamIDFriend = CSteamID(User);
				 },
				 TEXT("m_OnGameLobbyJoinRequested(76561197960287931, 76561197960287930)")),
			 Case<GameOverlayActivated_t>([](auto& R) { R.m_bActive = 1; }, TEXT("m_OnGameOverlayActivated(True)")),
			 Case<GameOverlayActivated_t>([](auto& R) { R.m_bActive = 2; }, TEXT("m_OnGameOverlayActivated(False)")),
			 Case<GameRichPresenceJoinRequested_t>(
				 [](auto& R)
				 {
					 R.m_steamIDFriend = CSteamID(User);
					 // The two bytes C3 A9 are one character in UTF-8, U+00E9. Converting byte by
					 // byte would give two characters instead.
					 CopyText(R.m_rgchConnect, "+join \xc3\xa9");
				 },
				 TEXT("m_OnGameRichPresenceJoinRequested(76561197960287930, +join \u00e9)")),
			 Case<GameServerChangeRequested_t>(
				 [](auto& R)
				 {
					 CopyText(R.m_rgchServer, "10.0.0.1:27015");
					 // Fills the whole field and leaves no terminator. The conversion has to stop
					 // at the end of the field by itself; reading on as a C string would run into
					 // whatever memory follows.
					 std::memset(R.m_rgchPassword, 'p', sizeof(R.m_rgchPassword));
				 },
				 TEXT("m_OnGameServerChangeRequested(10.0.0.1:27015, ")
					 TEXT("pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp)")),
			 Case<JoinClanChatRoomCompletionResult_t>(
				 [](auto& R)
				 {
					 R.m_steamIDClanChat = CSteamID(User);
					 // The low byte of 0x106 is 6, which is Banned.
					 R.m_eChatRoomEnterResponse = static_cast<EChatRoomEnterResponse>(0x106);
				 },
				 TEXT("m_OnJoinClanChatRoomCompletionResult(76561197960287930, Banned)")),
			 // The lowest change flag picks the one change the event carries.
			 Case<PersonaStateChange_t>(
				 [](auto& R)
				 {
					 R.m_ulSteamID = User;
					 // The flags combine to 0x4040. The lowest bit set is 0x0040, so the event
					 // reports ChangeAvatar and drops the other change. The two cases after this
					 // one cover a single flag and no flag, which gives None.
					 R.m_nChangeFlags = 0x0040 | 0x4000;
				 },
				 TEXT("m_OnPersonaStateChange(76561197960287930, ChangeAvatar)")),
			 Case<PersonaStateChange_t>([](auto& R) { R.m_nChangeFlags = 0x0001; },
										TEXT("m_OnPersonaStateChange(0, ChangeName)")),
			 Case<PersonaStateChange_t>([](auto& R) { R.m_nChangeFlags = 0; }, TEXT("m_OnPersonaStateChange(0, None)")),
		 },
		 1},
		{&USteamGameServer::StaticClass,
		 {
			 Case<AssociateWithClanResult_t>([](auto& R) { R.m_eResult = static_cast<EResult>(0x102); },
											 TEXT("m_OnAssociateWithClanResult(Fail)")),
			 Case<ComputeNewPlayerCompatibilityResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_cPlayersThatDontLikeCandidate = 1;
					 R.m_cPlayersThatCandidateDoesntLike = 2;
					 // A negative third count shows that these numbers are signed; all three
					 // differ so that their order is checked too.
					 R.m_cClanPlayersThatDontLikeCandidate = -3;
					 R.m_SteamIDCandidate = CSteamID(User);
				 },
				 TEXT("m_OnComputeNewPlayerCompatibilityResult(OK, 1, 2, -3, 76561197960287930)")),
			 Case<GSClientApprove_t>(
				 [](auto& R)
				 {
					 R.m_SteamID = CSteamID(User);
					 R.m_OwnerSteamID = CSteamID(User + 1);
				 },
				 TEXT("m_OnGSClientApprove(76561197960287930, 76561197960287931)")),
			 Case<GSClientDeny_t>(
				 [](auto& R)
				 {
					 R.m_SteamID = CSteamID(User);
					 // The low byte of 0x105 is 5, which is Cheater.
					 R.m_eDenyReason = static_cast<EDenyReason>(0x105);
					 CopyText(R.m_rgchOptionalText, "cheat \xc3\xa9");
				 },
				 TEXT("m_OnGSClientDeny(76561197960287930, Cheater, cheat \u00e9)")),
			 Case<GSClientGroupStatus_t>(
				 [](auto& R)
				 {
					 R.m_SteamIDUser = CSteamID(User);
					 R.m_SteamIDGroup = CSteamID(User + 1);
					 // Nonzero is enough for membership, and the officer flag is set the other way
					 // so that the two cannot be swapped unnoticed.
					 R.m_bMember = 2;
					 R.m_bOfficer = 0;
				 },
				 TEXT("m_OnGSClientGroupStatus(76561197960287930, 76561197960287931, True, False)")),
			 Case<GSClientKick_t>(
				 [](auto& R)
				 {
					 R.m_SteamID = CSteamID(User);
					 // Unlike the deny case, this value needs no cutting, and it confirms that 3
					 // maps to NotLoggedOn.
					 R.m_eDenyReason = static_cast<EDenyReason>(3);
				 },
				 TEXT("m_OnGSClientKick(76561197960287930, NotLoggedOn)")),
			 Case<GSPolicyResponse_t>([](auto& R) { R.m_bSecure = 2; }, TEXT("m_OnGSPolicyResponse(False)")),
			 Case<GSPolicyResponse_t>([](auto& R) { R.m_bSecure = 1; }, TEXT("m_OnGSPolicyResponse(True)")),
		 },
		 0,
		 true},
		{&USteamGameServerStats::StaticClass,
		 {
			 Case<GSStatsReceived_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_steamIDUser = CSteamID(User);
				 },
				 TEXT("m_OnGSStatsReceived(OK, 76561197960287930)")),
			 Case<GSStatsStored_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultFail;
					 R.m_steamIDUser = CSteamID(User);
				 },
				 TEXT("m_OnGSStatsStored(Fail, 76561197960287930)")),
			 Case<GSStatsUnloaded_t>([](auto& R) { R.m_steamIDUser = CSteamID(User); },
									 TEXT("m_OnGSStatsUnloaded(76561197960287930)")),
		 }},
		{&USteamHTMLSurface::StaticClass,
		 {
			 Case<HTML_BrowserReady_t>([](auto& R) { R.unBrowserHandle = 1; }, TEXT("m_OnHTMLBrowserReady(1)")),
			 Case<HTML_CanGoBackAndForward_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.bCanGoBack = 2;
					 R.bCanGoForward = 0;
				 },
				 TEXT("m_OnHTMLCanGoBackAndForward(1, True, False)")),
			 Case<HTML_ChangedTitle_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 // The HTML records hold a pointer to the text, not the text itself, so the
					 // text has to stay alive until the pump; a literal does. Its length catches a
					 // conversion that limits the text by sizeof, which for a 64-bit pointer is
					 // eight bytes.
					 R.pchTitle = "T\xc3\xaftle of a page longer than eight bytes";
				 },
				 TEXT("m_OnHTMLChangedTitle(1, T\u00eftle of a page longer than eight bytes)")),
			 Case<HTML_CloseBrowser_t>([](auto& R) { R.unBrowserHandle = 0xFFFFFFFFu; },
									   TEXT("m_OnHTMLCloseBrowser(4294967295)")),
			 Case<HTML_FileOpenDialog_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.pchTitle = "Open";
					 // A null text pointer has to arrive as an empty parameter, which is why the
					 // expected text ends in a comma, a space and the bracket.
					 R.pchInitialFile = nullptr;
				 },
				 TEXT("m_OnHTMLFileOpenDialog(1, Open, )")),
			 Case<HTML_FinishedRequest_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.pchURL = "https://example.org/";
					 R.pchPageTitle = "Example";
				 },
				 TEXT("m_OnHTMLFinishedRequest(1, https://example.org/, Example)")),
			 Case<HTML_HideToolTip_t>([](auto& R) { R.unBrowserHandle = 1; }, TEXT("m_OnHTMLHideToolTip(1)")),
			 Case<HTML_HorizontalScroll_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.unScrollMax = 100;
					 // The scroll position is signed in the event and gives -1. The browser handle
					 // stays unsigned, as the HTML_CloseBrowser_t case shows with 4294967295.
					 R.unScrollCurrent = 0xFFFFFFFFu;
					 // Whole floats are logged without decimals, so 2.0 is expected as 2; the
					 // vertical scroll case has 0.5 for a fraction.
					 R.flPageScale = 2.0f;
					 R.bVisible = 3;
					 R.unPageSize = 50;
				 },
				 TEXT("m_OnHTMLHorizontalScroll(1, 100, -1, 2, True, 50)")),
			 Case<HTML_JSAlert_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.pchMessage = "alert!";
				 },
				 TEXT("m_OnHTMLJSAlert(1, alert!)")),
			 Case<HTML_JSConfirm_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.pchMessage = "sure?";
				 },
				 TEXT("m_OnHTMLJSConfirm(1, sure?)")),
			 Case<HTML_LinkAtPosition_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 // The position is set but not expected: the event carries the link and the
					 // two flags, without x and y.
					 R.x = 5;
					 R.y = 6;
					 R.pchURL = "https://link.example/";
					 R.bInput = 1;
					 R.bLiveLink = 0;
				 },
				 TEXT("m_OnHTMLLinkAtPosition(1, https://link.example/, True, False)")),
			 Case<HTML_NeedsPaint_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 // The pixel pointer must not be taken for text. The second parameter is
					 // expected to be empty even though readable characters sit behind the
					 // pointer.
					 R.pBGRA = "not text";
					 R.unWide = 4;
					 R.unTall = 2;
				 },
				 TEXT("m_OnHTMLNeedsPaint(1, , (X=2,Y=4), (X=0,Y=0), (X=0,Y=0), (X=0,Y=0), 0, 0)")),
			 Case<HTML_NewWindow_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.pchURL = "https://popup.example/";
					 R.unX = 10;
					 R.unY = 20;
					 R.unWide = 300;
					 R.unTall = 200;
					 // The event has no parameter for this handle, so the 9 must not appear in the
					 // text.
					 R.unNewWindow_BrowserHandle_IGNORE = 9;
				 },
				 TEXT("m_OnHTMLNewWindow(1, https://popup.example/, (X=10,Y=20), (X=200,Y=300))")),
			 Case<HTML_OpenLinkInNewTab_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.pchURL = "https://tab.example/";
				 },
				 TEXT("m_OnHTMLOpenLinkInNewTab(1, https://tab.example/)")),
			 Case<HTML_SearchResults_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.unResults = 3;
					 R.unCurrentMatch = 2;
				 },
				 TEXT("m_OnHTMLSearchResults(1, 3, 2)")),
			 Case<HTML_SetCursor_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 // The cursor is a plain integer in the record and is narrowed like the enums:
					 // the low byte of 0x102 is 2, which is dc_arrow.
					 R.eMouseCursor = 0x102;
				 },
				 TEXT("m_OnHTMLSetCursor(1, dc_arrow)")),
			 Case<HTML_ShowToolTip_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.pchMsg = "tip";
				 },
				 TEXT("m_OnHTMLShowToolTip(1, tip)")),
			 Case<HTML_StartRequest_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.pchURL = "https://start.example/";
					 R.pchTarget = "_blank";
					 R.pchPostData = "";
					 R.bIsRedirect = 2;
				 },
				 TEXT("m_OnHTMLStartRequest(1, https://start.example/, _blank, , True)")),
			 Case<HTML_StatusText_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 // Three UTF-8 bytes, E2 80 A6, have to become the single character U+2026.
					 R.pchMsg = "Loading\xe2\x80\xa6";
				 },
				 TEXT("m_OnHTMLStatusText(1, Loading\u2026)")),
			 Case<HTML_UpdateToolTip_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.pchMsg = "tip 2";
				 },
				 TEXT("m_OnHTMLUpdateToolTip(1, tip 2)")),
			 Case<HTML_URLChanged_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.pchURL = "https://moved.example/";
					 // The post data sits between the address and the redirect flag in the event,
					 // while the page title comes after that flag.
					 R.pchPostData = "a=1";
					 R.bIsRedirect = 1;
					 R.pchPageTitle = "Moved";
					 R.bNewNavigation = 0;
				 },
				 TEXT("m_OnHTMLURLChanged(1, https://moved.example/, a=1, True, Moved, False)")),
			 Case<HTML_VerticalScroll_t>(
				 [](auto& R)
				 {
					 R.unBrowserHandle = 1;
					 R.unScrollMax = 7;
					 R.unScrollCurrent = 8;
					 R.flPageScale = 0.5f;
					 R.bVisible = 0;
					 R.unPageSize = 9;
				 },
				 TEXT("m_OnHTMLVerticalScroll(1, 7, 8, 0.5, False, 9)")),
		 }},
		{&USteamHTTP::StaticClass,
		 {
			 Case<HTTPRequestCompleted_t>(
				 [](auto& R)
				 {
					 R.m_hRequest = 9;
					 // The context value comes back signed, so a caller who stored all bits set
					 // sees -1 in each of the three request events.
					 R.m_ulContextValue = ~0ULL;
					 R.m_bRequestSuccessful = 2;
					 R.m_eStatusCode = static_cast<EHTTPStatusCode>(200);
					 R.m_unBodySize = 0xFFFFFFFFu;
				 },
				 TEXT("m_OnHTTPRequestCompleted(9, -1, True, e_200OK, -1)")),
			 Case<HTTPRequestCompleted_t>([](auto& R) { R.m_eStatusCode = static_cast<EHTTPStatusCode>(404); },
										  TEXT("m_OnHTTPRequestCompleted(0, 0, False, 40, 0)")),
			 Case<HTTPRequestDataReceived_t>(
				 [](auto& R)
				 {
					 R.m_hRequest = 9;
					 R.m_ulContextValue = ~0ULL;
					 // Offsets of 2 GiB and more turn negative in the event: 0x80000000 becomes
					 // -2147483648.
					 R.m_cOffset = 0x80000000u;
					 R.m_cBytesReceived = 512;
				 },
				 TEXT("m_OnHTTPRequestDataReceived(9, -1, -2147483648, 512)")),
			 Case<HTTPRequestHeadersReceived_t>(
				 [](auto& R)
				 {
					 R.m_hRequest = 9;
					 R.m_ulContextValue = ~0ULL;
				 },
				 TEXT("m_OnHTTPRequestHeadersReceived(9, -1)")),
		 }},
		{&USteamInventory::StaticClass,
		 {
			 Case<SteamInventoryDefinitionUpdate_t>([](auto&) {}, TEXT("m_OnSteamInventoryDefinitionUpdate()")),
			 Case<SteamInventoryEligiblePromoItemDefIDs_t>(
				 [](auto& R)
				 {
					 R.m_result = k_EResultOK;
					 R.m_steamID = CSteamID(User);
					 R.m_numEligiblePromoItemDefs = 4;
					 // Any nonzero value will do for this flag, so 2 is True.
					 R.m_bCachedData = 2;
				 },
				 TEXT("m_OnSteamInventoryEligiblePromoItemDefIDs(OK, 76561197960287930, 4, True)")),
			 Case<SteamInventoryFullUpdate_t>([](auto& R) { R.m_handle = -1; },
											  TEXT("m_OnSteamInventoryFullUpdate(-1)")),
			 Case<SteamInventoryResultReady_t>(
				 [](auto& R)
				 {
					 R.m_handle = 3;
					 R.m_result = k_EResultFail;
				 },
				 TEXT("m_OnSteamInventoryResultReady(3, Fail)")),
			 Case<SteamInventoryStartPurchaseResult_t>(
				 [](auto& R)
				 {
					 R.m_result = k_EResultOK;
					 // The order id is passed on signed, and the transaction id of 7 shows which
					 // of the two comes first.
					 R.m_ulOrderID = ~0ULL;
					 R.m_ulTransID = 7;
				 },
				 TEXT("m_OnSteamInventoryStartPurchaseResult(OK, -1, 7)")),
			 Case<SteamInventoryRequestPricesResult_t>(
				 [](auto& R)
				 {
					 R.m_result = k_EResultOK;
					 // Copies four characters without the terminator that the literal has as its
					 // fifth byte. The currency field has room for just these four, so the
					 // conversion has to go by the size of the field.
					 std::memcpy(R.m_rgchCurrency, "USDX", 4);
				 },
				 TEXT("m_OnSteamInventoryRequestPricesResult(OK, USDX)")),
		 }},
		{&USteamMatchmaking::StaticClass,
		 {
			 Case<FavoritesListAccountsUpdated_t>([](auto& R) { R.m_eResult = k_EResultOK; },
												  TEXT("m_OnFavoritesListAccountsUpdated(OK)")),
			 Case<FavoritesListChanged_t>(
				 [](auto& R)
				 {
					 R.m_nIP = 0xC0A80114u;
					 R.m_nQueryPort = 27016;
					 R.m_nConnPort = 65535;
					 R.m_nAppID = 480;
					 R.m_nFlags = 6;
					 R.m_bAdd = 2;
					 // The account id stays unsigned, 4294967295, although an app id with the same
					 // bits would come out as -1.
					 R.m_unAccountId = 0xFFFFFFFFu;
				 },
				 TEXT("m_OnFavoritesListChanged(192.168.1.20, 27016, 65535, 480, (Favorite,History), True, "
					  "4294967295)")),
			 Case<LobbyChatMsg_t>(
				 [](auto& R)
				 {
					 R.m_ulSteamIDLobby = User + 1;
					 R.m_ulSteamIDUser = User;
					 // The entry type is a plain number in the record, and 4 has to be reported as
					 // Emote.
					 R.m_eChatEntryType = 4;
					 R.m_iChatID = 0xFFFFFFFFu;
				 },
				 TEXT("m_OnLobbyChatMsg(76561197960287931, 76561197960287930, Emote, -1)")),
			 Case<LobbyChatUpdate_t>(
				 [](auto& R)
				 {
					 R.m_ulSteamIDLobby = User + 1;
					 R.m_ulSteamIDUserChanged = User;
					 R.m_ulSteamIDMakingChange = User + 2;
					 // 0x0A is 0x02 and 0x08 together, so both Left and Kicked are expected. This
					 // event reports the whole set of flags, where the persona event picks a
					 // single one.
					 R.m_rgfChatMemberStateChange = 0x0A;
				 },
				 TEXT("m_OnLobbyChatUpdate(76561197960287931, 76561197960287930, 76561197960287932, (Left,Kicked))")),
			 Case<LobbyCreated_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_ulSteamIDLobby = User + 1;
				 },
				 TEXT("m_OnLobbyCreated(OK, 76561197960287931)")),
			 Case<LobbyDataUpdate_t>(
				 [](auto& R)
				 {
					 R.m_ulSteamIDLobby = User + 1;
					 R.m_ulSteamIDMember = User;
					 // Success needs exactly 1, so 2 is reported as False.
					 R.m_bSuccess = 2;
				 },
				 TEXT("m_OnLobbyDataUpdate(76561197960287931, 76561197960287930, False)")),
			 Case<LobbyEnter_t>(
				 [](auto& R)
				 {
					 R.m_ulSteamIDLobby = User + 1;
					 // The permissions are not passed on; the event goes from the lobby id
					 // straight to the locked flag.
					 R.m_rgfChatPermissions = 0xFF;
					 R.m_bLocked = 3;
					 // The low byte of 0x101 is 1, which is Success.
					 R.m_EChatRoomEnterResponse = 0x101;
				 },
				 TEXT("m_OnLobbyEnter(76561197960287931, True, Success)")),
			 Case<LobbyGameCreated_t>(
				 [](auto& R)
				 {
					 R.m_ulSteamIDLobby = User + 1;
					 // An odd number above 2^53 that a double cannot hold exactly, so the digits
					 // match only if the id stays an integer throughout.
					 R.m_ulSteamIDGameServer = 90071992547409921ULL;
					 // The bytes 7F, 00, 00, 01 read from the top give 127.0.0.1.
					 R.m_unIP = 0x7F000001u;
					 R.m_usPort = 65535;
				 },
				 TEXT("m_OnLobbyGameCreated(76561197960287931, 90071992547409921, 127.0.0.1, 65535)")),
			 Case<LobbyInvite_t>(
				 [](auto& R)
				 {
					 R.m_ulSteamIDUser = User;
					 R.m_ulSteamIDLobby = User + 1;
					 // Only the low 32 bits reach the event: the upper half 0x12345678 is dropped
					 // and 0xFFFFFFFF is read as -1.
					 R.m_ulGameID = 0x12345678FFFFFFFFULL;
				 },
				 TEXT("m_OnLobbyInvite(76561197960287930, 76561197960287931, -1)")),
			 Case<LobbyMatchList_t>([](auto& R) { R.m_nLobbiesMatching = 0xFFFFFFFFu; },
									TEXT("m_OnLobbyMatchList(-1)")),
		 }},
		{&USteamMusic::StaticClass,
		 {
			 Case<PlaybackStatusHasChanged_t>([](auto&) {}, TEXT("m_OnPlaybackStatusHasChanged()")),
			 Case<VolumeHasChanged_t>([](auto& R) { R.m_flNewVolume = 0.75f; }, TEXT("m_OnVolumeHasChanged(0.75)")),
		 }},
		{&USteamParties::StaticClass,
		 {
			 Case<JoinPartyCallback_t>(
				 [](auto& R)
				 {
					 // The low byte of 0x202 is 2, which is Fail.
					 R.m_eResult = static_cast<EResult>(0x202);
					 R.m_ulBeaconID = ~0ULL;
					 R.m_SteamIDBeaconOwner = CSteamID(User);
					 CopyText(R.m_rgchConnectString, "+connect \xc3\xa9");
				 },
				 TEXT("m_OnJoinParty(Fail, 18446744073709551615, 76561197960287930, +connect \u00e9)")),
			 Case<CreateBeaconCallback_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_ulBeaconID = 12;
				 },
				 TEXT("m_OnCreateBeacon(OK, 12)")),
			 Case<ReservationNotificationCallback_t>(
				 [](auto& R)
				 {
					 R.m_ulBeaconID = 12;
					 // Differs from the beacon id in size as well as value, so the order of the
					 // two parameters is plain from the text.
					 R.m_steamIDJoiner = CSteamID(User + 1);
				 },
				 TEXT("m_OnReservationNotification(12, 76561197960287931)")),
			 Case<ChangeNumOpenSlotsCallback_t>([](auto& R) { R.m_eResult = k_EResultNoConnection; },
												TEXT("m_OnChangeNumOpenSlots(NoConnection)")),
			 Case<AvailableBeaconLocationsUpdated_t>([](auto&) {}, TEXT("m_OnAvailableBeaconLocationsUpdated()")),
			 Case<ActiveBeaconsUpdated_t>([](auto&) {}, TEXT("m_OnActiveBeaconsUpdated()")),
		 }},
		{&USteamRemotePlay::StaticClass,
		 {
			 Case<SteamRemotePlaySessionConnected_t>([](auto& R) { R.m_unSessionID = 0xFFFFFFFFu; },
													 TEXT("m_OnSteamRemotePlaySessionConnected(-1)")),
			 Case<SteamRemotePlaySessionDisconnected_t>([](auto& R) { R.m_unSessionID = 3; },
														TEXT("m_OnSteamRemotePlaySessionDisconnected(3)")),
		 }},
		{&USteamRemoteStorage::StaticClass,
		 {
			 Case<RemoteStorageDownloadUGCResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 // File handles keep all 64 bits unsigned, while the app id and the size after
					 // it are far smaller numbers.
					 R.m_hFile = ~0ULL;
					 R.m_nAppID = 480;
					 R.m_nSizeInBytes = 77;
					 CopyText(R.m_pchFileName, "m\xc3\xa4p.dat");
					 R.m_ulSteamIDOwner = User;
				 },
				 TEXT("m_OnRemoteStorageDownloadUGCResult(OK, 18446744073709551615, 480, 77, m\u00e4p.dat, ")
					 TEXT("76561197960287930)")),
			 Case<RemoteStorageFileReadAsyncComplete_t>(
				 [](auto& R)
				 {
					 R.m_hFileReadAsync = 5;
					 R.m_eResult = k_EResultFail;
					 // A read offset with all bits set is expected as -1, as the event passes it
					 // signed.
					 R.m_nOffset = 0xFFFFFFFFu;
					 R.m_cubRead = 10;
				 },
				 TEXT("m_OnRemoteStorageFileReadAsyncComplete(5, Fail, -1, 10)")),
			 Case<RemoteStorageFileShareResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_hFile = 6;
					 CopyText(R.m_rgchFilename, "shared.txt");
				 },
				 TEXT("m_OnRemoteStorageFileShareResult(OK, 6, shared.txt)")),
			 Case<RemoteStorageFileWriteAsyncComplete_t>([](auto& R) { R.m_eResult = k_EResultOK; },
														 TEXT("m_OnRemoteStorageFileWriteAsyncComplete(OK)")),
			 Case<RemoteStoragePublishedFileSubscribed_t>(
				 [](auto& R)
				 {
					 R.m_nPublishedFileId = 9;
					 // Subscribing is tested with the app id that turns into -1, unsubscribing
					 // with an ordinary 480.
					 R.m_nAppID = 0xFFFFFFFFu;
				 },
				 TEXT("m_OnRemoteStoragePublishedFileSubscribed(9, -1)")),
			 Case<RemoteStoragePublishedFileUnsubscribed_t>(
				 [](auto& R)
				 {
					 R.m_nPublishedFileId = 9;
					 R.m_nAppID = 480;
				 },
				 TEXT("m_OnRemoteStoragePublishedFileUnsubscribed(9, 480)")),
			 Case<RemoteStorageSubscribePublishedFileResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_nPublishedFileId = 9;
				 },
				 TEXT("m_OnRemoteStorageSubscribePublishedFileResult(OK, 9)")),
			 Case<RemoteStorageUnsubscribePublishedFileResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultFail;
					 R.m_nPublishedFileId = 9;
				 },
				 TEXT("m_OnRemoteStorageUnsubscribePublishedFileResult(Fail, 9)")),
		 }},
		{&USteamScreenshots::StaticClass,
		 {
			 Case<ScreenshotReady_t>(
				 [](auto& R)
				 {
					 // Screenshot handles stay unsigned, so all bits set is 4294967295 and not -1.
					 R.m_hLocal = 0xFFFFFFFFu;
					 R.m_eResult = k_EResultFail;
				 },
				 TEXT("m_OnScreenshotReady(4294967295, Fail)")),
			 Case<ScreenshotRequested_t>([](auto&) {}, TEXT("m_OnScreenshotRequested()")),
		 }},
		{&USteamUtils::StaticClass,
		 {
			 Case<GamepadTextInputDismissed_t>(
				 [](auto& R)
				 {
					 R.m_bSubmitted = 2;
					 R.m_unSubmittedText = 0xFFFFFFFFu;
					 // The event has two parameters, the flag and the text length, so the app id
					 // is left out.
					 R.m_unAppID = 480;
				 },
				 TEXT("m_OnGamepadTextInputDismissed(True, -1)")),
			 Case<IPCountry_t>([](auto&) {}, TEXT("m_OnIPCountry()")),
			 Case<LowBatteryPower_t>([](auto& R) { R.m_nMinutesBatteryLeft = 255; }, TEXT("m_OnLowBatteryPower(255)")),
			 Case<SteamAPICallCompleted_t>(
				 [](auto& R)
				 {
					 // With the highest and the lowest bit set, the handle is 9223372036854775809.
					 // A signed conversion would make it negative, and one through a double would
					 // lose the final 1.
					 R.m_hAsyncCall = 0x8000000000000001ULL;
					 R.m_iCallback = 1023;
					 // The size is passed on signed: 0xFFFFFFF0 is 16 short of 2^32 and becomes
					 // -16.
					 R.m_cubParam = 0xFFFFFFF0u;
				 },
				 TEXT("m_OnSteamAPICallCompleted(9223372036854775809, 1023, -16)")),
			 Case<SteamShutdown_t>([](auto&) {}, TEXT("m_OnSteamShutdown()")),
		 }},
		{&USteamVideo::StaticClass,
		 {
			 Case<GetOPFSettingsResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_unVideoAppID = 0xFFFFFFFFu;
				 },
				 TEXT("m_OnGetOPFSettingsResult(OK, -1)")),
			 Case<GetVideoURLResult_t>(
				 [](auto& R)
				 {
					 R.m_eResult = k_EResultOK;
					 R.m_unVideoAppID = 480;
					 // The bytes E6 97 A5 are a single character, U+65E5, which checks a
					 // three-byte sequence at the very end of the text.
					 CopyText(R.m_rgchURL, "https://v.example/\xe6\x97\xa5");
				 },
				 TEXT("m_OnGetVideoURLResult(OK, 480, https://v.example/\u65e5)")),
		 }},
	};
}

// Runs the tests below once per wrapper class. The parameter is the index of the class in
// AllClassEvents.
class SteamBridgeEvents : public FSteamBridgeTest, public testing::WithParamInterface<int32>
{
};

// Posts and pumps the rows one at a time, compares what the recorder logged, and finally checks
// that the table covers the class completely.
TEST_P(SteamBridgeEvents, EachRegisteredIdFiresItsEventOnceWithConvertedParameters)
{
	// Takes a copy of the entry. The table is a temporary that is gone after this statement, so a
	// reference into it would dangle.
	const FClassEvents Events = AllClassEvents()[GetParam()];
	// The default object of the class holds the registrations that are counted below and fires the
	// events, so the recorder has to be bound to it and not to a new instance, which would
	// register a second time.
	UObject* const Wrapper = Events.StaticClass()->GetDefaultObject();
	USteamEventRecorder* const Recorder = NewObject<USteamEventRecorder>();
	// Keeps the recorder from being garbage collected, since a local pointer does not count as a
	// reference for the engine.
	Recorder->AddToRoot();
	Recorder->BindEveryEvent(Wrapper);

	if (Events.bGameServer)
	{
		// Has to come before the first post, because the callbacks of this class are dispatched by
		// the game server's pump.
		ASSERT_TRUE(Control().StartGameServer(0x7F000001u, 27015, 27016));
	}
	// A set, because several rows can share an id: the three PersonaStateChange_t rows count as
	// one.
	std::set<int32> Ids;
	for (const FEventCase& Event : Events.Cases)
	{
		Ids.insert(Event.CallbackId);
		EXPECT_EQ(Control().GetRegisteredCount(Event.CallbackId, Events.bGameServer), 1) << Event.CallbackId;
		// Clears the log so that each row is judged by its own call, and the check for exactly one
		// call does not see earlier ones.
		Recorder->Calls.Reset();
		ASSERT_TRUE(Event.Post(Control())) << Event.CallbackId;
		Pump();
		// Compares the pointers, not the characters, so rows have to use the constant itself. The
		// check stands ahead of the text comparison because no call exists to compare.
		if (Event.Expected == NoBroadcast)
		{
			EXPECT_EQ(Recorder->Calls.Num(), 0) << Event.CallbackId;
			continue;
		}
		ASSERT_EQ(Recorder->Calls.Num(), 1) << Event.CallbackId;
		// A null expectation belongs to the StoreAuthURLResponse_t row, which fills its address
		// field with the letter a and no terminator. The text expected is 512 such letters, built
		// here instead of being spelled out in the table.
		const FString Expected =
			Event.Expected ? FString(Event.Expected)
						   : FString::Printf(TEXT("m_OnStoreAuthURLResponse(%s)"), *FString::ChrN(512, TEXT('a')));
		// Compares through ExactlyEqual because the == of FString ignores case, which would let
		// wrongly cased text pass.
		EXPECT_PRED2(ExactlyEqual, Recorder->Calls[0], Expected);
	}
	int32 EventProperties = 0;
	for (const FProperty* Property : Events.StaticClass()->GetOwnProperties())
	{
		// Counts the events that the class itself declares, which appear as multicast delegate
		// properties.
		EventProperties += Property->IsA<FMulticastDelegateProperty>() ? 1 : 0;
	}
	// Fails when an event is added without a row. USteamGameServer, for example, has eight rows
	// but seven ids, as GSPolicyResponse_t appears twice, so it must declare seven events. Events
	// without a callback are made up for by Unregistered.
	EXPECT_EQ(static_cast<int32>(Ids.size()) + Events.Unregistered, EventProperties) << "one case per registered id";
	Recorder->RemoveFromRoot();
}

// Checks that a wrapper object gives up its registrations when it is destroyed, using the first
// row of the class as a sample.
TEST_P(SteamBridgeEvents, ADestroyedWrapperObjectReceivesNothing)
{
	const FClassEvents Events = AllClassEvents()[GetParam()];
	// Creating the object is enough to register its callbacks, which the count of 2 just below
	// confirms: one from the default object and one from this.
	UObject* const Extra = NewObject<UObject>(GetTransientPackage(), Events.StaticClass());
	const int32 Id = Events.Cases.front().CallbackId;
	EXPECT_EQ(Control().GetRegisteredCount(Id, Events.bGameServer), 2) << "a second object registers a second set";
	// Marks the object as ready to go; the collection in the next step is what really destroys it.
	// From then on Extra must not be used.
	Extra->MarkPendingKill();
	Engine->CollectGarbage();
	// Back to 1: the registration of the extra object is gone and that of the default object is
	// untouched.
	EXPECT_EQ(Control().GetRegisteredCount(Id, Events.bGameServer), 1);
	// Posting after the destruction makes the pump dispatch the id once more. A registration left
	// behind would be called on a dead object here.
	ASSERT_TRUE(Events.Cases.front().Post(Control()));
	Pump();
}

// Names each test instance after its class instead of its index, so a failure tells which wrapper
// it concerns. The names have to be unique, which holds as long as a class has one entry.
std::string ClassName(const testing::TestParamInfo<int32>& Info)
{
	// The converted characters live in a temporary, and the returned std::string copies them
	// before it goes away.
	return TCHAR_TO_UTF8(*AllClassEvents()[Info.param].StaticClass()->GetName());
}

// The end of the range is exclusive, so the indices run from 0 to the last entry of the table.
INSTANTIATE_TEST_SUITE_P(Wrappers, SteamBridgeEvents, testing::Range(0, static_cast<int32>(AllClassEvents().size())),
						 ClassName);

// Checks the order of the two notifications for received statistics: the script event first, then
// the native delegate.
TEST_F(FSteamBridgeTest, StatisticsReceivedTellsTheNativeListenersAfterTheScriptEvent)
{
	USteamUserStats* const Stats = USteamUserStats::GetSteamUserStats();
	USteamEventRecorder* const Recorder = NewObject<USteamEventRecorder>();
	Recorder->AddToRoot();
	Recorder->BindEveryEvent(Stats);
	TArray<FString> Order;
	// Notes how many script calls have been logged at the moment the native delegate fires.
	// Recorder and Order are captured by reference, so the handler must not outlive this test.
	const FDelegateHandle Handle = Stats->OnUserStatsReceivedNative.AddLambda(
		[&] { Order.Add(FString::Printf(TEXT("native after %d"), Recorder->Calls.Num())); });
	// Covers success and failure, as the native listeners are told in both cases.
	for (const EResult Result : {k_EResultOK, k_EResultFail})
	{
		UserStatsReceived_t Received{};
		Received.m_eResult = Result;
		ASSERT_TRUE(SteamworksEnqueue(Control(), Received));
	}
	// Both records are queued by now, and one pump delivers them in the order they were posted.
	Pump();
	ASSERT_EQ(Order.Num(), 2);
	// The script call was already logged when the native delegate fired, hence 1; the opposite
	// order would give 0. The second record gives 2, which also shows that the two notifications
	// alternate and are not grouped.
	EXPECT_PRED2(ExactlyEqual, Order[0], TEXT("native after 1"));
	EXPECT_PRED2(ExactlyEqual, Order[1], TEXT("native after 2"));
	// Removes the handler while its captured locals still exist, because the statistics object
	// lives on after the test.
	Stats->OnUserStatsReceivedNative.Remove(Handle);
	Recorder->RemoveFromRoot();
}
} // namespace
