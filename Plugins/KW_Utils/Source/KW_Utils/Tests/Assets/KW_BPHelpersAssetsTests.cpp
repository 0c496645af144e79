/*
 * Checks asset lookup by path, dependency walks, text file loading, folder opening and script
 * reflection against a small in-process engine. Tests first feed the asset registry, either with
 * packages whose assets are built by a factory or with bare dependency links between package
 * names, and then compare what the static helpers return. The walk tests depend on order: links
 * are added in a chosen sequence and the result arrays are compared element by element. Tests that
 * change process-wide settings, such as the path length limit or the file browser program, put a
 * value back before they end.
 */
#include "AssetRegistryTestHooks.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "KW_BPHelpers.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "TestEngine.h"
#include "UObject/AssetStore.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Asset classes for the filtered walk: B derives from A, C from neither.
UCLASS()
class UKW_TestAssetA : public UObject
{
	DECLARE_UCLASS(UKW_TestAssetA, UObject)
};
UCLASS()
class UKW_TestAssetB : public UKW_TestAssetA
{
	DECLARE_UCLASS(UKW_TestAssetB, UKW_TestAssetA)
};
UCLASS()
class UKW_TestAssetC : public UObject
{
	DECLARE_UCLASS(UKW_TestAssetC, UObject)
};
IMPLEMENT_UCLASS(UKW_TestAssetA, "/Script/KW_UtilsTests")
{
}
IMPLEMENT_UCLASS(UKW_TestAssetB, "/Script/KW_UtilsTests")
{
}
IMPLEMENT_UCLASS(UKW_TestAssetC, "/Script/KW_UtilsTests")
{
}

namespace
{
using namespace UE::AssetRegistry;

// The fixture offers two separate ways to fill the registry: RegisterAsset gives a package
// something to load, while Link only records an edge between two names. A linked name therefore
// needs no package behind it, which the walk tests use freely.
class FKW_AssetHelpersTest : public testing::Test
{
protected:
	/** A package whose factory makes one asset of Class named after the package. */
	static void RegisterAsset(const FString& PackageName, UClass* Class, EPackageFlags Flags = PKG_None)
	{
		// Flags go in with the registration, so a package can be marked as a map although its
		// asset has an ordinary class.
		FAssetStorePackageOptions Options;
		Options.PackageFlags = Flags;
		// The asset takes the last part of the package name: /Game/A/B holds B, giving the object
		// path /Game/A/B.B. Lookups that leave out the object name rely on this match.
		const FName AssetName(FPackageName::GetShortName(PackageName));
		// The factory captures by value because it runs after this function has returned, when
		// something loads the package.
		FAssetStore::Get().RegisterPackage(
			PackageName, [Class, AssetName](UPackage* Package) { NewObject<UObject>(Package, Class, AssetName); },
			Options);
	}

	// Adds one edge straight to the registry. The default is a hard game link between packages,
	// the kind that the walk follows at any depth, so tests spell out properties only for the
	// exceptions. The order of calls matters, since the expected lists follow it.
	static void Link(const TCHAR* From, const TCHAR* To,
					 EDependencyProperty Properties = EDependencyProperty::Hard | EDependencyProperty::Game,
					 EDependencyCategory Category = EDependencyCategory::Package)
	{
		FAssetRegistryTestHooks::AddDependency(FAssetIdentifier(FName(From)), FAssetIdentifier(FName(To)), Category,
											   Properties);
	}

	// Builds an expected result in the order written. Array equality compares position by
	// position, so a test using it checks order and duplicates as well as membership.
	static TArray<FName> Names(std::initializer_list<const TCHAR*> Texts)
	{
		TArray<FName> Result;
		for (const TCHAR* Text : Texts)
		{
			Result.Add(FName(Text));
		}
		return Result;
	}

