/*
 * Tests how config files and property text become values on reflected objects. Most tests write a
 * small ini into a temporary project, start the config system over it and call LoadConfig on the
 * class's default object, then check which fields changed and which warnings were logged. That
 * default object is shared by the whole process, so the fixture puts its fields back by hand. The
 * last test leaves config files out and checks the text form of single properties directly.
 */
#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"
#include "HAL/FileManager.h"
#include "Logging/LogCaptureTestHooks.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"

#include <filesystem>

namespace
{
// A temporary project with its own Config/DefaultGame.ini and a config
// system over it; the default object's config values are reset afterwards.
class FConfigImportTest : public testing::Test
{
protected:
	// Called by each test instead of a SetUp, because the ini text differs. The fresh GUID in the
	// folder name keeps parallel or repeated runs apart, and the file is written before the config
	// system starts so that it is there to be read.
	void StartConfig(const TCHAR* GameIni)
	{
		const FGuid Unique = FGuid::NewGuid();
		const std::string Temp = std::filesystem::temp_directory_path().string();
		ProjectDir = FString(Temp.c_str()) /
					 FString::Printf(TEXT("wh_coreuobject_%08x%08x%08x%08x/"), Unique.A, Unique.B, Unique.C, Unique.D);
		IFileManager::Get().MakeDirectory(*(ProjectDir + TEXT("Config")), true);
		FFileHelper::SaveStringToFile(FString(GameIni), *(ProjectDir + TEXT("Config/DefaultGame.ini")));
		FConfigCacheIni::InitializeConfigSystem(ProjectDir, ProjectDir + TEXT("Saved/"));
	}

	void TearDown() override
	{
		FConfigCacheIni::ShutdownConfigSystem();
		// Empty when a test never called StartConfig; then there is no folder to delete.
		if (!ProjectDir.IsEmpty())
		{
			IFileManager::Get().DeleteDirectory(*ProjectDir, false, true);
		}
		// New instances take their values from this object, so anything left over would leak into
		// later tests. A field added to UTestConfigObject and changed by a test needs its reset
		// here too.
		UTestConfigObject* const Default = GetMutableDefault<UTestConfigObject>();
		Default->Pools.Empty();
		Default->Pools.Add(NAME_None, FTestPoolSettings());
		Default->Number = 3;
		Default->Names.Empty();
		Default->Numbers.Empty();
		Default->bEnabled = false;
		Default->Title = TEXT("Default");
		Default->Single = FTestPoolSettings();
		Default->Color = ETestColor::Red;
		Default->NotConfig = 5;
	}

	FString ProjectDir;
};
} // namespace

TEST_F(FConfigImportTest, SectionValuesReplaceConstructorValues)
{
	StartConfig(TEXT("[/Script/CoreUObjectTests.TestConfigObject]\n")
					TEXT("Pools=((\"A\",(bAutoRandomize=True)),(\"B\",(bAutoRandomize=False,Weight=3)))\n")
						TEXT("Number=42\n") TEXT("+Names=First\n") TEXT("+Names=\"Second, with comma\"\n")
							TEXT("Numbers=(4,5,6)\n") TEXT("bEnabled=True\n") TEXT("Title=\"Quoted title\"\n")
								TEXT("Single=(Weight=9)\n") TEXT("Color=Blue\n") TEXT("UnknownKey=1\n")
									TEXT("NotConfig=77\n"));
	UTestConfigObject* const Default = GetMutableDefault<UTestConfigObject>();
	Default->LoadConfig();

	ASSERT_EQ(Default->Pools.Num(), 2);
	// The ini's map replaces the whole map and is not merged into it, so the entry under None that
	// the constructor added is gone.
	EXPECT_FALSE(Default->Pools.Contains(NAME_None));
	EXPECT_TRUE(Default->Pools.FindRef(TEXT("A")).bAutoRandomize);
	// The text for A gives no Weight, so the new entry keeps the struct's default of 1.
	EXPECT_EQ(Default->Pools.FindRef(TEXT("A")).Weight, 1);
	EXPECT_FALSE(Default->Pools.FindRef(TEXT("B")).bAutoRandomize);
	EXPECT_EQ(Default->Pools.FindRef(TEXT("B")).Weight, 3);
	TArray<FName> Keys;
	Default->Pools.GenerateKeyArray(Keys);
	EXPECT_EQ(Keys[0], FName(TEXT("A")));
	EXPECT_EQ(Default->Number, 42);
	ASSERT_EQ(Default->Names.Num(), 2);
	EXPECT_EQ(Default->Names[1], TEXT("Second, with comma"));
	EXPECT_EQ(Default->Numbers, (TArray<int32>{4, 5, 6}));
	EXPECT_TRUE(Default->bEnabled);
	EXPECT_EQ(Default->Title, TEXT("Quoted title"));
	// Fields a struct text leaves out keep their value.
	EXPECT_EQ(Default->Single.Weight, 9);
	EXPECT_TRUE(Default->Single.bAutoRandomize);
	EXPECT_EQ(Default->Color, ETestColor::Blue);
	// The file says 77, but the property isn't marked as config, so the line has no effect.
	EXPECT_EQ(Default->NotConfig, 5);

	// An instance made after the load starts from the default object's loaded values, without a
	// LoadConfig of its own.
	UTestConfigObject* const Instance = NewObject<UTestConfigObject>();
	EXPECT_EQ(Instance->Number, 42);
	EXPECT_EQ(Instance->Pools.Num(), 2);
}

