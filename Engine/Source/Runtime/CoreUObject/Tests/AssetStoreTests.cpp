/*
 * Checks a process-wide asset store from the outside, through the same global calls that game code
 * uses: find, load, soft pointers, async requests and garbage collection. Content gets in either
 * as a finished object, which the store roots, or as a factory that fills a package when something
 * first asks for it. The factories count their runs, so each test can tell a real build from a
 * reuse of what is already in memory. Async requests only move on when the test pumps them, and
 * the callback's outcome is then read from a small recorder. Store, loader hooks, async delay and
 * object system are shared by all tests, so whatever a test changes has to be put back.
 */
#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"
#include "Logging/LogCaptureTestHooks.h"
#include "Misc/PackageName.h"
#include "UObject/AssetStore.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPtr.h"

namespace
{
const FName LogAssetStoreName(TEXT("LogAssetStore"));

// Each test starts and ends with an empty store and sweeps what it made.
class FAssetStoreTest : public testing::Test
{
protected:
	void SetUp() override { FAssetStore::Get().Reset(); }
	void TearDown() override
	{
		// Requests, the delay and registrations live in globals and would otherwise reach the next
		// test. The queue is drained first, while the store can still answer it. The store is
		// reset before the collection because its registered assets are rooted, and a sweep would
		// leave them alive.
		FlushAsyncLoading();
		SetAsyncLoadingDelay(1);
		FAssetStore::Get().Reset();
		CollectGarbage();
	}

	FAssetStore& Store() { return FAssetStore::Get(); }

	// A registered asset named after its package ("/Game/Data/Sword" -> "Sword").
	template <typename T>
	T* MakeAsset(const TCHAR* PackageName)
	{
		// "/Game/Data/Sword" gives a package of that name holding an object "Sword", so the
		// asset's path is "/Game/Data/Sword.Sword". The returned pointer stays good only while
		// something roots or references the asset; here that is the registration.
		UPackage* const Package = CreatePackage(PackageName);
		T* const Asset = NewObject<T>(Package, FPackageName::GetShortFName(PackageName));
		// An EXPECT, because gtest's ASSERT macros return without a value and so can't be used in
		// a function that returns one.
		EXPECT_TRUE(Store().RegisterAsset(Asset));
		return Asset;
	}

	// A package factory that counts its runs and builds "<Short>" plus a
	// "<Short>:PersistentLevel" sub-object, as a level does.
	FPackageFactory CountingLevelFactory(int32& Runs)
	{
		// The counter is captured by reference, so it must outlive every run of the factory. The
		// factory returns nothing: its result is the objects it leaves in the package, which the
		// store then finds by name.
		return [&Runs](UPackage* Package)
		{
			++Runs;
			// For "/Game/Maps/Arena" this makes "/Game/Maps/Arena.Arena", and the component below
			// becomes "/Game/Maps/Arena.Arena:PersistentLevel".
			UTestObject* const World = NewObject<UTestObject>(Package, FPackageName::GetShortFName(Package->GetName()));
			NewObject<UTestComponent>(World, TEXT("PersistentLevel"));
		};
	}
};

// Keeps the outcome of the latest completion and counts how many there were, so a callback that
// runs twice shows up in Calls.
struct FAsyncResult
{
	int32 Calls = 0;
	UPackage* Package = nullptr;
	// Starts at a value no test here expects, so a callback that never ran can't pass for
	// Succeeded or Failed.
	EAsyncLoadingResult::Type Result = EAsyncLoadingResult::Canceled;

	FLoadPackageAsyncDelegate Record()
	{
		// The lambda holds this object's address, so the recorder must stay where it is until its
		// request has completed.
		return FLoadPackageAsyncDelegate::CreateLambda(
			[this](const FName&, UPackage* InPackage, EAsyncLoadingResult::Type InResult)
			{
				++Calls;
				Package = InPackage;
				Result = InResult;
			});
	}
};
} // namespace

