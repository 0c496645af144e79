/*
 * Checks how FFileHelper moves text and bytes between memory and disk, and what it leaves behind
 * when a call fails. The decoding table writes raw bytes, loads them as text and compares the
 * result with the expected UTF-16; the other tests cover saving, encoding, appending and line
 * splitting. Saved files are often read back as raw bytes too, so that a save fault and a load
 * fault cannot cancel out. Tests that touch the disk build their own temporary directory and do
 * not depend on the order they run in.
 */
#include "Misc/FileHelper.h"

#include "FileTestSupport.h"
#include "HAL/FileManager.h"
#include "Misc/UnicodeCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace std::string_literals;
using FBytes = std::vector<unsigned char>;

struct FDecodeCase
{
	const char* Name;
	FBytes Bytes;
	std::u16string Expected;
};

// googletest finds this overload through the namespace of its argument, so it must stay beside
// FDecodeCase. Without it a failure would print the raw struct instead of the case name.
void PrintTo(const FDecodeCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class FileHelperDecodeTest : public testing::TestWithParam<FDecodeCase>
{
protected:
	FScopedTestDirectory Temp;
};

TEST_P(FileHelperDecodeTest, LoadFileToStringDecodesByByteOrderMark)
{
	const FDecodeCase& Case = GetParam();
	Temp.WriteBytes("Text.txt", Case.Bytes);
	// Old content makes a load that appends, or that reports success without writing, fail the
	// comparison.
	FString Result = TEXT("previous content");
	ASSERT_TRUE(FFileHelper::LoadFileToString(Result, *(Temp / "Text.txt")));
	// The view passes the length along, so an expected text with an embedded zero is not cut short
	// there, as it would be from a bare pointer.
	EXPECT_FSTREQ(Result, FString(std::u16string_view(Case.Expected)));
}

// In UTF-16 the bytes 3D D8 00 DE are the pair D83D DE00, which is U+1F600. In malformed UTF-8 one
// U+FFFD stands for the longest valid start of a sequence: E2 82 at the end gives one, but E0 80
// AF gives three, since 80 cannot follow E0 and each byte then fails alone. The s suffix keeps
// literals with an embedded zero at full length. The names become test name suffixes, so they must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
	ByteOrderMarks, FileHelperDecodeTest,
	testing::Values(FDecodeCase{"Utf16LittleEndian",
								{0xFF, 0xFE, 'H', 0, 'i', 0, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE},
								u"Hi\u00E9\U0001F600"},
					FDecodeCase{"Utf16BigEndian", {0xFE, 0xFF, 0, 'H', 0, 'i', 0x20, 0xAC}, u"Hi\u20AC"},
					FDecodeCase{"Utf16LittleEndianMarkOnly", {0xFF, 0xFE}, u""},
					// With an odd byte count the mark is not a UTF-16 mark: the bytes are
					// UTF-8, where FF and FE are each one ill-formed byte.
					FDecodeCase{"OddLittleEndianIsUtf8", {0xFF, 0xFE, 'A'}, u"\uFFFD\uFFFDA"},
					FDecodeCase{"OddBigEndianIsUtf8", {0xFE, 0xFF, 0, 'A', 'B'}, u"\uFFFD\uFFFD\0AB"s},
					FDecodeCase{"Utf8Mark", {0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9}, u"a\u00E9"},
					FDecodeCase{"Utf8MarkOnly", {0xEF, 0xBB, 0xBF}, u""},
					FDecodeCase{"PlainUtf8", {'x', 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}, u"x\u20AC\U0001F600"},
					FDecodeCase{"Empty", {}, u""}, FDecodeCase{"StrayContinuation", {'a', 0x80, 'b'}, u"a\uFFFDb"},
					FDecodeCase{"TruncatedSequenceAtEnd", {'a', 0xE2, 0x82}, u"a\uFFFD"},
					FDecodeCase{"TruncatedSequenceBeforeAscii", {0xE2, 'z'}, u"\uFFFDz"},
					FDecodeCase{"OverlongSlash", {0xC0, 0xAF, '!'}, u"\uFFFD\uFFFD!"},
					FDecodeCase{"OverlongThreeByte", {0xE0, 0x80, 0xAF}, u"\uFFFD\uFFFD\uFFFD"},
					FDecodeCase{"EncodedSurrogate", {0xED, 0xA0, 0x80}, u"\uFFFD\uFFFD\uFFFD"},
					FDecodeCase{"BeyondUnicode", {0xF4, 0x90, 0x80, 0x80}, u"\uFFFD\uFFFD\uFFFD\uFFFD"},
					FDecodeCase{"InvalidLeadBytes", {0xF5, 0xFF, 'k'}, u"\uFFFD\uFFFDk"},
					FDecodeCase{"EmbeddedZeroKept", {'a', 0, 'b'}, u"a\0b"s}),
	[](const testing::TestParamInfo<FDecodeCase>& Info) { return std::string(Info.param.Name); });

