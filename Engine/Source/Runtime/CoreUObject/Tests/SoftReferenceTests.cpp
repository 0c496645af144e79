/*
 * Exercises soft object and class references, class filtering, primary asset ids, package name
 * conversion and queued package loading. Tests that need a load install a hook that hands back an
 * object created beforehand, then pass it through the public loading calls. Hooks, mount points
 * and the root set outlive a single test, so the tests that change them undo the change before
 * they end.
 */
#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Templates/SubclassOf.h"
#include "UObject/Package.h"
#include "UObject/PrimaryAssetId.h"
#include "UObject/SoftObjectPtr.h"

TEST(SoftReferenceTests, PathParts)
{
	const FSoftObjectPath Path(TEXT("/Game/Maps/Sub.Sub"));
	EXPECT_FALSE(Path.IsNull());
	EXPECT_EQ(Path.ToString(), TEXT("/Game/Maps/Sub.Sub"));
	EXPECT_EQ(Path.GetLongPackageName(), TEXT("/Game/Maps/Sub"));
	EXPECT_EQ(Path.GetAssetName(), TEXT("Sub"));
	EXPECT_EQ(Path.GetAssetPathName(), FName(TEXT("/Game/Maps/Sub.Sub")));
	const FSoftObjectPath Empty;
	EXPECT_TRUE(Empty.IsNull());
	EXPECT_EQ(Empty.GetAssetPathName(), FName(NAME_None));
	// The quoted export form is reduced to the path between the quotes, so the leading class name
	// plays no part in equality.
	EXPECT_EQ(FSoftObjectPath(TEXT("World'/Game/Maps/Sub.Sub'")), Path);
	const FSoftObjectPath WithSub(TEXT("/Game/Maps/Sub.Sub:PersistentLevel.Actor"));
	EXPECT_EQ(WithSub.GetSubPathString(), TEXT("PersistentLevel.Actor"));
	EXPECT_EQ(WithSub.ToString(), TEXT("/Game/Maps/Sub.Sub:PersistentLevel.Actor"));
}

namespace
{
// A hook is a plain function pointer and cannot capture locals, so the object to return and the
// path last requested travel through these globals. While the object is null, the hook reports a
// failed load.
UObject* GLoadedByHook = nullptr;
FString GHookPath;
UObject* TestLoader(const UClass*, const FString& Path)
{
	GHookPath = Path;
	return GLoadedByHook;
}
} // namespace

TEST(SoftReferenceTests, GetResolvesInMemoryLoadSynchronousUsesTheLoader)
{
	UPackage* const Package = CreatePackage(TEXT("/Game/SoftTest"));
	UTestComponent* const Asset = NewObject<UTestComponent>(Package, TEXT("SoftTest"));
	// A soft pointer does not keep its target alive, so the root set protects the asset from
	// garbage collection until the end of the test.
	Asset->AddToRoot();
	const TSoftObjectPtr<UTestComponent> Soft(FSoftObjectPath(TEXT("/Game/SoftTest.SoftTest")));
	EXPECT_EQ(Soft.Get(), Asset);
	EXPECT_TRUE(Soft.IsValid());
	// The path resolves to a live object, but a UTestComponent is not a UTestObject, so the typed
	// lookup must give null instead of a wrongly cast pointer.
	const TSoftObjectPtr<UTestObject> WrongClass(FSoftObjectPath(TEXT("/Game/SoftTest.SoftTest")));
	EXPECT_EQ(WrongClass.Get(), nullptr);

	// Pending means that the path is set but no loaded object matches it. Without a hook, a
	// synchronous load of this path also ends in null.
	const TSoftObjectPtr<UTestComponent> Missing(FSoftObjectPath(TEXT("/Game/NotLoaded.NotLoaded")));
	EXPECT_EQ(Missing.Get(), nullptr);
	EXPECT_TRUE(Missing.IsPending());
	EXPECT_EQ(Missing.LoadSynchronous(), nullptr);
	GLoadedByHook = Asset;
	SetObjectLoaderHook(&TestLoader);
	// The hook returns an object whose own path is /Game/SoftTest.SoftTest, so a match shows that
	// the loader's result is used. GHookPath shows that the requested path reached it unchanged.
	EXPECT_EQ(Missing.LoadSynchronous(), Asset);
	EXPECT_EQ(GHookPath, TEXT("/Game/NotLoaded.NotLoaded"));
	SetObjectLoaderHook(nullptr);
	GLoadedByHook = nullptr;

	// Native class paths leave out the U prefix. A derived class satisfies the base type here,
	// while the unrelated UTestObject below filters the same path to null.
	const TSoftClassPtr<UTestComponent> SoftClass(
		FSoftObjectPath(TEXT("/Script/CoreUObjectTests.TestSpecialComponent")));
	EXPECT_EQ(SoftClass.Get(), UTestSpecialComponent::StaticClass());
	const TSoftClassPtr<UTestObject> SoftWrong(FSoftObjectPath(TEXT("/Script/CoreUObjectTests.TestSpecialComponent")));
	EXPECT_EQ(SoftWrong.Get(), nullptr);
	Asset->RemoveFromRoot();
}

