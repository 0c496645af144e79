// Start-up, shutdown and the accessors: versions served only while their side runs, accessors
// re-resolved across every start and shutdown, idempotent shutdowns, start-up failures, and the
// library loaded by file name from its documented path the way the bridge loads it.
#include "SteamworksTestFixture.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

namespace
{
// Pairs an interface version string with the side that serves it. The flag decides which of the
// two lookup functions Find calls.
struct FVersionCase
{
	const char* Version;
	bool bGameServer;
};

// The list is kept by hand: a version that is not entered here is not checked by the start and
// shutdown test below.
const FVersionCase AllVersions[] = {
	{"STEAMAPPS_INTERFACE_VERSION008", false},
	{"SteamFriends018", false},
	{"STEAMHTMLSURFACE_INTERFACE_VERSION_005", false},
	{"STEAMHTTP_INTERFACE_VERSION003", false},
	{"SteamInput006", false},
	{"STEAMINVENTORY_INTERFACE_V003", false},
	{"SteamMatchMaking009", false},
	{"SteamMatchMakingServers002", false},
	{"STEAMMUSIC_INTERFACE_VERSION001", false},
	{"SteamParties002", false},
	{"STEAMREMOTEPLAY_INTERFACE_VERSION003", false},
	{"STEAMREMOTESTORAGE_INTERFACE_VERSION016", false},
	{"STEAMSCREENSHOTS_INTERFACE_VERSION003", false},
	{"STEAMUGC_INTERFACE_VERSION021", false},
	{"SteamUser023", false},
	{"STEAMUSERSTATS_INTERFACE_VERSION013", false},
	{"SteamUtils010", false},
	{"STEAMVIDEO_INTERFACE_V007", false},
	{"SteamGameServer015", true},
	{"SteamGameServerStats001", true},
};

// The user handle is fetched on each call, so the same case can be tried before a start, while its
// side runs and after a shutdown.
void* Find(const FVersionCase& Case)
{
	return Case.bGameServer
			   ? SteamInternal_FindOrCreateGameServerInterface(SteamGameServer_GetHSteamUser(), Case.Version)
			   : SteamInternal_FindOrCreateUserInterface(SteamAPI_GetHSteamUser(), Case.Version);
}

TEST_F(FSteamworksTest, EveryVersionIsServedWhileItsSideRunsAndNoneOtherwise)
{
	for (const FVersionCase& Case : AllVersions)
	{
		EXPECT_EQ(Find(Case), nullptr) << Case.Version;
	}
	ASSERT_TRUE(Control().StartClient());
	ASSERT_TRUE(Control().StartGameServer(0, 27015, 27016));
	for (const FVersionCase& Case : AllVersions)
	{
		EXPECT_NE(Find(Case), nullptr) << Case.Version;
		// A version of the other side is not found there.
		EXPECT_EQ(Case.bGameServer
					  ? SteamInternal_FindOrCreateUserInterface(SteamAPI_GetHSteamUser(), Case.Version)
					  : SteamInternal_FindOrCreateGameServerInterface(SteamGameServer_GetHSteamUser(), Case.Version),
				  nullptr)
			<< Case.Version;
	}
	// The version must match exactly: a neighbouring number is not served, and a null version
	// gives null.
	EXPECT_EQ(SteamInternal_FindOrCreateUserInterface(SteamAPI_GetHSteamUser(), "SteamFriends017"), nullptr);
	EXPECT_EQ(SteamInternal_FindOrCreateUserInterface(SteamAPI_GetHSteamUser(), nullptr), nullptr);
	// A user handle of 0 still finds this interface while the client runs.
	EXPECT_NE(SteamInternal_FindOrCreateUserInterface(0, "SteamUtils010"), nullptr);
	SteamAPI_Shutdown();
	SteamGameServer_Shutdown();
	for (const FVersionCase& Case : AllVersions)
	{
		EXPECT_EQ(Find(Case), nullptr) << Case.Version;
	}
}

TEST_F(FSteamworksTest, AccessorsAreReResolvedAcrossEveryStartAndShutdown)
{
	EXPECT_EQ(SteamUtils(), nullptr);
	EXPECT_EQ(SteamGameServer(), nullptr);
	ASSERT_TRUE(SteamAPI_Init());
	// The pointer is kept to show that repeated calls, and even a restart at the end of the test,
	// give the same object.
	ISteamUtils* Utils = SteamUtils();
	EXPECT_NE(Utils, nullptr);
	EXPECT_EQ(SteamUtils(), Utils);
	EXPECT_NE(SteamUser(), nullptr);
	EXPECT_EQ(SteamGameServer(), nullptr);

	ASSERT_TRUE(SteamGameServer_Init(0, 27015, 27016, eServerModeAuthentication, "1.0"));
	EXPECT_NE(SteamGameServer(), nullptr);
	EXPECT_NE(SteamGameServerStats(), nullptr);

	// The sides stop independently: the client accessors turn null here while the game server's
	// keeps working until its own shutdown.
	SteamAPI_Shutdown();
	EXPECT_EQ(SteamUtils(), nullptr);
	EXPECT_EQ(SteamUser(), nullptr);
	EXPECT_NE(SteamGameServer(), nullptr);
	SteamGameServer_Shutdown();
	EXPECT_EQ(SteamGameServer(), nullptr);

	ASSERT_TRUE(SteamAPI_Init());
	// The accessor returned null in between, so it must look the interface up again after a
	// restart and not keep the null.
	EXPECT_EQ(SteamUtils(), Utils);
}

TEST_F(FSteamworksTest, ShutdownIsIdempotentAndHarmlessWithoutAStart)
{
	SteamAPI_Shutdown();
	SteamGameServer_Shutdown();
	ASSERT_TRUE(Control().StartClient());
	SteamAPI_Shutdown();
	SteamAPI_Shutdown();
	EXPECT_FALSE(Control().IsClientRunning());
	EXPECT_EQ(SteamAPI_GetHSteamUser(), 0);
	EXPECT_EQ(SteamGameServer_GetHSteamUser(), 0);
	// A start after the doubled shutdown must still work and give a non-zero user handle.
	ASSERT_TRUE(Control().StartClient());
	EXPECT_NE(SteamAPI_GetHSteamUser(), 0);
}

TEST_F(FSteamworksTest, StartFailsWithoutASteamClientOrWithAnUnknownVersion)
{
	Control().SetSteamClientAvailable(false);
	SteamErrMsg Error = {};
	EXPECT_EQ(SteamInternal_SteamAPI_Init(nullptr, &Error), k_ESteamAPIInitResult_NoSteamClient);
	EXPECT_STRNE(Error, "");
	EXPECT_EQ(SteamUtils(), nullptr);

	Control().SetSteamClientAvailable(true);
	// The list is a run of null-terminated names closed by an empty one: the last \0 ends the
	// second name and the literal's own terminator closes the list. The first name is known, so
	// the failure has to come from the second, which the error text must name.
	const char Versions[] = "SteamUtils010\0SteamUser999\0";
	EXPECT_EQ(SteamInternal_SteamAPI_Init(Versions, &Error), k_ESteamAPIInitResult_VersionMismatch);
	EXPECT_NE(std::strstr(Error, "SteamUser999"), nullptr);
	EXPECT_FALSE(Control().IsClientRunning());

	EXPECT_EQ(SteamInternal_SteamAPI_Init(STEAMWORKS_CLIENT_INTERFACE_VERSIONS, &Error), k_ESteamAPIInitResult_OK);
	// A successful start clears the text that the failure before it left in the buffer.
	EXPECT_STREQ(Error, "");
}

TEST_F(FSteamworksTest, RestartAppIfNecessaryAnswersWhatTheTestSet)
{
	EXPECT_FALSE(SteamAPI_RestartAppIfNecessary(480));
	Control().SetRestartAppIfNecessary(true);
	EXPECT_TRUE(SteamAPI_RestartAppIfNecessary(480));
}

TEST_F(FSteamworksTest, UserHandlesAndIdsFollowTheModel)
{
	// The ids are set before the start and read back through the interfaces. The logged-on state
	// is changed later, while the client runs, and takes effect at once.
	Control().SetUserSteamID(76561198000000001ULL);
	Control().SetAppID(1234);
	ASSERT_TRUE(Control().StartClient());
	EXPECT_EQ(SteamUser()->GetSteamID().ConvertToUint64(), 76561198000000001ULL);
	EXPECT_TRUE(SteamUser()->BLoggedOn());
	EXPECT_EQ(SteamUser()->GetHSteamUser(), SteamAPI_GetHSteamUser());
	EXPECT_EQ(SteamUtils()->GetAppID(), 1234u);
	Control().SetLoggedOn(false);
	EXPECT_FALSE(SteamUser()->BLoggedOn());
}

// Fixture that opens the library file at run time and looks functions up by name. The test program
// also calls the library directly, and the tests below rely on both routes reaching the same
// state.
class SteamworksLoadedLibrary : public FSteamworksTest
{
protected:
	template <class T>
	T Resolve(const char* Name)
	{
		// The cast is unchecked: T must match the real signature. A name that is not exported
		// gives a null pointer, so callers check before they call.
		return reinterpret_cast<T>(dlsym(Handle, Name));
	}

