// The callback registry and the two pumps: flags and ids set by registration, several objects per
// id, the client and game-server queues kept apart, unregistering (also from inside a handler),
// and pumps that do nothing while their side is stopped.
#include "SteamworksTestFixture.h"

#include <memory>
#include <set>

namespace
{
// Fixture with both sides running, so either pump can deliver. A listener registers when it is
// built and unregisters when it is destroyed, SteamworksEnqueue puts a typed record on a queue,
// and the pump of that queue hands it to the listeners, which keep what they received in Records.
class SteamworksRegistry : public FSteamworksTest
{
protected:
	void SetUp() override
	{
		FSteamworksTest::SetUp();
		ASSERT_TRUE(Control().StartClient());
		ASSERT_TRUE(Control().StartGameServer(0, 27015, 27016));
	}

	// Builds a zeroed record marked with an app id, so that tests can tell records apart and check
	// their order.
	static DlcInstalled_t Dlc(AppId_t AppID)
	{
		DlcInstalled_t Record{};
		Record.m_nAppID = AppID;
		return Record;
	}
};

// Sends one empty record of the given type through its queue and expects exactly one delivery. The
// flag picks both the side the listener registers on and the pump that is run. The listener is
// local, so it is unregistered before the next type is tried.
template <class TRecord, bool bGameServerQueue>
void ExpectDeliveredOnItsQueue(ISteamworksTestControl& Control, int32 Id, std::set<int32>& Ids)
{
	// Ids is a set, so an id listed twice would leave the final count short.
	Ids.insert(Id);
	TRecordingListener<TRecord, bGameServerQueue> Listener;
	EXPECT_EQ(Listener.Callback.GetCallbackSizeBytes(), static_cast<int>(sizeof(TRecord)));
	EXPECT_EQ(Control.GetQueueOf(Id), bGameServerQueue ? ESteamworksQueue::GameServer : ESteamworksQueue::Client) << Id;
	ASSERT_TRUE(SteamworksEnqueue(Control, TRecord{})) << Id;
	if (bGameServerQueue)
	{
		SteamGameServer_RunCallbacks();
	}
	else
	{
		SteamAPI_RunCallbacks();
	}
	EXPECT_EQ(Listener.Records.size(), 1u) << Id;
}

TEST_F(SteamworksRegistry, EveryCallbackRecordOfTheTablesIsDeliveredOnItsQueue)
{
	std::set<int32> Ids;
#define STEAMWORKS_EXPECT_DELIVERED(Id, Record, bGameServerQueue)                                                      \
	ExpectDeliveredOnItsQueue<Record, bGameServerQueue>(Control(), Id, Ids);
	STEAMWORKS_CALLBACK_LIST(STEAMWORKS_EXPECT_DELIVERED)
#undef STEAMWORKS_EXPECT_DELIVERED
	EXPECT_EQ(Ids.size(), 135u);
	// These ids are written out by hand, so the check does not depend on the flags in the callback
	// list.
	const int32 GameServerIds[] = {115, 201, 202, 203, 208, 210, 211};
	for (const int32 Id : GameServerIds)
	{
		EXPECT_EQ(Control().GetQueueOf(Id), ESteamworksQueue::GameServer) << Id;
	}
}

TEST_F(SteamworksRegistry, RegistrationStoresTheIdAndFlagsAndUnregisterClearsOnlyTheRegisteredBit)
{
	TRecordingListener<GSPolicyResponse_t, true> Listener;
	EXPECT_EQ(Listener.Callback.GetICallback(), GSPolicyResponse_t::k_iCallback);
	EXPECT_TRUE(Listener.Callback.IsRegistered());
	EXPECT_TRUE(Listener.Callback.IsGameServer());
	EXPECT_EQ(Listener.Callback.GetCallbackSizeBytes(), static_cast<int>(sizeof(GSPolicyResponse_t)));

	Listener.Callback.Unregister();
	EXPECT_FALSE(Listener.Callback.IsRegistered());
	// The game-server flag outlives unregistering; only the registered bit is cleared.
	EXPECT_TRUE(Listener.Callback.IsGameServer());
	// A second Unregister does nothing, and the count stays at 0.
	Listener.Callback.Unregister();
	EXPECT_EQ(Control().GetRegisteredCount(GSPolicyResponse_t::k_iCallback, true), 0);
}

TEST_F(SteamworksRegistry, EveryObjectRegisteredForAnIdReceivesEachRecordInQueueOrder)
{
	TRecordingListener<DlcInstalled_t> First;
	TRecordingListener<DlcInstalled_t> Second;
	// Registered for a different id, to show that records do not leak to other listeners.
	TRecordingListener<FileDetailsResult_t> Other;
	EXPECT_EQ(Control().GetRegisteredCount(DlcInstalled_t::k_iCallback, false), 2);

	ASSERT_TRUE(SteamworksEnqueue(Control(), Dlc(10)));
	ASSERT_TRUE(SteamworksEnqueue(Control(), Dlc(20)));
	SteamAPI_RunCallbacks();

	for (const auto* Listener : {&First, &Second})
	{
		ASSERT_EQ(Listener->Records.size(), 2u);
		EXPECT_EQ(Listener->Records[0].m_nAppID, 10u);
		EXPECT_EQ(Listener->Records[1].m_nAppID, 20u);
	}
	EXPECT_TRUE(Other.Records.empty());
	// The first pump emptied the queue, so this one delivers nothing and the count stays at 2.
	SteamAPI_RunCallbacks();
	EXPECT_EQ(First.Records.size(), 2u);
}

TEST_F(SteamworksRegistry, ClientAndGameServerQueuesReachOnlyObjectsOfTheirSide)
{
	// 1108 is registered by a client-side and, as the bridge's game-server stats do, another
	// client-side object; a game-server object for the same id only hears the game-server pump.
	TRecordingListener<UserStatsUnloaded_t> UserStats;
	// This record type shares its id with UserStatsUnloaded_t. Delivery goes by id, so this
	// listener receives the same record.
	TRecordingListener<GSStatsUnloaded_t> ServerStats;
	TRecordingListener<UserStatsUnloaded_t, true> ServerSide;
	TRecordingListener<GSClientApprove_t, true> Approve;
	EXPECT_EQ(Control().GetQueueOf(GSClientApprove_t::k_iCallback), ESteamworksQueue::GameServer);
	EXPECT_EQ(Control().GetQueueOf(UserStatsUnloaded_t::k_iCallback), ESteamworksQueue::Client);

	UserStatsUnloaded_t Unloaded{};
	Unloaded.m_steamIDUser = CSteamID(77ULL);
	// Without a queue argument the record goes to the queue its id belongs to, here the client's.
	// The approval below goes to the game server's.
	ASSERT_TRUE(SteamworksEnqueue(Control(), Unloaded));
	GSClientApprove_t Approved{};
	Approved.m_SteamID = CSteamID(5ULL);
	ASSERT_TRUE(SteamworksEnqueue(Control(), Approved));

	SteamAPI_RunCallbacks();
	EXPECT_EQ(UserStats.Records.size(), 1u);
	EXPECT_EQ(ServerStats.Records.size(), 1u);
	EXPECT_TRUE(ServerSide.Records.empty());
	EXPECT_TRUE(Approve.Records.empty());

	SteamGameServer_RunCallbacks();
	ASSERT_EQ(Approve.Records.size(), 1u);
	EXPECT_EQ(Approve.Records[0].m_SteamID.ConvertToUint64(), 5u);
	EXPECT_TRUE(ServerSide.Records.empty());

	// The third argument overrides the usual queue. Only then does the game-server object for this
	// id hear the record, and the client-side one stays at its single record.
	ASSERT_TRUE(SteamworksEnqueue(Control(), Unloaded, ESteamworksQueue::GameServer));
	SteamGameServer_RunCallbacks();
	EXPECT_EQ(ServerSide.Records.size(), 1u);
	EXPECT_EQ(UserStats.Records.size(), 1u);
}

TEST_F(SteamworksRegistry, UnregisteringFromInsideAHandlerIsSafeAndTakesEffectAtOnce)
{
	// Held by pointer so that the test can destroy it at a chosen moment, after it has already
	// unregistered itself.
	auto Victim = std::make_unique<TRecordingListener<DlcInstalled_t>>();
	TRecordingListener<DlcInstalled_t> Killer;
	TRecordingListener<DlcInstalled_t> Bystander;
	// Registration order is Victim, Killer, Bystander: the victim leaves during its own call and
	// the killer removes the bystander before the dispatch reaches it.
	Victim->OnReceived = [&Victim](const DlcInstalled_t&) { Victim->Callback.Unregister(); };
	Killer.OnReceived = [&Bystander](const DlcInstalled_t&) { Bystander.Callback.Unregister(); };

	ASSERT_TRUE(SteamworksEnqueue(Control(), Dlc(1)));
	ASSERT_TRUE(SteamworksEnqueue(Control(), Dlc(2)));
	SteamAPI_RunCallbacks();

	// With record 1 the victim and the killer are called and the bystander is skipped; with record
	// 2 only the killer is left. That gives 1, 2 and 0 records, and one registered object.
	EXPECT_EQ(Victim->Records.size(), 1u);
	EXPECT_EQ(Killer.Records.size(), 2u);
	EXPECT_TRUE(Bystander.Records.empty());
	EXPECT_EQ(Control().GetRegisteredCount(DlcInstalled_t::k_iCallback, false), 1);
	// Destroying an object that is already unregistered must leave the killer's registration
	// alone.
	Victim.reset();
	EXPECT_EQ(Control().GetRegisteredCount(DlcInstalled_t::k_iCallback, false), 1);
}

TEST_F(SteamworksRegistry, DestroyingARegisteredObjectUnregistersIt)
{
	{
		TRecordingListener<DlcInstalled_t> Gone;
		EXPECT_EQ(Control().GetRegisteredCount(DlcInstalled_t::k_iCallback, false), 1);
	}
	EXPECT_EQ(Control().GetRegisteredCount(DlcInstalled_t::k_iCallback, false), 0);
	// The pump now meets a record that has no listener. The test passes if it gets through without
	// calling the destroyed object.
	ASSERT_TRUE(SteamworksEnqueue(Control(), Dlc(3)));
	SteamAPI_RunCallbacks();
}

TEST_F(SteamworksRegistry, RecordsQueuedByAHandlerWaitForTheNextPump)
{
	TRecordingListener<DlcInstalled_t> Listener;
	Listener.OnReceived = [](const DlcInstalled_t& Record)
	{
		// Only record 1 queues another one. Without this condition record 2 would queue a further
		// record at each pump.
		if (Record.m_nAppID == 1)
		{
			SteamworksEnqueue(*SteamworksTestControl(), Dlc(2));
		}
	};
	ASSERT_TRUE(SteamworksEnqueue(Control(), Dlc(1)));
	SteamAPI_RunCallbacks();
	// A pump delivers only what was queued when it began, so record 2 waits for the second call.
	EXPECT_EQ(Listener.Records.size(), 1u);
	SteamAPI_RunCallbacks();
	EXPECT_EQ(Listener.Records.size(), 2u);
}

TEST_F(SteamworksRegistry, APumpFromInsideAHandlerDeliversWhatTheHandlerQueuedBeforeTheRestOfItsOwnPump)
{
	TRecordingListener<DlcInstalled_t> Listener;
	Listener.OnReceived = [](const DlcInstalled_t& Record)
	{
		if (Record.m_nAppID == 1)
		{
			// The outer pump has already taken records 1 and 3, so the nested pump finds only
			// record 2 and delivers it before the handler returns. The order is therefore 1, 2, 3,
			// where without the nested call 2 would wait for a later pump.
			SteamworksEnqueue(*SteamworksTestControl(), Dlc(2));
			SteamAPI_RunCallbacks();
		}
	};
	ASSERT_TRUE(SteamworksEnqueue(Control(), Dlc(1)));
	ASSERT_TRUE(SteamworksEnqueue(Control(), Dlc(3)));
	SteamAPI_RunCallbacks();

	ASSERT_EQ(Listener.Records.size(), 3u);
	EXPECT_EQ(Listener.Records[0].m_nAppID, 1u);
	EXPECT_EQ(Listener.Records[1].m_nAppID, 2u);
	EXPECT_EQ(Listener.Records[2].m_nAppID, 3u);
	EXPECT_EQ(Control().GetPendingCount(ESteamworksQueue::Client), 0);
}

TEST_F(SteamworksRegistry, EachRecordArrivesWithItsOwnBytesWhateverTheSizesOfTheRecordsBeforeIt)
{
	TRecordingListener<DlcInstalled_t> Dlcs;
	TRecordingListener<LobbyChatMsg_t> Messages;
	LobbyChatMsg_t Message{};
	// Distinct values in each field make leftover or misplaced bytes visible in the comparisons
	// below.
	Message.m_ulSteamIDLobby = 0x0123456789abcdefULL;
	Message.m_ulSteamIDUser = 0xfedcba9876543210ULL;
	Message.m_eChatEntryType = 7;
	Message.m_iChatID = 0x55aa55aaU;
	// Small records, then a larger one, then small ones again over the same pumps.
	for (const AppId_t AppID : {11u, 12u})
	{
		ASSERT_TRUE(SteamworksEnqueue(Control(), Dlc(AppID)));
		SteamAPI_RunCallbacks();
	}
	ASSERT_TRUE(SteamworksEnqueue(Control(), Message));
	// A small record follows the large one within the same pump, and another comes in the next
	// pump, so bytes left from the large record would show up in the app ids.
	ASSERT_TRUE(SteamworksEnqueue(Control(), Dlc(13)));
	SteamAPI_RunCallbacks();
	ASSERT_TRUE(SteamworksEnqueue(Control(), Dlc(14)));
	SteamAPI_RunCallbacks();

	ASSERT_EQ(Messages.Records.size(), 1u);
	EXPECT_EQ(Messages.Records[0].m_ulSteamIDLobby, Message.m_ulSteamIDLobby);
	EXPECT_EQ(Messages.Records[0].m_ulSteamIDUser, Message.m_ulSteamIDUser);
	EXPECT_EQ(Messages.Records[0].m_eChatEntryType, Message.m_eChatEntryType);
	EXPECT_EQ(Messages.Records[0].m_iChatID, Message.m_iChatID);
	ASSERT_EQ(Dlcs.Records.size(), 4u);
	for (size_t Index = 0; Index < Dlcs.Records.size(); ++Index)
	{
		// The app ids were queued as 11, 12, 13 and 14, so the record at index 2 must hold 13.
		EXPECT_EQ(Dlcs.Records[Index].m_nAppID, 11u + Index) << Index;
	}
}

TEST_F(SteamworksRegistry, EmptyRecordsArriveAsANonNullRecordOfSizeOne)
{
	TRecordingListener<NewUrlLaunchParameters_t> Listener;
	// In C++ even a struct without members has a size of one, so an empty record is queued with a
	// size of 1 and not 0.
	EXPECT_EQ(sizeof(NewUrlLaunchParameters_t), 1u);
	ASSERT_TRUE(SteamworksEnqueue(Control(), NewUrlLaunchParameters_t{}));
	SteamAPI_RunCallbacks();
	EXPECT_EQ(Listener.Records.size(), 1u);
}

TEST_F(SteamworksRegistry, ARecordOfTheWrongSizeForItsIdIsRefused)
{
	// The record for this id is 4 bytes long, so 3 bytes do not match. The refusal must also leave
	// the queue as it was.
	const uint8 Bytes[3] = {};
	EXPECT_FALSE(
		Control().EnqueueCallback(ESteamworksQueue::Client, DlcInstalled_t::k_iCallback, Bytes, sizeof(Bytes)));
	EXPECT_EQ(Control().GetPendingCount(ESteamworksQueue::Client), 0);
}

TEST_F(FSteamworksTest, RegistrationWorksBeforeStartAndPumpsDoNothingWhileStopped)
{
	// Both listeners register while neither side runs, and the registrations must still hold once
	// the client starts.
	TRecordingListener<DlcInstalled_t> Client;
	TRecordingListener<GSPolicyResponse_t, true> Server;
	SteamAPI_RunCallbacks();
	SteamGameServer_RunCallbacks();

	ASSERT_TRUE(Control().StartClient());
	ASSERT_TRUE(SteamworksEnqueue(Control(), DlcInstalled_t{}));
	// The game server is not running and the record is in the client queue, so this pump must
	// leave it for the client's.
	SteamGameServer_RunCallbacks();
	EXPECT_TRUE(Client.Records.empty());
	SteamAPI_RunCallbacks();
	EXPECT_EQ(Client.Records.size(), 1u);

	// A shutdown drops what was still queued; a later start begins empty.
	ASSERT_TRUE(SteamworksEnqueue(Control(), DlcInstalled_t{}));
	SteamAPI_Shutdown();
	SteamAPI_RunCallbacks();
	ASSERT_TRUE(Control().StartClient());
	SteamAPI_RunCallbacks();
	// The count is still 1: neither the pump while stopped nor the one after the restart delivered
	// the dropped record. The registration itself survives the shutdown.
	EXPECT_EQ(Client.Records.size(), 1u);
	EXPECT_EQ(Control().GetRegisteredCount(DlcInstalled_t::k_iCallback, false), 1);
}

// Records travel as raw bytes and are checked by size, so a change in these layouts would break
// the exchange even if the code still compiled.
TEST_F(FSteamworksTest, TheRecordSizesTheBridgeReliesOn)
{
	EXPECT_EQ(sizeof(DlcInstalled_t), 4u);
	EXPECT_EQ(sizeof(FileDetailsResult_t), 40u);
	EXPECT_EQ(sizeof(SteamServersConnected_t), 1u);
	// Dividing the array's bytes by the size of one element gives its capacity, here 32 app ids.
	// No object is needed, because sizeof does not evaluate its operand.
	EXPECT_EQ(sizeof(GetAppDependenciesResult_t::m_rgAppIDs) / sizeof(AppId_t), 32u);
	EXPECT_EQ(sizeof(FriendsEnumerateFollowingList_t::m_rgSteamID) / sizeof(CSteamID), 50u);
	EXPECT_EQ(sizeof(ClientGameServerDeny_t::m_bSecure), 2u);
	EXPECT_EQ(sizeof(FriendGameInfo_t::m_usGamePort), 2u);
	EXPECT_EQ(sizeof(SteamUGCDetails_t::m_rgchDescription), 8000u);
	EXPECT_EQ(sizeof(SteamItemDetails_t::m_unQuantity), 2u);
}
} // namespace
