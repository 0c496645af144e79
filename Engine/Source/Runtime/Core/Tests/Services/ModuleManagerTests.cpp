/*
 * Checks how the module manager registers, creates, starts, finds and unloads modules, and then
 * the project name and clock values kept by FApp. Test modules append their life cycle steps to
 * one shared event list, so a test can compare the exact order across modules. The fixture
 * registers factories under test names; objects come into being when LoadModule is called. The
 * manager and FApp hold process-wide state, so the tests unload modules and restore values when
 * they finish.
 */
#include "Modules/ModuleManager.h"

#include "Logging/LogCaptureTestHooks.h"
#include "Misc/App.h"
#include "ServicesTestUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ServicesTest::ToUtf8;

namespace
{
// Shared by all the recording modules, so that their steps fall into one sequence. SetUp clears
// it, and tests clear it again to look at the unloading part alone.
std::vector<std::string> GEvents;

// Records its life cycle in GEvents under its name.
template <int Tag>
class TRecordingModule : public IModuleInterface
{
public:
	// Each Tag gives a separate class with its own Name. It must be set before a module is
	// created, since the constructor already reads it.
	static inline const char* Name = "";

	TRecordingModule() { GEvents.push_back(std::string("create ") + Name); }
	~TRecordingModule() override { GEvents.push_back(std::string("destroy ") + Name); }
	void StartupModule() override { GEvents.push_back(std::string("startup ") + Name); }
	void PreUnloadCallback() override { GEvents.push_back(std::string("preunload ") + Name); }
	void ShutdownModule() override { GEvents.push_back(std::string("shutdown ") + Name); }
};

using FModuleA = TRecordingModule<0>;
using FModuleC = TRecordingModule<2>;

// Loads TestModuleC from its own StartupModule, so C must outlive B.
class FModuleB : public TRecordingModule<1>
{
public:
	void StartupModule() override
	{
		// The base call comes first, so "startup B" is recorded before C is created, although B's
		// startup ends after C's.
		TRecordingModule<1>::StartupModule();
		FModuleManager::Get().LoadModule(FName(TEXT("TestModuleC")));
	}
};

// Asks the manager for itself while its own startup is still running, and keeps the answer for the
// test.
class FSelfLoadingModule : public FDefaultModuleImpl
{
public:
	void StartupModule() override { SelfLoadResult = FModuleManager::Get().LoadModule(FName(TEXT("TestSelfLoading"))); }
	// Starts as a non-null marker that is compared but not dereferenced. Finding null afterwards
	// proves that StartupModule ran and stored the manager's answer.
	static inline IModuleInterface* SelfLoadResult = reinterpret_cast<IModuleInterface*>(1);
};

// Opts out of UnloadModulesAtShutdown, so it has to be unloaded by name.
class FPinnedModule : public FDefaultModuleImpl
{
public:
	bool SupportsAutomaticShutdown() override { return false; }
};

class FMacroModule : public FDefaultGameModuleImpl
{
public:
	int32 Answer = 42;
};
} // namespace

// Registered at static initialisation, as every module of the executable is.
IMPLEMENT_MODULE(FMacroModule, TestMacroModule);
IMPLEMENT_GAME_MODULE(FDefaultGameModuleImpl, TestMacroGameModule);

namespace
{
IModuleInterface* MakeModuleA()
{
	return new FModuleA();
}
IModuleInterface* MakeModuleB()
{
	return new FModuleB();
}
IModuleInterface* MakeModuleC()
{
	return new FModuleC();
}
IModuleInterface* MakeSelfLoading()
{
	return new FSelfLoadingModule();
}
IModuleInterface* MakePinned()
{
	return new FPinnedModule();
}
// A registered factory that yields no object, to show that registration alone does not make a load
// succeed.
IModuleInterface* MakeNothing()
{
	return nullptr;
}

class ModuleManagerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		FModuleA::Name = "A";
		TRecordingModule<1>::Name = "B";
		FModuleC::Name = "C";
		GEvents.clear();
		// Registration just hands over the factory. Nothing is created yet, which is why GEvents
		// is still empty when a test begins.
		Manager().RegisterStaticallyLinkedModule(FName(TEXT("TestModuleA")), &MakeModuleA);
		Manager().RegisterStaticallyLinkedModule(FName(TEXT("TestModuleB")), &MakeModuleB);
		Manager().RegisterStaticallyLinkedModule(FName(TEXT("TestModuleC")), &MakeModuleC);
	}
	void TearDown() override
	{
		Manager().UnloadModulesAtShutdown();
		// The pinned module survives the call above and would stay loaded for later tests. In
		// tests that did not load it there is nothing to unload, and the result is ignored.
		Manager().UnloadModule(FName(TEXT("TestPinned")));
	}

	static FModuleManager& Manager() { return FModuleManager::Get(); }
};

