/*
 * Checks the asset registry through its public module interface: asset records first, then
 * dependency queries, identifiers and the lifetime of fixture data. Records reach the registry by
 * three routes, which the tests keep apart: packages announced to FAssetStore, objects created in
 * memory, and entries added through FAssetRegistryTestHooks. Dependencies come from the hooks
 * alone. Each test boots its own FTestEngine before touching the registry, so expectations can
 * name exact results without clearing data left by another test.
 */
#include "AssetRegistryModule.h"
#include "AssetRegistryTestHooks.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "UObject/AssetStore.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

/** An asset class for the registry's records. */
UCLASS()
class UAssetRegistryTestAsset : public UObject
{
	DECLARE_UCLASS(UAssetRegistryTestAsset, UObject)
};

IMPLEMENT_UCLASS(UAssetRegistryTestAsset, "/Script/AssetRegistryTests")
{
}

namespace
{
using namespace UE::AssetRegistry;

class FAssetRegistryTest : public testing::Test
{
protected:
	// Looks the module up on every call instead of keeping a reference, so a test cannot hold on
	// to a registry beyond the module that owns it.
	IAssetRegistry& Registry()
	{
		return FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	}

	/** Registers a package whose factory makes one UAssetRegistryTestAsset named after it. */
	static void RegisterAssetPackage(const FString& PackageName, EPackageFlags Flags = PKG_None)
	{
		FAssetStorePackageOptions Options;
		Options.PackageFlags = Flags;
		// The asset takes the last part of the package name: "/Game/Data/Sword" gives "Sword", so
		// its object path is "/Game/Data/Sword.Sword".
		const FString AssetName = FPackageName::GetShortName(PackageName);
		// The factory captures the name by value because it can run after this function has
		// returned, when the package is loaded.
		FAssetStore::Get().RegisterPackage(
			PackageName, [AssetName](UPackage* Package) { NewObject<UAssetRegistryTestAsset>(Package, FName(AssetName)); },
			Options);
	}

	// Keeps only the package part, in order, so a result can be compared with a plain list of
	// names. Identifiers that differ only in object or value become equal here.
	static TArray<FName> PackageNames(const TArray<FAssetIdentifier>& Identifiers)
	{
		TArray<FName> Names;
		for (const FAssetIdentifier& Identifier : Identifiers)
		{
			Names.Add(Identifier.PackageName);
		}
		return Names;
	}

	// GoogleTest builds a new fixture object for each test, so this member starts an engine before
	// the test body and ends it afterwards.
	FTestEngine Engine;
};

TEST_F(FAssetRegistryTest, TheModuleIsReachedByNameAndHoldsOneRegistry)
{
	FAssetRegistryModule& Module = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry"));
	// Comparing addresses shows that both lookups reach the same registry object, not two equal
	// ones.
	EXPECT_EQ(&Module.Get(), &Registry());
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("AssetRegistry")));
}

TEST_F(FAssetRegistryTest, AnAnnouncedAssetHasARecordWithItsPackageFlags)
{
	RegisterAssetPackage(TEXT("/Game/Data/Sword"));
	RegisterAssetPackage(TEXT("/Game/Maps/Arena"), PKG_ContainsMap);

	// Nothing has loaded the package yet, so this on-disk query can only be answered from what was
	// announced to the store.
	const FAssetData Sword = Registry().GetAssetByObjectPath(TEXT("/Game/Data/Sword.Sword"), true);
	ASSERT_TRUE(Sword.IsValid());
	EXPECT_EQ(Sword.ObjectPath, FName(TEXT("/Game/Data/Sword.Sword")));
	EXPECT_EQ(Sword.PackageName, FName(TEXT("/Game/Data/Sword")));
	EXPECT_EQ(Sword.PackagePath, FName(TEXT("/Game/Data")));
	EXPECT_EQ(Sword.AssetName, FName(TEXT("Sword")));
	EXPECT_TRUE(Sword.AssetClass.IsNone()) << "not loaded: its class is not known yet";
	EXPECT_EQ(Sword.PackageFlags, 0u);

	// This query also accepts objects in memory. None exists at the path, so the announced record
	// must still be found.
	const FAssetData Arena = Registry().GetAssetByObjectPath(TEXT("/Game/Maps/Arena.Arena"));
	ASSERT_TRUE(Arena.IsValid());
	EXPECT_TRUE(Arena.HasAnyPackageFlags(PKG_ContainsMap));

	// Once loaded, the record knows the class.
	ASSERT_NE(FAssetStore::Get().LoadObject(nullptr, TEXT("/Game/Data/Sword.Sword")), nullptr);
	// The query stays limited to disk, so loading must have enriched the store's own record. The
	// class name is the short one, without the U prefix.
	EXPECT_EQ(Registry().GetAssetByObjectPath(TEXT("/Game/Data/Sword.Sword"), true).AssetClass,
			  FName(TEXT("AssetRegistryTestAsset")));
}

