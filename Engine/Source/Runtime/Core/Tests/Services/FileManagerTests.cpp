/*
 * Exercises the platform file manager directly, below the FFileHelper layer: archives, file
 * queries, deletion, moving, copying and directory listing. Tests prepare files in a temporary
 * directory, make the calls and compare the results with what is on disk. Failures come back as
 * values: a null archive, false, -1, COPY_Fail or FDateTime::MinValue(). Move and Copy take the
 * destination first and the source second.
 */
#include "HAL/FileManager.h"

#include "FileTestSupport.h"
#include "Serialization/Archive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
using FBytes = std::vector<unsigned char>;

// googletest builds a new fixture for each test, so Temp is fresh every time while FileManager
// refers to the one shared instance.
class FileManagerTest : public testing::Test
{
protected:
	IFileManager& FileManager = IFileManager::Get();
	FScopedTestDirectory Temp;
};

TEST_F(FileManagerTest, WriterAndReaderArchivesRoundTrip)
{
	const FString Path = Temp / "Data.bin";
	{
		std::unique_ptr<FArchive> Writer(FileManager.CreateFileWriter(*Path));
		ASSERT_NE(Writer, nullptr);
		EXPECT_TRUE(Writer->IsSaving());
		int32 Number = 0x01020304;
		FString Text = TEXT("Hi");
		*Writer << Number << Text;
		// Four bytes hold the number, least significant first. The string follows as a 32-bit
		// count of 3, which includes the terminator, and the bytes H, i and 0: 4 + 4 + 3 = 11.
		EXPECT_EQ(Writer->Tell(), 11);
		EXPECT_TRUE(Writer->Close());
	}
	EXPECT_EQ(FileManager.FileSize(*Path), 11);
	EXPECT_EQ(Temp.ReadBytes("Data.bin"), (FBytes{4, 3, 2, 1, 3, 0, 0, 0, 'H', 'i', 0}));

	std::unique_ptr<FArchive> Reader(FileManager.CreateFileReader(*Path));
	ASSERT_NE(Reader, nullptr);
	EXPECT_TRUE(Reader->IsLoading());
	EXPECT_EQ(Reader->TotalSize(), 11);
	int32 Number = 0;
	FString Text;
	*Reader << Number << Text;
	EXPECT_FALSE(Reader->IsError());
	EXPECT_TRUE(Reader->AtEnd());
	EXPECT_EQ(Number, 0x01020304);
	EXPECT_FSTREQ(Text, TEXT("Hi"));

	// Reading past the end fails without touching memory beyond the value.
	uint32 Extra = 0xFFFFFFFFu;
	*Reader << Extra;
	EXPECT_TRUE(Reader->IsError());
	// A failed read zeroes the value, so Extra loses its preset of all ones.
	EXPECT_EQ(Extra, 0u);
}

TEST_F(FileManagerTest, WriterFlags)
{
	Temp.WriteBytes("A.txt", {'a'});
	EXPECT_EQ(FileManager.CreateFileWriter(*(Temp / "A.txt"), FILEWRITE_NoReplaceExisting), nullptr);
	{
		std::unique_ptr<FArchive> Appender(FileManager.CreateFileWriter(*(Temp / "A.txt"), FILEWRITE_Append));
		ASSERT_NE(Appender, nullptr);
		// Appending starts behind the one existing byte, so the position is 1, not 0.
		EXPECT_EQ(Appender->Tell(), 1);
		uint8 Byte = 'b';
		*Appender << Byte;
	}
	// The appender was not closed by hand; its destruction alone must get the byte into the file.
	EXPECT_EQ(Temp.ReadBytes("A.txt"), (FBytes{'a', 'b'}));
	// A plain writer does not create missing folders, whereas Move and Copy do in the tests below.
	EXPECT_EQ(FileManager.CreateFileWriter(*(Temp / "NoSuchDir/A.txt")), nullptr);
	EXPECT_EQ(FileManager.CreateFileReader(*(Temp / "Missing.txt")), nullptr);
}