	void SetUp() override
	{
		FSteamworksTest::SetUp();
		// RTLD_NOW binds every function at load time, so an unresolved one fails here and not at
		// its first call. RTLD_LOCAL keeps the symbols out of the lookup of libraries loaded
		// later.
		Handle = dlopen(STEAMWORKS_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
		ASSERT_NE(Handle, nullptr) << dlerror();
	}

	void TearDown() override
	{
		// TearDown runs even when SetUp failed, so the handle can still be null here.
		if (Handle)
		{
			dlclose(Handle);
		}
		FSteamworksTest::TearDown();
	}

	void* Handle = nullptr;
};

TEST_F(SteamworksLoadedLibrary, LivesAtTheDocumentedPathAndExportsEveryFlatFunction)
{
	const std::string Path = STEAMWORKS_LIBRARY_PATH;
	const std::string Suffix = "/Engine/Binaries/ThirdParty/Steamworks/Steamv163/Linux/libsteam_api.so";
	// The size is asserted first because the unsigned subtraction below would wrap round for a
	// path shorter than the suffix.
	ASSERT_GE(Path.size(), Suffix.size());
	EXPECT_EQ(Path.substr(Path.size() - Suffix.size()), Suffix);
// The list macro expands this once per flat function, so a function added to the list is checked
// without a change here.
#define STEAMWORKS_EXPECT_EXPORTED(Result, Name, Parameters) EXPECT_NE(dlsym(Handle, #Name), nullptr) << #Name;
	STEAMWORKS_FLAT_FUNCTION_LIST(STEAMWORKS_EXPECT_EXPORTED)
#undef STEAMWORKS_EXPECT_EXPORTED
	EXPECT_NE(dlsym(Handle, "SteamworksTestControl"), nullptr);
	EXPECT_EQ(dlsym(Handle, "_ZN19FSteamworksLibrary3GetEv"), nullptr) << "Library internals must stay hidden.";
}

TEST_F(SteamworksLoadedLibrary, ResolvedFunctionsDriveTheLifecycleAsTheBridgeWill)
{
	using FInit = ESteamAPIInitResult (*)(const char*, SteamErrMsg*);
	using FContextInit = void* (*)(void*);
	using FVoid = void (*)();
	const FInit Init = Resolve<FInit>("SteamInternal_SteamAPI_Init");
	const FContextInit ContextInit = Resolve<FContextInit>("SteamInternal_ContextInit");
	const FVoid Shutdown = Resolve<FVoid>("SteamAPI_Shutdown");
	const FVoid RunCallbacks = Resolve<FVoid>("SteamAPI_RunCallbacks");
	ASSERT_TRUE(Init && ContextInit && Shutdown && RunCallbacks);

	// The same context goes through all three ContextInit calls, so a pointer stored in it must be
	// refreshed each time the client starts or stops: null before Init, set while running, null
	// after Shutdown.
	static SteamInternalContext Context = {&SteamInternal_Init_SteamUtils, 0, nullptr};
	EXPECT_EQ(*static_cast<void**>(ContextInit(&Context)), nullptr);
	// Both the version list and the error buffer may be null.
	ASSERT_EQ(Init(nullptr, nullptr), k_ESteamAPIInitResult_OK);
	EXPECT_NE(*static_cast<void**>(ContextInit(&Context)), nullptr);
	RunCallbacks();
	Shutdown();
	EXPECT_EQ(*static_cast<void**>(ContextInit(&Context)), nullptr);
}

TEST_F(FSteamworksTest, AMissingLibraryFileGivesANullHandleAndNothingElse)
{
	const std::string Missing = std::string(STEAMWORKS_LIBRARY_PATH) + ".absent";
	void* Handle = dlopen(Missing.c_str(), RTLD_NOW | RTLD_LOCAL);
	EXPECT_EQ(Handle, nullptr);
	// A failed dlopen leaves a message for dlerror, and reading it also clears it.
	EXPECT_NE(dlerror(), nullptr);
}
} // namespace

namespace
{
// The typed table a run-time client fills, used exactly as a client routes its calls through it.
TEST_F(SteamworksLoadedLibrary, ATypedTableOfResolvedFunctionsDrivesTheLibrary)
{
	FSteamworksFlatTable Table;
// Each entry is resolved with the type of its own table member, so the cast cannot drift from the
// table's declaration.
#define STEAMWORKS_RESOLVE_ENTRY(Result, Name, Parameters) Table.Name = Resolve<decltype(Table.Name)>(#Name);
	STEAMWORKS_FLAT_FUNCTION_LIST(STEAMWORKS_RESOLVE_ENTRY)
#undef STEAMWORKS_RESOLVE_ENTRY
	ASSERT_NE(Table.SteamInternal_SteamAPI_Init, nullptr);
	ASSERT_EQ(Table.SteamInternal_SteamAPI_Init(STEAMWORKS_CLIENT_INTERFACE_VERSIONS, nullptr),
			  k_ESteamAPIInitResult_OK);
	EXPECT_NE(Table.SteamAPI_GetHSteamUser(), 0);
	// The listener registers through the linked library while the pump is called through the
	// table. The record arrives only if both work on the same registry and queue.
	TRecordingListener<UserStatsStored_t> Listener;
	UserStatsStored_t Stored{};
	Stored.m_nGameID = 480;
	ASSERT_TRUE(SteamworksEnqueue(Control(), Stored));
	Table.SteamAPI_RunCallbacks();
	EXPECT_EQ(Listener.Records.size(), 1u);
	Table.SteamAPI_Shutdown();
	EXPECT_EQ(Table.SteamAPI_GetHSteamUser(), 0);
}
} // namespace