TEST(FileHelperTest, MissingFileLeavesTheOutputUntouched)
{
	FScopedTestDirectory Temp;
	FString Result = TEXT("keep me");
	EXPECT_FALSE(FFileHelper::LoadFileToString(Result, *(Temp / "Missing.txt")));
	EXPECT_FSTREQ(Result, TEXT("keep me"));

	TArray<uint8> Bytes;
	Bytes.Add(7);
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Bytes, *(Temp / "Missing.txt")));
	ASSERT_EQ(Bytes.Num(), 1);
	EXPECT_EQ(Bytes[0], 7);

	// A directory cannot be opened as a file either.
	EXPECT_FALSE(FFileHelper::LoadFileToString(Result, *Temp.Dir()));
	EXPECT_FSTREQ(Result, TEXT("keep me"));
}

// The text mixes accents, Chinese characters, a surrogate pair and a CR LF, so the comparison also
// shows that line endings pass through save and load unchanged.
TEST(FileHelperTest, Utf16WithMarkAndUtf8WithoutOneGiveTheSameText)
{
	FScopedTestDirectory Temp;
	const FString Text(u"Grüße, 世界 \U0001F600\r\nline two");
	ASSERT_TRUE(
		FFileHelper::SaveStringToFile(Text, *(Temp / "utf16.txt"), FFileHelper::EEncodingOptions::ForceUnicode));
	// No encoding is given: the default writes UTF-8 without a mark, so the first byte on disk is
	// already the G.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *(Temp / "utf8.txt")));

	const FBytes Utf16 = Temp.ReadBytes("utf16.txt");
	ASSERT_GE(Utf16.size(), 2u);
	EXPECT_EQ(Utf16[0], 0xFF);
	EXPECT_EQ(Utf16[1], 0xFE);
	const FBytes Utf8 = Temp.ReadBytes("utf8.txt");
	ASSERT_GE(Utf8.size(), 3u);
	EXPECT_EQ(Utf8[0], 'G');

	FString FromUtf16;
	FString FromUtf8;
	ASSERT_TRUE(FFileHelper::LoadFileToString(FromUtf16, *(Temp / "utf16.txt")));
	ASSERT_TRUE(FFileHelper::LoadFileToString(FromUtf8, *(Temp / "utf8.txt")));
	EXPECT_FSTREQ(FromUtf16, Text);
	EXPECT_FSTREQ(FromUtf8, Text);
}

TEST(FileHelperTest, EncodingOptionsProduceTheirByteForms)
{
	using EEncoding = FFileHelper::EEncodingOptions;
	const FString Ascii = TEXT("Ab");
	// U+0101 has no ANSI form and becomes a question mark. It is 01 01 in little-endian UTF-16 and
	// C4 81 in UTF-8: 0x101 splits into the bits 00100 and 000001, giving C0 + 04 and 80 + 01.
	const FString Wide(u"A\u0101");

	const auto ToVector = [](const TArray<uint8>& Bytes)
	{ return FBytes(Bytes.GetData(), Bytes.GetData() + Bytes.Num()); };
	// AutoDetect writes pure ASCII as plain bytes without a mark and switches to marked UTF-16 for
	// U+0101.
	EXPECT_EQ(ToVector(FFileHelper::EncodeString(Ascii, EEncoding::AutoDetect)), (FBytes{'A', 'b'}));
	EXPECT_EQ(ToVector(FFileHelper::EncodeString(Wide, EEncoding::AutoDetect)),
			  (FBytes{0xFF, 0xFE, 'A', 0, 0x01, 0x01}));
	EXPECT_EQ(ToVector(FFileHelper::EncodeString(Wide, EEncoding::ForceAnsi)), (FBytes{'A', '?'}));
	EXPECT_EQ(ToVector(FFileHelper::EncodeString(Wide, EEncoding::ForceUTF8)),
			  (FBytes{0xEF, 0xBB, 0xBF, 'A', 0xC4, 0x81}));
	EXPECT_EQ(ToVector(FFileHelper::EncodeString(Wide, EEncoding::ForceUTF8WithoutBOM)), (FBytes{'A', 0xC4, 0x81}));
	// An unpaired surrogate cannot be written as UTF-8 and becomes U+FFFD.
	EXPECT_EQ(ToVector(FFileHelper::EncodeString(FString(u"\xD800"), EEncoding::ForceUTF8WithoutBOM)),
			  (FBytes{0xEF, 0xBF, 0xBD}));
}