TEST_F(FileManagerTest, ExistenceAndSize)
{
	Temp.WriteBytes("F.txt", {1, 2, 3});
	EXPECT_TRUE(FileManager.FileExists(*(Temp / "F.txt")));
	EXPECT_FALSE(FileManager.DirectoryExists(*(Temp / "F.txt")));
	EXPECT_TRUE(FileManager.DirectoryExists(*Temp.Dir()));
	EXPECT_FALSE(FileManager.FileExists(*Temp.Dir()));
	EXPECT_EQ(FileManager.FileSize(*(Temp / "F.txt")), 3);
	EXPECT_EQ(FileManager.FileSize(*(Temp / "Missing")), -1);
	EXPECT_EQ(FileManager.FileSize(*Temp.Dir()), -1);
}

TEST_F(FileManagerTest, TimeStampIsTheModificationTime)
{
	Temp.WriteBytes("F.txt", {1});
	std::filesystem::last_write_time(Temp.NativePath() / "F.txt",
									 std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
	const FDateTime Stamp = FileManager.GetTimeStamp(*(Temp / "F.txt"));
	// The stamp should be about 48 hours old. The fixed lower bound catches a wrong epoch or unit;
	// the upper bound, 24 hours ago, catches a stamp that gives the time the file was created
	// instead.
	EXPECT_GT(Stamp, FDateTime::FromUnixTimestamp(1600000000));
	EXPECT_LT(Stamp, FDateTime::FromUnixTimestamp(std::time(nullptr) - 24 * 3600));
	EXPECT_EQ(FileManager.GetTimeStamp(*(Temp / "Missing.txt")), FDateTime::MinValue());
}

TEST_F(FileManagerTest, DeleteRules)
{
	Temp.WriteBytes("F.txt", {1});
	EXPECT_TRUE(FileManager.Delete(*(Temp / "F.txt")));
	EXPECT_FALSE(FileManager.FileExists(*(Temp / "F.txt")));
	// Deleting a missing file succeeds unless the second argument demands that it exist.
	EXPECT_TRUE(FileManager.Delete(*(Temp / "F.txt")));
	EXPECT_FALSE(FileManager.Delete(*(Temp / "F.txt"), true));
	EXPECT_FALSE(FileManager.Delete(*Temp.Dir()));
	EXPECT_TRUE(FileManager.DirectoryExists(*Temp.Dir()));
}

TEST_F(FileManagerTest, DirectoriesAreMadeAndRemoved)
{
	// Without the second argument only the last folder may be created, and here A and A/B are
	// missing too.
	EXPECT_FALSE(FileManager.MakeDirectory(*(Temp / "A/B/C")));
	EXPECT_TRUE(FileManager.MakeDirectory(*(Temp / "A/B/C"), true));
	EXPECT_TRUE(FileManager.DirectoryExists(*(Temp / "A/B/C")));
	EXPECT_TRUE(FileManager.MakeDirectory(*(Temp / "A/B/C"), true));
	Temp.WriteBytes("A/B/C/file.txt", {1});

	EXPECT_FALSE(FileManager.DeleteDirectory(*(Temp / "A")));
	EXPECT_TRUE(FileManager.DirectoryExists(*(Temp / "A")));
	// The second argument demands existence and the third allows deleting contents. A non-empty
	// directory is refused without the third, and an already missing one is a failure only with
	// the second.
	EXPECT_TRUE(FileManager.DeleteDirectory(*(Temp / "A"), false, true));
	EXPECT_FALSE(FileManager.DirectoryExists(*(Temp / "A")));
	EXPECT_TRUE(FileManager.DeleteDirectory(*(Temp / "A")));
	EXPECT_FALSE(FileManager.DeleteDirectory(*(Temp / "A"), true));
}

TEST_F(FileManagerTest, MoveRenamesAndRespectsReplace)
{
	Temp.WriteBytes("Src.txt", {'s'});
	Temp.WriteBytes("Dst.txt", {'d'});
	// With false as the last argument an existing destination blocks the move; by default it is
	// replaced.
	EXPECT_FALSE(FileManager.Move(*(Temp / "Dst.txt"), *(Temp / "Src.txt"), false));
	EXPECT_EQ(Temp.ReadBytes("Dst.txt"), (FBytes{'d'}));

	EXPECT_TRUE(FileManager.Move(*(Temp / "Dst.txt"), *(Temp / "Src.txt")));
	EXPECT_EQ(Temp.ReadBytes("Dst.txt"), (FBytes{'s'}));
	EXPECT_FALSE(FileManager.FileExists(*(Temp / "Src.txt")));

	EXPECT_TRUE(FileManager.Move(*(Temp / "Sub/Moved.txt"), *(Temp / "Dst.txt")));
	EXPECT_EQ(Temp.ReadBytes("Sub/Moved.txt"), (FBytes{'s'}));
	EXPECT_FALSE(FileManager.Move(*(Temp / "X.txt"), *(Temp / "Missing.txt")));
}

TEST_F(FileManagerTest, CopyKeepsTheSource)
{
	Temp.WriteBytes("Src.txt", {'s', 't'});
	EXPECT_EQ(FileManager.Copy(*(Temp / "Deep/Copy.txt"), *(Temp / "Src.txt")), COPY_OK);
	EXPECT_EQ(Temp.ReadBytes("Deep/Copy.txt"), (FBytes{'s', 't'}));
	EXPECT_TRUE(FileManager.FileExists(*(Temp / "Src.txt")));
	EXPECT_EQ(FileManager.Copy(*(Temp / "Deep/Copy.txt"), *(Temp / "Src.txt"), false), COPY_Fail);
	EXPECT_EQ(FileManager.Copy(*(Temp / "Other.txt"), *(Temp / "Missing.txt")), COPY_Fail);
}

TEST_F(FileManagerTest, FindFilesMatchesWildcardsInNameOrder)
{
	Temp.WriteBytes("Loc/b.locres", {1});
	Temp.WriteBytes("Loc/a.locres", {1});
	Temp.WriteBytes("Loc/a.locmeta", {1});
	Temp.WriteBytes("Loc/fr/Game.locres", {1});

	TArray<FString> Found;
	// Wildcard results are bare file names, sorted although b was written first, and the search
	// does not enter fr.
	FileManager.FindFiles(Found, *(Temp / "Loc/*.locres"), true, false);
	ASSERT_EQ(Found.Num(), 2);
	EXPECT_FSTREQ(Found[0], TEXT("a.locres"));
	EXPECT_FSTREQ(Found[1], TEXT("b.locres"));

	TArray<FString> Directories;
	FileManager.FindFiles(Directories, *(Temp / "Loc/*"), false, true);
	ASSERT_EQ(Directories.Num(), 1);
	EXPECT_FSTREQ(Directories[0], TEXT("fr"));

	TArray<FString> ByExtension;
	FileManager.FindFiles(ByExtension, *(Temp / "Loc"), TEXT("locmeta"));
	ASSERT_EQ(ByExtension.Num(), 1);
	EXPECT_FSTREQ(ByExtension[0], TEXT("a.locmeta"));

	TArray<FString> Recursive;
	// The recursive search returns full paths instead of names, and the file in the subfolder
	// comes after the two in Loc itself.
	FileManager.FindFilesRecursive(Recursive, *(Temp / "Loc"), TEXT("*.locres"), true, false);
	ASSERT_EQ(Recursive.Num(), 3);
	EXPECT_FSTREQ(Recursive[2], Temp / "Loc/fr/Game.locres");
}

TEST_F(FileManagerTest, IterateDirectoryVisitsUntilTheVisitorStops)
{
	Temp.WriteBytes("D/1.txt", {1});
	Temp.WriteBytes("D/2.txt", {1});
	Temp.WriteBytes("D/Sub/3.txt", {1});

	TArray<FString> Seen;
	int32 DirectoryCount = 0;
	EXPECT_TRUE(FileManager.IterateDirectory(*(Temp / "D"),
											 [&](const TCHAR* Path, bool bIsDirectory)
											 {
												 Seen.Add(FString(Path));
												 DirectoryCount += bIsDirectory ? 1 : 0;
												 return true;
											 }));
	// The three are 1.txt, 2.txt and Sub: the walk stays at one level, so Sub/3.txt is not
	// visited.
	ASSERT_EQ(Seen.Num(), 3);
	EXPECT_FSTREQ(Seen[0], Temp / "D/1.txt");
	EXPECT_EQ(DirectoryCount, 1);

	int32 Visits = 0;
	// The first visit compares 1 < 2 and goes on; the second compares 2 < 2 and ends the walk with
	// one entry unvisited. The false result alone does not tell a stopped walk from a missing
	// directory.
	EXPECT_FALSE(FileManager.IterateDirectory(*(Temp / "D"), [&](const TCHAR*, bool) { return ++Visits < 2; }));
	EXPECT_EQ(Visits, 2);
	EXPECT_FALSE(FileManager.IterateDirectory(*(Temp / "Missing"), [](const TCHAR*, bool) { return true; }));
}
} // namespace
