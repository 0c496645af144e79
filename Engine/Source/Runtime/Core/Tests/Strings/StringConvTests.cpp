/*
 * Checks conversion between UTF-16 and UTF-8 in both directions. Valid text has to survive the
 * round trip, and malformed input has to become U+FFFD replacement characters, with a fixed number
 * for each kind of damage. Both converters take a pointer and an optional bound, and stop at the
 * first zero or at the bound, whichever comes first. Bytes and UnitsOf copy a result by its
 * reported length, so a wrong length shows as a wrong string.
 */
#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
std::string Bytes(const FTCHARToUTF8& Converted)
{
	return std::string(Converted.Get(), SIZE_T(Converted.Length()));
}

std::u16string UnitsOf(const FUTF8ToTCHAR& Converted)
{
	return std::u16string(Converted.Get(), SIZE_T(Converted.Length()));
}

struct FRoundTripCase
{
	const char* Name;
	std::u16string Wide;
	std::string Utf8;
};

class StringConvRoundTripTest : public testing::TestWithParam<FRoundTripCase>
{
};

TEST_P(StringConvRoundTripTest, EncodesAndDecodesBothWays)
{
	const FRoundTripCase& Case = GetParam();
	const FTCHARToUTF8 Encoded(Case.Wide.c_str());
	EXPECT_EQ(Bytes(Encoded), Case.Utf8);
	// The terminator lies just past the reported length and is not counted in it.
	EXPECT_EQ(Encoded.Get()[Encoded.Length()], '\0');
	const FUTF8ToTCHAR Decoded(Case.Utf8.c_str());
	EXPECT_EQ(UnitsOf(Decoded), Case.Wide);
	EXPECT_EQ(Decoded.Get()[Decoded.Length()], u'\0');
}

