/*
 * Runs text asset files through the loader from disk to finished objects. The fixture writes small
 * files to a temporary folder, mounts that folder so the store learns which packages it holds, and
 * the tests then load objects by path and look at their values, their PostLoad order and the
 * warnings logged. One test skips the disk and hands its text straight to BuildPackage. The asset
 * store and the PostLoad list are shared by the whole process, so the fixture empties both before
 * each test.
 */
#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"
#include "Logging/LogCaptureTestHooks.h"
#include "Misc/FileHelper.h"
#include "UObject/AssetStore.h"
#include "UObject/Package.h"
#include "UObject/TextPackages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

/** Notes the order in which loaded objects get PostLoad, and what they held by then. */
UCLASS()
class UTestLoadedRecord : public UTestObject
{
	DECLARE_UCLASS(UTestLoadedRecord, UTestObject)
public:
	void PostLoad() override
	{
		// The base class goes first, so the entry is added to an object whose inherited PostLoad
		// is already done.
		Super::PostLoad();
		// Name and value are noted together: an entry such as "DA_Record:3" proves that IntValue
		// was imported before PostLoad ran, since the default would show otherwise.
		Order().Add(FString::Printf(TEXT("%s:%d"), *GetName(), IntValue));
	}
	// The list lives in a function-local static and so outlasts a test; SetUp must empty it or
	// entries of an earlier test would remain.
	static TArray<FString>& Order()
	{
		static TArray<FString> Names;
		return Names;
	}

	UPROPERTY()
	UObject* Ref = nullptr;
	// Each "+Records=" line in a file adds one element here.
	UPROPERTY()
	TArray<FTestRecord> Records;
};

// The class is named in files as this script path plus its name without the U, as in
// Class=/Script/CoreUObjectTests.TestLoadedRecord.
IMPLEMENT_UCLASS(UTestLoadedRecord, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("Ref"), &UTestLoadedRecord::Ref);
	Builder.Property(TEXT("Records"), &UTestLoadedRecord::Records);
}

namespace
{
const FName LogTextPackagesName(TEXT("LogTextPackages"));

// Each test works in an empty store and a content folder of its own.
class FTextPackagesTest : public testing::Test
{
protected:
	void SetUp() override
	{
		FAssetStore::Get().Reset();
		UTestLoadedRecord::Order().Reset();
		// The test's own name is part of the folder, so different tests never write to the same
		// place.
		Folder = std::filesystem::temp_directory_path() /
				 ("TextPackages_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
		// Clears what an interrupted earlier run may have left, which would otherwise be mounted
		// too and change the file counts.
		std::filesystem::remove_all(Folder);
		std::filesystem::create_directories(Folder);
	}
	void TearDown() override
	{
		// The store is emptied before the collection, and the files go last, when the test no
		// longer needs them.
		FAssetStore::Get().Reset();
		CollectGarbage();
		std::filesystem::remove_all(Folder);
	}

	// The text is saved under Folder, with parent directories made as needed. A failed ASSERT
	// leaves only this helper, not the calling test, which goes on with the file missing.
	void Write(const char* Relative, const TCHAR* Text)
	{
		const std::filesystem::path Path = Folder / Relative;
		std::filesystem::create_directories(Path.parent_path());
		ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(Text), *FString(UTF8_TO_TCHAR(Path.string().c_str()))));
	}
	FString FolderName() const { return FString(UTF8_TO_TCHAR(Folder.string().c_str())); }

	std::filesystem::path Folder;
};