TEST_F(FConfigImportTest, MalformedValuesAreSkippedWithAWarning)
{
	// Five values fail in different ways: a bad bool inside a struct inside a map, a word for a
	// number, one bad array element, a missing closing bracket and an unknown enum name.
	StartConfig(TEXT("[/Script/CoreUObjectTests.TestConfigObject]\n") TEXT("Pools=((\"A\",(bAutoRandomize=Maybe)))\n")
					TEXT("Number=forty\n") TEXT("Numbers=(1,x)\n") TEXT("Single=(Weight=9\n") TEXT("Color=Purple\n")
						TEXT("bEnabled=True\n"));
	UTestConfigObject* const Default = GetMutableDefault<UTestConfigObject>();
	Default->Number = 3;
	FScopedLogCapture Capture;
	Default->LoadConfig();

	// A value that fails leaves its property untouched as a whole. "(1,x)" doesn't leave a 1 in
	// Numbers, and "(Weight=9" doesn't set the weight to 9.
	EXPECT_EQ(Default->Pools.Num(), 1);
	EXPECT_TRUE(Default->Pools.Contains(NAME_None));
	EXPECT_EQ(Default->Number, 3);
	EXPECT_EQ(Default->Numbers.Num(), 0);
	EXPECT_EQ(Default->Single.Weight, 1);
	EXPECT_EQ(Default->Color, ETestColor::Red);
	// The rest of the section still loads.
	EXPECT_TRUE(Default->bEnabled);
	// One warning for each bad value, none for bEnabled.
	EXPECT_EQ(Capture.Count(FName(TEXT("LogConfig")), ELogVerbosity::Warning, TEXT("could not be read")), 5);
	EXPECT_TRUE(Capture.Contains(FName(TEXT("LogConfig")), ELogVerbosity::Warning, TEXT("UTestConfigObject::Number")));
}

// A whole-array value may end its list with a comma, as struct text may.
TEST_F(FConfigImportTest, WholeArrayValuesAcceptATrailingComma)
{
	// Spaces around elements are dropped and the final comma adds no empty element. In Names, the
	// comma inside the quotes belongs to the text, so the result is "a," and "b".
	StartConfig(TEXT("[/Script/CoreUObjectTests.TestConfigObject]\n") TEXT("Numbers=(4, 5, 6 , )\n")
					TEXT("Names=(\"a,\", b,)\n"));
	UTestConfigObject* const Default = GetMutableDefault<UTestConfigObject>();
	FScopedLogCapture Capture;
	Default->LoadConfig();
	EXPECT_EQ(Default->Numbers, (TArray<int32>{4, 5, 6}));
	EXPECT_EQ(Default->Names, (TArray<FString>{TEXT("a,"), TEXT("b")}));
	EXPECT_EQ(Capture.Count(FName(TEXT("LogConfig")), ELogVerbosity::Warning), 0);
}

