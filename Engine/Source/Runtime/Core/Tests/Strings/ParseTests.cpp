/*
 * Covers turning text into values at three levels: strict whole-string number parsing, option
 * lookup in a command line, and the stored command line of the process. The strict helpers refuse
 * trailing characters and leave the output alone on failure, while FParse::Value accepts a
 * malformed number once it has found the key. Most tests therefore give the output a known value
 * first and check both the return value and what is left in it. The command line is shared state,
 * so the test that changes it puts the old text back.
 */
#include "Misc/CommandLine.h"
#include "Misc/DefaultValueHelper.h"
#include "Misc/Parse.h"

#include "Strings/StringTestUtils.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using StringTests::Utf8;

namespace
{
struct FParseIntCase
{
	const TCHAR* Text;
	bool bValid;
	// Ignored when bValid is false.
	int32 Expected;
};

class DefaultValueHelperParseIntTest : public testing::TestWithParam<FParseIntCase>
{
};

TEST_P(DefaultValueHelperParseIntTest, AcceptsOnlyWholeNumbers)
{
	const FParseIntCase& Case = GetParam();
	// No row expects this value, so finding it afterwards means that nothing was written.
	int32 Value = -12345;
	EXPECT_EQ(FDefaultValueHelper::ParseInt(FString(Case.Text), Value), Case.bValid);
	// A failed parse leaves the output alone.
	EXPECT_EQ(Value, Case.bValid ? Case.Expected : -12345);
}

// Leading zeros do not mean octal: "010" is 10. Hex text has the same range as decimal, so
// "0x80000000" is refused and does not wrap to a negative number. The smallest int32 is accepted
// although its digits without the sign would be too large. The last row is an Arabic-Indic digit
// one, which does not count as a digit.
INSTANTIATE_TEST_SUITE_P(
	Table, DefaultValueHelperParseIntTest,
	testing::Values(FParseIntCase{TEXT("42"), true, 42}, FParseIntCase{TEXT("  42\t"), true, 42},
					FParseIntCase{TEXT("-7"), true, -7}, FParseIntCase{TEXT("+7"), true, 7},
					FParseIntCase{TEXT("0x1F"), true, 31}, FParseIntCase{TEXT("0XfF"), true, 255},
					FParseIntCase{TEXT("-0x10"), true, -16}, FParseIntCase{TEXT("010"), true, 10},
					FParseIntCase{TEXT("000"), true, 0}, FParseIntCase{TEXT("0x007"), true, 7},
					FParseIntCase{TEXT("2147483647"), true, INT_MAX}, FParseIntCase{TEXT("-2147483648"), true, INT_MIN},
					FParseIntCase{TEXT("0x7FFFFFFF"), true, INT_MAX}, FParseIntCase{TEXT("2147483648"), false, 0},
					FParseIntCase{TEXT("-2147483649"), false, 0}, FParseIntCase{TEXT("0x80000000"), false, 0},
					FParseIntCase{TEXT("99999999999999999999"), false, 0}, FParseIntCase{TEXT(""), false, 0},
					FParseIntCase{TEXT("   "), false, 0}, FParseIntCase{TEXT("-"), false, 0},
					FParseIntCase{TEXT("0x"), false, 0}, FParseIntCase{TEXT("12px"), false, 0},
					FParseIntCase{TEXT("1 2"), false, 0}, FParseIntCase{TEXT("- 5"), false, 0},
					FParseIntCase{TEXT("1.0"), false, 0}, FParseIntCase{TEXT("0x1G"), false, 0},
					FParseIntCase{TEXT("--1"), false, 0}, FParseIntCase{TEXT("abc"), false, 0},
					FParseIntCase{u"\u0661", false, 0}),
	UE::TestParamNames::NamedByText(&FParseIntCase::Text));

TEST(DefaultValueHelperTest, ParsesWideIntegersAndFloats)
{
	int64 Wide = 0;
	EXPECT_TRUE(FDefaultValueHelper::ParseInt64(FString(TEXT("-9223372036854775808")), Wide));
	EXPECT_EQ(Wide, INT64_MIN);
	// The same digits as above without the minus sign are one past the largest int64.
	EXPECT_FALSE(FDefaultValueHelper::ParseInt64(FString(TEXT("9223372036854775808")), Wide));
	EXPECT_TRUE(FDefaultValueHelper::IsStringValidInteger(FString(TEXT(" 0xABC "))));

	float Value = 0.0f;
	EXPECT_TRUE(FDefaultValueHelper::ParseFloat(FString(TEXT(" 2.5 ")), Value));
	EXPECT_FLOAT_EQ(Value, 2.5f);
	EXPECT_TRUE(FDefaultValueHelper::ParseFloat(FString(TEXT("-1e3")), Value));
	EXPECT_FLOAT_EQ(Value, -1000.0f);
	EXPECT_TRUE(FDefaultValueHelper::ParseFloat(FString(TEXT("+.5f")), Value));
	EXPECT_FLOAT_EQ(Value, 0.5f);
	// The names of special values, hex, an exponent without digits and a second number are
	// refused. "1e40" is well formed but exceeds the float range, which ends near 3.4e38; as a
	// double it parses below.
	for (const TCHAR* Bad : {TEXT(""), TEXT("1e"), TEXT("1.2.3"), TEXT("nan"), TEXT("inf"), TEXT("0x10"), TEXT("1e40"),
							 TEXT("+-1"), TEXT("1 2")})
	{
		Value = 9.0f;
		EXPECT_FALSE(FDefaultValueHelper::ParseFloat(FString(Bad), Value)) << Utf8(FString(Bad));
		EXPECT_EQ(Value, 9.0f);
	}
	double Double = 0.0;
	EXPECT_TRUE(FDefaultValueHelper::ParseDouble(FString(TEXT("1e40")), Double));
	EXPECT_DOUBLE_EQ(Double, 1e40);
}

TEST(ParseTest, ValueReadsOptionsFromACommandLine)
{
	const TCHAR* Line = TEXT("-Frames=600 -Step=0.0166 -ProjectDir=/path/to/game -Name=\"Two Words\" -List=a,b");
	int32 Frames = 0;
	float Step = 0.0f;
	FString Dir;
	FString Name;
	FString List;
	EXPECT_TRUE(FParse::Value(Line, TEXT("-Frames="), Frames));
	EXPECT_EQ(Frames, 600);
	// The key matches in another casing, and may leave out the dash that the line has.
	EXPECT_TRUE(FParse::Value(Line, TEXT("step="), Step));
	EXPECT_FLOAT_EQ(Step, 0.0166f);
	EXPECT_TRUE(FParse::Value(Line, TEXT("-ProjectDir="), Dir));
	EXPECT_EQ(Utf8(Dir), "/path/to/game");
	EXPECT_TRUE(FParse::Value(Line, TEXT("-Name="), Name));
	EXPECT_EQ(Utf8(Name), "Two Words");
	// A string value ends at a comma by default; passing false reads on to the blank.
	EXPECT_TRUE(FParse::Value(Line, TEXT("-List="), List));
	EXPECT_EQ(Utf8(List), "a");
	EXPECT_TRUE(FParse::Value(Line, TEXT("-List="), List, false));
	EXPECT_EQ(Utf8(List), "a,b");

	int32 Missing = 5;
	EXPECT_FALSE(FParse::Value(Line, TEXT("-Seconds="), Missing));
	EXPECT_EQ(Missing, 5);
	// A null line and an empty key both count as not found.
	EXPECT_FALSE(FParse::Value(nullptr, TEXT("-Frames="), Missing));
	EXPECT_FALSE(FParse::Value(Line, TEXT(""), Missing));

	FName PoolName;
	// The value goes through name parsing, so the suffix becomes the name's number.
	EXPECT_TRUE(FParse::Value(TEXT("Pool=Drops_2"), TEXT("Pool="), PoolName));
	EXPECT_EQ(PoolName, FName(TEXT("Drops_2")));
}

TEST(ParseTest, ValueMatchesWholeOptionNamesOutsideQuotes)
{
	int32 Frames = 0;
	// "Frames=" also occurs inside "-MaxFrames=", but a match has to begin at the start of an
	// option, so the result is 7 and not 5.
	EXPECT_TRUE(FParse::Value(TEXT("-MaxFrames=5 Frames=7"), TEXT("Frames="), Frames));
	EXPECT_EQ(Frames, 7);
	EXPECT_FALSE(FParse::Value(TEXT("-MaxFrames=5"), TEXT("Frames="), Frames));
	// Text inside a quoted value is not searched for keys.
	EXPECT_FALSE(FParse::Value(TEXT("-Msg=\"Frames=3\""), TEXT("Frames="), Frames));
	// A malformed number still counts as found and reads with Atoi rules.
	EXPECT_TRUE(FParse::Value(TEXT("Frames=abc"), TEXT("Frames="), Frames));
	EXPECT_EQ(Frames, 0);
	int64 Big = 0;
	EXPECT_TRUE(FParse::Value(TEXT("Big=-5000000000"), TEXT("Big="), Big));
	// Outside the int32 range, so it shows that the value is read at 64 bits.
	EXPECT_EQ(Big, -5000000000);
	FString Empty(TEXT("x"));
	// The value ends at the blank straight after the key. That still counts as found, and the old
	// "x" is overwritten.
	EXPECT_TRUE(FParse::Value(TEXT("Empty= next"), TEXT("Empty="), Empty));
	EXPECT_EQ(Utf8(Empty), "");
}

TEST(ParseTest, BoolAndParam)
{
	bool bFlag = false;
	EXPECT_TRUE(FParse::Bool(TEXT("-Vsync=True"), TEXT("-Vsync="), bFlag));
	EXPECT_TRUE(bFlag);
	EXPECT_TRUE(FParse::Bool(TEXT("-Vsync=off"), TEXT("-Vsync="), bFlag));
	EXPECT_FALSE(bFlag);
	bFlag = true;
	// The return value tells whether the word was understood, not what it said: "off" above
	// returns true and stores false, while an unknown word returns false and keeps the old flag.
	EXPECT_FALSE(FParse::Bool(TEXT("-Vsync=maybe"), TEXT("-Vsync="), bFlag));
	EXPECT_TRUE(bFlag);

	const TCHAR* Line = TEXT("-game -NoSound /Windowed -ProjectDir=\"-nosplash\"");
	EXPECT_TRUE(FParse::Param(Line, TEXT("nosound")));
	EXPECT_TRUE(FParse::Param(Line, TEXT("game")));
	EXPECT_TRUE(FParse::Param(Line, TEXT("Windowed")));
	// A switch has to match as a whole word: neither the end of "NoSound" nor the start of "game"
	// will do.
	EXPECT_FALSE(FParse::Param(Line, TEXT("Sound")));
	EXPECT_FALSE(FParse::Param(Line, TEXT("gam")));
	EXPECT_FALSE(FParse::Param(Line, TEXT("nosplash")));
	// An option followed by '=' carries a value and is not a plain switch.
	EXPECT_FALSE(FParse::Param(Line, TEXT("ProjectDir")));
	EXPECT_FALSE(FParse::Param(nullptr, TEXT("game")));
}

TEST(ParseTest, TokenSplitsRespectingQuotes)
{
	const TCHAR* Stream = TEXT("  one \"two words\" th\"re\"e  ");
	FString Token;
	// Token moves Stream past what it has read, so each call depends on the ones before it.
	ASSERT_TRUE(FParse::Token(Stream, Token));
	EXPECT_EQ(Utf8(Token), "one");
	ASSERT_TRUE(FParse::Token(Stream, Token));
	EXPECT_EQ(Utf8(Token), "two words");
	ASSERT_TRUE(FParse::Token(Stream, Token));
	// Quotes in the middle of a word are dropped and do not end the token.
	EXPECT_EQ(Utf8(Token), "three");
	// Just blanks are left. The call fails and also clears the token from the previous call.
	EXPECT_FALSE(FParse::Token(Stream, Token));
	EXPECT_TRUE(Token.IsEmpty());
}

TEST(CommandLineTest, SetGetAndAppend)
{
	// Copied into a string of its own before Set replaces the text, so that it can be restored at
	// the end. The checks in between do not stop the test on failure, which lets the last line
	// run.
	const FString Saved(FCommandLine::Get());
	FCommandLine::Set(TEXT("-Frames=10"));
	EXPECT_TRUE(FCommandLine::IsInitialized());
	EXPECT_EQ(Utf8(FString(FCommandLine::Get())), "-Frames=10");
	FCommandLine::Append(TEXT(" -Step=0.5"));
	float Step = 0.0f;
	EXPECT_TRUE(FParse::Value(FCommandLine::Get(), TEXT("-Step="), Step));
	EXPECT_FLOAT_EQ(Step, 0.5f);
	// Setting null leaves an empty command line, and Get still returns readable text.
	FCommandLine::Set(nullptr);
	EXPECT_EQ(Utf8(FString(FCommandLine::Get())), "");
	FCommandLine::Set(*Saved);
}
} // namespace
