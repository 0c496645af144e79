/*
 * Checks the way from translation files to displayed text: culture names, the binary resource
 * format, the choice between competing entries and the manager that serves strings. Helpers write
 * .locres and .locmeta files into a temporary directory. One fixture feeds them straight to
 * FLocalizationResourceTextSource, where the entry with the lower priority number wins and a tie
 * keeps the one loaded first. The other goes through FTextLocalizationManager and
 * FInternationalization, which are process-wide, so its TearDown restores the culture and paths.
 * Tests that start the config system also shut it down themselves.
 */
#include "Internationalization/LocalizationResourceTextSource.h"

#include "FileTestSupport.h"
#include "Internationalization/Culture.h"
#include "Internationalization/Internationalization.h"
#include "Internationalization/TextLocalizationManager.h"
#include "Internationalization/TextLocalizationResource.h"
#include "Logging/LogCaptureTestHooks.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const TCHAR* const Namespace = TEXT("Menu");

// The pointers are not owned; the tests pass string literals. Source reaches the file only as a
// hash, which lets the manager notice that the source text has changed since the translation was
// made.
struct FTranslation
{
	const TCHAR* Key;
	const TCHAR* Source;
	const TCHAR* Localized;
};

// The priority 0 matters only within this list, since loading assigns its own. On failure
// ASSERT_TRUE leaves this function but not the calling test, and it compiles only in a function
// returning void.
void WriteLocRes(const FString& FilePath, std::initializer_list<FTranslation> Translations)
{
	FTextLocalizationResource Resource;
	for (const FTranslation& Translation : Translations)
	{
		Resource.AddEntry(Namespace, Translation.Key, FTextLocalizationResource::HashString(Translation.Source),
						  Translation.Localized, 0);
	}
	ASSERT_TRUE(Resource.SaveToFile(FilePath));
}

// For a directory ending in Game and the culture en this writes Game.locmeta, naming
// en/Game.locres as the native resource. That path is relative to the directory and matches what
// CultureFile builds, so the loader can find the file.
void WriteLocMeta(const FString& Directory, const TCHAR* NativeCulture)
{
	FTextLocalizationMetaDataResource MetaData;
	MetaData.NativeCulture = NativeCulture;
	const FString BaseName = FLocalizationResourceTextSource::GetResourceBaseName(Directory);
	MetaData.NativeLocRes = FString(NativeCulture) + TEXT("/") + BaseName + TEXT(".locres");
	ASSERT_TRUE(MetaData.SaveToFile(FPaths::Combine(Directory, BaseName + TEXT(".locmeta"))));
}

// A culture's file inside a localization directory: <Dir>/<Culture>/<Base>.locres.
FString CultureFile(const FString& Directory, const TCHAR* Culture)
{
	return FPaths::Combine(Directory, FString(Culture),
						   FLocalizationResourceTextSource::GetResourceBaseName(Directory) + TEXT(".locres"));
}

FString Lookup(const FTextLocalizationResource& Resource, const TCHAR* Key)
{
	const FTextLocalizationResource::FEntry* Entry = Resource.FindEntry(Namespace, Key);
	// The marker text is not used as a translation in these tests, so a missing entry fails the
	// comparison readably instead of dereferencing null.
	return Entry ? Entry->LocalizedString : FString(TEXT("<none>"));
}

TArray<FString> Strings(std::initializer_list<FString> Values)
{
	TArray<FString> Result;
	for (const FString& Value : Values)
	{
		Result.Add(Value);
	}
	return Result;
}

class LocalizationPriorityTest : public testing::Test
{
protected:
	void Load(const TArray<FString>& Paths, const TArray<FString>& Cultures)
	{
		// The same list goes in for both path arguments. The outputs belong to the fixture, so a
		// test that loads twice empties the one it checks in between; otherwise an entry kept from
		// the first load could decide the second.
		FLocalizationResourceTextSource().LoadLocalizedResourcesFromPaths(Paths, Paths, Cultures, Native, Localized);
	}

	// Temp must be declared before Regular and User: members are initialised in declaration order,
	// and both are built from it. Only User contains the userloc marker.
	FScopedTestDirectory Temp;
	FString Regular = Temp / "Content/Localization/Game";
	FString User = Temp / "Mods/userloc/Game";
	FTextLocalizationResource Native;
	FTextLocalizationResource Localized;
};