// The rows step through the encoded sizes from one to four bytes. U+FFFF is the last code point
// that fits in three bytes and U+10FFFF the last one there is. U+1F600 is the pair D83D DE00 in
// UTF-16 and the four bytes F0 9F 98 80 in UTF-8.
INSTANTIATE_TEST_SUITE_P(Table, StringConvRoundTripTest,
						 testing::Values(FRoundTripCase{"Empty", u"", ""}, FRoundTripCase{"Ascii", u"Save_3", "Save_3"},
										 FRoundTripCase{"TwoByte", u"caf\u00E9", "caf\xC3\xA9"},
										 FRoundTripCase{"ThreeByte", u"\u20AC\uFFFF", "\xE2\x82\xAC\xEF\xBF\xBF"},
										 FRoundTripCase{"SurrogatePair", u"\U0001F600", "\xF0\x9F\x98\x80"},
										 FRoundTripCase{"HighestCodePoint", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
										 FRoundTripCase{"Mixed", u"a\u00E9\u20AC\U00010000z",
														"a\xC3\xA9\xE2\x82\xAC\xF0\x90\x80\x80z"}),
						 [](const testing::TestParamInfo<FRoundTripCase>& Info)
						 { return std::string(Info.param.Name); });

TEST(StringConvTest, UnpairedSurrogatesEncodeAsReplacementCharacter)
{
	// U+FFFD in UTF-8.
	const char* Replacement = "\xEF\xBF\xBD";
	EXPECT_EQ(Bytes(FTCHARToUTF8(u"a\xD800z")), std::string("a") + Replacement + "z");
	EXPECT_EQ(Bytes(FTCHARToUTF8(u"a\xDC00z")), std::string("a") + Replacement + "z");
	// Two high surrogates in a row: each is unpaired.
	EXPECT_EQ(Bytes(FTCHARToUTF8(u"\xD800\xD800")), std::string(Replacement) + Replacement);
	// Low before high is not a pair either.
	EXPECT_EQ(Bytes(FTCHARToUTF8(u"\xDC00\xD800")), std::string(Replacement) + Replacement);
	EXPECT_EQ(Bytes(FTCHARToUTF8(u"x\xD83D")), std::string("x") + Replacement);
	// A pair cut by the bound is a lone high surrogate.
	const std::u16string Pair = u"\U0001F600";
	// The bound counts UTF-16 units, so 1 keeps just the first half of the pair.
	EXPECT_EQ(Bytes(FTCHARToUTF8(Pair.c_str(), 1)), Replacement);
}

TEST(StringConvTest, EncodingStopsAtTheFirstNulAndAtTheBound)
{
	// The explicit length is needed to get the text after the NUL into the string.
	const std::u16string WithNul(u"ab\0cd", 5);
	EXPECT_EQ(Bytes(FTCHARToUTF8(WithNul.c_str())), "ab");
	// The NUL comes before the bound, so the bound does not carry the conversion past it.
	EXPECT_EQ(Bytes(FTCHARToUTF8(WithNul.c_str(), 5)), "ab");
	EXPECT_EQ(Bytes(FTCHARToUTF8(u"abcdef", 3)), "abc");
	EXPECT_EQ(Bytes(FTCHARToUTF8(u"abc", 0)), "");
	// A negative bound reads nothing, the same as zero.
	EXPECT_EQ(Bytes(FTCHARToUTF8(u"abc", -4)), "");
	EXPECT_EQ(Bytes(FTCHARToUTF8(nullptr)), "");

	FString Text(TEXT("xyz"));
	Text[1] = u'\0';
	// The string still has three units, but a conversion through the bare pointer sees the text up
	// to the NUL.
	EXPECT_EQ(Bytes(FTCHARToUTF8(*Text)), "x");
}

TEST(StringConvTest, MacroBufferLivesForTheWholeExpression)
{
	const FString Text(u"\u00E9t\u00E9");
	// The macro's pointer is used within the same expression and must not be kept for a later
	// statement. The length is 2 + 1 + 2 = 5 bytes.
	EXPECT_EQ(std::strlen(TCHAR_TO_UTF8(*Text)), 5u);
	EXPECT_STREQ(TCHAR_TO_UTF8(*Text), "\xC3\xA9t\xC3\xA9");
	EXPECT_EQ(FString(UTF8_TO_TCHAR("caf\xC3\xA9")), FString(u"caf\u00E9"));
	EXPECT_EQ(std::string(TCHAR_TO_ANSI(u"caf\u00E9\U0001F600!")), "caf?"
																   "?!");
	// Each narrow byte maps to the code point of the same value. Read as UTF-8, this byte would be
	// an incomplete sequence.
	EXPECT_EQ(FString(ANSI_TO_TCHAR("\xE9")), FString(u"\u00E9"));
}

struct FInvalidUtf8Case
{
	const char* Name;
	std::string Input;
	std::u16string Expected;
};

class StringConvInvalidUtf8Test : public testing::TestWithParam<FInvalidUtf8Case>
{
};

TEST_P(StringConvInvalidUtf8Test, EachMaximalBadSequenceIsOneReplacement)
{
	const FInvalidUtf8Case& Case = GetParam();
	// Passing the size lets the truncated rows end exactly at the bound.
	const FUTF8ToTCHAR Decoded(Case.Input.data(), int32(Case.Input.size()));
	EXPECT_EQ(UnitsOf(Decoded), Case.Expected);
}

// Bytes that could still begin a valid sequence are replaced together: in E2 82 'z' the first two
// give one U+FFFD and the 'z' survives. In E0 80 AF the 80 may not follow E0, so all three bytes
// fail one by one. In C3 C3 A9 the second C3 starts afresh and decodes with A9.
INSTANTIATE_TEST_SUITE_P(Table, StringConvInvalidUtf8Test,
						 testing::Values(FInvalidUtf8Case{"LoneContinuation", "a\x80z", u"a\uFFFDz"},
										 FInvalidUtf8Case{"TwoContinuations", "\x80\xBF", u"\uFFFD\uFFFD"},
										 FInvalidUtf8Case{"OverlongTwoByte", "\xC0\xAF", u"\uFFFD\uFFFD"},
										 FInvalidUtf8Case{"OverlongThreeByte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
										 FInvalidUtf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
										 FInvalidUtf8Case{"AboveMaximum", "\xF4\x90\x80\x80",
														  u"\uFFFD\uFFFD\uFFFD\uFFFD"},
										 FInvalidUtf8Case{"InvalidLeadByte", "\xF5\xFF", u"\uFFFD\uFFFD"},
										 FInvalidUtf8Case{"TruncatedBeforeAscii", "\xE2\x82z", u"\uFFFDz"},
										 FInvalidUtf8Case{"TruncatedAtEnd", "ok\xF0\x9F\x98", u"ok\uFFFD"},
										 FInvalidUtf8Case{"ValidAfterInvalid", "\xC3\xC3\xA9", u"\uFFFD\u00E9"}),
						 [](const testing::TestParamInfo<FInvalidUtf8Case>& Info)
						 { return std::string(Info.param.Name); });

TEST(StringConvTest, DecodingStopsAtZeroByteAndNeverReadsPastTheBound)
{
	// Exactly-sized heap buffers without a terminator: reading one byte too
	// far is an AddressSanitizer error.
	const char Source[] = {'a', 'b', '\xC3', '\xA9'};
	const std::unique_ptr<char[]> Exact(new char[sizeof(Source)]);
	std::memcpy(Exact.get(), Source, sizeof(Source));
	EXPECT_EQ(UnitsOf(FUTF8ToTCHAR(Exact.get(), 4)), u"ab\u00E9");
	// The bound cuts the two-byte sequence.
	EXPECT_EQ(UnitsOf(FUTF8ToTCHAR(Exact.get(), 3)), u"ab\uFFFD");
	EXPECT_EQ(UnitsOf(FUTF8ToTCHAR(Exact.get(), 2)), u"ab");
	EXPECT_EQ(UnitsOf(FUTF8ToTCHAR(Exact.get(), 0)), u"");
	EXPECT_EQ(UnitsOf(FUTF8ToTCHAR(Exact.get(), -1)), u"");

	const std::unique_ptr<char[]> Lead(new char[1]);
	// A lead byte that calls for three more, with none in the buffer: the decoder has to check the
	// bound before it reads them.
	Lead[0] = '\xF0';
	EXPECT_EQ(UnitsOf(FUTF8ToTCHAR(Lead.get(), 1)), u"\uFFFD");

	const char WithZero[] = {'x', '\0', 'y'};
	EXPECT_EQ(UnitsOf(FUTF8ToTCHAR(WithZero, 3)), u"x");
	// A zero byte inside a sequence ends it (and the decode).
	const char ZeroInSequence[] = {'\xE2', '\x82', '\0', 'q'};
	EXPECT_EQ(UnitsOf(FUTF8ToTCHAR(ZeroInSequence, 4)), u"\uFFFD");

	EXPECT_EQ(UnitsOf(FUTF8ToTCHAR(nullptr)), u"");
	// The null check has to come before the bound is used, since a positive bound would otherwise
	// lead to a read.
	EXPECT_EQ(UnitsOf(FUTF8ToTCHAR(nullptr, 10)), u"");
}

TEST(StringConvTest, LengthCountsUnitsAndBytes)
{
	const FTCHARToUTF8 Encoded(u"\U0001F600\u00E9");
	// Four bytes for the first character and two for the second; decoding gives 2 + 1 = 3 units.
	EXPECT_EQ(Encoded.Length(), 6);
	const FUTF8ToTCHAR Decoded("\xF0\x9F\x98\x80\xC3\xA9");
	EXPECT_EQ(Decoded.Length(), 3);
	EXPECT_EQ(FString(Decoded.Get()).Len(), 3);
}
} // namespace
