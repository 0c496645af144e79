/*
 * Fixes the byte format of the memory archives: strings as count, characters and terminator,
 * scalars in little-endian order, bools in four bytes, arrays as a count followed by elements, and
 * names as strings. A writer fills a byte array that is compared with literal bytes, and a reader
 * over such bytes must restore the values. Bad input is reported through an error flag on the
 * archive, so tests check the flag together with the value left in the target. Nothing in the
 * stream names its types, so reads must follow the order of the writes.
 */
#include "Serialization/Archive.h"

#include "FileTestSupport.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/NameTypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace
{
using FBytes = std::vector<uint8>;

// Byte tables are written as std::vector literals, while the archives work on TArray.
TArray<uint8> ToArray(const FBytes& Bytes)
{
	TArray<uint8> Result;
	Result.Append(Bytes.data(), static_cast<int32>(Bytes.size()));
	return Result;
}

FBytes ToVector(const TArray<uint8>& Bytes)
{
	return FBytes(Bytes.GetData(), Bytes.GetData() + Bytes.Num());
}

FBytes SaveString(const FString& Value)
{
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	// The same operator serves loading and saving and so takes its argument as modifiable; the
	// const parameter has to be copied first.
	FString Copy = Value;
	Writer << Copy;
	return ToVector(Bytes);
}

struct FStringFormatCase
{
	const char* Name;
	std::u16string Text;
	FBytes Bytes;
};

class ArchiveStringFormatTest : public testing::TestWithParam<FStringFormatCase>
{
};

// Checks both directions separately: the expected bytes, not the ones just written, are fed to the
// reader, so matching mistakes in writer and reader cannot cancel out.
TEST_P(ArchiveStringFormatTest, WritesTheEngineFormatAndReadsItBack)
{
	const FStringFormatCase& Case = GetParam();
	const FString Text{std::u16string_view(Case.Text)};
	EXPECT_EQ(SaveString(Text), Case.Bytes);

	const TArray<uint8> Bytes = ToArray(Case.Bytes);
	FMemoryReader Reader(Bytes);
	// Starts non-empty, so a load of the empty string that leaves its target alone would fail.
	FString Loaded = TEXT("previous");
	Reader << Loaded;
	EXPECT_FALSE(Reader.IsError());
	// Reaching the end proves that the terminator was consumed along with the characters.
	EXPECT_TRUE(Reader.AtEnd());
	EXPECT_FSTREQ(Loaded, Text);
}

// A positive count is the number of one-byte characters including the terminator, 3 for "Hi". A
// negative one counts UTF-16 units: FD FF FF FF is -3, for A, the euro sign and the terminator. A
// character outside the 16-bit range takes two units, so it is -3 as well. The empty string is a
// bare count of 0 with no terminator.
INSTANTIATE_TEST_SUITE_P(
	Strings, ArchiveStringFormatTest,
	testing::Values(FStringFormatCase{"Hi", u"Hi", {0x03, 0, 0, 0, 'H', 'i', 0}},
					FStringFormatCase{"Empty", u"", {0, 0, 0, 0}},
					FStringFormatCase{"Ascii127", u"\u007F", {0x02, 0, 0, 0, 0x7F, 0}},
					// Any character of 128 or more switches the whole string to UTF-16.
					FStringFormatCase{"Latin1IsWrittenWide", u"\u00E9", {0xFE, 0xFF, 0xFF, 0xFF, 0xE9, 0, 0, 0}},
					FStringFormatCase{"Wide", u"A\u20AC", {0xFD, 0xFF, 0xFF, 0xFF, 'A', 0, 0xAC, 0x20, 0, 0}},
					FStringFormatCase{
						"SurrogatePair", u"\U0001F600", {0xFD, 0xFF, 0xFF, 0xFF, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}}),
	[](const testing::TestParamInfo<FStringFormatCase>& Info) { return std::string(Info.param.Name); });

struct FBadStringCase
{
	const char* Name;
	FBytes Bytes;
};

class ArchiveBadStringTest : public testing::TestWithParam<FBadStringCase>
{
};

// The buffer is copied into an allocation of exactly its size, so AddressSanitizer
// reports any read past it.
TEST_P(ArchiveBadStringTest, SetsTheErrorFlagWithoutReadingPastTheBuffer)
{
	const TArray<uint8> Bytes = ToArray(GetParam().Bytes);
	FMemoryReader Reader(Bytes);
	FString Loaded = TEXT("previous");
	Reader << Loaded;
	EXPECT_TRUE(Reader.IsError());
	// A failed load empties the target instead of leaving its former text.
	EXPECT_TRUE(Loaded.IsEmpty());
	EXPECT_LE(Reader.Tell(), Bytes.Num());
}

// Each row defeats a different size check. The wide count -3 needs 6 bytes and finds 5. The lowest
// int32 cannot be negated within int32, and 0x80000001 negates to 2147483647 units, whose size in
// bytes no longer fits an int32.
INSTANTIATE_TEST_SUITE_P(Strings, ArchiveBadStringTest,
						 testing::Values(FBadStringCase{"CountOnlyPartly", {0x03, 0}},
										 FBadStringCase{"AnsiCountBeyondBuffer", {0x05, 0, 0, 0, 'a', 'b', 0}},
										 FBadStringCase{"WideCountBeyondBuffer",
														{0xFD, 0xFF, 0xFF, 0xFF, 'a', 0, 'b', 0, 0}},
										 FBadStringCase{"IntMin", {0x00, 0x00, 0x00, 0x80, 'a', 0}},
										 FBadStringCase{"HugePositive", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}},
										 FBadStringCase{"HugeNegative", {0x01, 0x00, 0x00, 0x80, 'a', 0}}),
						 [](const testing::TestParamInfo<FBadStringCase>& Info)
						 { return std::string(Info.param.Name); });