TEST_F(FAssetStoreTest, ALoadThatFindsNothingWarnsNamingTheClassAndPath)
{
	MakeAsset<UTestComponent>(TEXT("/Game/Data/Sword"));
	const FScopedLogCapture Log;
	EXPECT_EQ(LoadObject<UTestComponent>(nullptr, TEXT("/Game/Data/Sword.Sword")),
			  StaticFindObject(UTestComponent::StaticClass(), nullptr, TEXT("/Game/Data/Sword.Sword")));
	EXPECT_EQ(Log.Count(NAME_None, ELogVerbosity::Warning), 0) << "a load that finds its object is quiet";

	EXPECT_EQ(LoadObject<UTestComponent>(nullptr, TEXT("/Game/Data/Missing.Missing")), nullptr);
	EXPECT_TRUE(Log.Contains(TEXT("LogUObject"), ELogVerbosity::Warning,
							 TEXT("Failed to find object 'TestComponent /Game/Data/Missing.Missing'")));
	// The object exists, but under another class. That counts as not found, and the warning names
	// the class that was asked for, not the one the object has.
	EXPECT_EQ(LoadObject<UTestObject>(nullptr, TEXT("/Game/Data/Sword.Sword")), nullptr);
	EXPECT_TRUE(Log.Contains(TEXT("LogUObject"), ELogVerbosity::Warning,
							 TEXT("Failed to find object 'TestObject /Game/Data/Sword.Sword'")))
		<< "an object of another class is not the one asked for";
	EXPECT_EQ(TSoftObjectPtr<UObject>(FSoftObjectPath(TEXT("/Game/Data/Gone.Gone"))).LoadSynchronous(), nullptr);
	EXPECT_TRUE(Log.Contains(TEXT("LogUObject"), ELogVerbosity::Warning, TEXT("/Game/Data/Gone.Gone")));
}

TEST_F(FAssetStoreTest, RegisteredAssetLoadsByPathAndThroughSoftPointers)
{
	UTestComponent* const Sword = MakeAsset<UTestComponent>(TEXT("/Game/Data/Sword"));
	EXPECT_TRUE(Sword->IsRooted());

	EXPECT_EQ(StaticLoadObject(UTestComponent::StaticClass(), nullptr, TEXT("/Game/Data/Sword.Sword")), Sword);
	EXPECT_EQ(LoadObject<UTestComponent>(nullptr, TEXT("TestComponent'/Game/Data/Sword.Sword'")), Sword);
	EXPECT_EQ(LoadObject<UTestObject>(nullptr, TEXT("/Game/Data/Sword.Sword")), nullptr);
	const TSoftObjectPtr<UTestComponent> Soft(FSoftObjectPath(TEXT("/Game/Data/Sword.Sword")));
	EXPECT_EQ(Soft.Get(), Sword);
	EXPECT_EQ(Soft.LoadSynchronous(), Sword);
	EXPECT_TRUE(Store().DoesAssetExist(TEXT("/Game/Data/Sword.Sword")));
	EXPECT_TRUE(Store().DoesPackageExist(TEXT("/Game/Data/Sword")));
	EXPECT_EQ(LoadPackage(nullptr, TEXT("/Game/Data/Sword")), Sword->GetOutermost());

	// A raw local pointer doesn't keep an object alive, so the asset survives this collection only
	// through the root that its registration added.
	CollectGarbage();
	const TWeakObjectPtr<UTestComponent> Weak(Sword);
	ASSERT_TRUE(Weak.IsValid());
	// Registering the same object again succeeds but doesn't stack: the single unregister below
	// removes both entry and root, and the second unregister finds nothing.
	EXPECT_TRUE(Store().RegisterAsset(Sword));
	EXPECT_TRUE(Store().UnregisterAsset(TEXT("/Game/Data/Sword.Sword")));
	EXPECT_FALSE(Store().UnregisterAsset(TEXT("/Game/Data/Sword.Sword")));
	// Sword may only be dereferenced up to the next collection. After that the weak pointer is the
	// one way to ask about it.
	EXPECT_FALSE(Sword->IsRooted());
	EXPECT_FALSE(Store().DoesAssetExist(TEXT("/Game/Data/Sword.Sword")));
	CollectGarbage();
	EXPECT_FALSE(Weak.IsValid());
	// This soft pointer resolved earlier in the test, so null here shows that it doesn't hand out
	// the object it once found.
	EXPECT_EQ(Soft.Get(), nullptr);
	EXPECT_EQ(Soft.LoadSynchronous(), nullptr);
}