TEST_F(LocalizationPriorityTest, UserLocWinsWithinACultureWhateverTheOrder)
{
	WriteLocRes(CultureFile(Regular, TEXT("fr")), {{TEXT("Start"), TEXT("Start"), TEXT("Commencer")}});
	WriteLocRes(CultureFile(User, TEXT("fr")), {{TEXT("Start"), TEXT("Start"), TEXT("Jouer")}});

	// With B as the source's base priority, the regular file gets B + 0 and the UserLoc file B + 0
	// - 1, so Jouer wins by value and the order of the paths has no say.
	Load(Strings({Regular, User}), Strings({TEXT("fr")}));
	EXPECT_FSTREQ(Lookup(Localized, TEXT("Start")), TEXT("Jouer"));

	Localized.Empty();
	Load(Strings({User, Regular}), Strings({TEXT("fr")}));
	EXPECT_FSTREQ(Lookup(Localized, TEXT("Start")), TEXT("Jouer"));
	EXPECT_EQ(Localized.FindEntry(Namespace, TEXT("Start"))->Priority, -ELocalizedTextSourcePriority::Highest - 1);
}

TEST_F(LocalizationPriorityTest, RegionalCultureTiesWithTheParentsUserLoc)
{
	WriteLocRes(CultureFile(Regular, TEXT("fr-CA")), {{TEXT("Both"), TEXT("Both"), TEXT("regional")}});
	WriteLocRes(CultureFile(Regular, TEXT("fr")), {{TEXT("ParentOnly"), TEXT("ParentOnly"), TEXT("parent regular")}});
	WriteLocRes(CultureFile(User, TEXT("fr")), {{TEXT("Both"), TEXT("Both"), TEXT("parent userloc")},
												{TEXT("ParentOnly"), TEXT("ParentOnly"), TEXT("parent userloc")}});

	const TArray<FString> Cultures = FInternationalization::Get().GetPrioritizedCultureNames(TEXT("fr-CA"));
	// The position in this list is added to the priority: fr-CA has index 0 and fr has index 1.
	ASSERT_EQ(Cultures.Num(), 2);
	Load(Strings({Regular, User}), Cultures);
	// fr-CA regular: B + 0; fr UserLoc: B + 1 - 1. Equal values keep the
	// entry loaded first.
	EXPECT_FSTREQ(Lookup(Localized, TEXT("Both")), TEXT("regional"));
	// Here the two fr files compete: regular at B + 1 against UserLoc at B + 0.
	EXPECT_FSTREQ(Lookup(Localized, TEXT("ParentOnly")), TEXT("parent userloc"));
}

TEST_F(LocalizationPriorityTest, MoreSpecificUserLocBeatsTheParentsUserLoc)
{
	WriteLocRes(CultureFile(User, TEXT("fr-CA")), {{TEXT("Key"), TEXT("Key"), TEXT("regional userloc")}});
	WriteLocRes(CultureFile(User, TEXT("fr")), {{TEXT("Key"), TEXT("Key"), TEXT("parent userloc")}});
	// fr-CA gives B + 0 - 1 and fr gives B + 1 - 1, so the regional text wins by one.
	Load(Strings({User}), Strings({TEXT("fr-CA"), TEXT("fr")}));
	EXPECT_FSTREQ(Lookup(Localized, TEXT("Key")), TEXT("regional userloc"));
}

TEST_F(LocalizationPriorityTest, MarkerIsAPlainCaseInsensitiveSubstringOfThePath)
{
	// This name holds the marker as part of a longer word, the next path has it in upper case in a
	// parent folder, and the third splits it with a slash, which does not count.
	const FString Longer = Temp / "UserLocalizationOverrides/Game";
	const FString Elsewhere = Temp / "MY_USERLOC_FILES/Data/Game";
	const FString Unrelated = Temp / "User/Loc/Game";
	const FLocalizationResourceTextSource Source;
	// B is the negated source priority, because lower numbers win among entries. Index 2 with the
	// marker gives B + 2 - 1 = B + 1, the same as index 1 without it.
	const int32 B = -Source.GetPriority();
	EXPECT_EQ(Source.GetLocalizedResourcePriority(Longer, 2), B + 1);
	EXPECT_EQ(Source.GetLocalizedResourcePriority(Elsewhere, 0), B - 1);
	EXPECT_EQ(Source.GetLocalizedResourcePriority(Unrelated, 0), B);
	EXPECT_EQ(Source.GetLocalizedResourcePriority(Regular, 1), B + 1);

	WriteLocRes(CultureFile(Regular, TEXT("de")), {{TEXT("Key"), TEXT("Key"), TEXT("regular")}});
	WriteLocRes(CultureFile(Longer, TEXT("de")), {{TEXT("Key"), TEXT("Key"), TEXT("longer name")}});
	Load(Strings({Regular, Longer}), Strings({TEXT("de")}));
	EXPECT_FSTREQ(Lookup(Localized, TEXT("Key")), TEXT("longer name"));
}

