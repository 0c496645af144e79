/*
 * Checks the byte and string hash functions of UKW_HashingUtils against fixed digests and against
 * OpenSSL's SHA256. Digests come back as FString and pass through the helpers into std::string,
 * where digits compare exactly. The tests go from empty input through byte order and UTF-8
 * conversion to embedded NULs and the form of the text.
 */
#include "KW_HashingUtils.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <initializer_list>
#include <string>

namespace
{
// FString compares without regard to case; the digests are compared as
// narrow text so that an upper-case digit fails.
const std::string EmptyMessageDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

std::string Narrow(const FString& Text)
{
	// The converter is a temporary that lives until the end of this statement, long enough for the
	// returned std::string to copy its characters.
	return FTCHARToUTF8(*Text).Get();
}

std::string HashBytes(const TArray<uint8>& Bytes)
{
	return Narrow(UKW_HashingUtils::SHA256HashBytes(Bytes));
}

std::string HashString(const FString& Str)
{
	return Narrow(UKW_HashingUtils::SHA256HashString(Str));
}

TArray<uint8> BytesOf(std::initializer_list<uint8> Bytes)
{
	TArray<uint8> Result;
	Result.Append(Bytes);
	return Result;
}

std::string OracleHex(const TArray<uint8>& Bytes)
{
	uint8 Digest[SHA256_DIGEST_LENGTH];
	SHA256(Bytes.GetData(), SIZE_T(Bytes.Num()), Digest);
	std::string Text;
	static constexpr char HexDigits[] = "0123456789abcdef";
	for (const uint8 Byte : Digest)
	{
		Text += HexDigits[Byte >> 4];
		Text += HexDigits[Byte & 0x0F];
	}
	return Text;
}

TEST(KW_HashingUtilsTest, EmptyArrayAndEmptyStringGiveTheEmptyMessageDigest)
{
	EXPECT_EQ(HashBytes(TArray<uint8>()), EmptyMessageDigest);
	EXPECT_EQ(HashString(FString()), EmptyMessageDigest);
	EXPECT_EQ(HashString(TEXT("")), EmptyMessageDigest);
}

TEST(KW_HashingUtilsTest, BytesAreHashedInArrayOrder)
{
	EXPECT_EQ(HashBytes(BytesOf({'a', 'b', 'c'})), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
	// The reversed bytes must hash differently from the line above, so a hash that ignored order
	// would fail one of the two.
	EXPECT_EQ(HashBytes(BytesOf({'c', 'b', 'a'})), OracleHex(BytesOf({'c', 'b', 'a'})));
}

// A string hashes as its UTF-8 bytes, written out by hand here so that the
// encoder is checked too: two- and three-byte characters, and a surrogate
// pair that must become one four-byte sequence.
TEST(KW_HashingUtilsTest, StringHashesAsItsUtf8Bytes)
{
	struct FCase
	{
		const TCHAR* Text;
		TArray<uint8> Utf8;
	};
	const FCase Cases[] = {
		{TEXT("abc"), BytesOf({'a', 'b', 'c'})},
		{TEXT("caf\u00e9"), BytesOf({'c', 'a', 'f', 0xC3, 0xA9})},
		{TEXT("\u4e2d\u6587"), BytesOf({0xE4, 0xB8, 0xAD, 0xE6, 0x96, 0x87})},
		{TEXT("a\U0001F600b"), BytesOf({'a', 0xF0, 0x9F, 0x98, 0x80, 'b'})},
	};
	for (const FCase& Case : Cases)
	{
		const FString Text(Case.Text);
		SCOPED_TRACE(Narrow(Text));
		const std::string FromString = HashString(Text);
		EXPECT_EQ(FromString, HashBytes(Case.Utf8));
		// The line above would pass if both paths shared an error; OpenSSL settles it
		// independently.
		EXPECT_EQ(FromString, OracleHex(Case.Utf8));
	}
}

TEST(KW_HashingUtilsTest, CharactersAfterAnEmbeddedNulDoNotCount)
{
	FString Text(TEXT("abcXYZ"));
	// Writing a NUL leaves the stored length at 6, so hashing by Len() would take in XYZ and miss
	// the digest of abc.
	Text[3] = TEXT('\0');
	ASSERT_EQ(Text.Len(), 6);
	EXPECT_EQ(HashString(Text), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

	FString LeadingNul(TEXT("xyz"));
	LeadingNul[0] = TEXT('\0');
	EXPECT_EQ(HashString(LeadingNul), EmptyMessageDigest);
}

TEST(KW_HashingUtilsTest, TextIsSixtyFourLowerCaseHexDigits)
{
	TArray<uint8> Bytes;
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		// 7 is odd, so the low eight bits run through all 256 values before repeating; 1000 bytes
		// fill fifteen 64-byte blocks and leave 40 over.
		Bytes.Add(uint8(Index * 7));
	}
	const FString Text = UKW_HashingUtils::SHA256HashBytes(Bytes);
	// Stops here on a wrong length, since the loop would check nothing in an empty text.
	ASSERT_EQ(Text.Len(), 64);
	for (int32 Index = 0; Index < Text.Len(); ++Index)
	{
		const TCHAR Char = Text[Index];
		EXPECT_TRUE((Char >= TEXT('0') && Char <= TEXT('9')) || (Char >= TEXT('a') && Char <= TEXT('f')))
			<< "character " << Index;
	}
	EXPECT_EQ(Narrow(Text), OracleHex(Bytes));
}
} // namespace
