/*
 * Compares path strings, the engine and project directories and a set of platform calls against
 * exact expected results, so separators and trailing slashes count. Most string checks are tables
 * whose rows run through one shared body. Other tests change settings that the whole process
 * shares, such as the directories, the path length override, the browser program and the DLL name
 * map, and put them back in a fixture's TearDown or in the test body. A few work on the real
 * system: they write temporary files, start a child process and load the maths library, so they
 * need a host with touch and libm.so.6.
 */
#include "Misc/Paths.h"

#include "FileTestSupport.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "Logging/LogCaptureTestHooks.h"
#include "ServicesTestUtils.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <chrono>

namespace
{
// One row of the join table. The members point at string literals, so a row can be copied freely
// while the tests are being registered.
struct FCombineCase
{
	const TCHAR* Left;
	const TCHAR* Right;
	const TCHAR* Expected;
};

class PathsCombineTest : public testing::TestWithParam<FCombineCase>
{
};

TEST_P(PathsCombineTest, JoinsWithExactlyOneSeparator)
{
	const FCombineCase& Case = GetParam();
	EXPECT_FSTREQ(*FPaths::Combine(FString(Case.Left), FString(Case.Right)), Case.Expected);
}

// A separator is added only where neither side brings one, and one of two is dropped: "A/" and
// "/B" give "A/B". A backslash already at the seam counts as the separator and is kept. An empty
// left part adds nothing, so "/B" stays rooted, while an empty right part still closes the left
// one with a slash: "A" and "" give "A/".
INSTANTIATE_TEST_SUITE_P(
	Seams, PathsCombineTest,
	testing::Values(FCombineCase{TEXT("A"), TEXT("B"), TEXT("A/B")}, FCombineCase{TEXT("A/"), TEXT("B"), TEXT("A/B")},
					FCombineCase{TEXT("A"), TEXT("/B"), TEXT("A/B")}, FCombineCase{TEXT("A/"), TEXT("/B"), TEXT("A/B")},
					FCombineCase{TEXT("A\\"), TEXT("B"), TEXT("A\\B")}, FCombineCase{TEXT(""), TEXT("B"), TEXT("B")},
					FCombineCase{TEXT(""), TEXT("/B"), TEXT("/B")}, FCombineCase{TEXT("A"), TEXT(""), TEXT("A/")},
					FCombineCase{TEXT("A/"), TEXT(""), TEXT("A/")}, FCombineCase{TEXT(""), TEXT(""), TEXT("")}),
	[](const testing::TestParamInfo<FCombineCase>& Info) {
		// gtest accepts only letters, digits and underscores in these names and needs each to be
		// unique. Both parts go into the name because several rows share the same left or right
		// side.
		return UE::TestParamNames::FromText(Info.param.Left) + "_And_" + UE::TestParamNames::FromText(Info.param.Right);
	});

TEST(PathsTest, CombineOfManyPartsNeverDoublesSlashes)
{
	EXPECT_FSTREQ(FPaths::Combine(TEXT("Engine/"), TEXT("/Binaries/"), TEXT("ThirdParty"), TEXT("/steam.dll")),
				  TEXT("Engine/Binaries/ThirdParty/steam.dll"));
	// An empty part in the middle costs no second slash: "A" and "" make "A/", and "B" then joins
	// at the slash already there.
	EXPECT_FSTREQ(FPaths::Combine(TEXT("A"), TEXT(""), TEXT("B")), TEXT("A/B"));
}

TEST(PathsTest, SteamLibraryPathFollowsTheEngineAppendRules)
{
	// EngineDir ends in a slash, so the first append adds none and the second adds one. The format
	// then yields ".../Steamv163/Win64/", whose last slash serves as the seam for the file name.
	// The expected text uses plain concatenation and so relies on the same trailing slash of
	// EngineDir.
	const FString Folder = (FPaths::EngineDir() / TEXT("Binaries/ThirdParty/Steamworks")) / TEXT("Steamv163");
	const FString Path =
		FPaths::Combine(FString::Printf(TEXT("%s/%s"), *Folder, TEXT("Win64/")), TEXT("steam_api64.dll"));
	EXPECT_FSTREQ(Path, FPaths::EngineDir() + TEXT("Binaries/ThirdParty/Steamworks/Steamv163/Win64/steam_api64.dll"));
}

TEST(PathsTest, RemoveDuplicateSlashesCollapsesEveryRun)
{
	// A run at the start is treated like one in the middle, so "//Game" keeps a single leading
	// slash. The single slash at the end stays.
	EXPECT_FSTREQ(FPaths::RemoveDuplicateSlashes(FString(TEXT("//Game///A//B/"))), TEXT("/Game/A/B/"));
	EXPECT_FSTREQ(FPaths::RemoveDuplicateSlashes(FString(TEXT("NoSlashes"))), TEXT("NoSlashes"));
	// The named string is edited in place, whereas the calls above pass temporaries and use the
	// returned text.
	FString InPlace = TEXT("a////b");
	FPaths::RemoveDuplicateSlashes(InPlace);
	EXPECT_FSTREQ(InPlace, TEXT("a/b"));
}

// One input path with the parts expected from it. Clean is the last segment with its extension,
// Base is that without the extension, and BaseWithPath drops only the extension and keeps the
// folders. Directory has no trailing slash.
struct FFilenameCase
{
	const TCHAR* Path;
	const TCHAR* Clean;
	const TCHAR* Base;
	const TCHAR* BaseWithPath;
	const TCHAR* Extension;
	const TCHAR* Directory;
};

class PathsFilenameTest : public testing::TestWithParam<FFilenameCase>
{
};

TEST_P(PathsFilenameTest, SplitsPathNameAndExtension)
{
	const FFilenameCase& Case = GetParam();
	const FString Path(Case.Path);
	EXPECT_FSTREQ(*FPaths::GetCleanFilename(Path), Case.Clean);
	EXPECT_FSTREQ(*FPaths::GetBaseFilename(Path), Case.Base);
	// Passing false keeps the folders in front of the name; the default on the line before removes
	// them.
	EXPECT_FSTREQ(*FPaths::GetBaseFilename(Path, false), Case.BaseWithPath);
	EXPECT_FSTREQ(*FPaths::GetExtension(Path), Case.Extension);
	EXPECT_FSTREQ(*FPaths::GetPath(Path), Case.Directory);
}

// Only the last dot of the last segment starts an extension: "x.tar.gz" splits into "x.tar" and
// "gz", and the dot in "A.B/File" is ignored. Both kinds of slash end a folder. A path ending in a
// slash has an empty file name, so "Dir/" gives the directory "Dir" and nothing else to split.
INSTANTIATE_TEST_SUITE_P(
	Paths, PathsFilenameTest,
	testing::Values(
		FFilenameCase{TEXT("Content/Localization/Game"), TEXT("Game"), TEXT("Game"), TEXT("Content/Localization/Game"),
					  TEXT(""), TEXT("Content/Localization")},
		FFilenameCase{TEXT("A/fr/Game.locres"), TEXT("Game.locres"), TEXT("Game"), TEXT("A/fr/Game"), TEXT("locres"),
					  TEXT("A/fr")},
		FFilenameCase{TEXT("A.B/File"), TEXT("File"), TEXT("File"), TEXT("A.B/File"), TEXT(""), TEXT("A.B")},
		FFilenameCase{TEXT("C:\\Dir\\x.tar.gz"), TEXT("x.tar.gz"), TEXT("x.tar"), TEXT("C:\\Dir\\x.tar"), TEXT("gz"),
					  TEXT("C:\\Dir")},
		FFilenameCase{TEXT("NoDir.txt"), TEXT("NoDir.txt"), TEXT("NoDir"), TEXT("NoDir"), TEXT("txt"), TEXT("")},
		FFilenameCase{TEXT("Dir/"), TEXT(""), TEXT(""), TEXT("Dir/"), TEXT(""), TEXT("Dir")}),
	UE::TestParamNames::NamedByText(&FFilenameCase::Path));

TEST(PathsTest, ExtensionWithDot)
{
	EXPECT_FSTREQ(FPaths::GetExtension(FString(TEXT("a/b.sav")), true), TEXT(".sav"));
}

TEST(PathsTest, IsRelativeRecognisesRoots)
{
	// The start of the text decides, whatever the host: a leading slash, a double backslash or a
	// drive letter makes a path absolute, and even a path that climbs with ".." is relative.
	EXPECT_TRUE(FPaths::IsRelative(FString(TEXT("Saved/Logs"))));
	EXPECT_TRUE(FPaths::IsRelative(FString(TEXT("../x"))));
	EXPECT_FALSE(FPaths::IsRelative(FString(TEXT("/tmp/x"))));
	EXPECT_FALSE(FPaths::IsRelative(FString(TEXT("\\\\server\\x"))));
	EXPECT_FALSE(FPaths::IsRelative(FString(TEXT("C:/x"))));
}

TEST(PathsTest, NormalizeAndCollapse)
{
	// Normalising only turns the backslashes round and leaves "." and ".." in place. Collapsing
	// then removes "B/.." and "./", which leaves "A/C/D/".
	FString Path = TEXT("A\\B\\..\\C\\.\\D\\");
	FPaths::NormalizeFilename(Path);
	EXPECT_FSTREQ(Path, TEXT("A/B/../C/./D/"));
	EXPECT_TRUE(FPaths::CollapseRelativeDirectories(Path));
	EXPECT_FSTREQ(Path, TEXT("A/C/D/"));

	// The first ".." cancels "A", but the second has nothing left to cancel. The call then returns
	// false and leaves the text as it was, not half collapsed to "../B".
	FString Above = TEXT("A/../../B");
	EXPECT_FALSE(FPaths::CollapseRelativeDirectories(Above));
	EXPECT_FSTREQ(Above, TEXT("A/../../B"));

	FString Directory = TEXT("A/B//");
	FPaths::NormalizeDirectoryName(Directory);
	EXPECT_FSTREQ(Directory, TEXT("A/B"));
}

// Paths without a segment to collapse take a shorter way, which must give what
// collapsing them segment by segment gives.
TEST(PathsTest, CollapseGivesTheSameForCleanAndCollapsiblePaths)
{
	// Dots count only when they are the whole segment, so ".a", "..b" and "..." are ordinary
	// names. A trailing slash survives, yet "a/." and "a/b/.." end without one because the slash
	// goes with the removed segment.
	const struct
	{
		const TCHAR* Path;
		// For a failing row this equals Path down to its backslashes: "a\..\.." must not come back
		// with its separators converted.
		const TCHAR* Collapsed;
		// The expected return value. It is true even when nothing had to change, and false when a
		// ".." has no segment to cancel.
		bool bCollapsed;
	} Cases[] = {
		{TEXT(""), TEXT(""), true},
		{TEXT("/"), TEXT("/"), true},
		{TEXT("a"), TEXT("a"), true},
		{TEXT("/a/b"), TEXT("/a/b"), true},
		{TEXT("a/b/"), TEXT("a/b/"), true},
		{TEXT("\\a\\b\\"), TEXT("/a/b/"), true},
		{TEXT(".a/b./..b/..."), TEXT(".a/b./..b/..."), true},
		{TEXT("//a"), TEXT("/a"), true},
		{TEXT("a//b"), TEXT("a/b"), true},
		{TEXT("a/b//"), TEXT("a/b/"), true},
		{TEXT("a/./b"), TEXT("a/b"), true},
		{TEXT("./a"), TEXT("a"), true},
		{TEXT("a/."), TEXT("a"), true},
		{TEXT("/."), TEXT("/"), true},
		{TEXT("a/b/.."), TEXT("a"), true},
		{TEXT(".."), TEXT(".."), false},
		{TEXT("a\\..\\.."), TEXT("a\\..\\.."), false},
	};
	for (const auto& Case : Cases)
	{
		// The call edits its argument, so each row works on its own copy. The streamed path tells
		// which row failed, since all of them share one test.
		FString Path = Case.Path;
		EXPECT_EQ(FPaths::CollapseRelativeDirectories(Path), Case.bCollapsed) << TCHAR_TO_UTF8(Case.Path);
		EXPECT_FSTREQ(Path, Case.Collapsed) << TCHAR_TO_UTF8(Case.Path);
	}
}

TEST(PathsTest, ConvertRelativePathToFullUsesTheBaseDirectory)
{
	const FString Base = FPlatformProcess::BaseDir();
	// The expected texts below are built by adding to Base, which works only if it already ends in
	// a slash.
	ASSERT_TRUE(Base.EndsWith(TEXT("/")));
	EXPECT_FALSE(FPaths::IsRelative(Base));
	EXPECT_FSTREQ(FPaths::ConvertRelativePathToFull(FString(TEXT("x/y.txt"))), Base + TEXT("x/y.txt"));
	// An absolute path ignores the base but is still cleaned: the double slash shrinks and "p/.."
	// disappears.
	EXPECT_FSTREQ(FPaths::ConvertRelativePathToFull(FString(TEXT("/abs//p/../q"))), TEXT("/abs/q"));
	// A base given as the first argument takes the place of the process's base directory.
	EXPECT_FSTREQ(FPaths::ConvertRelativePathToFull(FString(TEXT("/root/")), FString(TEXT("a/./b"))),
				  TEXT("/root/a/b"));
	EXPECT_FSTREQ(IFileManager::Get().ConvertToAbsolutePathForExternalAppForRead(TEXT("Logs/../Saved")),
				  Base + TEXT("Saved"));
}

// The directories are shared by the whole process. Resetting them in TearDown also works after a
// failed assertion, so a directory set here can't reach tests that expect the defaults.
class PathsDirectoriesTest : public testing::Test
{
protected:
	void TearDown() override { FPaths::ResetDirectories(); }
};

TEST_F(PathsDirectoriesTest, DefaultsAreRelativeToTheBaseDirectoryAndEndInSlash)
{
	EXPECT_FSTREQ(FPaths::EngineDir(), TEXT("../../../Engine/"));
	EXPECT_FSTREQ(FPaths::ProjectDir(), TEXT("../../../"));
	EXPECT_FSTREQ(FPaths::ProjectSavedDir(), TEXT("../../../Saved/"));
	EXPECT_FSTREQ(FPaths::ProjectConfigDir(), TEXT("../../../Config/"));
}

TEST_F(PathsDirectoriesTest, SettersNormaliseAndDeriveDirectories)
{
	// The missing trailing slash is added, and the content, saved and log directories follow the
	// new project directory without being set themselves.
	FPaths::SetProjectDir(FString(TEXT("/tmp/Proj")));
	EXPECT_FSTREQ(FPaths::ProjectDir(), TEXT("/tmp/Proj/"));
	EXPECT_FSTREQ(FPaths::ProjectContentDir(), TEXT("/tmp/Proj/Content/"));
	EXPECT_FSTREQ(FPaths::ProjectSavedDir(), TEXT("/tmp/Proj/Saved/"));
	EXPECT_FSTREQ(FPaths::ProjectLogDir(), TEXT("/tmp/Proj/Saved/Logs/"));

	// Once set, the saved directory no longer follows the project directory, and the generated
	// config directory moves with it. Backslashes are converted and the doubled one shrinks to one
	// slash.
	FPaths::SetProjectSavedDir(FString(TEXT("C:\\Elsewhere\\\\Saved")));
	EXPECT_FSTREQ(FPaths::ProjectSavedDir(), TEXT("C:/Elsewhere/Saved/"));
	EXPECT_FSTREQ(FPaths::GeneratedConfigDir(), TEXT("C:/Elsewhere/Saved/Config/"));

	FPaths::SetEngineDir(FString(TEXT("/opt/Engine")));
	EXPECT_FSTREQ(FPaths::EngineDir(), TEXT("/opt/Engine/"));
}

TEST(PathsTest, ExistenceGoesThroughTheFileSystem)
{
	FScopedTestDirectory Temp;
	// Writing the file also has to create "Sub", which the directory check below relies on. Each
	// existence call accepts only its own kind, so a folder is not a file and a file is not a
	// folder.
	Temp.WriteBytes("Sub/File.txt", {'x'});
	EXPECT_TRUE(FPaths::FileExists(Temp / "Sub/File.txt"));
	EXPECT_FALSE(FPaths::FileExists(Temp / "Sub"));
	EXPECT_TRUE(FPaths::DirectoryExists(Temp / "Sub"));
	EXPECT_FALSE(FPaths::DirectoryExists(Temp / "Sub/File.txt"));
	EXPECT_FALSE(FPaths::FileExists(Temp / "Missing.txt"));
}

TEST(PathsTest, MaxPathLengthHasADefaultAndAnOverride)
{
	EXPECT_EQ(FPlatformMisc::GetMaxPathLength(), 260);
	FPlatformMisc::SetMaxPathLengthOverride(32767);
	EXPECT_EQ(FPlatformMisc::GetMaxPathLength(), 32767);
	// Zero clears the override and brings back 260; it does not set a limit of zero.
	FPlatformMisc::SetMaxPathLengthOverride(0);
	EXPECT_EQ(FPlatformMisc::GetMaxPathLength(), 260);
}

TEST(PathsTest, ExploreFolderRecordsEveryFolder)
{
	// Folders are recorded even when the program name is empty. The record is shared by the
	// process, so it is emptied first; otherwise folders from earlier calls would be counted.
	FPlatformProcess::SetFileBrowserProgram(FString());
	FPlatformProcess::ResetExploredFolders();
	FPlatformProcess::ExploreFolder(TEXT("/some/folder"));
	FPlatformProcess::ExploreFolder(TEXT("/other"));
	const TArray<FString> Folders = FPlatformProcess::GetExploredFolders();
	ASSERT_EQ(Folders.Num(), 2);
	EXPECT_FSTREQ(Folders[0], TEXT("/some/folder"));
	EXPECT_FSTREQ(Folders[1], TEXT("/other"));
	FPlatformProcess::ResetExploredFolders();
	EXPECT_EQ(FPlatformProcess::GetExploredFolders().Num(), 0);
	FPlatformProcess::SetFileBrowserProgram(TEXT("xdg-open"));
}

TEST(PathsTest, ExploreFolderStartsTheBrowserWithThePathAsItsOnlyArgument)
{
	// "touch" stands in for the browser: it creates exactly the files it is given.
	// Through a shell, the quote, the semicolon and the substitution would make
	// other files (or none); as one argument they are only characters of a name.
	const FScopedTestDirectory Directory;
	// The last segment contains no slash, so the whole text is one valid file name directly inside
	// the temporary folder.
	const FString Folder = Directory / "it's a folder; touch injected $(touch substituted) `touch backquoted` *";
	FPlatformProcess::SetFileBrowserProgram(TEXT("touch"));
	FPlatformProcess::ExploreFolder(*Folder);
	// Restored before the assertions, so a failed check can't leave "touch" as the browser for
	// later tests.
	FPlatformProcess::SetFileBrowserProgram(TEXT("xdg-open"));

	// The browser runs on its own: wait for what it made, then a moment for anything else.
	const std::filesystem::path Expected = UE::Core::Private::ToUtf8(Folder);
	// The loop ends as soon as the file appears. The limit turns a browser that never ran into a
	// failed check below instead of an endless wait.
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (!std::filesystem::exists(Expected) && std::chrono::steady_clock::now() < Deadline)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	std::vector<std::string> Created;
	for (const auto& Entry : std::filesystem::directory_iterator(UE::Core::Private::ToUtf8(Directory.Dir())))
	{
		Created.push_back(Entry.path().filename().string());
	}
	// The count catches a missing file as well as extra ones, and stops the test before Created[0]
	// could read an empty vector.
	ASSERT_EQ(Created.size(), 1u);
	EXPECT_EQ(Created[0], "it's a folder; touch injected $(touch substituted) `touch backquoted` *");
}

TEST(PathsTest, ExploreFolderLogsABrowserThatCannotStart)
{
	// The capture has to exist before the call so that it sees the warning.
	FScopedLogCapture Capture;
	FPlatformProcess::SetFileBrowserProgram(TEXT("/nonexistent/file-browser"));
	FPlatformProcess::ExploreFolder(TEXT("/tmp"));
	FPlatformProcess::SetFileBrowserProgram(TEXT("xdg-open"));
	EXPECT_TRUE(Capture.Contains(NAME_None, ELogVerbosity::Warning,
								 TEXT("The file browser '/nonexistent/file-browser' could not be started.")));
}

// The name map outlives a test, and the first check below needs "user32.dll" to be unmapped.
// TearDown also runs after tests that added no mapping, so removing an absent name has to be
// harmless.
class PathsDllTest : public testing::Test
{
protected:
	void TearDown() override { FPlatformProcess::RemoveDllNameMapping(TEXT("user32.dll")); }
};

TEST_F(PathsDllTest, NameMapTurnsAWindowsNameIntoASharedLibrary)
{
	EXPECT_EQ(FPlatformProcess::GetDllHandle(TEXT("user32.dll")), nullptr);

	FPlatformProcess::AddDllNameMapping(TEXT("user32.dll"), TEXT("libm.so.6"));
	// The lookup ignores both folder and letter case, so this full path finds the entry for
	// "user32.dll" and loads libm.so.6.
	void* Handle = FPlatformProcess::GetDllHandle(TEXT("C:/Windows/System32/USER32.DLL"));
	ASSERT_NE(Handle, nullptr);
	using FCosFunction = double (*)(double);
	// The export comes back as an untyped address, so the cast must match the real signature of
	// cos. Calling it with 0 and getting 1 shows that the right function was found.
	const auto Cos = reinterpret_cast<FCosFunction>(FPlatformProcess::GetDllExport(Handle, TEXT("cos")));
	ASSERT_NE(Cos, nullptr);
	EXPECT_DOUBLE_EQ(Cos(0.0), 1.0);
	EXPECT_EQ(FPlatformProcess::GetDllExport(Handle, TEXT("NoSuchExport_xyz")), nullptr);
	FPlatformProcess::FreeDllHandle(Handle);
}

TEST_F(PathsDllTest, FailuresReturnNull)
{
	EXPECT_EQ(FPlatformProcess::GetDllHandle(TEXT("/nonexistent/lib.so")), nullptr);
	EXPECT_EQ(FPlatformProcess::GetDllHandle(TEXT("")), nullptr);
	// With glibc a null handle would mean a search through the loaded libraries, which could find
	// cos, so null has to be turned away before the loader sees it.
	EXPECT_EQ(FPlatformProcess::GetDllExport(nullptr, TEXT("cos")), nullptr);
	FPlatformProcess::FreeDllHandle(nullptr);
}

TEST_F(PathsDllTest, FailuresSayWhyInTheLoadersWords)
{
	// One string serves all calls in turn. A failure fills it and a success empties it, so the
	// empty checks after the first failure show that old text does not linger.
	FString Error;
	EXPECT_EQ(FPlatformProcess::GetDllHandle(TEXT("/nonexistent/lib.so"), Error), nullptr);
	EXPECT_TRUE(Error.Contains(TEXT("/nonexistent/lib.so"))) << ServicesTest::ToUtf8(Error);
	EXPECT_TRUE(Error.Contains(TEXT("No such file or directory"))) << ServicesTest::ToUtf8(Error);

	void* const Handle = FPlatformProcess::GetDllHandle(TEXT("libm.so.6"), Error);
	ASSERT_NE(Handle, nullptr);
	EXPECT_TRUE(Error.IsEmpty());
	EXPECT_NE(FPlatformProcess::GetDllExport(Handle, TEXT("cos"), Error), nullptr);
	EXPECT_TRUE(Error.IsEmpty());
	EXPECT_EQ(FPlatformProcess::GetDllExport(Handle, TEXT("NoSuchExport_xyz"), Error), nullptr);
	EXPECT_TRUE(Error.Contains(TEXT("undefined symbol: NoSuchExport_xyz"))) << ServicesTest::ToUtf8(Error);
	FPlatformProcess::FreeDllHandle(Handle);
}

TEST(PathsTest, SleepWaitsAtLeastTheGivenTime)
{
	const auto Start = std::chrono::steady_clock::now();
	FPlatformProcess::Sleep(0.01f);
	// 0.01f lies slightly below 0.01, so the bound leaves a millisecond of room for rounding.
	// There is no upper bound because a busy machine may wake the thread late.
	EXPECT_GE(std::chrono::steady_clock::now() - Start, std::chrono::milliseconds(9));
}
} // namespace