TEST_F(LocalizationPriorityTest, TwoUserLocDirectoriesTieAndTheFirstListedWins)
{
	const FString SecondUser = Temp / "More/UserLoc/Game";
	WriteLocRes(CultureFile(User, TEXT("it")), {{TEXT("Key"), TEXT("Key"), TEXT("first")}});
	WriteLocRes(CultureFile(SecondUser, TEXT("it")), {{TEXT("Key"), TEXT("Key"), TEXT("second")}});
	// Both paths carry the marker and get B - 1, so the list order decides, and SecondUser is
	// listed first.
	Load(Strings({SecondUser, User}), Strings({TEXT("it")}));
	EXPECT_FSTREQ(Lookup(Localized, TEXT("Key")), TEXT("second"));
}

TEST_F(LocalizationPriorityTest, NativeTextsHaveTheSamePriorityWithOrWithoutUserLoc)
{
	WriteLocMeta(Regular, TEXT("en"));
	WriteLocMeta(User, TEXT("en"));
	WriteLocRes(CultureFile(Regular, TEXT("en")), {{TEXT("Key"), TEXT("Key"), TEXT("regular native")}});
	WriteLocRes(CultureFile(User, TEXT("en")), {{TEXT("Key"), TEXT("Key"), TEXT("userloc native")}});

	// There is no ja file, so only native text is loaded. The .locmeta in each directory names en
	// as native, and both entries get plain B: the marker's step of -1 does not apply, so the
	// directory listed first wins.
	Load(Strings({Regular, User}), Strings({TEXT("ja")}));
	EXPECT_FSTREQ(Lookup(Native, TEXT("Key")), TEXT("regular native"));
	EXPECT_EQ(Native.FindEntry(Namespace, TEXT("Key"))->Priority, -ELocalizedTextSourcePriority::Highest);

	Native.Empty();
	Load(Strings({User, Regular}), Strings({TEXT("ja")}));
	EXPECT_FSTREQ(Lookup(Native, TEXT("Key")), TEXT("userloc native"));
	EXPECT_EQ(Native.FindEntry(Namespace, TEXT("Key"))->Priority, -ELocalizedTextSourcePriority::Highest);
}

TEST_F(LocalizationPriorityTest, NativeCultureAmongThePrioritizedCulturesIsNotLoadedAsNative)
{
	WriteLocMeta(Regular, TEXT("en"));
	WriteLocRes(CultureFile(Regular, TEXT("en")), {{TEXT("Key"), TEXT("Key"), TEXT("native")}});
	// en is already requested, at index 1, so its file goes into Localized and is not loaded again
	// as native. en-US has no file and adds nothing.
	Load(Strings({Regular}), Strings({TEXT("en-US"), TEXT("en")}));
	EXPECT_TRUE(Native.IsEmpty());
	EXPECT_FSTREQ(Lookup(Localized, TEXT("Key")), TEXT("native"));
}

TEST_F(LocalizationPriorityTest, PlatformVariantIsLoadedAfterTheCulturesOwnFile)
{
	WriteLocRes(CultureFile(Regular, TEXT("es")), {{TEXT("Shared"), TEXT("Shared"), TEXT("main")}});
	// The platform file adds keys that the culture's own file lacks but does not replace those it
	// has. Its folder is named Linux, so the expected result is for a Linux run.
	WriteLocRes(
		FPaths::Combine(Regular, TEXT("Platforms/Linux/es/Game.locres")),
		{{TEXT("Shared"), TEXT("Shared"), TEXT("platform")}, {TEXT("Extra"), TEXT("Extra"), TEXT("platform only")}});
	Load(Strings({Regular}), Strings({TEXT("es")}));
	EXPECT_FSTREQ(Lookup(Localized, TEXT("Shared")), TEXT("main"));
	EXPECT_FSTREQ(Lookup(Localized, TEXT("Extra")), TEXT("platform only"));
}