TEST_F(ModuleManagerTest, LoadCreatesThenStartsAndShutdownRunsInReverseLoadOrder)
{
	IModuleInterface* A = Manager().LoadModule(FName(TEXT("TestModuleA")));
	ASSERT_NE(A, nullptr);
	// Names are matched without regard to case. The event list below confirms that the repeated
	// load neither creates nor starts A again.
	EXPECT_EQ(Manager().LoadModule(FName(TEXT("testmodulea"))), A) << "a second load returns the same object";
	ASSERT_NE(Manager().LoadModule(FName(TEXT("TestModuleB"))), nullptr);
	EXPECT_TRUE(Manager().IsModuleLoaded(FName(TEXT("TestModuleC"))));
	EXPECT_EQ(GEvents,
			  (std::vector<std::string>{"create A", "startup A", "create B", "startup B", "create C", "startup C"}));

	GEvents.clear();
	Manager().UnloadModulesAtShutdown();
	// The order follows when startup finished. B loads C during its own startup, so they finish as
	// A, C, B and are shut down as B, C, A, which keeps C alive until B is gone. All the preunload
	// calls come before the first shutdown, and each module is destroyed right after its own
	// shutdown.
	EXPECT_EQ(GEvents, (std::vector<std::string>{"preunload B", "preunload C", "preunload A", "shutdown B", "destroy B",
												 "shutdown C", "destroy C", "shutdown A", "destroy A"}));
	EXPECT_FALSE(Manager().IsModuleLoaded(FName(TEXT("TestModuleA"))));
	EXPECT_TRUE(Manager().ModuleExists(TEXT("TestModuleA"))) << "still registered, so it can load again";
}

TEST_F(ModuleManagerTest, MissingModuleGivesNullAndAWarning)
{
	FScopedLogCapture Capture;
	EXPECT_EQ(Manager().LoadModule(FName(TEXT("NoSuchModule"))), nullptr);
	EXPECT_EQ(Manager().GetModule(FName(TEXT("NoSuchModule"))), nullptr);
	EXPECT_FALSE(Manager().IsModuleLoaded(FName(TEXT("NoSuchModule"))));
	EXPECT_FALSE(Manager().ModuleExists(TEXT("NoSuchModule")));
	// A count of 1 means that the failed load warned, while the three queries after it stayed
	// silent.
	EXPECT_EQ(Capture.Count(FName(TEXT("LogModuleManager")), ELogVerbosity::Warning, TEXT("NoSuchModule")), 1);

	Manager().RegisterStaticallyLinkedModule(FName(TEXT("TestNullFactory")), &MakeNothing);
	EXPECT_EQ(Manager().LoadModule(FName(TEXT("TestNullFactory"))), nullptr);
	// A factory that returned null must leave no entry that counts as loaded.
	EXPECT_FALSE(Manager().IsModuleLoaded(FName(TEXT("TestNullFactory"))));
}

TEST_F(ModuleManagerTest, GetModuleNeverLoadsAndUnloadModuleShutsOneDown)
{
	EXPECT_EQ(Manager().GetModule(FName(TEXT("TestModuleA"))), nullptr);
	// A query for a registered but unloaded module gives null and must not create it as a side
	// effect.
	EXPECT_TRUE(GEvents.empty());
	Manager().LoadModule(FName(TEXT("TestModuleA")));
	EXPECT_NE(FModuleManager::GetModulePtr<FModuleA>(FName(TEXT("TestModuleA"))), nullptr);
	GEvents.clear();
	EXPECT_TRUE(Manager().UnloadModule(FName(TEXT("TestModuleA"))));
	// Unloading a single module goes straight to shutdown: unlike UnloadModulesAtShutdown, it
	// records no preunload step.
	EXPECT_EQ(GEvents, (std::vector<std::string>{"shutdown A", "destroy A"}));
	// The module is already gone, so a second unload reports false.
	EXPECT_FALSE(Manager().UnloadModule(FName(TEXT("TestModuleA"))));
}

TEST_F(ModuleManagerTest, ModuleLoadingItselfDuringStartupGetsNull)
{
	Manager().RegisterStaticallyLinkedModule(FName(TEXT("TestSelfLoading")), &MakeSelfLoading);
	// The outer load still succeeds. Only the nested request, made before startup has finished, is
	// answered with null, which also keeps it from recursing.
	EXPECT_NE(Manager().LoadModule(FName(TEXT("TestSelfLoading"))), nullptr);
	EXPECT_EQ(FSelfLoadingModule::SelfLoadResult, nullptr);
}