TEST(SoftReferenceTests, SubclassOfFiltersClasses)
{
	TSubclassOf<UTestComponent> Subclass = UTestSpecialComponent::StaticClass();
	EXPECT_EQ(Subclass.Get(), UTestSpecialComponent::StaticClass());
	EXPECT_NE(Subclass.GetDefaultObject(), nullptr);
	// This assignment compiles because the class is checked at run time; a class outside the
	// UTestComponent hierarchy reads back as null.
	Subclass = UTestObject::StaticClass();
	EXPECT_EQ(Subclass.Get(), nullptr);
}

TEST(SoftReferenceTests, PrimaryAssetIds)
{
	const FPrimaryAssetId Id(FPrimaryAssetType(TEXT("Map")), TEXT("Level_1"));
	EXPECT_EQ(Id.ToString(), TEXT("Map:Level_1"));
	EXPECT_EQ(FPrimaryAssetId(TEXT("Map:Level_1")), Id);
	EXPECT_FALSE(FPrimaryAssetId().IsValid());
	EXPECT_EQ(FPrimaryAssetId().ToString(), FString());
}

TEST(PackageNameTests, StringRules)
{
	EXPECT_EQ(FPackageName::GetShortName(TEXT("/Game/Maps/Sub")), TEXT("Sub"));
	EXPECT_EQ(FPackageName::GetLongPackagePath(TEXT("/Game/Maps/Sub")), TEXT("/Game/Maps"));
	EXPECT_EQ(FPackageName::ExportTextPathToObjectPath(TEXT("Texture2D'/Game/T.T'")), TEXT("/Game/T.T"));
	EXPECT_EQ(FPackageName::ExportTextPathToObjectPath(TEXT("/Game/T.T")), TEXT("/Game/T.T"));
	// The object name follows the last delimiter, colon or dot: Map.Map:PersistentLevel gives
	// PersistentLevel, while A.B gives B.
	EXPECT_EQ(FPackageName::ObjectPathToObjectName(TEXT("/Game/Map.Map:PersistentLevel")), TEXT("PersistentLevel"));
	EXPECT_EQ(FPackageName::ObjectPathToObjectName(TEXT("/Game/A.B")), TEXT("B"));
	EXPECT_TRUE(FPackageName::IsScriptPackage(TEXT("/Script/Engine")));
	EXPECT_TRUE(FPackageName::IsMemoryPackage(TEXT("/Memory/Foo")));
}