TEST_F(LocalizationPriorityTest, MissingDirectoriesAndFilesAddNothing)
{
	std::filesystem::create_directories(Temp.NativePath() / "Mods/userloc/Game");
	WriteLocRes(CultureFile(Regular, TEXT("pl")), {{TEXT("Key"), TEXT("Key"), TEXT("regular")}});
	Load(Strings({Temp / "Nowhere/Game", User, Regular}), Strings({TEXT("pl")}));
	EXPECT_EQ(Localized.Num(), 1);
	EXPECT_FSTREQ(Lookup(Localized, TEXT("Key")), TEXT("regular"));
}

TEST_F(LocalizationPriorityTest, DamagedFileIsSkippedWithAWarningAndTheRestStillLoads)
{
	WriteLocRes(CultureFile(Regular, TEXT("fr")), {{TEXT("Key"), TEXT("Key"), TEXT("regular")}});
	Temp.WriteBytes("Mods/userloc/Game/fr/Game.locres", {'n', 'o', 't', ' ', 'a', ' ', 'l', 'o', 'c', 'r', 'e', 's'});
	// The capture must exist before Load to see the warning. The damaged file is the UserLoc one,
	// which would win by priority if its content were accepted.
	FScopedLogCapture Capture;
	Load(Strings({Regular, User}), Strings({TEXT("fr")}));
	EXPECT_FSTREQ(Lookup(Localized, TEXT("Key")), TEXT("regular"));
	EXPECT_EQ(
		Capture.Count(FName(TEXT("LogLocalization")), ELogVerbosity::Warning, TEXT("userloc/Game/fr/Game.locres")), 1);
}

TEST_F(LocalizationPriorityTest, BaseNameIgnoresTrailingSeparators)
{
	EXPECT_FSTREQ(FLocalizationResourceTextSource::GetResourceBaseName(TEXT("A/Localization/Game/")), TEXT("Game"));
	EXPECT_FSTREQ(FLocalizationResourceTextSource::GetResourceBaseName(TEXT("A\\Engine")), TEXT("Engine"));
}

TEST(LocalizationResourceTest, AddEntryReplacesOnlyOnAStrictlyLowerPriority)
{
	FTextLocalizationResource Resource;
	// The result says whether the entry was stored. With 5 in place, 5 and 6 are refused and 4 is
	// accepted. This rule is what lets the file loaded first win a tie.
	EXPECT_TRUE(Resource.AddEntry(Namespace, TEXT("K"), 1, TEXT("first"), 5));
	EXPECT_FALSE(Resource.AddEntry(Namespace, TEXT("K"), 1, TEXT("equal"), 5));
	EXPECT_FALSE(Resource.AddEntry(Namespace, TEXT("K"), 1, TEXT("higher"), 6));
	EXPECT_FSTREQ(Lookup(Resource, TEXT("K")), TEXT("first"));
	EXPECT_TRUE(Resource.AddEntry(Namespace, TEXT("K"), 2, TEXT("lower"), 4));
	EXPECT_FSTREQ(Lookup(Resource, TEXT("K")), TEXT("lower"));
	// A replacement brings its own source hash along; keeping the old one would make the new text
	// look stale.
	EXPECT_EQ(Resource.FindEntry(Namespace, TEXT("K"))->SourceStringHash, 2u);

	// Keys and namespaces compare case-sensitively.
	EXPECT_TRUE(Resource.AddEntry(Namespace, TEXT("k"), 1, TEXT("other key"), 9));
	EXPECT_TRUE(Resource.AddEntry(TEXT("menu"), TEXT("K"), 1, TEXT("other namespace"), 9));
	EXPECT_EQ(Resource.Num(), 3);
}

