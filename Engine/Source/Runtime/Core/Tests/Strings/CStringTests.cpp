/*
 * Checks number parsing, comparison, search, copying and character classes on UTF-16 text. The
 * parsers read the longest valid number at the start, give zero if there is none, and stop at the
 * limits of the type when an integer is too large. Case folding covers ASCII letters only.
 * Searches and end positions are checked as pointers into the input, so the tests count offsets in
 * it.
 */
#include "Misc/CString.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace
{
struct FAtoiCase
{
	const TCHAR* Text;
	int32 Expected;
};

class CStringAtoiTest : public testing::TestWithParam<FAtoiCase>
{
};

TEST_P(CStringAtoiTest, FollowsCRulesAndSaturates)
{
	EXPECT_EQ(FCString::Atoi(GetParam().Text), GetParam().Expected);
}

// A sign must touch its digits, so "- 5" gives 0. The base is fixed at ten: "007" is 7, and "0x1F"
// stops at the x and gives 0. The values one past either limit clamp instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
	Table, CStringAtoiTest,
	testing::Values(FAtoiCase{TEXT("42"), 42}, FAtoiCase{TEXT("-17"), -17}, FAtoiCase{TEXT("+8"), 8},
					FAtoiCase{TEXT("  \t\n 12"), 12}, FAtoiCase{TEXT("12abc"), 12}, FAtoiCase{TEXT("3.9"), 3},
					FAtoiCase{TEXT("abc"), 0}, FAtoiCase{TEXT(""), 0}, FAtoiCase{TEXT("-"), 0},
					FAtoiCase{TEXT("- 5"), 0}, FAtoiCase{TEXT("1 2"), 1}, FAtoiCase{TEXT("007"), 7},
					FAtoiCase{TEXT("0x1F"), 0}, FAtoiCase{TEXT("2147483647"), INT_MAX},
					FAtoiCase{TEXT("-2147483648"), INT_MIN}, FAtoiCase{TEXT("2147483648"), INT_MAX},
					FAtoiCase{TEXT("-2147483649"), INT_MIN}, FAtoiCase{TEXT("99999999999999999999999"), INT_MAX},
					FAtoiCase{TEXT("-99999999999999999999999"), INT_MIN},
					// The no-break space counts as white space; other non-ASCII units end the number.
					FAtoiCase{u"\u00A07", 7}, FAtoiCase{u"\u0661", 0}),
	UE::TestParamNames::NamedByText(&FAtoiCase::Text));

TEST(CStringTest, Atoi64SaturatesAtTheInt64Range)
{
	EXPECT_EQ(FCString::Atoi64(TEXT("9223372036854775807")), INT64_MAX);
	EXPECT_EQ(FCString::Atoi64(TEXT("9223372036854775808")), INT64_MAX);
	EXPECT_EQ(FCString::Atoi64(TEXT("-9223372036854775808")), INT64_MIN);
	EXPECT_EQ(FCString::Atoi64(TEXT("-9223372036854775809")), INT64_MIN);
}

TEST(CStringTest, StrtoiReportsWhereParsingStopped)
{
	const TCHAR* Text = TEXT("  0x1fZ");
	const TCHAR* End = nullptr;
	EXPECT_EQ(FCString::Strtoi(Text, &End, 16), 31);
	// Two blanks, the prefix "0x" and the digits "1f" make six units, so End points at the Z. The
	// value is 1 * 16 + 15 = 31.
	EXPECT_EQ(End, Text + 6);
	// Base 0 takes the base from the text: "0x" means sixteen and a leading 0 means eight, so
	// "017" is 8 + 7 = 15.
	EXPECT_EQ(FCString::Strtoi(Text, &End, 0), 31);
	EXPECT_EQ(FCString::Strtoi(TEXT("017"), &End, 0), 15);

	const TCHAR* NoDigits = TEXT("  -x");
	EXPECT_EQ(FCString::Strtoi(NoDigits, &End, 10), 0);
	// Without digits End goes back to the very start, before the blanks and the sign, which lets a
	// caller tell this apart from a parsed zero.
	EXPECT_EQ(End, NoDigits);

	// A bare "0x" is the number 0 followed by "x".
	const TCHAR* BarePrefix = TEXT("0xg");
	EXPECT_EQ(FCString::Strtoi(BarePrefix, &End, 16), 0);
	EXPECT_EQ(End, BarePrefix + 1);
	EXPECT_EQ(FCString::Strtoui64(TEXT("18446744073709551615"), nullptr, 10), UINT64_MAX);
	EXPECT_EQ(FCString::Strtoui64(TEXT("18446744073709551616"), nullptr, 10), UINT64_MAX);
	// Negative input gives 0 here, unlike strtoull in C, which would wrap it to the largest value.
	EXPECT_EQ(FCString::Strtoui64(TEXT("-1"), nullptr, 10), 0u);
}

TEST(CStringTest, AtofReadsTheLongestNumberPrefix)
{
	EXPECT_FLOAT_EQ(FCString::Atof(TEXT("0.0166")), 0.0166f);
	EXPECT_FLOAT_EQ(FCString::Atof(TEXT(" -2.5e2xyz")), -250.0f);
	EXPECT_FLOAT_EQ(FCString::Atof(TEXT(".5")), 0.5f);
	// An exponent mark without digits is not part of the number, so "1e" reads as 1.
	EXPECT_FLOAT_EQ(FCString::Atof(TEXT("1e")), 1.0f);
	EXPECT_EQ(FCString::Atof(TEXT("abc")), 0.0f);
	EXPECT_EQ(FCString::Atof(TEXT("--5")), 0.0f);
	EXPECT_DOUBLE_EQ(FCString::Atod(TEXT("+1.25")), 1.25);
	// Too large a value becomes infinity and too small a one becomes zero, so neither counts as
	// unparsable text.
	EXPECT_TRUE(std::isinf(FCString::Atod(TEXT("1e999"))));
	EXPECT_LT(FCString::Atod(TEXT("-1e999")), 0.0);
	EXPECT_EQ(FCString::Atod(TEXT("1e-999")), 0.0);
}