TEST_F(FAssetRegistryTest, ObjectsInMemoryCountOnlyWhenNotLimitedToDisk)
{
	// The package is created directly and never registered with the store, so the asset in it
	// exists in memory only.
	UPackage* const Package = CreatePackage(TEXT("/Game/Memory/Thing"));
	Package->SetPackageFlags(PKG_PlayInEditor);
	UAssetRegistryTestAsset* const Thing = NewObject<UAssetRegistryTestAsset>(Package, FName(TEXT("Thing")));
	// The outer is Thing, not the package, which makes this a sub-object with the path
	// "/Game/Memory/Thing.Thing:Inner".
	NewObject<UAssetRegistryTestAsset>(Thing, FName(TEXT("Inner")));

	const FAssetData InMemory = Registry().GetAssetByObjectPath(TEXT("/Game/Memory/Thing.Thing"));
	ASSERT_TRUE(InMemory.IsValid());
	EXPECT_EQ(InMemory.PackageName, FName(TEXT("/Game/Memory/Thing")));
	EXPECT_EQ(InMemory.AssetClass, FName(TEXT("AssetRegistryTestAsset")));
	// The flags must be read from the package that holds the object, since they were set there and
	// not on the asset.
	EXPECT_EQ(InMemory.PackageFlags, static_cast<uint32>(PKG_PlayInEditor));
	EXPECT_FALSE(Registry().GetAssetByObjectPath(TEXT("/Game/Memory/Thing.Thing"), true).IsValid());
	// A sub-object is no asset, and a package has no record of its own.
	EXPECT_FALSE(Registry().GetAssetByObjectPath(TEXT("/Game/Memory/Thing.Thing:Inner")).IsValid());
	EXPECT_FALSE(Registry().GetAssetByObjectPath(TEXT("/Game/Memory/Thing")).IsValid());
}

TEST_F(FAssetRegistryTest, FixtureRecordsAndUnknownPaths)
{
	EXPECT_FALSE(FAssetData().IsValid());
	EXPECT_FALSE(Registry().GetAssetByObjectPath(TEXT("/Game/Nothing.Nothing")).IsValid());
	// The empty record also has None as its object path, so a lookup of None must not count as a
	// match.
	EXPECT_FALSE(Registry().GetAssetByObjectPath(NAME_None).IsValid());

	// The constructor takes no object path. It has to be formed from the package and asset names,
	// here "/Game/Maps/Cave.Cave", for the lookup below to succeed.
	const FAssetData Level(TEXT("/Game/Maps/Cave"), TEXT("/Game/Maps"), TEXT("Cave"), TEXT("World"),
						   PKG_ContainsMapData);
	FAssetRegistryTestHooks::AddAssetData(Level);
	const FAssetData Found = Registry().GetAssetByObjectPath(TEXT("/Game/Maps/Cave.Cave"), true);
	// Equality of records compares the object path alone, so class and flags need the separate
	// checks that follow.
	EXPECT_EQ(Found, Level);
	EXPECT_EQ(Found.AssetClass, FName(TEXT("World")));
	EXPECT_TRUE(Found.HasAnyPackageFlags(PKG_ContainsMapData));
	// Looking the path up again after the reset, this time with memory included, shows that the
	// fixture record was its only source.
	FAssetRegistryTestHooks::Reset();
	EXPECT_FALSE(Registry().GetAssetByObjectPath(TEXT("/Game/Maps/Cave.Cave")).IsValid());
}