TEST(LocalizationResourceTest, FilesRoundTrip)
{
	FScopedTestDirectory Temp;
	FTextLocalizationResource Written;
	Written.AddEntry(TEXT("NS"), TEXT("A"), 11, FString(u"\u00C9t\u00E9 \U0001F600"), 0);
	Written.AddEntry(TEXT(""), TEXT(""), 0, TEXT(""), 0);
	ASSERT_TRUE(Written.SaveToFile(Temp / "Game.locres"));

	FTextLocalizationResource Loaded;
	// The entries were added with priority 0 but take the 3 given here: the priority comes from
	// the load call, not from the file.
	ASSERT_TRUE(Loaded.LoadFromFile(Temp / "Game.locres", 3));
	ASSERT_EQ(Loaded.Num(), 2);
	const FTextLocalizationResource::FEntry* Entry = Loaded.FindEntry(TEXT("NS"), TEXT("A"));
	ASSERT_NE(Entry, nullptr);
	EXPECT_FSTREQ(Entry->LocalizedString, FString(u"\u00C9t\u00E9 \U0001F600"));
	EXPECT_EQ(Entry->SourceStringHash, 11u);
	EXPECT_EQ(Entry->Priority, 3);
	EXPECT_FSTREQ(Entry->LocResID, Temp / "Game.locres");

	FTextLocalizationMetaDataResource Meta;
	Meta.NativeCulture = TEXT("en");
	Meta.NativeLocRes = TEXT("en/Game.locres");
	Meta.CompiledCultures = Strings({TEXT("en"), TEXT("fr")});
	ASSERT_TRUE(Meta.SaveToFile(Temp / "Game.locmeta"));
	FTextLocalizationMetaDataResource LoadedMeta;
	ASSERT_TRUE(LoadedMeta.LoadFromFile(Temp / "Game.locmeta"));
	EXPECT_FSTREQ(LoadedMeta.NativeCulture, TEXT("en"));
	EXPECT_FSTREQ(LoadedMeta.NativeLocRes, TEXT("en/Game.locres"));
	ASSERT_EQ(LoadedMeta.CompiledCultures.Num(), 2);
	EXPECT_FSTREQ(LoadedMeta.CompiledCultures[1], TEXT("fr"));

	// A metadata file is not a resource file, nor the other way round.
	EXPECT_FALSE(Loaded.LoadFromFile(Temp / "Game.locmeta", 0));
	EXPECT_FALSE(LoadedMeta.LoadFromFile(Temp / "Game.locres"));
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, starting from all ones and inverted at
// the end, so an input of no bytes gives 0. It must agree with the checksum in the resource
// header, or the repaired files below would be refused before their bodies are parsed.
uint32 TestCrc32(const uint8* Data, size_t Size)
{
	uint32 Crc = 0xFFFFFFFFu;
	for (size_t Index = 0; Index < Size; ++Index)
	{
		Crc ^= Data[Index];
		for (int Bit = 0; Bit < 8; ++Bit)
		{
			Crc = (Crc & 1u) ? (Crc >> 1) ^ 0xEDB88320u : Crc >> 1;
		}
	}
	return ~Crc;
}

// Rewrites the checksum so that a damaged body passes the header checks and
// must be caught by the body's own validation.
void FixChecksum(std::vector<uint8>& Bytes)
{
	// The checksum covers the body, which starts at byte 16, and not the header. The buffer must
	// hold at least 16 bytes, since the size subtraction is unsigned and would wrap.
	const uint32 Crc = TestCrc32(Bytes.data() + 16, Bytes.size() - 16);
	for (int Index = 0; Index < 4; ++Index)
	{
		// Bytes 12 to 15 hold the checksum, low byte first: 0x11223344 is stored as 44 33 22 11.
		Bytes[12 + Index] = static_cast<uint8>(Crc >> (8 * Index));
	}
}

TEST(LocalizationResourceTest, CorruptFilesAreRejectedWithoutAddingAnything)
{
	FTextLocalizationResource Valid;
	Valid.AddEntry(Namespace, TEXT("One"), 1, TEXT("un"), 0);
	Valid.AddEntry(Namespace, TEXT("Two"), 2, TEXT("deux"), 0);
	const TArray<uint8> Saved = Valid.SaveToBuffer();
	const std::vector<uint8> Good(Saved.GetData(), Saved.GetData() + Saved.Num());
	ASSERT_GT(Good.size(), 20u);

	std::vector<std::vector<uint8>> Corrupt;
	Corrupt.push_back({});
	// Ten bytes end inside the 16-byte header; the next copy has a whole header but lacks the last
	// body byte.
	Corrupt.push_back(std::vector<uint8>(Good.begin(), Good.begin() + 10));
	Corrupt.push_back(std::vector<uint8>(Good.begin(), Good.end() - 1));
	std::vector<uint8> Flipped = Good;
	// One bit of the body changes while the stored checksum stays, so the two no longer agree.
	Flipped[Flipped.size() - 3] ^= 0x40;
	Corrupt.push_back(Flipped);
	std::vector<uint8> BadMagic = Good;
	BadMagic[0] ^= 1;
	Corrupt.push_back(BadMagic);
	std::vector<uint8> BadVersion = Good;
	BadVersion[4] = 99;
	Corrupt.push_back(BadVersion);
	std::vector<uint8> Trailing = Good;
	Trailing.push_back(0);
	Corrupt.push_back(Trailing);
	std::vector<uint8> TrailingInBody = Trailing;
	// Byte 8 is the low byte of the body size. Raising it by one takes the extra byte into the
	// body, and with the checksum repaired the parser itself has to notice that a byte is left
	// over.
	TrailingInBody[8] += 1;
	FixChecksum(TrailingInBody);
	Corrupt.push_back(TrailingInBody);
	std::vector<uint8> HugeCount = Good;
	// This sets the top byte of the little-endian entry count that opens the body: 2 becomes
	// 0x7F000002, far more entries than the buffer can hold.
	HugeCount[16 + 3] = 0x7F;
	FixChecksum(HugeCount);
	Corrupt.push_back(HugeCount);
	// The second entry's string count claims more than is left: the first
	// entry parses fine but must not be applied.
	std::vector<uint8> LateDamage = Good;
	LateDamage[LateDamage.size() - 8] = 0x7F;
	FixChecksum(LateDamage);
	Corrupt.push_back(LateDamage);
	std::vector<uint8> Garbage(64, 0xA5);
	Corrupt.push_back(Garbage);

	FScopedTestDirectory Temp;
	for (size_t Index = 0; Index < Corrupt.size(); ++Index)
	{
		const std::string Name = "Bad" + std::to_string(Index) + ".locres";
		Temp.WriteBytes(Name.c_str(), Corrupt[Index]);
		FTextLocalizationResource Resource;
		// With one entry already present, a count that stays at 1 shows that a refused file
		// neither cleared the resource nor added to it.
		Resource.AddEntry(TEXT("Keep"), TEXT("Me"), 0, TEXT("kept"), 0);
		EXPECT_FALSE(Resource.LoadFromFile(Temp / Name.c_str(), -5)) << "case " << Index;
		EXPECT_EQ(Resource.Num(), 1) << "case " << Index;
	}

	FTextLocalizationMetaDataResource Meta;
	Meta.NativeCulture = TEXT("unchanged");
	Temp.WriteBytes("Bad.locmeta", Garbage);
	EXPECT_FALSE(Meta.LoadFromFile(Temp / "Bad.locmeta"));
	EXPECT_FALSE(Meta.LoadFromFile(Temp / "Missing.locmeta"));
	EXPECT_FSTREQ(Meta.NativeCulture, TEXT("unchanged"));
}

TEST(LocalizationCultureTest, ParentCultureChains)
{
	const auto Chain = [](const TCHAR* Code) { return FCulture::GetPrioritizedParentCultureNames(FString(Code)); };
	// Each step drops the last part of the name, most specific first. Loading uses the position in
	// such a list as the culture's rank.
	const TArray<FString> Chinese = Chain(TEXT("zh-Hans-CN"));
	ASSERT_EQ(Chinese.Num(), 3);
	EXPECT_FSTREQ(Chinese[0], TEXT("zh-Hans-CN"));
	EXPECT_FSTREQ(Chinese[1], TEXT("zh-Hans"));
	EXPECT_FSTREQ(Chinese[2], TEXT("zh"));
	const TArray<FString> Underscore = Chain(TEXT("pt_BR"));
	ASSERT_EQ(Underscore.Num(), 2);
	EXPECT_FSTREQ(Underscore[0], TEXT("pt-BR"));
	EXPECT_EQ(Chain(TEXT("")).Num(), 0);
	EXPECT_EQ(Chain(TEXT("de")).Num(), 1);
}

class LocalizationManagerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("en")));
		WriteLocRes(CultureFile(Regular, TEXT("fr")), {{TEXT("Start"), TEXT("Start"), TEXT("Commencer")},
													   {TEXT("Stale"), TEXT("Old source"), TEXT("Ancien")}});
		WriteLocRes(CultureFile(Regular, TEXT("fr-CA")), {{TEXT("Quit"), TEXT("Quit"), TEXT("Quitter (CA)")}});
		WriteLocRes(CultureFile(User, TEXT("fr")), {{TEXT("Start"), TEXT("Start"), TEXT("Jouer")}});
	}

	void TearDown() override
	{
		// googletest calls TearDown before Temp is destroyed. The refresh comes last, once the
		// culture and paths are restored, so that texts loaded from the temporary files do not
		// reach later tests.
		FInternationalization::Get().SetCurrentCulture(TEXT("en"));
		FTextLocalizationManager::Get().ClearLocalizationPathsOverride();
		FTextLocalizationManager::Get().RefreshResources();
	}

	FScopedTestDirectory Temp;
	FString Regular = Temp / "Content/Localization/Game";
	FString User = Temp / "UserLoc/Game";
};

