/*
 * Tests the command-line parser from two tables: lines it must accept, with the options they give,
 * and lines it must refuse, with the text the error must hold. Split turns a line into the
 * argument array that Parse takes, and CaseName turns a row's text into a legal test name. A last
 * test checks the usage text and feeds its example back through Parse.
 */
#include "LaunchCommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
// Cuts a line at spaces, with no quoting, so an argument in the tables cannot itself hold a space.
// "-Seed=1 5" gives "-Seed=1" and "5".
TArray<FString> Split(const char* Line)
{
	TArray<FString> Arguments;
	const std::string Text(Line);
	std::string::size_type Start = 0;
	while (Start < Text.size())
	{
		// When no space is left, find returns npos, the largest value of its type, and min brings
		// it down to the text's length, which ends the last argument and then the loop.
		const std::string::size_type End = std::min(Text.find(' ', Start), Text.size());
		// A leading or doubled space makes End equal Start and adds no empty argument.
		if (End > Start)
		{
			Arguments.Add(UTF8_TO_TCHAR(Text.substr(Start, End - Start).c_str()));
		}
		Start = End + 1;
	}
	return Arguments;
}

// GoogleTest allows only letters, digits and underscores in a parameter's name, so anything else
// becomes an underscore: "-Step=0" turns into "_Step_0".
std::string CaseName(const char* Name)
{
	std::string Out;
	for (const char* Char = Name; *Char != '\0'; ++Char)
	{
		// isalnum is undefined for negative values other than EOF, which a plain char can hold,
		// hence the cast.
		Out += std::isalnum(static_cast<unsigned char>(*Char)) ? *Char : '_';
	}
	return Out;
}

// One accepted line and the options expected from it. In rows with bShowUsage set, the other
// expected values are not compared.
struct FAcceptedCase
{
	const char* Name;
	const char* Line;
	int32 Frames;
	float Step;
	bool bSeeded;
	int32 Seed;
	const char* Map;
	const char* SavedDir;
	bool bVerbose;
	bool bShowUsage;
};

// The frame counts follow from seconds divided by step, rounded up: 60 / (1/60) = 3600, 2 / 0.5 =
// 4, 1 / 0.3 = 3.33 and so 4, and 2 / 2 = 1. An explicit -Frames stands whatever the step is.
// 2147483647 is the largest int32, so it must still fit as a seed.
const FAcceptedCase AcceptedCases[] = {
	{"NothingGivenPlaysTenSecondsUnseeded", "", 600, 1.0f / 60.0f, false, 0, "", "", false, false},
	{"SecondsAtTheDefaultStep", "-Seconds=60 -Seed=1", 3600, 1.0f / 60.0f, true, 1, "", "", false, false},
	{"NamesInAnyCase", "-seconds=2 -STEP=0.5 -seed=7", 4, 0.5f, true, 7, "", "", false, false},
	{"SecondsRoundUpToAWholeFrame", "-Seconds=1 -Step=0.3", 4, 0.3f, false, 0, "", "", false, false},
	{"AStepAsLongAsTheSpan", "-Seconds=2 -Step=2", 1, 2.0f, false, 0, "", "", false, false},
	{"FramesWithAStepLongerThanASecond", "-Frames=2 -Step=1e9", 2, 1e9f, false, 0, "", "", false, false},
	{"TheLargestSeed", "-Frames=1 -Seed=2147483647", 1, 1.0f / 60.0f, true, 2147483647, "", "", false, false},
	{"PathsMapAndFlagsKeptAsGiven", "-Map=Hollow -SavedDir=rel/dir -ProjectDir=. -NoSession -Verbose", 600,
	 1.0f / 60.0f, false, 0, "Hollow", "rel/dir", true, false},
	{"DoubleDashHelp", "--help", 600, 1.0f / 60.0f, false, 0, "", "", false, true},
	{"ShortHelp", "-h", 600, 1.0f / 60.0f, false, 0, "", "", false, true},
	{"HelpWinsOverABadOption", "-Bogus=1 -HELP", 600, 1.0f / 60.0f, false, 0, "", "", false, true},
};