TEST_F(FAssetStoreTest, AssetRootedElsewhereStaysRootedWhenForgotten)
{
	UPackage* const Package = CreatePackage(TEXT("/Game/Data/Shield"));
	UTestComponent* const Shield = NewObject<UTestComponent>(Package, TEXT("Shield"));
	// Rooted before the store sees it. The store has to remember that this root isn't its own and
	// leave it in place on both ways of forgetting an asset, UnregisterAsset and Reset.
	Shield->AddToRoot();
	ASSERT_TRUE(Store().RegisterAsset(Shield));
	Store().UnregisterAsset(TEXT("/Game/Data/Shield.Shield"));
	EXPECT_TRUE(Shield->IsRooted());
	ASSERT_TRUE(Store().RegisterAsset(Shield));
	Store().Reset();
	EXPECT_TRUE(Shield->IsRooted());
	// Drops the test's own root, or the collection in TearDown could not sweep the object.
	Shield->RemoveFromRoot();
}

TEST_F(FAssetStoreTest, UnknownPathsGiveNull)
{
	// With this package present, "Sword.Nope" and "Sword.Sword:Nope" fail at the object and the
	// sub-object part, not already at the package.
	MakeAsset<UTestComponent>(TEXT("/Game/Data/Sword"));
	const TCHAR* const Paths[] = {
		TEXT("/Game/Data/Nope.Nope"),
		TEXT("/Game/Data/Sword.Nope"),
		TEXT("/Game/Data/Sword.Sword:Nope"),
		TEXT("/Game/Maps/Arena.Arena:PersistentLevel"),
		TEXT("/Game/Unknown"),
		TEXT("NotAPath"),
		TEXT("Class'/Game/Data/Nope.Nope'"),
		TEXT("Class'"),
		TEXT(":"),
		TEXT("."),
		TEXT("None"),
		TEXT(""),
	};
	// Each text goes through five entry points, since each could parse it in its own way: the
	// global object load, the store's own load, a soft pointer, the package load and the existence
	// query.
	for (const TCHAR* Path : Paths)
	{
		EXPECT_EQ(StaticLoadObject(UObject::StaticClass(), nullptr, Path), nullptr) << ToStd(Path);
		EXPECT_EQ(Store().LoadObject(nullptr, Path), nullptr) << ToStd(Path);
		EXPECT_EQ(TSoftObjectPtr<UObject>(FSoftObjectPath(Path)).LoadSynchronous(), nullptr) << ToStd(Path);
		EXPECT_EQ(LoadPackage(nullptr, Path), nullptr) << ToStd(Path);
		EXPECT_FALSE(Store().DoesAssetExist(Path)) << ToStd(Path);
	}
	EXPECT_EQ(LoadPackage(nullptr, nullptr), nullptr);
}

TEST_F(FAssetStoreTest, BadRegistrationsAreRefusedAndLogged)
{
	FScopedLogCapture Log;
	int32 Runs = 0;
	EXPECT_FALSE(Store().RegisterAsset(nullptr));
	EXPECT_FALSE(Store().RegisterAsset(CreatePackage(TEXT("/Game/Data/JustAPackage"))));
	// Each name breaks a different rule: empty, no leading slash, a dot, a trailing slash, an
	// empty segment, and a lone segment with no root in front of it.
	const TCHAR* const BadNames[] = {TEXT(""),		 TEXT("Game/NoSlash"),	TEXT("/Game/Dot.Name"),
									 TEXT("/Game/"), TEXT("/Game//Double"), TEXT("/NoName")};
	for (const TCHAR* Name : BadNames)
	{
		EXPECT_FALSE(Store().RegisterPackage(Name, CountingLevelFactory(Runs))) << ToStd(Name);
		EXPECT_FALSE(Store().DoesPackageExist(Name)) << ToStd(Name);
	}
	EXPECT_FALSE(Store().RegisterPackage(TEXT("/Game/Maps/NoFactory"), FPackageFactory()));
	// One error for each refusal: null and a package passed as an asset make 2, the bad names 6
	// and the empty factory 1, so 9 in all. The existence queries in between must not log errors.
	EXPECT_EQ(Log.Count(LogAssetStoreName, ELogVerbosity::Error), 2 + int32(UE_ARRAY_COUNT(BadNames)) + 1);
	EXPECT_TRUE(Store().GetAssetPathsUnder(TEXT("/")).IsEmpty());
	EXPECT_EQ(Runs, 0);
}