	// GoogleTest builds a new fixture for each test, and with it a new engine. The walk tests
	// reuse /Game/Root with different links, so they need the registry to start without the links
	// of an earlier test.
	FTestEngine Engine;
};

TEST_F(FKW_AssetHelpersTest, EveryUsualFormOfAnAssetPathFindsTheSameRecord)
{
	// One package stands behind the nine spellings below, so a form that resolves to anything else
	// cannot match by accident.
	RegisterAsset(TEXT("/Game/A/B"), UKW_TestAssetA::StaticClass());
	// The forms cover a missing object name, a quoted or space-separated class prefix, a subobject
	// suffix, backslashes, repeated slashes and surrounding blanks. Neither Texture2D nor
	// StaticMesh is the class of the registered asset, so the prefix is dropped and not compared
	// with the record.
	const TCHAR* const Forms[] = {
		TEXT("/Game/A/B.B"),		 TEXT("/Game/A/B"),	   TEXT("Texture2D'/Game/A/B.B'"), TEXT("/Game/A/B.B:Sub"),
		TEXT("StaticMesh /Game/A/B.B"), TEXT("\\Game\\A\\B.B"), TEXT("/Game//A///B.B"),		 TEXT(" /Game/A/B"),
		TEXT("\t/Game/A/B.B\t"),
	};
	for (const TCHAR* Form : Forms)
	{
		// Starts with text so that a lookup which clears the reason on success is noticed too.
		FString Reason = TEXT("unchanged");
		const FAssetData Found = UKW_BPHelpers::KW_FindAssetData(Form, Reason);
		EXPECT_EQ(Found.ObjectPath, FName(TEXT("/Game/A/B.B"))) << TCHAR_TO_UTF8(Form);
		EXPECT_EQ(Found.PackageName, FName(TEXT("/Game/A/B"))) << TCHAR_TO_UTF8(Form);
		EXPECT_EQ(Reason, TEXT("unchanged")) << "success leaves the reason alone: " << TCHAR_TO_UTF8(Form);
	}
}

TEST_F(FKW_AssetHelpersTest, EachFailureReturnsAnEmptyRecordAndSaysWhy)
{
	// Three records carry one map-related flag each: ContainsMap, ContainsMapData and
	// PlayInEditor. Arena's asset is a plain UKW_TestAssetA, so its refusal must come from the
	// package flag and not from a World class.
	RegisterAsset(TEXT("/Game/Maps/Arena"), UKW_TestAssetA::StaticClass(), PKG_ContainsMap);
	FAssetRegistryTestHooks::AddAssetData(
		FAssetData(TEXT("/Game/Maps/Data"), TEXT("/Game/Maps"), TEXT("Data"), TEXT("World"), PKG_ContainsMapData));
	FAssetRegistryTestHooks::AddAssetData(
		FAssetData(TEXT("/Game/Maps/Pie"), TEXT("/Game/Maps"), TEXT("Pie"), TEXT("World"), PKG_PlayInEditor));
	struct FCase
	{
		FString Path;
		FString Reason;
	};
	// The messages quote different pieces of the input. A bad folder character reports the folder
	// /Game/My.Folder alone, a bad name character reports just B;C, and a space in the folder
	// reports the whole path. A lookup failure quotes the completed path, so /Game/Missing/X
	// appears as /Game/Missing/X.X.
	const FCase Cases[] = {
		{TEXT("A"), TEXT("Can't convert the path 'A' because the Root path need to be specified. ie /Game/")},
		{TEXT("A B C"), TEXT("Can't convert path 'A B C' because there are too many spaces.")},
		{TEXT("/Game/My.Folder/B"), TEXT("Can't convert the path /Game/My.Folder because it contains invalid characters.")},
		{TEXT("/Game/My Folder/B"),
		 TEXT("Can't convert the path /Game/My Folder/B because it contains invalid characters (probably spaces).")},
		{TEXT("/Game/A/B;C"), TEXT("Can't convert the path B;C because it contains invalid characters.")},
		{TEXT("/Game/A/"), TEXT("Can't convert the path '/Game/A/' because it doesn't contain an asset name.")},
		{TEXT("/Script/Engine.Actor"), TEXT("Can't convert the path '/Script/Engine.Actor' because it start with /Script/")},
		{TEXT("/Memory/Temp.Temp"), TEXT("Can't convert the path '/Memory/Temp.Temp' because it start with /Memory/")},
		{TEXT("/Unmounted/A/B"), TEXT("/Unmounted/A/B: its root is not mounted.")},
		{TEXT("/Game/Missing/X"), TEXT("The AssetData '/Game/Missing/X.X' could not be found in the Content Browser.")},
		{TEXT("/Game/Maps/Arena"), TEXT("The AssetData '/Game/Maps/Arena.Arena' is not accessible because it is of type Map/Level.")},
		{TEXT("/Game/Maps/Data"), TEXT("The AssetData '/Game/Maps/Data.Data' is not accessible because it is of type Map/Level.")},
		{TEXT("/Game/Maps/Pie"), TEXT("The AssetData '/Game/Maps/Pie.Pie' is not accessible because it is of type Map/Level.")},
	};
	for (const FCase& Case : Cases)
	{
		// A leftover text that matches none of the expected messages, so a failure that forgets to
		// write its reason shows up.
		FString Reason = TEXT("stale");
		const FAssetData Found = UKW_BPHelpers::KW_FindAssetData(Case.Path, Reason);
		EXPECT_FALSE(Found.IsValid()) << TCHAR_TO_UTF8(*Case.Path);
		// The == of FString ignores case; the explicit comparison pins the exact wording.
		EXPECT_TRUE(Reason.Equals(Case.Reason, ESearchCase::CaseSensitive))
			<< TCHAR_TO_UTF8(*Case.Path) << ": " << TCHAR_TO_UTF8(*Reason);
	}

	// A path that trims to nothing fails without a reason.
	FString Reason = TEXT("stale");
	// Two tabs pass as an empty path. The lookup still fails, but unlike the cases above it must
	// leave the old reason in place.
	EXPECT_FALSE(UKW_BPHelpers::KW_FindAssetData(TEXT("\t\t"), Reason).IsValid());
	EXPECT_EQ(Reason, TEXT("stale"));
}

TEST_F(FKW_AssetHelpersTest, EveryRefusedCharacterIsRefusedInItsPart)
{
	// The loop runs over the helper's own list up to its terminating zero, so a character added
	// there is tested without a change here.
	for (const TCHAR* Character = UKW_BPHelpers::InvalidFolderCharacters; *Character != 0; ++Character)
	{
		FString Folder = TEXT("/Game/X");
		Folder.AppendChar(*Character);
		FString Reason;
		// The text is valid up to the appended character, for example /Game/X followed by one
		// refused character, so that character alone causes the refusal.
		EXPECT_FALSE(UKW_BPHelpers::KW_CheckPathText(Folder, UKW_BPHelpers::InvalidFolderCharacters, Reason));
		EXPECT_TRUE(Reason.StartsWith(TEXT("Can't convert the path "))) << static_cast<int>(*Character);
	}
	for (const TCHAR* Character = UKW_BPHelpers::InvalidObjectNameCharacters; *Character != 0; ++Character)
	{
		FString Name = TEXT("Asset");
		Name.AppendChar(*Character);
		FString Reason;
		EXPECT_FALSE(UKW_BPHelpers::KW_CheckPathText(Name, UKW_BPHelpers::InvalidObjectNameCharacters, Reason))
			<< static_cast<int>(*Character);
	}
	// The loops above cannot notice a character that has been dropped from a list, because they
	// would merely run one round less. The fixed lengths catch that, and must be updated whenever
	// a list changes on purpose.
	EXPECT_EQ(FCString::Strlen(UKW_BPHelpers::InvalidFolderCharacters), 20);
	EXPECT_EQ(FCString::Strlen(UKW_BPHelpers::InvalidObjectNameCharacters), 28);
	FString Reason;
	// The counterpart to the refusals: slash, underscore, digit and hyphen pass in a folder, and
	// success writes no reason.
	EXPECT_TRUE(UKW_BPHelpers::KW_CheckPathText(TEXT("/Game/Folder_1-2"), UKW_BPHelpers::InvalidFolderCharacters, Reason));
	EXPECT_TRUE(Reason.IsEmpty());
}

TEST_F(FKW_AssetHelpersTest, APathLongerThanThePlatformAllowsIsRefused)
{
	// The folder alone has 6 + 300 = 306 characters. The full path with /B has 308, so the number
	// in the message shows that the folder part is what gets measured and quoted.
	const FString LongFolder = TEXT("/Game/") + FString::ChrN(300, 'f');
	const FString Path = LongFolder + TEXT("/B");
	FString Reason;
	EXPECT_FALSE(UKW_BPHelpers::KW_FindAssetData(Path, Reason).IsValid());
	EXPECT_TRUE(Reason.Equals(FString::Printf(TEXT("Can't convert the path because it is too long (306 characters). This "
												   "may interfere with cooking for consoles. Unreal filenames should be no "
												   "longer than 260 characters. Full path value: %s"),
											  *LongFolder),
							  ESearchCase::CaseSensitive))
		<< TCHAR_TO_UTF8(*Reason);

	// With long paths enabled the same path gets as far as the lookup.
	FPlatformMisc::SetMaxPathLengthOverride(32767);
	// Reason still holds the length message from the first call; the lookup has to replace it with
	// its own failure, which proves that the path checks were passed.
	EXPECT_FALSE(UKW_BPHelpers::KW_FindAssetData(Path, Reason).IsValid());
	// The override is set through a static call and not on the fixture, so 32767 must not stay
	// behind for the tests that follow.
	FPlatformMisc::SetMaxPathLengthOverride(0);
	EXPECT_TRUE(Reason.Contains(TEXT("could not be found"))) << TCHAR_TO_UTF8(*Reason);
}

TEST_F(FKW_AssetHelpersTest, AnAssetInMemoryIsFound)
{
	// Nothing is registered for this package, so the record can come only from the object created
	// in memory. The object shares the package's short name, which lets the path without an object
	// name resolve to Made.Made.
	UPackage* const Package = CreatePackage(TEXT("/Game/Runtime/Made"));
	NewObject<UKW_TestAssetC>(Package, FName(TEXT("Made")));
	FString Reason;
	const FAssetData Found = UKW_BPHelpers::KW_FindAssetData(TEXT("/Game/Runtime/Made"), Reason);
	EXPECT_EQ(Found.ObjectPath, FName(TEXT("/Game/Runtime/Made.Made")));
	// Reflected class names leave out the C++ prefix U.
	EXPECT_EQ(Found.AssetClass, FName(TEXT("KW_TestAssetC")));
}

TEST_F(FKW_AssetHelpersTest, TheWalkListsEachPackageOnceInTheOrderFirstReached)
{
	// A name without any links gives an empty list, not an error.
	EXPECT_TRUE(UKW_BPHelpers::GetDependenciesRecursively(TEXT("/Game/Unknown")).IsEmpty());

	// Root -> A -> B.
	Link(TEXT("/Game/Root"), TEXT("/Game/A"));
	Link(TEXT("/Game/A"), TEXT("/Game/B"));
	// The starting package is not part of the result: a package is listed when a link reaches it,
	// and nothing links to the root yet.
	EXPECT_EQ(UKW_BPHelpers::GetDependenciesRecursively(TEXT("/Game/Root")), Names({TEXT("/Game/A"), TEXT("/Game/B")}));

	// A cycle back to the root lists the root too.
	Link(TEXT("/Game/B"), TEXT("/Game/Root"));
	// The earlier links are still there, so B now leads back to the root. The root comes last
	// because B reaches it last; its own link leads to A, which is already listed, and so the walk
	// ends.
	EXPECT_EQ(UKW_BPHelpers::GetDependenciesRecursively(TEXT("/Game/Root")),
			  Names({TEXT("/Game/A"), TEXT("/Game/B"), TEXT("/Game/Root")}));
}

TEST_F(FKW_AssetHelpersTest, BelowTheRootHardGameLinksComeBeforeSoftOnesAndEditorOnlyOrManageOnesAreNotFollowed)
{
	// The two properties are independent flags. Game without Hard is a soft link, and Hard without
	// Game is one that only the editor needs.
	const EDependencyProperty Soft = EDependencyProperty::Game;
	const EDependencyProperty EditorOnly = EDependencyProperty::Hard;
	// The root takes every kind of dependency.
	Link(TEXT("/Game/Root"), TEXT("/Game/Soft"), Soft);
	Link(TEXT("/Game/Root"), TEXT("/Game/EditorTool"), EditorOnly);
	Link(TEXT("/Game/Root"), TEXT("/Game/Managed"), EDependencyProperty::None, EDependencyCategory::Manage);
	// Hub is the only direct dependency with links of its own, so whatever follows it in the
	// expected list was found below the root.
	Link(TEXT("/Game/Root"), TEXT("/Game/Hub"));
	// Below it, only game links; the soft pass comes after the hard one's whole subtree.
	Link(TEXT("/Game/Hub"), TEXT("/Game/HubSoft"), Soft);
	// Added after HubSoft but expected before it, so the result cannot simply be following the
	// order of the links.
	Link(TEXT("/Game/Hub"), TEXT("/Game/HubHard"));
	Link(TEXT("/Game/Hub"), TEXT("/Game/HubEditor"), EditorOnly);
	Link(TEXT("/Game/Hub"), TEXT("/Game/HubManaged"), EDependencyProperty::None, EDependencyCategory::Manage);
	Link(TEXT("/Game/HubHard"), TEXT("/Game/Deep"));
	// Reached through a hard and a soft link: listed once.
	Link(TEXT("/Game/Deep"), TEXT("/Game/Shared"));
	Link(TEXT("/Game/HubSoft"), TEXT("/Game/Shared"), Soft);

	// The root's four direct links come first, in link order. From Hub the hard pass takes
	// HubHard, then Deep, then Shared; only then does the soft pass add HubSoft, whose link to
	// Shared adds nothing new. HubEditor and HubManaged never appear.
	EXPECT_EQ(UKW_BPHelpers::GetDependenciesRecursively(TEXT("/Game/Root")),
			  Names({TEXT("/Game/Soft"), TEXT("/Game/EditorTool"), TEXT("/Game/Managed"), TEXT("/Game/Hub"),
					 TEXT("/Game/HubHard"), TEXT("/Game/Deep"), TEXT("/Game/Shared"), TEXT("/Game/HubSoft")}));
}

TEST_F(FKW_AssetHelpersTest, AVeryLongChainIsWalkedWhole)
{
	// Deep enough that a walk spending one nested call per package could run out of stack.
	constexpr int32 Length = 20000;
	for (int32 Index = 0; Index < Length; ++Index)
	{
		// Links P0 to P1, P1 to P2 and so on; the last round links P19999 to P20000.
		Link(*FString::Printf(TEXT("/Game/Chain/P%d"), Index), *FString::Printf(TEXT("/Game/Chain/P%d"), Index + 1));
	}
	const TArray<FName> Found = UKW_BPHelpers::GetDependenciesRecursively(TEXT("/Game/Chain/P0"));
	// The 20000 results are P1 to P20000, as the start is not listed. This must stop the test on
	// failure, because the next lines index into the array.
	ASSERT_EQ(Found.Num(), Length);
	EXPECT_EQ(Found[0], FName(TEXT("/Game/Chain/P1")));
	EXPECT_EQ(Found.Last(), FName(*FString::Printf(TEXT("/Game/Chain/P%d"), Length)));
}

TEST_F(FKW_AssetHelpersTest, TheFilteredWalkKeepsAssetsOfTheClassesAndWhatItCannotResolve)
{
	// B derives from A and C does not, so a filter on A has to accept a subclass and still turn
	// something away.
	RegisterAsset(TEXT("/Game/F/IsA"), UKW_TestAssetA::StaticClass());
	RegisterAsset(TEXT("/Game/F/IsB"), UKW_TestAssetB::StaticClass());
	RegisterAsset(TEXT("/Game/F/IsC"), UKW_TestAssetC::StaticClass());
	// A package whose announced asset is never built: found, but it cannot be loaded.
	FAssetStore::Get().RegisterPackage(TEXT("/Game/F/Broken"), [](UPackage*) {});
	// NoRecord is linked but never registered, so it has no asset record at all. The filtered
	// lists below keep this link order.
	for (const TCHAR* Dependency : {TEXT("/Game/F/IsA"), TEXT("/Game/F/NoRecord"), TEXT("/Game/F/IsB"),
									TEXT("/Game/F/IsC"), TEXT("/Game/F/Broken")})
	{
		Link(TEXT("/Game/F/Root"), Dependency);
	}
	// Confirms that IsB is not in memory yet; without this the later check that the walk loaded it
	// would prove nothing.
	EXPECT_EQ(FindObject<UObject>(nullptr, TEXT("/Game/F/IsB.IsB")), nullptr);

	// IsA matches directly and IsB through its base class, while IsC is dropped. NoRecord and
	// Broken stay because there is no object whose class could rule them out.
	EXPECT_EQ(UKW_BPHelpers::GetDependenciesRecursivelyFiltered(TEXT("/Game/F/Root"), {UKW_TestAssetA::StaticClass()}),
			  Names({TEXT("/Game/F/IsA"), TEXT("/Game/F/NoRecord"), TEXT("/Game/F/IsB"), TEXT("/Game/F/Broken")}));
	EXPECT_NE(FindObject<UObject>(nullptr, TEXT("/Game/F/IsB.IsB")), nullptr) << "the walk loaded what it inspected";

	// A null entry in the filter matches nothing and does not disturb the class next to it.
	EXPECT_EQ(UKW_BPHelpers::GetDependenciesRecursivelyFiltered(TEXT("/Game/F/Root"),
																{nullptr, UKW_TestAssetC::StaticClass()}),
			  Names({TEXT("/Game/F/NoRecord"), TEXT("/Game/F/IsC"), TEXT("/Game/F/Broken")}));
	// An empty filter does not mean unfiltered: it drops the three assets that can be loaded and
	// leaves just the two that cannot be resolved.
	EXPECT_EQ(UKW_BPHelpers::GetDependenciesRecursivelyFiltered(TEXT("/Game/F/Root"), {}),
			  Names({TEXT("/Game/F/NoRecord"), TEXT("/Game/F/Broken")}));
	EXPECT_TRUE(UKW_BPHelpers::GetDependenciesRecursivelyFiltered(TEXT("/Game/F/Unknown"), {}).IsEmpty());
}

TEST_F(FKW_AssetHelpersTest, TextFilesDecodeByTheirByteOrderMark)
{
	// "Grüße 𝄞\r\nzwei" in each encoding, written to real files.
	const std::vector<uint8> Utf8 = {'G', 'r', 0xC3, 0xBC, 0xC3, 0x9F, 'e', ' ', 0xF0, 0x9D, 0x84, 0x9E, '\r', '\n',
									 'z', 'w', 'e', 'i'};
	// EF BB BF is the UTF-8 byte order mark. It must not turn up in the loaded text, as this case
	// expects the same string as the unmarked file.
	std::vector<uint8> Utf8Bom = {0xEF, 0xBB, 0xBF};
	Utf8Bom.insert(Utf8Bom.end(), Utf8.begin(), Utf8.end());
	// The clef U+1D11E lies beyond 16 bits and needs a surrogate pair: less 0x10000 it is 0xD11E,
	// whose upper ten bits give D834 and lower ten bits DD1E.
	const std::vector<uint16> Units = {'G', 'r', 0x00FC, 0x00DF, 'e', ' ', 0xD834, 0xDD1E, '\r', '\n', 'z', 'w', 'e', 'i'};
	std::vector<uint8> Utf16LE = {0xFF, 0xFE};
	std::vector<uint8> Utf16BE = {0xFE, 0xFF};
	for (const uint16 Unit : Units)
	{
		// Splits each unit by hand, so the files do not depend on the byte order of the machine:
		// 0x00FC becomes FC 00 here and 00 FC in the big-endian file.
		Utf16LE.insert(Utf16LE.end(), {static_cast<uint8>(Unit & 0xFF), static_cast<uint8>(Unit >> 8)});
		Utf16BE.insert(Utf16BE.end(), {static_cast<uint8>(Unit >> 8), static_cast<uint8>(Unit & 0xFF)});
	}
	const FString Expected = TEXT("Gr\u00fc\u00dfe \U0001D11E\r\nzwei");
	const FString Folder = Engine.GetProject().GetSavedDir() + TEXT("Text/");
	IFileManager::Get().MakeDirectory(*Folder, true);
	struct FCase
	{
		const TCHAR* Name;
		std::vector<uint8> Bytes;
		FString Text;
	};
	// A UTF-16 mark with an odd byte count is no UTF-16: the bytes are read as UTF-8.
	std::vector<uint8> OddLE = Utf16LE;
	OddLE.push_back('!');
	// FF and FE can never occur in UTF-8, so reading the odd file that way begins with two
	// replacement characters in place of a mark.
	FString OddText = TEXT("\uFFFD\uFFFDA");
	OddText.AppendChar(TCHAR(0));
	OddText += TEXT("B");
	const FCase Cases[] = {
		{TEXT("utf8.txt"), Utf8, Expected},
		{TEXT("utf8bom.txt"), Utf8Bom, Expected},
		{TEXT("utf16le.txt"), Utf16LE, Expected},
		{TEXT("utf16be.txt"), Utf16BE, Expected},
		{TEXT("oddle.txt"), {0xFF, 0xFE, 'A', 0x00, 'B'}, OddText},
		{TEXT("odd.txt"), {'x'}, TEXT("x")},
		{TEXT("empty.txt"), {}, FString()},
	};
	for (const FCase& Case : Cases)
	{
		const FString Path = Folder + Case.Name;
		TArray<uint8> Bytes;
		Bytes.Append(Case.Bytes.data(), static_cast<int32>(Case.Bytes.size()));
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes, *Path));
		// Not empty beforehand, so that the empty file shows its contents replacing the old text.
		FString Contents = TEXT("previous");
		EXPECT_TRUE(UKW_BPHelpers::LoadTextFile(Path, Contents)) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_TRUE(Contents.Equals(Case.Text, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(Case.Name);
		// The length is checked separately because the odd file has a zero character in its text,
		// which could end a string comparison early.
		EXPECT_EQ(Contents.Len(), Case.Text.Len()) << TCHAR_TO_UTF8(Case.Name);
	}
	FString OddContents;
	UKW_BPHelpers::LoadTextFile(Folder + TEXT("oddle.txt"), OddContents);
	// Taken as little-endian UTF-16, the bytes after the mark would be 41 00 for A and a lone 42
	// for B, a text of length 2.
	EXPECT_NE(OddContents.Len(), 2) << "not read as the UTF-16 text \"AB\"";

	FString Untouched = TEXT("previous");
	// A failed load must not touch the caller's string, whether the file is missing or the path
	// names a folder.
	EXPECT_FALSE(UKW_BPHelpers::LoadTextFile(Folder + TEXT("missing.txt"), Untouched));
	EXPECT_EQ(Untouched, TEXT("previous"));
	EXPECT_FALSE(UKW_BPHelpers::LoadTextFile(Folder, Untouched)) << "a folder is no text file";
	EXPECT_EQ(Untouched, TEXT("previous"));
}

TEST_F(FKW_AssetHelpersTest, OpenFileExplorerOpensTheAbsoluteFolder)
{
	FPlatformProcess::SetFileBrowserProgram(FString());
	// Clears what earlier calls recorded, so that the count of two below covers this test alone.
	FPlatformProcess::ResetExploredFolders();
	UKW_BPHelpers::OpenFileExplorer(TEXT("Saved/Logs"));
	UKW_BPHelpers::OpenFileExplorer(TEXT("/already/absolute"));
	// Put back before the assertions, since a failed ASSERT_EQ leaves the test at once and would
	// skip a later restore.
	FPlatformProcess::SetFileBrowserProgram(TEXT("xdg-open"));
	const TArray<FString> Folders = FPlatformProcess::GetExploredFolders();
	ASSERT_EQ(Folders.Num(), 2);
	// The relative path must arrive converted to an absolute one, whereas the path that is already
	// absolute passes through unchanged.
	EXPECT_EQ(Folders[0], IFileManager::Get().ConvertToAbsolutePathForExternalAppForRead(TEXT("Saved/Logs")));
	EXPECT_FALSE(FPaths::IsRelative(Folders[0]));
	EXPECT_TRUE(Folders[0].EndsWith(TEXT("Saved/Logs")));
	EXPECT_EQ(Folders[1], TEXT("/already/absolute"));
	FPlatformProcess::ResetExploredFolders();
}

TEST_F(FKW_AssetHelpersTest, TheFunctionsAreScriptCallableWithTheirParameterNames)
{
	UClass* const Class = UKW_BPHelpers::StaticClass();
	struct FCase
	{
		const TCHAR* Name;
		EFunctionFlags Flags;
		std::vector<const TCHAR*> Parameters;
	};
	// LoadTextFile alone is also pure, which in Blueprint means a node without execution pins.
	const FCase Cases[] = {
		{TEXT("KW_FindAssetData"), FUNC_BlueprintCallable, {TEXT("AnyAssetPath"), TEXT("OutFailureReason")}},
		{TEXT("GetDependenciesRecursively"), FUNC_BlueprintCallable, {TEXT("Root")}},
		{TEXT("GetDependenciesRecursivelyFiltered"), FUNC_BlueprintCallable, {TEXT("Root"), TEXT("ClassFilter")}},
		{TEXT("LoadTextFile"), FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Path"), TEXT("Contents")}},
		{TEXT("OpenFileExplorer"), FUNC_BlueprintCallable, {TEXT("Path")}},
	};
	for (const FCase& Case : Cases)
	{
		const UFunction* const Function = Class->FindFunctionByName(Case.Name);
		ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Case.Name);
		// Static, final and native are required of every entry. The result is masked with the
		// expected bits, so additional flags on a function do not fail the test.
		const EFunctionFlags Expected = Case.Flags | FUNC_Static | FUNC_Final | FUNC_Native;
		EXPECT_EQ(Function->FunctionFlags & Expected, Expected)
			<< TCHAR_TO_UTF8(Case.Name);
		// Blueprint pins are named after these parameters, so renaming one in C++ affects graphs
		// that already use the function.
		for (const TCHAR* Parameter : Case.Parameters)
		{
			EXPECT_NE(Function->FindPropertyByName(Parameter), nullptr) << TCHAR_TO_UTF8(Parameter);
		}
	}
}
} // namespace