TEST_F(FAssetRegistryTest, DependenciesAreFilteredByCategoryAndProperties)
{
	const FAssetIdentifier Root(TEXT("/Game/Root"));
	const FAssetIdentifier HardGame(TEXT("/Game/HardGame"));
	const FAssetIdentifier SoftGame(TEXT("/Game/SoftGame"));
	const FAssetIdentifier EditorOnly(TEXT("/Game/EditorOnly"));
	const FAssetIdentifier Managed(TEXT("/Game/Managed"));
	// A searchable name is a value inside a package, so the object part stays None and the tag
	// goes in the value part.
	const FAssetIdentifier Tag(TEXT("/Game/Tags"), NAME_None, TEXT("Status.Burning"));
	// The default arguments make this a Package dependency that is both Hard and Game. The next
	// two each drop one of these properties, and the last two have none.
	FAssetRegistryTestHooks::AddDependency(Root, HardGame);
	FAssetRegistryTestHooks::AddDependency(Root, SoftGame, EDependencyCategory::Package, EDependencyProperty::Game);
	FAssetRegistryTestHooks::AddDependency(Root, EditorOnly, EDependencyCategory::Package, EDependencyProperty::Hard);
	FAssetRegistryTestHooks::AddDependency(Root, Managed, EDependencyCategory::Manage, EDependencyProperty::None);
	FAssetRegistryTestHooks::AddDependency(Root, Tag, EDependencyCategory::SearchableName, EDependencyProperty::None);

	struct FCase
	{
		const char* Name;
		EDependencyCategory Category;
		FDependencyQuery Query;
		TArray<FAssetIdentifier> Expected;
	};
	const EDependencyProperty HardAndGame = EDependencyProperty::Hard | EDependencyProperty::Game;
	// Expected lists follow the order of the AddDependency calls, as the arrays are compared
	// element by element. Required properties must all be present: for "hard game" the mask is 1 |
	// 2 = 3, and SoftGame carries only 2, so it fails. An exclusion alone also admits dependencies
	// without properties, which is why "not game" returns Managed and Tag besides EditorOnly.
	const FCase Cases[] = {
		{"everything", EDependencyCategory::All, FDependencyQuery(), {HardGame, SoftGame, EditorOnly, Managed, Tag}},
		{"packages", EDependencyCategory::Package, FDependencyQuery(), {HardGame, SoftGame, EditorOnly}},
		{"manage", EDependencyCategory::Manage, FDependencyQuery(), {Managed}},
		{"names", EDependencyCategory::SearchableName, FDependencyQuery(), {Tag}},
		{"hard game", EDependencyCategory::All, FDependencyQuery(HardAndGame), {HardGame}},
		{"soft game", EDependencyCategory::All, FDependencyQuery(EDependencyProperty::Game, EDependencyProperty::Hard),
		 {SoftGame}},
		{"game", EDependencyCategory::Package, FDependencyQuery(EDependencyProperty::Game), {HardGame, SoftGame}},
		{"not game", EDependencyCategory::All, FDependencyQuery(EDependencyProperty::None, EDependencyProperty::Game),
		 {EditorOnly, Managed, Tag}},
		{"none", EDependencyCategory::None, FDependencyQuery(), {}},
	};
	for (const FCase& Case : Cases)
	{
		// A fresh array for each case is needed because GetDependencies appends to what it is
		// given.
		TArray<FAssetIdentifier> Found;
		// The result is true even for "none", where nothing matches: it tells whether the node is
		// known, not whether anything was found.
		EXPECT_TRUE(Registry().GetDependencies(Root, Found, Case.Category, Case.Query)) << Case.Name;
		EXPECT_EQ(Found, Case.Expected) << Case.Name;
	}
}