TEST_F(FAssetStoreTest, PackageFactoryRunsOnlyOnFirstLoad)
{
	int32 Runs = 0;
	ASSERT_TRUE(Store().RegisterLevelPackage(TEXT("/Game/Maps/Arena"), CountingLevelFactory(Runs)));
	const TSoftObjectPtr<UTestObject> Soft(FSoftObjectPath(TEXT("/Game/Maps/Arena.Arena")));
	// The store knows the asset from its registration alone. It answers existence queries without
	// building, while the soft pointer finds nothing in memory and reports itself as pending.
	EXPECT_TRUE(Store().DoesAssetExist(TEXT("/Game/Maps/Arena.Arena")));
	EXPECT_TRUE(Store().DoesPackageExist(TEXT("/Game/Maps/Arena")));
	EXPECT_EQ(Soft.Get(), nullptr);
	EXPECT_TRUE(Soft.IsPending());
	EXPECT_EQ(Runs, 0);

	UTestObject* const World = Soft.LoadSynchronous();
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(Runs, 1);
	EXPECT_EQ(Soft.Get(), World);
	UPackage* const Package = World->GetOutermost();
	// The factory never sets this flag; it comes from registering through RegisterLevelPackage.
	EXPECT_TRUE(Package->HasAnyPackageFlags(PKG_ContainsMap));

	// Package, object, sub-object and async loads must all reach the content already built, which
	// the unchanged run count confirms below.
	EXPECT_EQ(LoadPackage(nullptr, TEXT("/Game/Maps/Arena")), Package);
	EXPECT_EQ(LoadObject<UTestObject>(nullptr, TEXT("/Game/Maps/Arena.Arena")), World);
	UTestComponent* const Level = LoadObject<UTestComponent>(nullptr, TEXT("/Game/Maps/Arena.Arena:PersistentLevel"));
	ASSERT_NE(Level, nullptr);
	EXPECT_EQ(Level->GetOuter(), World);
	FAsyncResult Async;
	LoadPackageAsync(TEXT("/Game/Maps/Arena"), Async.Record());
	ProcessAsyncLoading();
	EXPECT_EQ(Async.Package, Package);
	EXPECT_EQ(Runs, 1);

	// Re-registering replaces the factory but keeps the package built.
	int32 NewRuns = 0;
	// The new factory gets a counter of its own, so a build by either one could be told apart.
	ASSERT_TRUE(Store().RegisterLevelPackage(TEXT("/Game/Maps/Arena"), CountingLevelFactory(NewRuns)));
	EXPECT_EQ(LoadPackage(nullptr, TEXT("/Game/Maps/Arena")), Package);
	EXPECT_EQ(NewRuns, 0);
}

TEST_F(FAssetStoreTest, FactoryRunsAgainOnceItsPackageWasCollected)
{
	int32 Runs = 0;
	Store().RegisterPackage(TEXT("/Game/Data/Built"), CountingLevelFactory(Runs));
	// Held weakly because the store roots registered assets but not what a factory builds. With no
	// other reference, the next collection takes the package.
	TWeakObjectPtr<UPackage> First(LoadPackage(nullptr, TEXT("/Game/Data/Built")));
	ASSERT_TRUE(First.IsValid());
	EXPECT_FALSE(First->HasAnyPackageFlags(PKG_ContainsMap));
	CollectGarbage();
	EXPECT_FALSE(First.IsValid());
	// FindObject only looks in memory, so it doesn't trigger a rebuild. The LoadObject that
	// follows does, which brings Runs to 2.
	EXPECT_EQ(FindObject<UTestObject>(nullptr, TEXT("/Game/Data/Built.Built")), nullptr);

	EXPECT_NE(LoadObject<UTestObject>(nullptr, TEXT("/Game/Data/Built.Built")), nullptr);
	EXPECT_EQ(Runs, 2);
}