TEST_F(LocalizationManagerTest, DisplayStringsFollowTheCurrentCulture)
{
	FTextLocalizationManager& Manager = FTextLocalizationManager::Get();
	Manager.SetLocalizationPaths(Strings({Regular, User}));
	EXPECT_FSTREQ(Manager.GetDisplayString(Namespace, TEXT("Start"), TEXT("Start")), TEXT("Start"));

	// Setting the culture is enough: the strings change without a call to RefreshResources. The
	// name is matched regardless of case and with an underscore, and is reported as fr-CA.
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("FR_ca")));
	EXPECT_FSTREQ(FInternationalization::Get().GetCurrentCulture()->GetName(), TEXT("fr-CA"));
	// The fr-CA file has no Start, so the two fr files compete at B + 1 and B + 0, and UserLoc
	// wins.
	EXPECT_FSTREQ(Manager.GetDisplayString(Namespace, TEXT("Start"), TEXT("Start")), TEXT("Jouer"));
	EXPECT_FSTREQ(Manager.GetDisplayString(Namespace, TEXT("Quit"), TEXT("Quit")), TEXT("Quitter (CA)"));
	// A translation made from another source text is stale: the source shows.
	EXPECT_FSTREQ(Manager.GetDisplayString(Namespace, TEXT("Stale"), TEXT("New source")), TEXT("New source"));
	EXPECT_FSTREQ(Manager.GetDisplayString(Namespace, TEXT("Unknown"), TEXT("Fallback")), TEXT("Fallback"));
	EXPECT_FSTREQ(Manager.GetDisplayString(TEXT("menu"), TEXT("Start"), TEXT("Start")), TEXT("Start"));

	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("fr")));
	// Quit exists only in the fr-CA file. A parent culture does not borrow from its regional
	// child, so the source shows.
	EXPECT_FSTREQ(Manager.GetDisplayString(Namespace, TEXT("Quit"), TEXT("Quit")), TEXT("Quit"));
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("de")));
	EXPECT_EQ(Manager.GetNumLocalizedEntries(), 0);
	EXPECT_FSTREQ(Manager.GetDisplayString(Namespace, TEXT("Start"), TEXT("Start")), TEXT("Start"));
}