TEST(ArchiveTest, MissingTerminatorKeepsEveryStoredCharacter)
{
	// Count 2 covers just the two letters. A reader that drops the last character without checking
	// that it is zero would return "o".
	const TArray<uint8> Ansi = ToArray({0x02, 0, 0, 0, 'o', 'k'});
	FMemoryReader AnsiReader(Ansi);
	FString Loaded;
	AnsiReader << Loaded;
	EXPECT_FALSE(AnsiReader.IsError());
	EXPECT_FSTREQ(Loaded, TEXT("ok"));

	const TArray<uint8> Wide = ToArray({0xFF, 0xFF, 0xFF, 0xFF, 0xAC, 0x20});
	FMemoryReader WideReader(Wide);
	// Loaded still holds "ok", so this also shows that reading replaces text and does not append.
	WideReader << Loaded;
	EXPECT_FALSE(WideReader.IsError());
	EXPECT_FSTREQ(Loaded, FString(u"\u20AC"));
}

TEST(ArchiveTest, PositiveCountsAreLatin1)
{
	// Each byte of a positive count becomes the character of the same number; it is not decoded as
	// UTF-8. The writer stores such characters wide, so this form matters for reading only.
	const TArray<uint8> Bytes = ToArray({0x03, 0, 0, 0, 0xE9, 0xFF, 0});
	FMemoryReader Reader(Bytes);
	FString Loaded;
	Reader << Loaded;
	EXPECT_FALSE(Reader.IsError());
	EXPECT_FSTREQ(Loaded, FString(u"\u00E9\u00FF"));
}