TEST_F(FAssetStoreTest, EmptyPackageInMemoryIsStillBuiltOnFirstLoad)
{
	// A package that is in memory but empty must not count as loaded. The factory has to fill this
	// very object, so the request returns the same pointer instead of a second package.
	UPackage* const Existing = CreatePackage(TEXT("/Game/Maps/Prebuilt"));
	int32 Runs = 0;
	Store().RegisterLevelPackage(TEXT("/Game/Maps/Prebuilt"), CountingLevelFactory(Runs));
	FAsyncResult Async;
	LoadPackageAsync(TEXT("/Game/Maps/Prebuilt"), Async.Record());
	ProcessAsyncLoading();
	EXPECT_EQ(Async.Result, EAsyncLoadingResult::Succeeded);
	EXPECT_EQ(Async.Package, Existing);
	EXPECT_EQ(Runs, 1);
	EXPECT_NE(FindObject<UTestObject>(nullptr, TEXT("/Game/Maps/Prebuilt.Prebuilt")), nullptr);
}

TEST_F(FAssetStoreTest, FactoryMayLoadItselfAndRegisterMoreContent)
{
	int32 Runs = 0;
	int32 OtherRuns = 0;
	UPackage* SeenInside = nullptr;
	// A non-null marker that is never dereferenced. Finding null afterwards proves that the inner
	// load ran and returned null.
	UObject* SelfLoadInside = reinterpret_cast<UObject*>(1);
	Store().RegisterPackage(TEXT("/Game/Maps/Hub"),
							[&](UPackage* Package)
							{
								++Runs;
								// Loading the package from inside its own factory returns the one
								// under construction and doesn't start the factory again;
								// otherwise this would recurse without end.
								SeenInside = LoadPackage(nullptr, TEXT("/Game/Maps/Hub"));
								// Null is right here: "Hub" is only created on the next line.
								SelfLoadInside = StaticLoadObject(nullptr, nullptr, TEXT("/Game/Maps/Hub.Hub"));
								NewObject<UTestObject>(Package, TEXT("Hub"));
								// Registering grows the store's tables while this factory runs.
								for (int32 Index = 0; Index < 32; ++Index)
								{
									Store().RegisterPackage(FString::Printf(TEXT("/Game/Maps/Wing%d"), Index),
															CountingLevelFactory(OtherRuns));
								}
								// Removes the registration whose factory is still running, so the
								// store can't depend on its table entry once the factory has been
								// called.
								Store().UnregisterPackage(TEXT("/Game/Maps/Hub"));
							});
	UObject* const Hub = StaticLoadObject(UTestObject::StaticClass(), nullptr, TEXT("/Game/Maps/Hub.Hub"));
	ASSERT_NE(Hub, nullptr);
	EXPECT_EQ(Runs, 1);
	EXPECT_EQ(SeenInside, Hub->GetOutermost());
	EXPECT_EQ(SelfLoadInside, nullptr);
	// The registration is gone, yet the load that was under way still delivered its object.
	EXPECT_FALSE(Store().DoesPackageExist(TEXT("/Game/Maps/Hub")));
	// Wing31 is the last of the 32 packages, numbered 0 to 31. OtherRuns ends at 1 because the
	// other 31 were registered but never loaded.
	EXPECT_NE(LoadObject<UTestObject>(nullptr, TEXT("/Game/Maps/Wing31.Wing31")), nullptr);
	EXPECT_EQ(OtherRuns, 1);
}