TEST_F(FTextPackagesTest, ObjectsAreMadeAndImportedInFileOrderThenPostLoaded)
{
	// The target has a file of its own, so the Ref line below can be resolved only across
	// packages.
	Write("Data/DA_Target.asset", TEXT("[DA_Target]\nClass=/Script/CoreUObjectTests.TestComponent\nSetting=42\n"));
	Write("Data/DA_Owner.asset",
		  TEXT("; An owner whose default component is configured by its own section.\n"
			   "[DA_Owner]\n"
			   "Class=/Script/CoreUObjectTests.TestOwner\n"
			   "[DA_Owner.Component]\n"
			   "Setting=7\n"
			   "[DA_Record]\n"
			   "Class=/Script/CoreUObjectTests.TestLoadedRecord\n"
			   "IntValue=3\n"
			   "Str=Two words\n"
			   "Ref=/Game/Data/DA_Target.DA_Target\n"
			   "+Records=(Count=1,Label=First)\n"
			   "+Records=(Count=2,Label=Second)\n"
			   "[DA_Record.Inner]\n"
			   "Class=/Script/CoreUObjectTests.TestLoadedRecord\n"
			   "IntValue=9\n"));
	// The result counts package files, not objects: the second file alone declares three sections
	// with a class.
	ASSERT_EQ(FTextPackages::MountContentFolder(FolderName()), 2);
	EXPECT_TRUE(FAssetStore::Get().DoesAssetExist(TEXT("/Game/Data/DA_Owner.DA_Record")))
		<< "top-level objects are announced before the package is built";
	// Inner is declared inside DA_Record, so it is not announced as an object directly under the
	// package.
	EXPECT_FALSE(FAssetStore::Get().DoesAssetExist(TEXT("/Game/Data/DA_Owner.Inner")));

	// Asking for one object builds its whole package, which is why DA_Owner can be found below
	// without a load of its own.
	UTestLoadedRecord* const Record = LoadObject<UTestLoadedRecord>(nullptr, TEXT("/Game/Data/DA_Owner.DA_Record"));
	ASSERT_NE(Record, nullptr);
	EXPECT_EQ(Record->IntValue, 3);
	EXPECT_EQ(Record->Str, TEXT("Two words"));
	ASSERT_EQ(Record->Records.Num(), 2);
	EXPECT_EQ(Record->Records[1].Label, FName(TEXT("Second")));
	const UTestComponent* const Target = Cast<UTestComponent>(Record->Ref);
	ASSERT_NE(Target, nullptr) << "a reference to other content loads its package";
	EXPECT_EQ(Target->Setting, 42);

	const UTestOwner* const Owner = FindObject<UTestOwner>(Record->GetOuter(), TEXT("DA_Owner"));
	ASSERT_NE(Owner, nullptr);
	ASSERT_NE(Owner->Component, nullptr);
	EXPECT_EQ(Owner->Component->Setting, 7) << "a section without a class fills the default sub-object";
	// Inner follows DA_Record as in the file. DA_Target is loaded as well but leaves no entry,
	// because its class does not write to this list.
	EXPECT_EQ(UTestLoadedRecord::Order(), (TArray<FString>{TEXT("DA_Record:3"), TEXT("Inner:9")}))
		<< "PostLoad runs after the whole file was imported, in file order";
}

// Three files are written and two count: the .map and the .asset. The folders below the mounted
// one become part of the package path, at any depth used here.
TEST_F(FTextPackagesTest, MapsAreMapPackagesAndOtherFilesAreIgnored)
{
	Write("Maps/Arena.map", TEXT("[Arena]\nClass=/Script/CoreUObjectTests.TestObject\n"));
	Write("Maps/Notes.txt", TEXT("[Ignored]\nClass=/Script/CoreUObjectTests.TestObject\n"));
	Write("Data/Nested/Deep/DA_Deep.asset", TEXT("[DA_Deep]\nClass=/Script/CoreUObjectTests.TestObject\n"));
	EXPECT_EQ(FTextPackages::MountContentFolder(FolderName(), TEXT("/Game")), 2);
	EXPECT_NE(FAssetStore::Get().GetPackageFlags(TEXT("/Game/Maps/Arena")) & PKG_ContainsMap, PKG_None);
	EXPECT_EQ(FAssetStore::Get().GetPackageFlags(TEXT("/Game/Data/Nested/Deep/DA_Deep")) & PKG_ContainsMap, PKG_None);
	EXPECT_FALSE(FAssetStore::Get().DoesPackageExist(TEXT("/Game/Maps/Notes")));
	// A folder that does not exist mounts nothing and gives 0.
	EXPECT_EQ(FTextPackages::MountContentFolder(FolderName() + TEXT("/Missing")), 0);
}

