/*
 * Follows the bridge module from loading the Steam library to repeated shutdown, using a test
 * control that starts and stops the client, queues callback records and counts registrations. The
 * fixture's tests work on the engine the fixture provides, while the lifecycle tests hold the
 * library themselves and build their own engines, so they can see what the library keeps once an
 * engine is gone. A queued record waits in the library until a pump delivers it to the native
 * delegate, which is why call counts are read after Pump or Engine.Tick.
 */
#include "SteamBridgeTestFixture.h"

#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "ReflectionChecks.h"
#include "SteamBridgeUtils.h"
#include "SteamUserStats.h"
#include "UObject/ReflectionBuilder.h"

namespace
{
// Looks the module up anew on each call and yields null while it is not loaded, so the first test
// asserts the result before reading a member.
FSteamBridgeModule* BridgeModule()
{
	return FModuleManager::GetModulePtr<FSteamBridgeModule>(TEXT("SteamBridge"));
}

TEST_F(FSteamBridgeTest, TheModuleLoadsTheLibraryFromTheEngineFolder)
{
	ASSERT_NE(BridgeModule(), nullptr);
	EXPECT_NE(BridgeModule()->SteamDLLHandle, nullptr);
	const FString Path = FSteamBridgeModule::GetLibraryPath();
	EXPECT_TRUE(Path.StartsWith(FPaths::EngineDir())) << TCHAR_TO_UTF8(*Path);
	// The suffix names a .so in a Linux folder, so this expectation fits that platform only, and
	// it has to follow a change of the Steamworks folder name.
	EXPECT_TRUE(Path.EndsWith(TEXT("/Binaries/ThirdParty/Steamworks/Steamv163/Linux/libsteam_api.so")))
		<< TCHAR_TO_UTF8(*Path);
	// Joining a folder that already ends in a slash with one more slash would leave a doubled
	// separator.
	EXPECT_FALSE(Path.Contains(TEXT("//"))) << TCHAR_TO_UTF8(*Path);
}

TEST_F(FSteamBridgeTest, SteamIsEnabledExactlyWhileTheClientRuns)
{
	EXPECT_TRUE(USteamBridgeUtils::IsSteamEnabled());
	Control().StopClient();
	EXPECT_FALSE(USteamBridgeUtils::IsSteamEnabled());
	ASSERT_TRUE(Control().StartClient());
	EXPECT_TRUE(USteamBridgeUtils::IsSteamEnabled());
	// From here StartClient itself fails, so the last check covers a client that cannot come back,
	// not just one that was stopped.
	Control().SetSteamClientAvailable(false);
	Control().StopClient();
	EXPECT_FALSE(Control().StartClient());
	EXPECT_FALSE(USteamBridgeUtils::IsSteamEnabled());
}

TEST_F(FSteamBridgeTest, SteamIdsAreUnsignedDecimalText)
{
	// The two largest values lie beyond the signed 64-bit range: formatted as signed,
	// 0x8000000000000000 would read -9223372036854775808 and ~0 would read -1.
	const struct
	{
		uint64 Value;
		const TCHAR* Text;
	} Cases[] = {
		{0, TEXT("0")},
		{76561197960287930ULL, TEXT("76561197960287930")},
		{0x8000000000000000ULL, TEXT("9223372036854775808")},
		{~0ULL, TEXT("18446744073709551615")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_PRED2(ExactlyEqual, USteamBridgeUtils::GetSteamIDAsString(FSteamID(Case.Value)), Case.Text)
			<< Case.Value;
	}
}

TEST_F(FSteamBridgeTest, EveryFramePumpsBothSidesAndTheTickStaysRegistered)
{
	USteamUserStats* const Stats = USteamUserStats::GetSteamUserStats();
	int32 NativeCalls = 0;
	const FDelegateHandle Handle = Stats->OnUserStatsReceivedNative.AddLambda([&NativeCalls] { ++NativeCalls; });
	UserStatsReceived_t Received{};
	ASSERT_TRUE(SteamworksEnqueue(Control(), Received));
	EXPECT_EQ(NativeCalls, 0) << "records wait for the pump";
	Pump();
	EXPECT_EQ(NativeCalls, 1);
	// A ticker callback stays registered by returning true. The first pump already consumed the
	// only record, so these ticks find nothing to deliver and the count stays at 1.
	EXPECT_TRUE(BridgeModule()->Tick(0.0f));
	EXPECT_TRUE(BridgeModule()->Tick(0.0f));
	Pump();
	EXPECT_EQ(NativeCalls, 1);
	// The lambda refers to the local NativeCalls, so it has to leave the delegate before that
	// local goes out of scope.
	Stats->OnUserStatsReceivedNative.Remove(Handle);
}

TEST_F(FSteamBridgeTest, AfterShutdownTheLibraryIsAbsentAndLateCallsAreHarmless)
{
	FSteamBridgeModule* const Module = BridgeModule();
	USteamUserStats* const Stats = USteamUserStats::GetSteamUserStats();
	// A count of 1 before shutdown gives the 0 expected afterwards its meaning.
	ASSERT_EQ(Control().GetRegisteredCount(UserStatsReceived_t::k_iCallback, false), 1);
	Module->ShutdownModule();
	EXPECT_EQ(Module->SteamDLLHandle, nullptr);
	EXPECT_FALSE(Control().IsClientRunning()) << "shutdown ends the client side";
	EXPECT_EQ(Control().GetRegisteredCount(UserStatsReceived_t::k_iCallback, false), 0)
		<< "nothing the library keeps may point into objects that die later";

	// A late pump, a late unregistration and late calls all meet an absent library.
	ASSERT_TRUE(Control().StartClient());
	UserStatsReceived_t Received{};
	ASSERT_TRUE(SteamworksEnqueue(Control(), Received));
	int32 NativeCalls = 0;
	Stats->OnUserStatsReceivedNative.AddLambda([&NativeCalls] { ++NativeCalls; });
	EXPECT_TRUE(Module->Tick(0.0f));
	Pump();
	// The client runs again and a record is waiting, yet neither Tick nor Pump delivers it,
	// because the bridge let go of the library at shutdown.
	EXPECT_EQ(NativeCalls, 0);
	EXPECT_FALSE(USteamBridgeUtils::IsSteamEnabled());
	EXPECT_EQ(Stats->RequestUserStats(FSteamID(1)).Value, 0u);
	STEAMWORKS_FLAT_CALL(SteamAPI_UnregisterCallback)(nullptr);
	Module->ShutdownModule();
	// The engine's own shutdown runs it once more, then destroys the default objects.
}

// Library keeps the shared library loaded across three engines, so a registration left by a dead
// engine would raise the count above 1.
TEST(SteamBridgeLifecycle, ASecondBootInOneProcessDispatchesOnlyToLiveObjects)
{
	FSteamworksControlHandle Library;
	ASSERT_NE(Library.Get(), nullptr);
	ISteamworksTestControl& Control = *Library.Get();
	for (int32 Boot = 0; Boot < 3; ++Boot)
	{
		Control.Reset();
		// Engine is local to the loop body, so it is destroyed, and its objects with it, before
		// the next pass begins.
		FTestEngine Engine(SteamEnabledOptions());
		ASSERT_TRUE(Control.IsClientRunning());
		USteamUserStats* const Stats = USteamUserStats::GetSteamUserStats();
		// One set of registrations per boot: the previous boot's objects are gone from the library.
		EXPECT_EQ(Control.GetRegisteredCount(UserStatsReceived_t::k_iCallback, false), 1) << "boot " << Boot;
		int32 NativeCalls = 0;
		Stats->OnUserStatsReceivedNative.AddLambda([&NativeCalls] { ++NativeCalls; });
		UserStatsReceived_t Received{};
		ASSERT_TRUE(SteamworksEnqueue(Control, Received));
		Engine.Tick();
		EXPECT_EQ(NativeCalls, 1) << "boot " << Boot;
	}
	// The library outlives the engines here (this test holds it): a record pumped now must reach
	// no object of any earlier boot.
	EXPECT_EQ(Control.GetRegisteredCount(UserStatsReceived_t::k_iCallback, false), 0);
	ASSERT_TRUE(Control.StartClient());
	UserStatsReceived_t Received{};
	ASSERT_TRUE(SteamworksEnqueue(Control, Received));
	// No engine is left to pump, so the library's own export is resolved and called directly.
	const auto RunCallbacks = Library.Resolve<void (*)()>(TEXT("SteamAPI_RunCallbacks"));
	ASSERT_NE(RunCallbacks, nullptr);
	RunCallbacks();
	// An empty queue shows that the record was processed and is not merely still waiting.
	EXPECT_EQ(Control.GetPendingCount(ESteamworksQueue::Client), 0);
	Control.Reset();
}

TEST(SteamBridgeLifecycle, WithoutTheEnginesSteamStartUpSteamStaysOff)
{
	FSteamworksControlHandle Library;
	ASSERT_NE(Library.Get(), nullptr);
	// Clears what an earlier test in this process may have left, so a running client could only
	// come from the engine built next.
	Library.Get()->Reset();
	FTestEngine Engine;
	EXPECT_FALSE(Library.Get()->IsClientRunning());
	EXPECT_FALSE(USteamBridgeUtils::IsSteamEnabled());
	EXPECT_NE(USteamUserStats::GetSteamUserStats(), nullptr);
	EXPECT_EQ(USteamUserStats::GetSteamUserStats(), USteamUserStats::GetSteamUserStats());
}

TEST_F(FSteamBridgeTest, EveryRegisteredTypeHasADefaultObjectAndRoundTripsItsProperties)
{
	ExpectEveryRegisteredTypeRoundTrips();
}
} // namespace