TEST_F(FAssetStoreTest, AsyncLoadsCompleteOnALaterPump)
{
	int32 Runs = 0;
	Store().RegisterLevelPackage(TEXT("/Game/Maps/Arena"), CountingLevelFactory(Runs));
	FAsyncResult Known;
	FAsyncResult Unknown;
	LoadPackageAsync(TEXT("/Game/Maps/Arena"), Known.Record(), 0, PKG_PlayInEditor);
	LoadPackageAsync(TEXT("/Game/Maps/Missing"), Unknown.Record());
	// Queueing alone neither runs the factory nor calls back, and the request for a missing
	// package waits its turn like the other.
	EXPECT_EQ(GetNumAsyncPackages(), 2);
	EXPECT_EQ(Runs, 0);
	EXPECT_EQ(Known.Calls, 0);

	ProcessAsyncLoading();
	EXPECT_EQ(Known.Calls, 1);
	EXPECT_EQ(Known.Result, EAsyncLoadingResult::Succeeded);
	ASSERT_NE(Known.Package, nullptr);
	EXPECT_EQ(Known.Package->GetName(), TEXT("/Game/Maps/Arena"));
	EXPECT_TRUE(Known.Package->HasAnyPackageFlags(PKG_ContainsMap | PKG_PlayInEditor));
	EXPECT_TRUE(Known.Package->HasAnyPackageFlags(PKG_PlayInEditor));
	EXPECT_NE(FindObject<UTestObject>(nullptr, TEXT("/Game/Maps/Arena.Arena")), nullptr);
	EXPECT_EQ(Runs, 1);
	EXPECT_EQ(Unknown.Calls, 1);
	// An unknown package still completes through its callback, with Failed and a null package, so
	// a caller is not left waiting.
	EXPECT_EQ(Unknown.Result, EAsyncLoadingResult::Failed);
	EXPECT_EQ(Unknown.Package, nullptr);
	EXPECT_EQ(GetNumAsyncPackages(), 0);
}

TEST_F(FAssetStoreTest, PackageDelayHoldsItsRequestsLonger)
{
	struct FCase
	{
		int32 GlobalDelay;
		int32 PackageDelay;
		int32 PumpsToComplete;
	};
	// A request takes the larger of the two delays, and never less than one pump. So global 1 with
	// package 3 needs 3, global 2 with package 1 needs 2, and a package delay of -5 has no effect.
	const FCase Cases[] = {{1, 0, 1}, {1, 3, 3}, {2, 1, 2}, {2, 4, 4}, {1, -5, 1}};
	for (const FCase& Case : Cases)
	{
		int32 Runs = 0;
		FAssetStorePackageOptions Options;
		Options.AsyncLoadDelay = Case.PackageDelay;
		Store().RegisterPackage(TEXT("/Game/Maps/Slow"), CountingLevelFactory(Runs), Options);
		SetAsyncLoadingDelay(Case.GlobalDelay);
		FAsyncResult Async;
		LoadPackageAsync(TEXT("/Game/Maps/Slow"), Async.Record());
		// Pumps one time fewer than needed. For the case 2, 4, 4 that is three pumps with nothing
		// built, and the fourth, after the checks, completes the request.
		for (int32 Pump = 1; Pump < Case.PumpsToComplete; ++Pump)
		{
			ProcessAsyncLoading();
		}
		EXPECT_EQ(Async.Calls, 0) << Case.PackageDelay;
		EXPECT_EQ(Runs, 0) << Case.PackageDelay;
		ProcessAsyncLoading();
		EXPECT_EQ(Async.Result, EAsyncLoadingResult::Succeeded) << Case.PackageDelay;
		EXPECT_EQ(Runs, 1) << Case.PackageDelay;
		// Every case uses the same package name, so the built package has to be forgotten and
		// swept or the next case would find it in memory. The reset also comes before Runs, which
		// the factory refers to, goes out of scope.
		Store().Reset();
		CollectGarbage();
	}
}