TEST_F(LocalizationManagerTest, UnknownCultureIsRefusedAndKeepsTheCurrentOne)
{
	int32 Changes = 0;
	// The lambda refers to a local variable, so the handle has to be removed before the test
	// returns; TearDown changes the culture again.
	const FDelegateHandle Handle = FInternationalization::Get().OnCultureChanged().AddLambda([&Changes] { ++Changes; });
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("ja")));
	EXPECT_FALSE(FInternationalization::Get().SetCurrentCulture(TEXT("xx-YY")));
	EXPECT_FALSE(FInternationalization::Get().SetCurrentCulture(TEXT("")));
	EXPECT_FSTREQ(FInternationalization::Get().GetCurrentCulture()->GetName(), TEXT("ja"));
	EXPECT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("ja")));
	// Only the switch from en to ja counts: refused names and setting ja again send no
	// notification.
	EXPECT_EQ(Changes, 1);
	FInternationalization::Get().OnCultureChanged().Remove(Handle);
	EXPECT_FALSE(FInternationalization::Get().GetCulture(TEXT("xx")).IsValid());
	EXPECT_FSTREQ(FInternationalization::Get().GetCulture(TEXT("ZH-HANS"))->GetName(), TEXT("zh-Hans"));

	const TArray<FString> Names = FInternationalization::Get().GetKnownCultureNames();
	for (const TCHAR* Expected :
		 {TEXT("en"), TEXT("en-US"), TEXT("fr"), TEXT("de"), TEXT("pt-BR"), TEXT("zh-Hans"), TEXT("pl")})
	{
		EXPECT_TRUE(Names.Contains(FString(Expected))) << UE::Core::Private::ToUtf8(Expected);
	}
}