// A section that cannot be made is dropped with a warning while later sections still build, and a
// bad line costs only that line.
TEST_F(FTextPackagesTest, FaultySectionsAreSkippedAndNamedTheRestIsBuilt)
{
	FScopedLogCapture Log;
	UPackage* const Package = CreatePackage(TEXT("/Game/Data/DA_Faulty"));
	const int32 Failures = FTextPackages::BuildPackage(Package,
													   TEXT("[NoClass]\nIntValue=1\n"
															"[WrongClass]\nClass=/Script/CoreUObjectTests.Nowhere\n"
															"[WrongClass.Child]\nClass=/Script/CoreUObjectTests.TestObject\n"
															"[Good]\nClass=/Script/CoreUObjectTests.TestObject\n"
															"IntValue=not a number\n"
															"Unknown=5\n"
															"FloatValue=2.5\n"),
													   TEXT("DA_Faulty.asset"));
	// The three are NoClass, WrongClass and WrongClass.Child. The two bad lines in Good bring
	// warnings but do not count, since the object itself is made.
	EXPECT_EQ(Failures, 3);
	const UTestObject* const Good = FindObject<UTestObject>(Package, TEXT("Good"));
	ASSERT_NE(Good, nullptr);
	EXPECT_EQ(Good->IntValue, 7) << "an unreadable value keeps the default";
	EXPECT_EQ(Good->FloatValue, 2.5f);
	EXPECT_EQ(FindObject<UObject>(Package, TEXT("NoClass")), nullptr);
	// Each warning must come exactly once and name both the section and the file. The unreadable
	// value is logged under another category than the rest.
	const struct
	{
		FName Category;
		const TCHAR* Fragment;
	} Expected[] = {
		{LogTextPackagesName, TEXT("[NoClass] in DA_Faulty.asset: a new object needs a Class; skipped.")},
		{LogTextPackagesName, TEXT("[WrongClass] in DA_Faulty.asset: the class /Script/CoreUObjectTests.Nowhere does not exist")},
		{LogTextPackagesName, TEXT("[WrongClass.Child] in DA_Faulty.asset: its outer was not made by an earlier section")},
		{LogTextPackagesName, TEXT("[Good] in DA_Faulty.asset: TestObject has no property Unknown; the line is ignored.")},
		{FName(TEXT("LogConfig")), TEXT("[Good] IntValue in DA_Faulty.asset: the value could not be read")},
	};
	for (const auto& Line : Expected)
	{
		EXPECT_EQ(Log.Count(Line.Category, ELogVerbosity::Warning, Line.Fragment), 1) << ToStd(Line.Fragment);
	}
}

// A package file with bytes that are not UTF-8, or cut inside a line, still
// builds what it holds, with a warning naming the file and the line; a whole,
// well-formed file gives none.
TEST_F(FTextPackagesTest, BytesThatAreNotUtf8AndATextCutShortAreNamedWithTheirLine)
{
	const std::string Head = "[DA_Bytes]\nClass=/Script/CoreUObjectTests.TestObject\n";
	// A null Warning marks the case that must load without any warning.
	const struct
	{
		const char* Name;
		std::string Bytes;
		FName Category;
		const TCHAR* Warning;
	} Cases[] = {
		{"whole", Head + "Str=caf\xC3\xA9\n", NAME_None, nullptr},
		{"a stray byte", Head + "Str=caf\xE9\n", FName(TEXT("LogConfig")), TEXT("DA_Bytes.asset(3): bytes that are not UTF-8")},
		{"an overlong form", Head + "IntValue=1\nStr=\xC0\xAF\n", FName(TEXT("LogConfig")), TEXT("DA_Bytes.asset(4): bytes that are not UTF-8")},
		{"cut inside a line", Head + "Str=caf", LogTextPackagesName, TEXT("DA_Bytes.asset(3): the text ends inside a line; it may be cut short.")},
	};
	for (const auto& Case : Cases)
	{
		// Every case uses the same package path, so the previous build has to be gone or the load
		// could return the old object.
		FAssetStore::Get().Reset();
		CollectGarbage();
		const std::filesystem::path Path = Folder / "Data" / "DA_Bytes.asset";
		std::filesystem::create_directories(Path.parent_path());
		{
			// Raw bytes are written in binary mode, because a text helper could not store
			// malformed UTF-8. The inner scope closes the stream, so the file is complete before
			// it is mounted.
			std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
			Out << Case.Bytes;
		}
		ASSERT_EQ(FTextPackages::MountContentFolder(FolderName()), 1) << Case.Name;
		// The capture starts after the mount, so the count below covers what the load logs.
		FScopedLogCapture Log;
		const UTestObject* const Built = LoadObject<UTestObject>(nullptr, TEXT("/Game/Data/DA_Bytes.DA_Bytes"));
		ASSERT_NE(Built, nullptr) << Case.Name;
		EXPECT_FALSE(Built->Str.IsEmpty()) << Case.Name;
		const TArray<FCapturedLogLine> Lines = Log.GetLines();
		const int32 Warnings = int32(std::count_if(Lines.begin(), Lines.end(),
												   [](const FCapturedLogLine& Line)
												   { return Line.Verbosity == ELogVerbosity::Warning; }));
		// Counting all warnings, not just the expected one, catches a fault that is reported twice
		// or under a second message.
		EXPECT_EQ(Warnings, Case.Warning != nullptr ? 1 : 0) << Case.Name;
		if (Case.Warning != nullptr)
		{
			EXPECT_EQ(Log.Count(Case.Category, ELogVerbosity::Warning, Case.Warning), 1) << Case.Name;
		}
	}
}
} // namespace