TEST(ArchiveTest, ScalarsAreLittleEndianAndBoolIsFourBytes)
{
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	int8 I8 = -2;
	uint16 U16 = 0x0102;
	int32 I32 = -1;
	uint64 U64 = 0x0807060504030201ull;
	float F = 1.0f;
	double D = -2.0;
	bool bTrue = true;
	bool bFalse = false;
	Writer << I8 << U16 << I32 << U64 << F << D << bTrue << bFalse;
	EXPECT_EQ(Bytes.Num(), 1 + 2 + 4 + 8 + 4 + 8 + 4 + 4);
	// The values are laid end to end without padding, 35 bytes in all: 1.0f is 3F800000 and ends
	// in 0x80, 0x3F, and -2.0 is C0 followed by seven zero bytes, so C0 comes last.
	const FBytes Expected = {0xFE, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 1,	 2,	   3, 4, 5, 6, 7, 8, 0x00, 0x00, 0x80,
							 0x3F, 0,	 0,	   0,	 0,	   0,	 0,	   0x00, 0xC0, 1, 0, 0, 0, 0, 0, 0,	   0};
	EXPECT_EQ(ToVector(Bytes), Expected);

	FMemoryReader Reader(Bytes);
	int8 LI8 = 0;
	uint16 LU16 = 0;
	int32 LI32 = 0;
	uint64 LU64 = 0;
	float LF = 0;
	double LD = 0;
	// Both bools start as the opposite of what is expected, so a skipped read would show.
	bool LTrue = false;
	bool LFalse = true;
	Reader << LI8 << LU16 << LI32 << LU64 << LF << LD << LTrue << LFalse;
	EXPECT_FALSE(Reader.IsError());
	EXPECT_EQ(LI8, I8);
	EXPECT_EQ(LU16, U16);
	EXPECT_EQ(LI32, I32);
	EXPECT_EQ(LU64, U64);
	EXPECT_EQ(LF, F);
	EXPECT_EQ(LD, D);
	EXPECT_TRUE(LTrue);
	EXPECT_FALSE(LFalse);
}

TEST(ArchiveTest, CorruptBoolSetsTheErrorFlag)
{
	// A stored bool may be 0 or 1; another number means damaged data and is not taken as true.
	const TArray<uint8> Bytes = ToArray({2, 0, 0, 0});
	FMemoryReader Reader(Bytes);
	bool Value = false;
	Reader << Value;
	EXPECT_TRUE(Reader.IsError());
}

TEST(ArchiveTest, ReaderZeroFillsAndStaysInErrorAfterAShortRead)
{
	const TArray<uint8> Bytes = ToArray({1, 2, 3});
	FMemoryReader Reader(Bytes);
	// Four bytes are asked for and three exist: the value becomes 0 and the position stays at 0,
	// so no partial read happens.
	uint32 Value = 0xFFFFFFFFu;
	Reader << Value;
	EXPECT_TRUE(Reader.IsError());
	EXPECT_EQ(Value, 0u);
	EXPECT_EQ(Reader.Tell(), 0);

	uint8 Small = 0xFF;
	// One byte would be available, but while the flag is set reads yield 0. After ClearError the
	// same read starts at position 0 and returns 1.
	Reader << Small;
	EXPECT_EQ(Small, 0);
	Reader.ClearError();
	Reader << Small;
	EXPECT_FALSE(Reader.IsError());
	EXPECT_EQ(Small, 1);
}

TEST(ArchiveTest, SeekAndTellOnMemoryArchives)
{
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	uint32 Value = 0xAABBCCDDu;
	Writer << Value;
	// Writing after a seek overwrites in place: CC becomes 11 and the length stays 4. Position 5
	// lies beyond the end and is an error.
	Writer.Seek(1);
	uint8 Patch = 0x11;
	Writer << Patch;
	EXPECT_EQ(ToVector(Bytes), (FBytes{0xDD, 0x11, 0xBB, 0xAA}));
	Writer.Seek(5);
	EXPECT_TRUE(Writer.IsError());

	// With the last argument true, writing starts behind the existing 4 bytes.
	FMemoryWriter Appender(Bytes, false, true);
	EXPECT_EQ(Appender.Tell(), 4);

	FMemoryReader Reader(Bytes);
	Reader.Seek(2);
	EXPECT_EQ(Reader.Tell(), 2);
	EXPECT_EQ(Reader.GetRemainingBytes(), 2);
	Reader.Seek(-1);
	EXPECT_TRUE(Reader.IsError());
}