TEST_F(FAssetStoreTest, ListsAssetsUnderAPackagePathSorted)
{
	MakeAsset<UTestComponent>(TEXT("/Game/Data/Weapons/Axe"));
	MakeAsset<UTestComponent>(TEXT("/Game/Data/Sword"));
	MakeAsset<UTestComponent>(TEXT("/Game/DataExtra/Cup"));
	int32 Runs = 0;
	FAssetStorePackageOptions Multi;
	// Names given here replace the default of one asset called after the package, so Multi.Alpha
	// exists and Multi.Multi doesn't. They are given out of order to show that the listing sorts.
	Multi.AssetNames = {TEXT("Beta"), TEXT("Alpha")};
	Store().RegisterPackage(TEXT("/Game/Data/Multi"), CountingLevelFactory(Runs), Multi);
	Store().RegisterLevelPackage(TEXT("/Game/Maps/Arena"), CountingLevelFactory(Runs));
	// A built asset registered as well is listed once.
	Store().RegisterAsset(LoadObject<UTestObject>(nullptr, TEXT("/Game/Maps/Arena.Arena")));

	struct FCase
	{
		const TCHAR* Path;
		bool bRecursive;
		TArray<FString> Expected;
	};
	// Beyond plain listing, these cases pin down the matching: a trailing slash and letter case
	// don't matter, "/Game/Dat" is no match for "/Game/Data", and a package's own path is not a
	// folder, so it lists nothing.
	const FCase Cases[] = {
		{TEXT("/Game/Data"),
		 true,
		 {TEXT("/Game/Data/Multi.Alpha"), TEXT("/Game/Data/Multi.Beta"), TEXT("/Game/Data/Sword.Sword"),
		  TEXT("/Game/Data/Weapons/Axe.Axe")}},
		{TEXT("/Game/Data/"),
		 false,
		 {TEXT("/Game/Data/Multi.Alpha"), TEXT("/Game/Data/Multi.Beta"), TEXT("/Game/Data/Sword.Sword")}},
		{TEXT("/Game/Maps"), true, {TEXT("/Game/Maps/Arena.Arena")}},
		{TEXT("/game/data/weapons"), false, {TEXT("/Game/Data/Weapons/Axe.Axe")}},
		{TEXT("/Game"), false, {}},
		{TEXT("/Game/Dat"), true, {}},
		{TEXT("/Game/Data/Sword"), true, {}},
		{TEXT("/Elsewhere"), true, {}},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Store().GetAssetPathsUnder(Case.Path, Case.bRecursive), Case.Expected) << ToStd(Case.Path);
	}
	// The six are Multi.Alpha, Multi.Beta, Sword, Axe, Cup and Arena.
	EXPECT_EQ(Store().GetAssetPathsUnder(TEXT("/Game")).Num(), 6);
	EXPECT_EQ(Store().GetAssetPathsUnder(TEXT("/")).Num(), 6);
	EXPECT_TRUE(Store().DoesAssetExist(TEXT("/Game/Data/Multi.Alpha")));
	EXPECT_FALSE(Store().DoesAssetExist(TEXT("/Game/Data/Multi.Multi")));
	EXPECT_FALSE(Store().DoesPackageExist(TEXT("/Game/Data")));
	// The one run is Arena's, from the load above. Listing and existence queries never build a
	// package, so Multi's factory hasn't run.
	EXPECT_EQ(Runs, 1);
}

TEST_F(FAssetStoreTest, ResetForgetsEverything)
{
	const TWeakObjectPtr<UTestComponent> Sword(MakeAsset<UTestComponent>(TEXT("/Game/Data/Sword")));
	int32 Runs = 0;
	Store().RegisterLevelPackage(TEXT("/Game/Maps/Arena"), CountingLevelFactory(Runs));
	Store().Reset();

	// Reset removes the root but destroys nothing, so the object can still be read until the
	// collection at the end.
	EXPECT_FALSE(Sword->IsRooted());
	EXPECT_FALSE(Store().DoesAssetExist(TEXT("/Game/Data/Sword.Sword")));
	EXPECT_FALSE(Store().DoesPackageExist(TEXT("/Game/Maps/Arena")));
	EXPECT_TRUE(Store().GetAssetPathsUnder(TEXT("/Game")).IsEmpty());
	EXPECT_EQ(LoadObject<UTestObject>(nullptr, TEXT("/Game/Maps/Arena.Arena")), nullptr);
	FAsyncResult Async;
	LoadPackageAsync(TEXT("/Game/Maps/Arena"), Async.Record());
	ProcessAsyncLoading();
	EXPECT_EQ(Async.Result, EAsyncLoadingResult::Failed);
	EXPECT_EQ(Runs, 0);
	CollectGarbage();
	EXPECT_FALSE(Sword.IsValid());
}