// The warning about a value names the file the value came from: the default
// layer here, the user's layer when the user's file holds it.
TEST_F(FConfigImportTest, AnUnreadableValueIsReportedWithItsFile)
{
	StartConfig(TEXT("[/Script/CoreUObjectTests.TestConfigObject]\nNumber=forty\nTitle=Fine\n"));
	UTestConfigObject* const Default = GetMutableDefault<UTestConfigObject>();
	{
		// The inner scope ends this capture before the second load, so its DefaultGame.ini warning
		// can't count in the later checks.
		FScopedLogCapture Capture;
		Default->LoadConfig();
		EXPECT_TRUE(Capture.Contains(FName(TEXT("LogConfig")), ELogVerbosity::Warning, TEXT("DefaultGame.ini")));
		EXPECT_EQ(Default->Number, 3);
	}
	// The restart makes the system read the user's file, which is written only now.
	FConfigCacheIni::ShutdownConfigSystem();
	IFileManager::Get().MakeDirectory(*(ProjectDir + TEXT("Saved/Config")), true);
	FFileHelper::SaveStringToFile(TEXT("[/Script/CoreUObjectTests.TestConfigObject]\nNumber=(1,\n"),
								  *(ProjectDir + TEXT("Saved/Config/Game.ini")));
	FConfigCacheIni::InitializeConfigSystem(ProjectDir, ProjectDir + TEXT("Saved/"));
	FScopedLogCapture Capture;
	Default->LoadConfig();
	EXPECT_TRUE(Capture.Contains(FName(TEXT("LogConfig")), ELogVerbosity::Warning, TEXT("Saved/Config/Game.ini")));
	// The user's value hides the default layer's "forty", which is therefore never parsed or
	// reported, though it is just as unreadable.
	EXPECT_FALSE(Capture.Contains(FName(TEXT("LogConfig")), ELogVerbosity::Warning, TEXT("DefaultGame.ini")));
}

TEST_F(FConfigImportTest, MissingSectionKeepsEverything)
{
	// Number appears only under another class's section, so its 5 must not reach this object.
	StartConfig(TEXT("[/Script/Other.Thing]\nNumber=5\n"));
	UTestConfigObject* const Default = GetMutableDefault<UTestConfigObject>();
	Default->LoadConfig();
	EXPECT_EQ(Default->Number, 3);
	EXPECT_EQ(Default->Pools.Num(), 1);
}

TEST(PropertyTextTests, ExportImportTable)
{
	UTestObject* const Object = NewObject<UTestObject>();
	Object->Pools.Add(TEXT("A"), FTestPoolSettings{false, 2});
	Object->Tags.Add(TEXT("X"));
	Object->Tags.Add(TEXT("Y_2"));
	Object->Str = TEXT("Say \"hi\"");
	// Points at itself, so that there is a live object whose path can be exported and looked up
	// again.
	Object->Other = Object;
	struct FCase
	{
		const TCHAR* Property;
		const TCHAR* Expected;
	};
	const FCase Cases[] = {
		{TEXT("IntValue"), TEXT("7")},
		{TEXT("FloatValue"), TEXT("1.5")},
		{TEXT("bNative"), TEXT("False")},
		{TEXT("Color"), TEXT("Green")},
		{TEXT("Regular"), TEXT("TR_Two")},
		{TEXT("Pools"), TEXT("((\"A\",(bAutoRandomize=False,Weight=2)))")},
		{TEXT("Tags"), TEXT("(\"X\",\"Y_2\")")},
		{TEXT("Str"), TEXT("\"Say \\\"hi\\\"\"")},
		{TEXT("Location"), TEXT("(X=0,Y=0,Z=0)")},
	};
	for (const FCase& Case : Cases)
	{
		const FProperty* const Property = Object->GetClass()->FindPropertyByName(Case.Property);
		FString Text;
		// PPF_Delimited puts quotes around strings and escapes those inside. The object reference
		// further down is exported without it and gives the bare path.
		Property->ExportTextItem(Text, Property->ContainerPtrToValuePtr(Object), nullptr, nullptr, PPF_Delimited);
		EXPECT_EQ(Text, Case.Expected) << ToStd(Text);
	}
	const FProperty* const OtherProp = Object->GetClass()->FindPropertyByName(TEXT("Other"));
	FString OtherText;
	OtherProp->ExportTextItem(OtherText, OtherProp->ContainerPtrToValuePtr(Object));
	EXPECT_EQ(OtherText, Object->GetPathName());
	// Cleared first, so the pointer can only come back if the import resolves the path. ImportText
	// returns null when it can't read the text.
	Object->Other = nullptr;
	EXPECT_NE(OtherProp->ImportText(*OtherText, OtherProp->ContainerPtrToValuePtr(Object)), nullptr);
	EXPECT_EQ(Object->Other, Object);
	Object->MarkPendingKill();
}