class FLaunchCommandLineAccepts : public testing::TestWithParam<FAcceptedCase>
{
};

TEST_P(FLaunchCommandLineAccepts, GivesTheSettingsAsked)
{
	const FAcceptedCase& Case = GetParam();
	FLaunchOptions Options;
	FString Error;
	// Stops the test on failure, since the options mean nothing after a refused line.
	ASSERT_TRUE(FLaunchCommandLine::Parse(Split(Case.Line), Options, Error)) << TCHAR_TO_UTF8(*Error);
	EXPECT_EQ(Options.bShowUsage, Case.bShowUsage);
	if (Case.bShowUsage)
	{
		return;
	}
	EXPECT_EQ(Options.Frames, Case.Frames);
	// Compares within a few units in the last place, so a step that was rounded differently on its
	// way to float still matches.
	EXPECT_FLOAT_EQ(Options.Step, Case.Step);
	EXPECT_EQ(Options.bSeeded, Case.bSeeded);
	EXPECT_EQ(Options.Seed, Case.Seed);
	EXPECT_EQ(Options.Map, FString(UTF8_TO_TCHAR(Case.Map)));
	EXPECT_EQ(Options.SavedDir, FString(UTF8_TO_TCHAR(Case.SavedDir)));
	EXPECT_EQ(Options.bVerbose, Case.bVerbose);
}

INSTANTIATE_TEST_SUITE_P(Lines, FLaunchCommandLineAccepts, testing::ValuesIn(AcceptedCases),
						 [](const testing::TestParamInfo<FAcceptedCase>& Info) { return CaseName(Info.param.Name); });

// One refused line. The error must begin with Culprit and hold Form somewhere, both in matching
// case.
struct FRefusedCase
{
	const char* Line;
	/** The error names the argument at fault (this text) and the form it takes. */
	const char* Culprit;
	const char* Form;
};

// The numeric rows sit at the edges of the types: 2147483648 is one past the largest int32, 1e-60
// is too small for a float and 1e60 too large. A span of 1e30 seconds at the default step would
// need 6e31 frames. A step longer than the span is refused rather than rounded up to one frame,
// though an equal step is accepted above. In "-Seed=1 -seed=2" the second argument is blamed, as a
// repeat despite its case.
const FRefusedCase RefusedCases[] = {
	{"-Bogus=1", "-Bogus=1", "unknown option"},
	{"--seed 5", "--seed", "unknown option"},
	{"-Seed=1 5", "5", "unknown option"},
	{"-Seconds=abc", "-Seconds=abc", "-Seconds=S"},
	{"-Seconds=-5", "-Seconds=-5", "-Seconds=S"},
	{"-Seconds=0", "-Seconds=0", "-Seconds=S"},
	{"-Seconds=", "-Seconds=", "-Seconds=S"},
	{"-Seconds=inf", "-Seconds=inf", "-Seconds=S"},
	{"-Seconds=nan", "-Seconds=nan", "-Seconds=S"},
	{"-Seconds=2x", "-Seconds=2x", "-Seconds=S"},
	{"-Step=0", "-Step=0", "-Step=DT"},
	{"-Step=-0.5", "-Step=-0.5", "-Step=DT"},
	{"-Step=1e-60", "-Step=1e-60", "-Step=DT"},
	{"-Step=1e60", "-Step=1e60", "-Step=DT"},
	{"-Frames=0", "-Frames=0", "-Frames=N"},
	{"-Frames=1.5", "-Frames=1.5", "-Frames=N"},
	{"-Frames=-3", "-Frames=-3", "-Frames=N"},
	{"-Frames=2147483648", "-Frames=2147483648", "-Frames=N"},
	{"-Seed=abc", "-Seed=abc", "-Seed=N"},
	{"-Seed=-1", "-Seed=-1", "-Seed=N"},
	{"-Seed=2147483648", "-Seed=2147483648", "-Seed=N"},
	{"-Seed=0x10", "-Seed=0x10", "-Seed=N"},
	{"-Seed=1 -seed=2", "-seed=2", "-Seed=N"},
	{"-Seed", "-Seed", "-Seed=N"},
	{"-Verbose=1", "-Verbose=1", "-Verbose"},
	{"-Map=", "-Map=", "-Map=NAME"},
	{"-SavedDir=", "-SavedDir=", "-SavedDir=DIR"},
	{"-Seconds=5 -Frames=10", "-Frames", "-Seconds=S"},
	{"-Step=1e9 -Seconds=2", "-Step=1e9", "-Seconds=2"},
	{"-Seconds=1e-9", "-Seconds=1e-9", "default step"},
	{"-Seconds=1e30", "-Seconds=1e30", "-Seconds=S"},
};