TEST(CStringTest, ComparisonsAndSearchFoldAsciiCaseOnly)
{
	EXPECT_EQ(FCString::Stricmp(TEXT("Hello"), TEXT("hELLO")), 0);
	EXPECT_LT(FCString::Stricmp(TEXT("abc"), TEXT("ABD")), 0);
	EXPECT_LT(FCString::Strcmp(TEXT("ABC"), TEXT("abc")), 0);
	EXPECT_LT(FCString::Strcmp(TEXT("ab"), TEXT("abc")), 0);
	// The capital and small accented letters stay different because they lie outside ASCII.
	EXPECT_NE(FCString::Stricmp(u"\u00C9", u"\u00E9"), 0);
	// Only the first four units are compared, so the differing fifth one does not matter.
	EXPECT_EQ(FCString::Strnicmp(TEXT("PoolA"), TEXT("poolB"), 4), 0);

	const TCHAR* Text = TEXT("one Two three");
	EXPECT_EQ(FCString::Strstr(Text, TEXT("two")), nullptr);
	EXPECT_EQ(FCString::Stristr(Text, TEXT("two")), Text + 4);
	// An empty search text matches at the start.
	EXPECT_EQ(FCString::Strstr(Text, TEXT("")), Text);
	EXPECT_EQ(FCString::Strchr(Text, u'e'), Text + 2);
	EXPECT_EQ(FCString::Strrchr(Text, u'e'), Text + 12);
	EXPECT_EQ(FCString::Strchr(Text, u'z'), nullptr);
}

TEST(CStringTest, StrncpyTruncatesAndAlwaysTerminates)
{
	TCHAR Buffer[5] = {u'x', u'x', u'x', u'x', u'x'};
	// The size counts the terminator, so five units hold four characters of "UE4Game". A size of
	// zero, tried last, writes nothing at all, not even a terminator, and "ab" remains.
	FCString::Strncpy(Buffer, TEXT("UE4Game"), 5);
	EXPECT_EQ(std::u16string(Buffer), u"UE4G");
	FCString::Strncpy(Buffer, TEXT("ab"), 5);
	EXPECT_EQ(std::u16string(Buffer), u"ab");
	FCString::Strncpy(Buffer, TEXT("zz"), 0);
	EXPECT_EQ(std::u16string(Buffer), u"ab");
}

TEST(CStringTest, IsPureAnsiChecksEveryUnitBelow128)
{
	EXPECT_TRUE(FCString::IsPureAnsi(TEXT("Plain text 123 ~")));
	EXPECT_TRUE(FCString::IsPureAnsi(TEXT("")));
	EXPECT_TRUE(FCString::IsPureAnsi(u"\u007F"));
	EXPECT_FALSE(FCString::IsPureAnsi(u"caf\u00E9"));
	// This character takes two UTF-16 units, both far above 127.
	EXPECT_FALSE(FCString::IsPureAnsi(u"\U0001F600"));
}

TEST(CStringTest, IsNumericAndToBool)
{
	// The whole text must be a number with at least one digit and at most one dot. Leading blanks
	// are refused here, although Atoi skips them.
	EXPECT_TRUE(FCString::IsNumeric(TEXT("-12.5")));
	EXPECT_TRUE(FCString::IsNumeric(TEXT(".5")));
	EXPECT_FALSE(FCString::IsNumeric(TEXT("1.2.3")));
	EXPECT_FALSE(FCString::IsNumeric(TEXT("-")));
	EXPECT_FALSE(FCString::IsNumeric(TEXT(" 1")));
	EXPECT_TRUE(FCString::ToBool(TEXT("True")));
	EXPECT_TRUE(FCString::ToBool(TEXT("on")));
	EXPECT_TRUE(FCString::ToBool(TEXT("2")));
	EXPECT_FALSE(FCString::ToBool(TEXT("false")));
	// Text that is neither a known word nor a number counts as false.
	EXPECT_FALSE(FCString::ToBool(TEXT("maybe")));
}

TEST(CharTest, ClassifiesAndMapsAsciiOnly)
{
	EXPECT_EQ(FChar::ToLower(u'Q'), u'q');
	EXPECT_EQ(FChar::ToUpper(u'q'), u'Q');
	EXPECT_EQ(FChar::ToLower(u'\u00C9'), u'\u00C9');
	// The bracket comes right after Z in ASCII, so this catches a letter range that is one too
	// long.
	EXPECT_EQ(FChar::ToLower(u'['), u'[');
	EXPECT_TRUE(FChar::IsWhitespace(u'\t'));
	EXPECT_TRUE(FChar::IsWhitespace(u'\u3000'));
	EXPECT_FALSE(FChar::IsWhitespace(u'x'));
	EXPECT_EQ(FChar::HexDigitValue(u'f'), 15);
	EXPECT_EQ(FChar::HexDigitValue(u'G'), -1);
	// As a single byte 0xA0 is not white space, although the UTF-16 no-break space with the same
	// value is skipped by Atoi.
	EXPECT_FALSE(FCharAnsi::IsWhitespace(char(0xA0)));
}
} // namespace