TEST(ArchiveTest, ArraysCarryAnElementCount)
{
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	TArray<int32> Numbers;
	Numbers.Append({1, -1});
	TArray<FString> Strings;
	Strings.Add(FString(TEXT("a")));
	Strings.Add(FString());
	Writer << Numbers << Strings;
	// Count 2, the numbers 1 and -1, then count 2 again with "a" as count 2, letter and
	// terminator, and the empty string as four zero bytes.
	EXPECT_EQ(ToVector(Bytes),
			  (FBytes{2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 0, 0, 0, 0}));

	FMemoryReader Reader(Bytes);
	TArray<int32> LoadedNumbers;
	TArray<FString> LoadedStrings;
	Reader << LoadedNumbers << LoadedStrings;
	EXPECT_FALSE(Reader.IsError());
	EXPECT_EQ(LoadedNumbers, Numbers);
	ASSERT_EQ(LoadedStrings.Num(), 2);
	EXPECT_FSTREQ(LoadedStrings[0], TEXT("a"));
	EXPECT_TRUE(LoadedStrings[1].IsEmpty());
}

TEST(ArchiveTest, ArrayCountsAreCheckedAgainstTheRemainingBytes)
{
	const FBytes Cases[] = {
		{0xFF, 0xFF, 0xFF, 0xFF},		   // negative
		{0x03, 0, 0, 0, 1, 0, 0, 0},	   // three int32 promised, one present
		{0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}, // a count no buffer could hold
	};
	for (const FBytes& Case : Cases)
	{
		const TArray<uint8> Bytes = ToArray(Case);
		FMemoryReader Reader(Bytes);
		TArray<int32> Loaded;
		// Filled beforehand, so the check below shows that a refused count empties the array.
		Loaded.Add(42);
		Reader << Loaded;
		EXPECT_TRUE(Reader.IsError());
		EXPECT_EQ(Loaded.Num(), 0);
	}

	// Strings take at least four bytes each.
	const TArray<uint8> Strings = ToArray({0x02, 0, 0, 0, 0, 0, 0, 0});
	FMemoryReader Reader(Strings);
	TArray<FString> Loaded;
	Reader << Loaded;
	// Two strings need at least 8 bytes, but 4 follow the count, so the array is refused as a
	// whole although one empty string could be read.
	EXPECT_TRUE(Reader.IsError());
	EXPECT_EQ(Loaded.Num(), 0);
}

TEST(ArchiveTest, NamesTravelAsStrings)
{
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	FName Name(TEXT("Pool_3"));
	Writer << Name;
	// The number suffix is part of the text: six characters and a terminator give 7.
	EXPECT_EQ(ToVector(Bytes), (FBytes{7, 0, 0, 0, 'P', 'o', 'o', 'l', '_', '3', 0}));

	FMemoryReader Reader(Bytes);
	FName Loaded;
	Reader << Loaded;
	EXPECT_FALSE(Reader.IsError());
	EXPECT_TRUE(Loaded == Name);
	EXPECT_FSTREQ(Loaded.ToString(), TEXT("Pool_3"));
}

TEST(ArchiveTest, ChatBufferOfZerosReadsAsEmpty)
{
	TArray<uint8> Buffer;
	Buffer.SetNumZeroed(8192);
	// The first four zero bytes are a count of 0; the remaining 8188 are left unread without an
	// error.
	FMemoryReader Reader(Buffer);
	FString Message = TEXT("x");
	Reader << Message;
	EXPECT_FALSE(Reader.IsError());
	EXPECT_TRUE(Message.IsEmpty());
}
} // namespace