TEST_F(FAssetStoreTest, ShutdownReleasesTheStore)
{
	const TWeakObjectPtr<UTestComponent> Sword(MakeAsset<UTestComponent>(TEXT("/Game/Data/Sword")));
	int32 Runs = 0;
	Store().RegisterLevelPackage(TEXT("/Game/Maps/Arena"), CountingLevelFactory(Runs));
	ASSERT_NE(LoadObject<UTestObject>(nullptr, TEXT("/Game/Maps/Arena.Arena")), nullptr);

	// There is no reset beforehand: shutting down must itself release rooted assets, built
	// packages and registrations. The system is then started again because TearDown and later
	// tests need it.
	ShutdownUObject();
	EXPECT_FALSE(Sword.IsValid());
	InitUObject();
	EXPECT_TRUE(Store().GetAssetPathsUnder(TEXT("/")).IsEmpty());
	EXPECT_EQ(LoadObject<UTestComponent>(nullptr, TEXT("/Game/Data/Sword.Sword")), nullptr);
	EXPECT_EQ(LoadObject<UTestObject>(nullptr, TEXT("/Game/Maps/Arena.Arena")), nullptr);
	// Still the one run from before the shutdown, so the failed load above didn't reach the old
	// factory.
	EXPECT_EQ(Runs, 1);
	// The store works as before on the restarted object system.
	UTestComponent* const Again = MakeAsset<UTestComponent>(TEXT("/Game/Data/Sword"));
	EXPECT_EQ(LoadObject<UTestComponent>(nullptr, TEXT("/Game/Data/Sword.Sword")), Again);
}

namespace
{
// The hooks are plain functions without captures, so what they record and the loader they pass on
// to have to live in namespace-scope variables.
TArray<FString> GChainedPaths;
FObjectLoaderHook GPreviousObjectLoader = nullptr;
UObject* RecordingObjectLoader(const UClass* Class, const FString& ObjectPath)
{
	GChainedPaths.Add(ObjectPath);
	return GPreviousObjectLoader(Class, ObjectPath);
}

TArray<FString> GChainedPackages;
FPackageLoaderHook GPreviousPackageLoader = nullptr;
UPackage* RecordingPackageLoader(const FString& PackageName, uint32 PackageFlags)
{
	GChainedPackages.Add(PackageName);
	return GPreviousPackageLoader(PackageName, PackageFlags);
}
} // namespace

TEST_F(FAssetStoreTest, FixtureHooksChainToTheStore)
{
	int32 Runs = 0;
	Store().RegisterLevelPackage(TEXT("/Game/Maps/Arena"), CountingLevelFactory(Runs));
	Store().RegisterLevelPackage(TEXT("/Game/Maps/Other"), CountingLevelFactory(Runs));
	// Each setter returns the hook it replaces. No load may happen before that value is stored,
	// because the recording hook calls through it.
	GPreviousObjectLoader = SetObjectLoaderHook(&RecordingObjectLoader);
	GPreviousPackageLoader = SetPackageLoaderHook(&RecordingPackageLoader);
	ASSERT_NE(GPreviousObjectLoader, nullptr);
	ASSERT_NE(GPreviousPackageLoader, nullptr);

	EXPECT_NE(LoadObject<UTestObject>(nullptr, TEXT("/Game/Maps/Arena.Arena")), nullptr);
	FAsyncResult Async;
	LoadPackageAsync(TEXT("/Game/Maps/Other"), Async.Record());
	ProcessAsyncLoading();
	EXPECT_EQ(Async.Result, EAsyncLoadingResult::Succeeded);
	EXPECT_EQ(Runs, 2);
	// The lists must not mix: an object load passes only the object hook, and an async package
	// load only the package hook.
	EXPECT_EQ(GChainedPaths, TArray<FString>{TEXT("/Game/Maps/Arena.Arena")});
	EXPECT_EQ(GChainedPackages, TArray<FString>{TEXT("/Game/Maps/Other")});

	EXPECT_EQ(SetObjectLoaderHook(GPreviousObjectLoader), &RecordingObjectLoader);
	// Null doesn't leave the package hook empty but brings back the default. The second call shows
	// this, since what it replaces is the store's own loader again.
	EXPECT_EQ(SetPackageLoaderHook(nullptr), &RecordingPackageLoader);
	EXPECT_EQ(SetPackageLoaderHook(nullptr), GPreviousPackageLoader);
	GChainedPaths.Empty();
	GChainedPackages.Empty();
}