TEST(FileHelperTest, SaveArrayToFileReplacesAtomicallyAndCreatesFolders)
{
	FScopedTestDirectory Temp;
	const FString Target = Temp / "Saved/SaveGames/World0.sav";
	TArray<uint8> First;
	First.Append({1, 2, 3});
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(First, *Target));
	// This content is one byte shorter than the first, which exposes a save that overwrites in
	// place: the file would then read 9, 8, 3.
	TArray<uint8> Second;
	Second.Append({9, 8});
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Second, *Target));

	EXPECT_EQ(Temp.ReadBytes("Saved/SaveGames/World0.sav"), (FBytes{9, 8}));
	// No temporary file is left beside the target.
	int32 EntryCount = 0;
	for ([[maybe_unused]] const auto& Entry :
		 std::filesystem::directory_iterator(Temp.NativePath() / "Saved/SaveGames"))
	{
		++EntryCount;
	}
	EXPECT_EQ(EntryCount, 1);

	TArray<uint8> Loaded;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Loaded, *Target));
	EXPECT_EQ(Loaded, Second);
}

TEST(FileHelperTest, FailedSaveKeepsThePreviousFile)
{
	FScopedTestDirectory Temp;
	Temp.WriteBytes("Keep.txt", {'o', 'l', 'd'});
	TArray<uint8> Bytes;
	Bytes.Append({'n', 'e', 'w'});
	EXPECT_FALSE(
		FFileHelper::SaveArrayToFile(Bytes, *(Temp / "Keep.txt"), &IFileManager::Get(), FILEWRITE_NoReplaceExisting));
	EXPECT_EQ(Temp.ReadBytes("Keep.txt"), (FBytes{'o', 'l', 'd'}));

	// A file cannot be saved where a directory stands; nothing else changes.
	std::filesystem::create_directories(Temp.NativePath() / "Dir.txt");
	EXPECT_FALSE(FFileHelper::SaveArrayToFile(Bytes, *(Temp / "Dir.txt")));
	EXPECT_TRUE(std::filesystem::is_directory(Temp.NativePath() / "Dir.txt"));
}

TEST(FileHelperTest, AppendFlagExtendsTheFile)
{
	FScopedTestDirectory Temp;
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(TEXT("one\n")), *(Temp / "Log.txt")));
	// The appended part must carry no mark: those bytes would land after the first line, where
	// they no longer announce an encoding.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(TEXT("two\n")), *(Temp / "Log.txt"),
											  FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, &IFileManager::Get(),
											  FILEWRITE_Append));
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *(Temp / "Log.txt")));
	EXPECT_FSTREQ(Text, TEXT("one\ntwo\n"));
}

TEST(FileHelperTest, LoadFileToStringArraySplitsLinesAndDropsEmptyOnes)
{
	FScopedTestDirectory Temp;
	// CR LF, LF and a lone CR each end a line. The bytes split into a, an empty line, b and c; the
	// empty one is dropped and the last LF starts no further line, leaving three.
	Temp.WriteBytes("Lines.txt", {'a', '\r', '\n', '\n', 'b', '\r', 'c', '\n'});
	TArray<FString> Lines;
	// A successful load replaces the array, so this element must be gone; the failed load at the
	// end must leave the three lines in place.
	Lines.Add(FString(TEXT("stale")));
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *(Temp / "Lines.txt")));
	ASSERT_EQ(Lines.Num(), 3);
	EXPECT_FSTREQ(Lines[0], TEXT("a"));
	EXPECT_FSTREQ(Lines[1], TEXT("b"));
	EXPECT_FSTREQ(Lines[2], TEXT("c"));

	EXPECT_FALSE(FFileHelper::LoadFileToStringArray(Lines, *(Temp / "Missing.txt")));
	EXPECT_EQ(Lines.Num(), 3);
}
} // namespace