TEST_F(LocalizationManagerTest, PathsAndCultureComeFromTheConfiguration)
{
	// The order matters: the project directory is set and both files are written before the config
	// system starts and reads them.
	FPaths::SetProjectDir(Temp.Dir());
	Temp.WriteBytes("Config/DefaultGame.ini",
					[]
					{
						// %GAMEDIR% expands with a trailing slash, so none follows it here. Each
						// line starting with + adds one path, in order.
						const std::string Text =
							"[Internationalization]\n+LocalizationPaths=%GAMEDIR%Content/Localization/Game\n"
							"+LocalizationPaths=%GAMEDIR%UserLoc/Game\n";
						return std::vector<unsigned char>(Text.begin(), Text.end());
					}());
	Temp.WriteBytes("Saved/Config/GameUserSettings.ini",
					[]
					{
						const std::string Text = "[Internationalization]\nCulture=fr\n";
						return std::vector<unsigned char>(Text.begin(), Text.end());
					}());
	FConfigCacheIni::InitializeConfigSystem(FPaths::ProjectDir(), FPaths::ProjectSavedDir());

	const TArray<FString> Paths = FTextLocalizationManager::Get().GetLocalizationPaths();
	ASSERT_EQ(Paths.Num(), 2);
	EXPECT_FSTREQ(Paths[0], Regular);
	EXPECT_FSTREQ(Paths[1], User);

	InitGameTextLocalization();
	EXPECT_FSTREQ(FInternationalization::Get().GetCurrentCulture()->GetName(), TEXT("fr"));
	EXPECT_FSTREQ(FTextLocalizationManager::Get().GetDisplayString(Namespace, TEXT("Start"), TEXT("Start")),
				  TEXT("Jouer"));

	// TearDown resets only the culture and the text paths, so the config system and the
	// directories are undone here.
	FConfigCacheIni::ShutdownConfigSystem();
	FPaths::ResetDirectories();
}

TEST_F(LocalizationManagerTest, SavingTheCultureWritesTheUserSettings)
{
	FPaths::SetProjectDir(Temp.Dir());
	FConfigCacheIni::InitializeConfigSystem(FPaths::ProjectDir(), FPaths::ProjectSavedDir());

	EXPECT_FALSE(FInternationalization::Get().SetCurrentCultureAndSaveToConfig(TEXT("no-such")));
	EXPECT_FALSE(std::filesystem::exists(Temp.NativePath() / "Saved/Config/GameUserSettings.ini"));

	// The name is saved in its canonical spelling, hence the case-sensitive searches below. The
	// test makes no separate flush, so this call itself must write the file.
	EXPECT_TRUE(FInternationalization::Get().SetCurrentCultureAndSaveToConfig(TEXT("de-de")));
	EXPECT_FSTREQ(FInternationalization::Get().GetCurrentCulture()->GetName(), TEXT("de-DE"));
	FString Saved;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Saved, *(Temp / "Saved/Config/GameUserSettings.ini")));
	EXPECT_TRUE(Saved.Contains(TEXT("[Internationalization]"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Saved.Contains(TEXT("Culture=de-DE"), ESearchCase::CaseSensitive));

	FConfigCacheIni::ShutdownConfigSystem();
	FPaths::ResetDirectories();
}
} // namespace