TEST_F(ModuleManagerTest, ModuleWithoutAutomaticShutdownStaysLoaded)
{
	Manager().RegisterStaticallyLinkedModule(FName(TEXT("TestPinned")), &MakePinned);
	Manager().LoadModule(FName(TEXT("TestPinned")));
	Manager().UnloadModulesAtShutdown();
	EXPECT_TRUE(Manager().IsModuleLoaded(FName(TEXT("TestPinned"))));
}

TEST_F(ModuleManagerTest, ImplementModuleRegistersAtStaticInitialisation)
{
	// No test registers these two names; the macros did so before main was entered.
	EXPECT_TRUE(Manager().ModuleExists(TEXT("TestMacroModule")));
	EXPECT_TRUE(Manager().GetModuleNames().Contains(FName(TEXT("TestMacroGameModule"))));
	FMacroModule& Module = FModuleManager::LoadModuleChecked<FMacroModule>(FName(TEXT("TestMacroModule")));
	// Answer is a member of FMacroModule itself, so reading 42 shows that the returned reference
	// is to that class's object.
	EXPECT_EQ(Module.Answer, 42);
	EXPECT_TRUE(Module.IsGameModule());

	TArray<FModuleStatus> Statuses;
	// Queried after the load above, since bIsLoaded is expected to be true.
	Manager().QueryModules(Statuses);
	const FModuleStatus* Status = Statuses.FindByPredicate([](const FModuleStatus& Entry)
														   { return Entry.Name == FString(TEXT("TestMacroModule")); });
	// FindByPredicate returns null when nothing matches, so the test must stop here before the
	// pointer is used.
	ASSERT_NE(Status, nullptr);
	EXPECT_TRUE(Status->bIsLoaded);
	EXPECT_TRUE(Status->bIsGameModule);
}

TEST(ModuleInterfaceTest, DefaultImplementationsReportTheEngineDefaults)
{
	FDefaultModuleImpl Module;
	FDefaultGameModuleImpl GameModule;
	// The two default classes differ in this answer alone; both allow reloading and automatic
	// shutdown.
	EXPECT_FALSE(Module.IsGameModule());
	EXPECT_TRUE(Module.SupportsDynamicReloading());
	EXPECT_TRUE(Module.SupportsAutomaticShutdown());
	EXPECT_TRUE(GameModule.IsGameModule());
	EXPECT_TRUE(GameModule.SupportsDynamicReloading());
	EXPECT_TRUE(GameModule.SupportsAutomaticShutdown());
}

class ModuleAppTest : public testing::Test
{
protected:
	// The name is process-wide. Putting the default back lets the first expectation below hold
	// again if the test is repeated.
	void TearDown() override { FApp::SetProjectName(TEXT("UE4Game")); }
};

TEST_F(ModuleAppTest, ProjectNameBufferDefaultsAndTruncates)
{
	EXPECT_EQ(ToUtf8(FApp::GetProjectName()), "UE4Game");
	FApp::SetProjectName(TEXT("Wrenhollow"));
	EXPECT_EQ(ToUtf8(FApp::GetProjectName()), "Wrenhollow");
	EXPECT_EQ(ToUtf8(FApp::GetName()), "Wrenhollow");
	// A name of 80 characters is cut to 63 without an error.
	const std::string Long(80, 'x');
	FApp::SetProjectName(*ServicesTest::FromUtf8(Long));
	EXPECT_EQ(ToUtf8(FApp::GetProjectName()), std::string(63, 'x'));
	// Null empties the name; it does not leave the previous one in place.
	FApp::SetProjectName(nullptr);
	EXPECT_EQ(ToUtf8(FApp::GetProjectName()), "");
}

TEST(ModuleAppClockTest, CurrentTimeKeepsThePreviousValueAndDeltaIsSettable)
{
	// The clock values are global too, so they are saved here and written back at the end.
	const double SavedTime = FApp::GetCurrentTime();
	const double SavedDelta = FApp::GetDeltaTime();
	FApp::SetCurrentTime(10.0);
	// Setting the time moves the value before it into the last time. Two calls are therefore
	// needed to get known values for both: 10.0 as the last time and 10.5 as the current one.
	FApp::SetCurrentTime(10.5);
	EXPECT_DOUBLE_EQ(FApp::GetLastTime(), 10.0);
	EXPECT_DOUBLE_EQ(FApp::GetCurrentTime(), 10.5);
	FApp::SetDeltaTime(0.25);
	EXPECT_DOUBLE_EQ(FApp::GetDeltaTime(), 0.25);
	EXPECT_TRUE(FApp::IsGame());
	FApp::SetUnfocusedVolumeMultiplier(0.2f);
	EXPECT_FLOAT_EQ(FApp::GetUnfocusedVolumeMultiplier(), 0.2f);
	FApp::SetUnfocusedVolumeMultiplier(1.0f);
	FApp::SetDeltaTime(SavedDelta);
	FApp::SetCurrentTime(SavedTime);
}
} // namespace