class FLaunchCommandLineRefuses : public testing::TestWithParam<FRefusedCase>
{
};

TEST_P(FLaunchCommandLineRefuses, NamesTheArgumentAndItsForm)
{
	const FRefusedCase& Case = GetParam();
	FLaunchOptions Options;
	FString Error;
	ASSERT_FALSE(FLaunchCommandLine::Parse(Split(Case.Line), Options, Error));
	// Matching case proves that the argument is quoted as typed: "-seed=2" must not come back as
	// "-Seed=2".
	EXPECT_TRUE(Error.StartsWith(UTF8_TO_TCHAR(Case.Culprit), ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Error);
	EXPECT_TRUE(Error.Contains(UTF8_TO_TCHAR(Case.Form), ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Error);
}

// Test names come from the lines themselves, so two rows may not differ in punctuation alone:
// "-Seed=1" and "-Seed 1" would both become "_Seed_1".
INSTANTIATE_TEST_SUITE_P(Lines, FLaunchCommandLineRefuses, testing::ValuesIn(RefusedCases),
						 [](const testing::TestParamInfo<FRefusedCase>& Info) { return CaseName(Info.param.Line); });
} // namespace

TEST(FLaunchCommandLineUsage, ListsEveryOptionWithItsDefaultAndAnExample)
{
	const FString Usage = FLaunchCommandLine::GetUsage(TEXT("Wrenhollow"));
	for (const TCHAR* const Form : {TEXT("-ProjectDir=DIR"), TEXT("-SavedDir=DIR"), TEXT("-EngineDir=DIR"),
									TEXT("-Map=NAME"), TEXT("-Seed=N"), TEXT("-Frames=N"), TEXT("-Seconds=S"),
									TEXT("-Step=DT"), TEXT("-NoSession"), TEXT("-Verbose"), TEXT("--help")})
	{
		EXPECT_TRUE(Usage.Contains(Form, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(Form);
	}
	// These texts must agree with the initial values in FLaunchOptions, 600 frames and a step of
	// 1/60, and need changing along with them.
	EXPECT_TRUE(Usage.Contains(TEXT("default: 600"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Usage.Contains(TEXT("default: 1/60"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Usage.Contains(TEXT("Example:\n  Wrenhollow -Map=Hollow"), ESearchCase::CaseSensitive));

	// Every example argument the usage shows is itself accepted.
	const FString Lead = TEXT("Example:\n  Wrenhollow ");
	// Takes everything from the lead to the end of the text, so the example must stay the last
	// thing in the usage.
	const FString Example = Usage.Mid(Usage.Find(Lead) + Lead.Len());
	FLaunchOptions Options;
	FString Error;
	// TrimEnd drops a closing line break, which Split would otherwise leave attached to the last
	// argument.
	EXPECT_TRUE(FLaunchCommandLine::Parse(Split(TCHAR_TO_UTF8(*Example.TrimEnd())), Options, Error))
		<< TCHAR_TO_UTF8(*Error);
}
