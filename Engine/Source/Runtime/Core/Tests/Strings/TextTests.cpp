/*
 * Checks how FText behaves: emptiness, shared values, ordinal comparison, localized literals,
 * number formatting and argument substitution. The first tests build their texts inside the test
 * body. Number and pattern formatting are table-driven instead: a row stores an already formatted
 * FText beside the expected string, and one parameterized body compares the two as UTF-8. The
 * helpers and option constants between the fixtures only feed those tables.
 */
#include "Internationalization/Text.h"

#include "Strings/StringTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using StringTests::Utf8;

// LOCTEXT takes its namespace from this macro, so it must be defined before the "Farewell" literal
// below. NSLOCTEXT names its own namespace and does not depend on it.
#define LOCTEXT_NAMESPACE "StringsTextTests"

namespace
{
TEST(TextTest, EmptyByDefaultAndFromString)
{
	EXPECT_TRUE(FText().IsEmpty());
	EXPECT_TRUE(FText::GetEmpty().IsEmpty());
	EXPECT_EQ(Utf8(FText().ToString()), "");
	const FText Text = FText::FromString(FString(TEXT("Hello")));
	EXPECT_FALSE(Text.IsEmpty());
	EXPECT_EQ(Utf8(Text.ToString()), "Hello");
	EXPECT_TRUE(FText::FromString(FString()).IsEmpty());
	// A space and a tab count as blank although the string has two characters, which is what
	// separates this query from IsEmpty.
	EXPECT_TRUE(FText::FromString(FString(TEXT(" \t"))).IsEmptyOrWhitespace());
	// An FName keeps a numeric suffix apart from its base name, so this checks that "_2" is put
	// back when the name becomes text.
	EXPECT_EQ(Utf8(FText::FromName(FName(TEXT("TextName_2"))).ToString()), "TextName_2");
	EXPECT_EQ(Utf8(FText::FromName(NAME_None).ToString()), "None");
	EXPECT_TRUE(INVTEXT("x").IsCultureInvariant());
	EXPECT_FALSE(Text.IsCultureInvariant());
}

// IdenticalTo asks whether two texts share one value, not whether their characters match. A copy
// passes, while a second text built from the same "Shared" string does not.
TEST(TextTest, CopiesShareTheirValue)
{
	const FText Original = FText::FromString(FString(TEXT("Shared")));
	const FText Copy = Original;
	EXPECT_TRUE(Copy.IdenticalTo(Original));
	EXPECT_FALSE(Copy.IdenticalTo(FText::FromString(FString(TEXT("Shared")))));
	// Separately obtained empty texts are expected to share one value too.
	EXPECT_TRUE(FText().IdenticalTo(FText::GetEmpty()));
}

TEST(TextTest, CompareToIsOrdinal)
{
	const FText Lower = FText::FromString(FString(TEXT("apple")));
	const FText Upper = FText::FromString(FString(TEXT("Apple")));
	EXPECT_EQ(Lower.CompareTo(FText::FromString(FString(TEXT("apple")))), 0);
	EXPECT_TRUE(Lower.EqualTo(FText::FromString(FString(TEXT("apple")))));
	// Ordinal: 'A' (0x41) orders before 'a' (0x61), unlike a collation.
	EXPECT_GT(Lower.CompareTo(Upper), 0);
	// A collation at primary level would ignore case. Here the level must not change the result,
	// so 'a' still orders after 'A'.
	EXPECT_GT(Lower.CompareTo(Upper, ETextComparisonLevel::Primary), 0);
	EXPECT_FALSE(Lower.EqualTo(Upper));
	EXPECT_TRUE(Lower.EqualToCaseIgnored(Upper));
	EXPECT_LT(FText().CompareTo(Lower), 0);
	EXPECT_TRUE(FText().EqualTo(FText::FromString(FString())));
}

// With no translation for the key, the displayed string must fall back to the source string
// written in the literal.
TEST(TextTest, LocalizedLiteralsKeepSourceAndShowItWithoutATranslation)
{
	const FText Text = NSLOCTEXT("StringsTextTests.Untranslated", "Greeting", "Hello there");
	EXPECT_TRUE(Text.IsFromLocalizedLiteral());
	EXPECT_EQ(Utf8(Text.BuildSourceString()), "Hello there");
	EXPECT_EQ(Utf8(Text.ToString()), "Hello there");
	EXPECT_EQ(Utf8(FText::Format(NSLOCTEXT("StringsTextTests", "Fmt", "{0} left"), 2).ToString()), "2 left");
	const FText Local = LOCTEXT("Farewell", "Bye");
	EXPECT_EQ(Utf8(Local.ToString()), "Bye");
	EXPECT_FALSE(Local.IsEmpty());
}

// Actual is formatted while the row is being built, so the code under test has already run when
// the test body compares it. Name also becomes the gtest parameter name, so it must be unique
// within the table and use only letters, digits and underscores.
struct FNumberCase
{
	const char* Name;
	FText Actual;
	const char* Expected;
};

// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// FNumberCase. Failures then show the row's name instead of its raw bytes.
void PrintTo(const FNumberCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class TextAsNumberTest : public testing::TestWithParam<FNumberCase>
{
};

TEST_P(TextAsNumberTest, FormatsWithEnglishRules)
{
	EXPECT_EQ(Utf8(GetParam().Actual.ToString()), GetParam().Expected);
}

// Gives each constant below a fresh set of defaults to chain setters on. The results are stored as
// named objects because AsNumber takes the address of its options.
FNumberFormattingOptions Options()
{
	return FNumberFormattingOptions();
}
const FNumberFormattingOptions NoGrouping = FNumberFormattingOptions::DefaultNoGrouping();
// Equal minimum and maximum pin the fraction to two digits: 3.0 is padded to "3.00" and 3.14159 is
// cut to "3.14".
const FNumberFormattingOptions TwoFraction = Options().SetMinimumFractionalDigits(2).SetMaximumFractionalDigits(2);
const FNumberFormattingOptions Signed = Options().SetAlwaysSign(true);
const FNumberFormattingOptions ThreeIntegral = Options().SetMinimumIntegralDigits(3);
const FNumberFormattingOptions HalfFromZero =
	Options().SetMaximumFractionalDigits(0).SetRoundingMode(ERoundingMode::HalfFromZero);
// No rounding mode is set, so the rows using this pin the default: ties go to the even neighbour,
// 2.5 to "2" and 3.5 to "4".
const FNumberFormattingOptions HalfToEven = Options().SetMaximumFractionalDigits(0);
// Rounding toward negative infinity moves a negative value away from zero, so -1.21 gives "-1.3",
// where truncation would give "-1.2".
const FNumberFormattingOptions Floor =
	Options().SetMaximumFractionalDigits(1).SetRoundingMode(ERoundingMode::ToNegativeInfinity);
const FNumberFormattingOptions Ceiling =
	Options().SetMaximumFractionalDigits(1).SetRoundingMode(ERoundingMode::ToPositiveInfinity);
const FNumberFormattingOptions Truncate =
	Options().SetMaximumFractionalDigits(1).SetRoundingMode(ERoundingMode::ToZero);

INSTANTIATE_TEST_SUITE_P(
	Table, TextAsNumberTest,
	testing::Values(
		FNumberCase{"Zero", FText::AsNumber(0), "0"}, FNumberCase{"Grouping", FText::AsNumber(1234567), "1,234,567"},
		FNumberCase{"NegativeGrouping", FText::AsNumber(-1234), "-1,234"},
		FNumberCase{"NoGroupBelowThousand", FText::AsNumber(999), "999"},
		FNumberCase{"Int32Min", FText::AsNumber(int32(-2147483647 - 1)), "-2,147,483,648"},
		FNumberCase{"Int64Min", FText::AsNumber(std::numeric_limits<int64>::min()), "-9,223,372,036,854,775,808"},
		FNumberCase{"Uint64Max", FText::AsNumber(std::numeric_limits<uint64>::max()), "18,446,744,073,709,551,615"},
		FNumberCase{"LongLong", FText::AsNumber(-1234567890123LL), "-1,234,567,890,123"},
		FNumberCase{"SmallInteger", FText::AsNumber(int8(-100)), "-100"},
		FNumberCase{"NoGrouping", FText::AsNumber(1234567, &NoGrouping), "1234567"},
		FNumberCase{"WholeFloat", FText::AsNumber(-1.0f), "-1"}, FNumberCase{"Half", FText::AsNumber(1.5f), "1.5"},
		FNumberCase{"ThreeDigitsAtMost", FText::AsNumber(0.12345), "0.123"},
		FNumberCase{"RoundsUpIntoIntegral", FText::AsNumber(1.9999), "2"},
		FNumberCase{"CarryAcrossGroups", FText::AsNumber(999999.9999), "1,000,000"},
		FNumberCase{"FloatGrouping", FText::AsNumber(1234.5), "1,234.5"},
		FNumberCase{"FloatNearZero", FText::AsNumber(0.1f), "0.1"},
		FNumberCase{"NegativeRoundsToZero", FText::AsNumber(-0.0001), "0"},
		FNumberCase{"NegativeZero", FText::AsNumber(-0.0), "0"},
		FNumberCase{"MinimumFraction", FText::AsNumber(3.0, &TwoFraction), "3.00"},
		FNumberCase{"MaximumFraction", FText::AsNumber(3.14159, &TwoFraction), "3.14"},
		FNumberCase{"AlwaysSign", FText::AsNumber(5, &Signed), "+5"},
		FNumberCase{"MinimumIntegral", FText::AsNumber(7, &ThreeIntegral), "007"},
		FNumberCase{"HalfFromZero", FText::AsNumber(2.5, &HalfFromZero), "3"},
		FNumberCase{"HalfToEvenDown", FText::AsNumber(2.5, &HalfToEven), "2"},
		FNumberCase{"HalfToEvenUp", FText::AsNumber(3.5, &HalfToEven), "4"},
		FNumberCase{"FloorNegative", FText::AsNumber(-1.21, &Floor), "-1.3"},
		FNumberCase{"CeilingPositive", FText::AsNumber(1.21, &Ceiling), "1.3"},
		FNumberCase{"TruncateNegative", FText::AsNumber(-1.29, &Truncate), "-1.2"},
		FNumberCase{"NotANumber", FText::AsNumber(std::nan("")), "NaN"},
		FNumberCase{"Infinity", FText::AsNumber(-std::numeric_limits<double>::infinity()), "-Infinity"},
		FNumberCase{"Percent", FText::AsPercent(0.256), "26%"}),
	[](const testing::TestParamInfo<FNumberCase>& Info) { return std::string(Info.param.Name); });

// Works like FNumberCase: the pattern is expanded while the row is built, and Name must be a
// valid, unique gtest name.
struct FFormatCase
{
	const char* Name;
	FText Actual;
	const char* Expected;
};

void PrintTo(const FFormatCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class TextFormatTest : public testing::TestWithParam<FFormatCase>
{
};

TEST_P(TextFormatTest, ReplacesArguments)
{
	EXPECT_EQ(Utf8(GetParam().Actual.ToString()), GetParam().Expected);
}

// Builds the pattern from a plain string, so these rows exercise substitution without involving
// localization keys.
FText Pattern(const TCHAR* Text)
{
	return FText::FromString(FString(Text));
}

FFormatNamedArguments NamedArguments()
{
	FFormatNamedArguments Arguments;
	Arguments.Add(FString(TEXT("Count")), 1500);
	Arguments.Add(FString(TEXT("Who")), FText::FromString(FString(TEXT("Ana"))));
	// Argument names ignore case, so this replaces the "Who" entry above. The Named row relies on
	// it: "{WHO}" must yield "Bea", not "Ana".
	Arguments.Add(FString(TEXT("who")), FString(TEXT("Bea")));
	return Arguments;
}

// An argument's position is its index in the pattern, so "{0}/{1}" gives "1/2.25". The two value
// types check that one array can mix them.
FFormatOrderedArguments OrderedArguments()
{
	FFormatOrderedArguments Arguments;
	Arguments.Add(FFormatArgumentValue(1));
	Arguments.Add(FFormatArgumentValue(2.25f));
	return Arguments;
}

// Numeric arguments go through the same grouping as AsNumber, so 1500 appears as "1,500". A
// placeholder with no matching argument stays as written, as does one with no closing brace. A
// backtick escapes a brace or another backtick: "`{0`} ``{0}" with 5 gives a literal "{0}", a
// space, one backtick and then "5".
INSTANTIATE_TEST_SUITE_P(
	Table, TextFormatTest,
	testing::Values(
		FFormatCase{"Ordered", FText::Format(Pattern(TEXT("{0} of {1}")), 3, 10), "3 of 10"},
		FFormatCase{"Reordered", FText::Format(Pattern(TEXT("{1}, {0}, {1}")), TEXT("a"), TEXT("b")), "b, a, b"},
		FFormatCase{"IntegerGrouping", FText::Format(Pattern(TEXT("{0} gold")), 1234567), "1,234,567 gold"},
		FFormatCase{"OtherIntegers",
					FText::Format(Pattern(TEXT("{0} {1} {2} {3}")), int8(-5), uint16(60000), (long long)-3000000000LL,
								  4000000000u),
					"-5 60,000 -3,000,000,000 4,000,000,000"},
		FFormatCase{"Float", FText::Format(Pattern(TEXT("x{0}")), 1.5f), "x1.5"},
		FFormatCase{"NegativeFloat", FText::Format(Pattern(TEXT("{0}")), -1.0f), "-1"},
		FFormatCase{"TextArgument", FText::Format(Pattern(TEXT("Hi {0}!")), FText::FromString(FString(TEXT("Ana")))),
					"Hi Ana!"},
		FFormatCase{"StringArgument", FText::Format(Pattern(TEXT("[{0}]")), FString(TEXT("s"))), "[s]"},
		FFormatCase{"MissingArgumentStays", FText::Format(Pattern(TEXT("{0} {2} {x}")), 1), "1 {2} {x}"},
		FFormatCase{"Escapes", FText::Format(Pattern(TEXT("`{0`} ``{0}")), 5), "{0} `5"},
		FFormatCase{"Unterminated", FText::Format(Pattern(TEXT("a {0")), 5), "a {0"},
		FFormatCase{"ArgumentArray", FText::Format(Pattern(TEXT("{0}/{1}")), OrderedArguments()), "1/2.25"},
		FFormatCase{"Named", FText::Format(Pattern(TEXT("{WHO} has {Count}")), NamedArguments()), "Bea has 1,500"},
		FFormatCase{"NamedPairs",
					FText::FormatNamed(Pattern(TEXT("{A}-{B}")), TEXT("A"), 1, TEXT("B"),
									   FText::FromString(FString(TEXT("b")))),
					"1-b"},
		FFormatCase{"NamedInOrdered", FText::Format(Pattern(TEXT("{Name}")), 1), "{Name}"}),
	[](const testing::TestParamInfo<FFormatCase>& Info) { return std::string(Info.param.Name); });
} // namespace

#undef LOCTEXT_NAMESPACE