TEST(PackageNameTests, ConversionTable)
{
	// Output is compared for accepted rows; a rejected row must fill in a reason instead.
	struct FCase
	{
		const TCHAR* Input;
		bool bOk;
		const TCHAR* Output;
	};
	const FCase Cases[] = {
		{TEXT("/Game/A/B.B"), true, TEXT("/Game/A/B")},
		{TEXT("/Game/A/B"), true, TEXT("/Game/A/B")},
		{TEXT("/Script/Engine"), true, TEXT("/Script/Engine")},
		{TEXT("/Memory/Temp"), true, TEXT("/Memory/Temp")},
		{TEXT("/NotMounted/A"), false, TEXT("")},
		{TEXT("Relative/Path"), false, TEXT("")},
		{TEXT(""), false, TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		FString Out;
		FString Reason;
		EXPECT_EQ(FPackageName::TryConvertFilenameToLongPackageName(Case.Input, Out, &Reason), Case.bOk)
			<< ToStd(Case.Input);
		if (Case.bOk)
		{
			EXPECT_EQ(Out, Case.Output);
		}
		else
		{
			EXPECT_FALSE(Reason.IsEmpty());
		}
	}
	FString FromFile;
	EXPECT_TRUE(FPackageName::TryConvertFilenameToLongPackageName(FPaths::ProjectContentDir() + TEXT("Maps/Sub.umap"),
																  FromFile));
	EXPECT_EQ(FromFile, TEXT("/Game/Maps/Sub"));
	FString File;
	// The reverse conversion needs the extension from the caller, because a package name carries
	// none. /Game/ is swapped for the project content directory.
	EXPECT_TRUE(FPackageName::TryConvertLongPackageNameToFilename(TEXT("/Game/Maps/Sub"), File, TEXT(".umap")));
	EXPECT_EQ(File, FPaths::ProjectContentDir() + TEXT("Maps/Sub.umap"));
	EXPECT_TRUE(File.EndsWith(TEXT("Content/Maps/Sub.umap")));
	EXPECT_FALSE(FPackageName::TryConvertLongPackageNameToFilename(TEXT("/Script/Engine"), File));
	EXPECT_FALSE(FPackageName::TryConvertLongPackageNameToFilename(TEXT("/Plugin/Thing"), File));
	// The same name failed just above; once its root is mounted, /Plugin/Thing becomes
	// /tmp/PluginContent/ plus Thing plus .uasset.
	FPackageName::RegisterMountPoint(TEXT("/Plugin/"), TEXT("/tmp/PluginContent/"));
	EXPECT_TRUE(FPackageName::TryConvertLongPackageNameToFilename(TEXT("/Plugin/Thing"), File, TEXT(".uasset")));
	EXPECT_EQ(File, TEXT("/tmp/PluginContent/Thing.uasset"));
	FPackageName::UnRegisterMountPoint(TEXT("/Plugin/"), TEXT("/tmp/PluginContent/"));
}

namespace
{
UPackage* GHookPackage = nullptr;
// Accepting a single name lets one batch of requests produce both a success and a failure.
UPackage* TestPackageLoader(const FString& Name, uint32)
{
	return Name == TEXT("/Game/Maps/Loadable") ? GHookPackage : nullptr;
}
} // namespace

TEST(AsyncPackageLoadingTests, CompletesOnALaterPump)
{
	GHookPackage = CreatePackage(TEXT("/Game/Maps/Loadable"));
	GHookPackage->AddToRoot();
	SetPackageLoaderHook(&TestPackageLoader);
	TArray<EAsyncLoadingResult::Type> Results;
	TArray<UPackage*> Packages;
	// The lambda captures the arrays by reference, so requests must complete before the test
	// returns. Adding to both arrays together keeps result and package at the same index.
	auto Record = [&](const FName&, UPackage* Package, EAsyncLoadingResult::Type Result)
	{
		Results.Add(Result);
		Packages.Add(Package);
	};
	// With a delay of 2, the first pump completes nothing and the second completes both requests,
	// in the order they were queued.
	SetAsyncLoadingDelay(2);
	LoadPackageAsync(TEXT("/Game/Maps/Loadable"), FLoadPackageAsyncDelegate::CreateLambda(Record));
	LoadPackageAsync(TEXT("/Game/Maps/Missing"), FLoadPackageAsyncDelegate::CreateLambda(Record), 0, PKG_ContainsMap);
	EXPECT_EQ(GetNumAsyncPackages(), 2);
	ProcessAsyncLoading();
	EXPECT_TRUE(Results.IsEmpty());
	ProcessAsyncLoading();
	// Stops the test here if the count is wrong, since the checks below index both arrays.
	ASSERT_EQ(Results.Num(), 2);
	EXPECT_EQ(Results[0], EAsyncLoadingResult::Succeeded);
	EXPECT_EQ(Packages[0], GHookPackage);
	EXPECT_EQ(Results[1], EAsyncLoadingResult::Failed);
	EXPECT_EQ(Packages[1], nullptr);

	SetAsyncLoadingDelay(1);
	LoadPackageAsync(TEXT("/Game/Maps/Loadable"), FLoadPackageAsyncDelegate::CreateLambda(Record));
	// Flushing finishes the outstanding request without a manual pump, which brings the two
	// earlier results to three.
	FlushAsyncLoading();
	EXPECT_EQ(Results.Num(), 3);
	EXPECT_EQ(GetNumAsyncPackages(), 0);
	SetPackageLoaderHook(nullptr);
	GHookPackage->RemoveFromRoot();
}