TEST_F(FAssetRegistryTest, UnknownNodesGiveFalseAndKnownOnesAppend)
{
	const FAssetIdentifier Root(TEXT("/Game/Root"));
	const FAssetIdentifier Leaf(TEXT("/Game/Leaf"));
	FAssetRegistryTestHooks::AddDependency(Root, Leaf);
	// A second record of the same dependency adds nothing but its properties.
	FAssetRegistryTestHooks::AddDependency(Root, Leaf, EDependencyCategory::Package, EDependencyProperty::Game);

	// Starting with an entry shows that results are appended. Leaf must then appear once, although
	// its dependency was recorded twice.
	TArray<FAssetIdentifier> Found = {FAssetIdentifier(TEXT("/Game/Earlier"))};
	EXPECT_TRUE(Registry().GetDependencies(Root, Found));
	EXPECT_EQ(PackageNames(Found), (TArray<FName>{TEXT("/Game/Earlier"), TEXT("/Game/Leaf")}));

	// Leaf was only ever the target of a dependency. It has none of its own, so the call succeeds
	// with an empty result.
	TArray<FAssetIdentifier> LeafDependencies;
	EXPECT_TRUE(Registry().GetDependencies(Leaf, LeafDependencies)) << "a dependency is a known node";
	EXPECT_TRUE(LeafDependencies.IsEmpty());

	RegisterAssetPackage(TEXT("/Game/Lonely"));
	TArray<FAssetIdentifier> LonelyDependencies;
	EXPECT_TRUE(Registry().GetDependencies(FAssetIdentifier(TEXT("/Game/Lonely")), LonelyDependencies))
		<< "a package with a record is known";

	// The array starts with one entry so that a failed query that cleared or extended it would be
	// noticed.
	TArray<FAssetIdentifier> Untouched = {Leaf};
	EXPECT_FALSE(Registry().GetDependencies(FAssetIdentifier(TEXT("/Game/Unknown")), Untouched));
	EXPECT_EQ(Untouched.Num(), 1);
	EXPECT_FALSE(Registry().GetDependencies(FAssetIdentifier(), Untouched));
}

TEST_F(FAssetRegistryTest, IdentifiersCompareByEveryPart)
{
	const FAssetIdentifier Package(TEXT("/Game/A"));
	const FAssetIdentifier Object(TEXT("/Game/A"), TEXT("Obj"));
	const FAssetIdentifier Value(TEXT("/Game/A"), NAME_None, TEXT("Value"));
	// A primary asset keeps its name in the object part and has no package. Its type is what lets
	// GetPrimaryAssetId rebuild the ID.
	const FAssetIdentifier Primary(FPrimaryAssetId(TEXT("HV_Item"), TEXT("Sword")));
	EXPECT_TRUE(Package.IsPackage() && !Package.IsObject() && !Package.IsValue());
	EXPECT_TRUE(Object.IsObject() && !Object.IsPackage());
	EXPECT_TRUE(Value.IsValue() && !Value.IsPackage());
	EXPECT_TRUE(Primary.IsValid());
	EXPECT_EQ(Primary.GetPrimaryAssetId(), FPrimaryAssetId(TEXT("HV_Item"), TEXT("Sword")));
	EXPECT_FALSE(FAssetIdentifier().IsValid());
	// The four identifiers differ in at least one part, so all 16 ordered pairs must be equal
	// exactly when the indices match. This also covers comparing each with itself.
	const FAssetIdentifier All[] = {Package, Object, Value, Primary};
	for (int32 A = 0; A < 4; ++A)
	{
		for (int32 B = 0; B < 4; ++B)
		{
			EXPECT_EQ(All[A] == All[B], A == B);
		}
	}
	// Equal identifiers must hash alike to work as map keys. Unequal hashes are not asserted for
	// different identifiers, since collisions are allowed.
	EXPECT_EQ(GetTypeHash(Package), GetTypeHash(FAssetIdentifier(TEXT("/Game/A"))));
}

TEST(AssetRegistryBootTest, FixtureDataLastsOneEngineRun)
{
	{
		// The inner scope ends the first engine before the second one starts; the dependency added
		// here must end with it.
		FTestEngine Engine;
		FAssetRegistryTestHooks::AddDependency(FAssetIdentifier(TEXT("/Game/A")), FAssetIdentifier(TEXT("/Game/B")));
	}
	FTestEngine Engine;
	TArray<FAssetIdentifier> Found;
	// The first engine's registry knew "/Game/A" as a referencer, so false here means the second
	// registry began without that node.
	EXPECT_FALSE(FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry"))
					 .Get()
					 .GetDependencies(FAssetIdentifier(TEXT("/Game/A")), Found));
}

TEST(AssetRegistryReflectionTest, EveryRegisteredTypeHasADefaultObjectAndRoundTripsItsProperties)
{
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
}
} // namespace
