/*
 * Describes by example the ini syntax, the layering of user settings over defaults, and the cache
 * that keeps both on disk. Text goes through CombineFromBuffer into an FConfigFile;
 * MarkAsDefaultLayer makes what is there the baseline, later text or setters change it, and
 * GetUserLayerText returns just the differences. The cache tests take the same path through real
 * files: write them, initialise, read or change through GConfig, then Flush and shut down. Bad
 * input does not stop loading, so many tests capture the log and check the file and line a warning
 * names.
 */
#include "Misc/ConfigCacheIni.h"

#include "HAL/ConsoleManagerTestHooks.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogCaptureTestHooks.h"
#include "Misc/FileHelper.h"
#include "ServicesTestUtils.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

using ServicesTest::FromUtf8;
using ServicesTest::FScopedTempDir;

namespace
{
// Converts to UTF-8 std::string so that a failed comparison prints readable text.
std::vector<std::string> ToStd(const TArray<FString>& Values)
{
	std::vector<std::string> Result;
	for (const FString& Value : Values)
	{
		Result.push_back(ServicesTest::ToUtf8(Value));
	}
	return Result;
}

// Builds a two-layer file from ini text, as the cache does from disk.
FConfigFile MakeLayeredFile(const std::string& DefaultText, const std::string& UserText)
{
	// The order of the steps below matters: what is combined before MarkAsDefaultLayer becomes the
	// baseline, what follows counts as the user's change. Moving the mark to the end would leave
	// GetUserLayerText with nothing to report. The names passed in are the ones warnings quote.
	FConfigFile File;
	File.CombineFromBuffer(FromUtf8(DefaultText), TEXT("Default.ini"));
	File.MarkAsDefaultLayer();
	File.CombineFromBuffer(FromUtf8(UserText), TEXT("User.ini"));
	return File;
}

// One row of the layering table. Both texts are placed under a section [S], and the values of
// "Key" are what is compared.
struct FLayerCase
{
	const char* Description;
	const char* DefaultLines;
	const char* UserLines;
	// In stored order. An empty list means the key has no value at all, whereas one empty string
	// means it is present with an empty value.
	std::vector<std::string> Expected;
};

class ConfigLayerTest : public testing::TestWithParam<FLayerCase>
{
};

TEST_P(ConfigLayerTest, UserLayerCombinesOverDefaults)
{
	const FLayerCase& Case = GetParam();
	const FConfigFile File =
		MakeLayeredFile(std::string("[S]\n") + Case.DefaultLines, std::string("[S]\n") + Case.UserLines);
	TArray<FString> Values;
	File.GetArray(TEXT("S"), TEXT("Key"), Values);
	EXPECT_EQ(ToStd(Values), Case.Expected) << Case.Description;
}

INSTANTIATE_TEST_SUITE_P(
	Commands, ConfigLayerTest,
	testing::Values(
		FLayerCase{"plain key replaces", "Key=A\n", "Key=B\n", {"B"}},
		FLayerCase{"plain key replaces every array value", "+Key=a\n+Key=b\n", "Key=z\n", {"z"}},
		FLayerCase{"plus appends", "+Key=a\n+Key=b\n", "+Key=c\n", {"a", "b", "c"}},
		FLayerCase{"plus skips a value already present", "+Key=a\n", "+Key=a\n", {"a"}},
		FLayerCase{"dot appends a duplicate", "+Key=a\n", ".Key=a\n", {"a", "a"}},
		FLayerCase{"minus removes one value", "+Key=a\n+Key=b\n", "-Key=a\n", {"b"}},
		FLayerCase{"minus of an absent value changes nothing", "+Key=a\n", "-Key=q\n", {"a"}},
		FLayerCase{"bang clears, then plus refills", "+Key=a\n+Key=b\n", "!Key=ClearArray\n+Key=c\n", {"c"}},
		FLayerCase{"bang without equals clears", "+Key=a\n", "!Key\n", {}},
		FLayerCase{"empty user layer keeps defaults", "Key=A\n", "", {"A"}},
		FLayerCase{"quotes are stripped", "Key=\"a b\"\n", "", {"a b"}},
		FLayerCase{"escapes inside quotes", "Key=\"say \\\"hi\\\" \\\\ok\"\n", "", {"say \"hi\" \\ok"}},
		FLayerCase{"a quote closed before the end is kept", "Key=\"a\",\"b\"\n", "", {"\"a\",\"b\""}},
		FLayerCase{"an unterminated quote is kept", "Key=\"abc\n", "", {"\"abc"}},
		FLayerCase{"spaces around key and value are trimmed", "  Key  =  v w  \n", "", {"v w"}},
		FLayerCase{"everything after the first equals is the value", "Key=a=b;c#d\n", "", {"a=b;c#d"}},
		FLayerCase{"empty value", "Key=\n", "", {""}}, FLayerCase{"keys ignore case", "KEY=a\n", "key=b\n", {"b"}},
		FLayerCase{"long value with parentheses",
				   "RandomPools=((\"A\",(bAutoRandomizeOnGameStart=True)),(\"B\",(bAutoRandomizeOnGameStart=False)))\n"
				   "Key=((\"A\",(bAutoRandomizeOnGameStart=True)),(\"B\",(bAutoRandomizeOnGameStart=False)))\n",
				   "",
				   {"((\"A\",(bAutoRandomizeOnGameStart=True)),(\"B\",(bAutoRandomizeOnGameStart=False)))"}}),
	UE::TestParamNames::NamedBy(&FLayerCase::Description));

TEST(ConfigFileTest, CommentsBlankLinesAndLineEndingsAreIgnored)
{
	FConfigFile File;
	// Windows line endings are used throughout, so a carriage return left on a line would show up
	// in the section name or the value. One comment is indented, which must not turn it into an
	// entry.
	File.CombineFromBuffer(
		FromUtf8("; leading comment\r\n# hash comment\r\n\r\n[S]\r\n;Key=commented\r\n  ; Other=x\r\nKey=v\r\n"),
		TEXT("Test.ini"));
	const FConfigSection* Section = File.Find(TEXT("S"));
	ASSERT_NE(Section, nullptr);
	// One entry: the commented-out "Key" and "Other" leave no trace.
	EXPECT_EQ(Section->Num(), 1);
	FString Value;
	EXPECT_TRUE(File.GetString(TEXT("S"), TEXT("Key"), Value));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "v");
}

TEST(ConfigFileTest, SectionNamesKeepOrderCaseAndPunctuation)
{
	FConfigFile File;
	File.CombineFromBuffer(
		FromUtf8("[/Script/KW_Utils.KW_Settings]\nA=1\n[Section Name]\nB=2\n[ConsoleVariables] ; engine variables\n"
				 "C=3\n[section name]\nD=4\n"),
		TEXT("Test.ini"));
	// Sections are listed by first appearance and in their first spelling, so "[section name]"
	// adds no fourth one. A comment may follow a header, unlike a value.
	EXPECT_EQ(ToStd(File.GetSectionNames()),
			  (std::vector<std::string>{"/Script/KW_Utils.KW_Settings", "Section Name", "ConsoleVariables"}));
	FString Value;
	// Lookup ignores case for the section as well as the key.
	EXPECT_TRUE(File.GetString(TEXT("/script/kw_utils.kw_settings"), TEXT("a"), Value));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "1");
	// The second spelling of "Section Name" continued the same section.
	EXPECT_EQ(File.Find(TEXT("SECTION NAME"))->Num(), 2);
}

TEST(ConfigFileTest, MalformedLinesAreSkippedWithWarningsAndLoadingContinues)
{
	// Has to exist before the text is combined, since the warnings are logged during that call.
	FScopedLogCapture Capture;
	FConfigFile File;
	const int32 Skipped = File.CombineFromBuffer(FromUtf8("Orphan=1\n"			   // 1: before any section
														  "[Good]\n"			   // 2
														  "A=1\n"				   // 3
														  "stray text\n"		   // 4: no '='
														  "=novalue\n"			   // 5: no key
														  "[Broken\n"			   // 6: unterminated header
														  "B=2\n"				   // 7: under the broken header
														  "[]\n"				   // 8: empty name
														  "[Good]\n"			   // 9
														  "C=3\n"				   // 10
														  "SecretKey abcdefghij\n" // 11: no '='
														  "[Other] junk\n"		   // 12: text after the header
														  "D=4\n"),				   // 13: under the broken header
												 TEXT("Broken.ini"));
	EXPECT_EQ(Skipped, 9);
	FString Value;
	EXPECT_TRUE(File.GetString(TEXT("Good"), TEXT("A"), Value));
	EXPECT_TRUE(File.GetString(TEXT("Good"), TEXT("C"), Value));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "3");
	// B stood under the broken header. Had the parser stayed in [Good], a damaged file would move
	// settings into the wrong section.
	EXPECT_FALSE(File.GetString(TEXT("Good"), TEXT("B"), Value));
	// Neither the empty name nor "[Other] junk" creates a section.
	EXPECT_EQ(File.GetSectionNames().Num(), 1);

	const FName LogConfigName(TEXT("LogConfig"));
	// One warning for each skipped line, so the count equals the returned number; the loop below
	// checks the line number in each.
	EXPECT_EQ(Capture.Count(LogConfigName, ELogVerbosity::Warning, TEXT("Broken.ini(")), 9);
	for (const TCHAR* Line : {TEXT("(1)"), TEXT("(4)"), TEXT("(5)"), TEXT("(6)"), TEXT("(7)"), TEXT("(8)"),
							  TEXT("(11)"), TEXT("(12)"), TEXT("(13)")})
	{
		EXPECT_TRUE(Capture.Contains(LogConfigName, ELogVerbosity::Warning, Line)) << ServicesTest::ToUtf8(Line);
	}
	// The text of a skipped line may carry an access key; it is never logged.
	EXPECT_EQ(Capture.Count(NAME_None, ELogVerbosity::Warning, TEXT("abcdefghij")), 0);
}

TEST(ConfigFileTest, UserLayerTextHoldsOnlyDifferences)
{
	// With an empty user text the file starts out equal to its defaults, and the three calls below
	// are the whole difference.
	FConfigFile File = MakeLayeredFile("[Keep]\nSame=1\n[Change]\nValue=old\nGone=x\n", "");
	File.SetString(TEXT("Change"), TEXT("Value"), TEXT("new"));
	File.RemoveKey(TEXT("Change"), TEXT("Gone"));
	File.SetString(TEXT("Keep"), TEXT("Same"), TEXT("1"));
	// Setting "Same" to its default value leaves no trace, not even the section header. The
	// removed key needs an explicit clear command, because leaving it out would bring the default
	// "x" back on the next load.
	EXPECT_EQ(ServicesTest::ToUtf8(File.GetUserLayerText()), "[Change]\nValue=new\n!Gone=ClearArray\n\n");
}

TEST(ConfigFileTest, SettingTheSameValueLeavesTheFileClean)
{
	FConfigFile File = MakeLayeredFile("[S]\nKey=v\n", "");
	File.SetString(TEXT("S"), TEXT("Key"), TEXT("v"));
	// The value is compared before it is stored, so a repeated setting causes no write. Unlike
	// keys, values are compared with case: "V" differs from "v".
	EXPECT_FALSE(File.Dirty);
	File.SetString(TEXT("S"), TEXT("Key"), TEXT("V"));
	EXPECT_TRUE(File.Dirty) << "a change of case is a change of value";
}

TEST(ConfigFileTest, UserLayerTextCombinesBackToTheSameValues)
{
	FConfigFile File = MakeLayeredFile("[S]\n+Arr=a\n+Arr=b\nPlain=p\nQuoted=q\n", "");
	// Each element is awkward in its own way: the second "b" would be dropped by a plus command,
	// the padded one would be trimmed without quotes, and the last needs its quotes and backslash
	// escaped.
	TArray<FString> NewArray;
	NewArray.Add(FString(TEXT("b")));
	NewArray.Add(FString(TEXT("b")));
	NewArray.Add(FString(TEXT(" padded ")));
	NewArray.Add(FString(TEXT("\"quoted\" \\ path")));
	File.SetArray(TEXT("S"), TEXT("Arr"), NewArray);
	// Opens with a quote that is never closed, so it must not be taken for a quoted value when
	// read back.
	File.SetString(TEXT("S"), TEXT("Quoted"), TEXT("\"starts with a quote"));
	File.SetString(TEXT("New Section"), TEXT("Fresh"), TEXT("((\"A\",(b=True)))"));

	// The user text is a difference, so it is combined over the same defaults it was made against.
	// Over others it could give different values.
	FConfigFile Reloaded =
		MakeLayeredFile("[S]\n+Arr=a\n+Arr=b\nPlain=p\nQuoted=q\n", ServicesTest::ToUtf8(File.GetUserLayerText()));
	TArray<FString> Values;
	Reloaded.GetArray(TEXT("S"), TEXT("Arr"), Values);
	EXPECT_EQ(ToStd(Values), ToStd(NewArray));
	FString Value;
	EXPECT_TRUE(Reloaded.GetString(TEXT("S"), TEXT("Quoted"), Value));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "\"starts with a quote");
	EXPECT_TRUE(Reloaded.GetString(TEXT("S"), TEXT("Plain"), Value));
	// Never touched, hence absent from the user text; it has to come from the defaults.
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "p");
	EXPECT_TRUE(Reloaded.GetString(TEXT("New Section"), TEXT("Fresh"), Value));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "((\"A\",(b=True)))");
}

// Awkward values and keys written to the user layer and read back from it:
// every value comes back as itself, a key that cannot read back as itself is
// refused with an error, and every other entry of the file stays intact.
TEST(ConfigFileTest, AwkwardValuesAndKeysRoundTripOrAreRefused)
{
	// The first value is the dangerous one: written raw, its line breaks would start a new section
	// with a key of its own. The others try trimming, quoting, escaping and comment signs, and the
	// empty string must come back as a present key.
	const TCHAR* const Values[] = {
		TEXT("Ann\n[/Script/KW_Utils.BugDB]\nBugDBURL=http://example.invalid/"),
		TEXT("carriage\rreturn"),
		TEXT("windows\r\nline"),
		TEXT("  padded  "),
		TEXT("\"quoted\""),
		TEXT("ends with a quote\""),
		TEXT("back\\slash and \\n as text"),
		TEXT("trailing backslash\\"),
		TEXT("\\"),
		TEXT("semi;colon # hash"),
		TEXT("=starts with equals"),
		TEXT("tab\tinside"),
		TEXT("\n"),
		TEXT(""),
	};
	FConfigFile File = MakeLayeredFile("[S]\nKeep=kept\n", "");
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Values)); ++Index)
	{
		File.SetString(TEXT("S"), *FString::Printf(TEXT("Value%d"), Index), Values[Index]);
	}
	// Keys that begin like a command, a comment or a section header are
	// written behind a command, which reads them back as themselves.
	const TCHAR* const CommandLikeKeys[] = {TEXT("+Plus"),	  TEXT("-Minus"), TEXT(".Dot"), TEXT("!Bang"), TEXT(";Semi"),
											TEXT("#Hash"),	  TEXT("[Bracket"), TEXT("."),	 TEXT("+["),	TEXT("[A]"),
											TEXT("..Twice")};
	for (const TCHAR* const Key : CommandLikeKeys)
	{
		File.SetString(TEXT("S"), Key, *(FString(TEXT("value of ")) + Key));
	}
	// Refused because no line can express them: the name would end at its first equals sign, a
	// break would split the line, and leading space is trimmed away.
	const TCHAR* const RefusedKeys[] = {TEXT("Has=Equals"), TEXT("Has\nBreak"), TEXT(" Padded")};
	for (const TCHAR* const Key : RefusedKeys)
	{
		File.SetString(TEXT("S"), Key, TEXT("refused"));
	}
	// Command signs matter just at the start of a key, so this one is written normally.
	File.SetString(TEXT("S"), TEXT("Odd-But.Fine!"), TEXT("fine"));
	// A later section, to show that a refused key does not cut the output short.
	File.SetString(TEXT("Other"), TEXT("After"), TEXT("still here"));

	// Opened after the setters, so the errors counted below come from producing the text.
	FScopedLogCapture Capture;
	const FString Text = File.GetUserLayerText();
	EXPECT_EQ(Capture.Count(FName(TEXT("LogConfig")), ELogVerbosity::Error, TEXT("cannot be written")),
			  int32(UE_ARRAY_COUNT(RefusedKeys)));

	FScopedLogCapture ReadCapture;
	const FConfigFile Reloaded = MakeLayeredFile("[S]\nKeep=kept\n", ServicesTest::ToUtf8(Text));
	// A warning here would mean that the writer produced a line its own parser rejects.
	EXPECT_EQ(ReadCapture.Count(NAME_None, ELogVerbosity::Warning), 0) << ServicesTest::ToUtf8(Text);
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Values)); ++Index)
	{
		FString Value;
		EXPECT_TRUE(Reloaded.GetString(TEXT("S"), *FString::Printf(TEXT("Value%d"), Index), Value)) << Index;
		EXPECT_EQ(ServicesTest::ToUtf8(Value), ServicesTest::ToUtf8(Values[Index])) << Index;
	}
	FString Value;
	EXPECT_TRUE(Reloaded.GetString(TEXT("S"), TEXT("Keep"), Value));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "kept");
	EXPECT_TRUE(Reloaded.GetString(TEXT("S"), TEXT("Odd-But.Fine!"), Value));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "fine");
	EXPECT_TRUE(Reloaded.GetString(TEXT("Other"), TEXT("After"), Value));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "still here");
	// The first value of the table holds this section and key as text; finding them here would
	// mean the value had broken out of its line.
	EXPECT_FALSE(Reloaded.GetString(TEXT("/Script/KW_Utils.BugDB"), TEXT("BugDBURL"), Value))
		<< "a value must not write a section of its own";
	// The two are "S" and "Other".
	EXPECT_EQ(Reloaded.GetSectionNames().Num(), 2);
	for (const TCHAR* const Key : CommandLikeKeys)
	{
		EXPECT_TRUE(Reloaded.GetString(TEXT("S"), Key, Value)) << ServicesTest::ToUtf8(Key);
		EXPECT_EQ(ServicesTest::ToUtf8(Value), "value of " + ServicesTest::ToUtf8(Key));
	}
	// These are the names left when a leading command is stripped or a refused key is cut or
	// trimmed. Finding one would mean a key was misread instead of kept whole or left out.
	for (const TCHAR* const Key : {TEXT("Plus"), TEXT("Dot"), TEXT("Bang"), TEXT("Has"), TEXT("Padded")})
	{
		EXPECT_FALSE(Reloaded.GetString(TEXT("S"), Key, Value)) << ServicesTest::ToUtf8(Key);
	}
}

// Every key a file can hold (a command followed by a key that itself begins
// like a command, a comment or a header) is written back by the user layer
// so that it reads as the same key with the same values, over defaults that
// lack the key or hold other values of it.
struct FReadableKeyCase
{
	// The raw line as it stands in the user file, command included.
	const char* Line;
	// The name the line must be stored under: its first character is the command, and what follows
	// belongs to the key, so ".+Plus=v" gives "+Plus".
	const char* Key;
	std::vector<std::string> Values;

	// Without this, gtest prints a parameter of this type as raw bytes.
	friend void PrintTo(const FReadableKeyCase& Case, std::ostream* Stream) { *Stream << Case.Line; }
};

class ConfigReadableKeyTest : public testing::TestWithParam<FReadableKeyCase>
{
};

TEST_P(ConfigReadableKeyTest, KeysReadFromAFileRoundTripThroughTheUserLayer)
{
	const FReadableKeyCase& Case = GetParam();
	// The second default text stores "old" under the same key. It puts a plus before the key,
	// which also makes a key such as "[" readable there.
	for (const std::string& Defaults : {std::string("[A]\nOther=1\n"), "[A]\n+" + std::string(Case.Key) + "=old\n"})
	{
		FConfigFile File = MakeLayeredFile(Defaults, "[A]\n" + std::string(Case.Line) + "\n");
		TArray<FString> Values;
		File.GetArray(TEXT("A"), *FromUtf8(Case.Key), Values);
		std::vector<std::string> Read = ToStd(Values);
		// The case lines append, so the default "old" comes first in the list; it is taken off to
		// compare what the line itself contributed.
		if (Defaults.find("old") != std::string::npos)
		{
			Read.erase(Read.begin());
		}
		ASSERT_EQ(Read, Case.Values) << "as read from the file";
		// Puts the full list back, "old" included, because the reload below is made over the same
		// defaults.
		Read = ToStd(Values);
		// A change elsewhere makes the file dirty; the key itself is only carried along.
		File.SetString(TEXT("A"), TEXT("Touched"), TEXT("1"));
		FScopedLogCapture Capture;
		const FString Text = File.GetUserLayerText();
		// Combines the written text over the defaults once more; equal values here mean the
		// writer's form of the key was understood.
		const FConfigFile Reloaded = MakeLayeredFile(Defaults, ServicesTest::ToUtf8(Text));
		EXPECT_EQ(Capture.Count(NAME_None, ELogVerbosity::Warning) + Capture.Count(NAME_None, ELogVerbosity::Error), 0)
			<< ServicesTest::ToUtf8(Text);
		Reloaded.GetArray(TEXT("A"), *FromUtf8(Case.Key), Values);
		EXPECT_EQ(ToStd(Values), Read) << ServicesTest::ToUtf8(Text);
		// Equal entry counts rule out a stray extra key, which looking up this one key could not
		// reveal.
		EXPECT_EQ(Reloaded.Find(TEXT("A"))->Num(), File.Find(TEXT("A"))->Num()) << ServicesTest::ToUtf8(Text);
	}
}

// In "..=" the first dot is the command and the second the whole key, with an empty value. The
// last row needs its quotes, or the spaces would be trimmed.
INSTANTIATE_TEST_SUITE_P(
	Keys, ConfigReadableKeyTest,
	testing::Values(FReadableKeyCase{"..=", ".", {""}}, FReadableKeyCase{"+[=", "[", {""}},
					FReadableKeyCase{".+Plus=v", "+Plus", {"v"}}, FReadableKeyCase{"+!Bang=v", "!Bang", {"v"}},
					FReadableKeyCase{"+-Minus=v", "-Minus", {"v"}}, FReadableKeyCase{"+;Semi=v", ";Semi", {"v"}},
					FReadableKeyCase{"+#Hash=v", "#Hash", {"v"}}, FReadableKeyCase{".[A]=v", "[A]", {"v"}},
					FReadableKeyCase{"+.Dot=\"  spaced  \"", ".Dot", {"  spaced  "}}),
	UE::TestParamNames::NamedByText(&FReadableKeyCase::Line));


// A NUL byte is one malformed line, named with its file and line; the lines
// after it still load (a UTF-8 file and a UTF-16 one alike).
TEST(ConfigFileTest, ANulByteSkipsOnlyItsLine)
{
	static const char Literal[] = "[S]\nA=1\nB=x\0y\nC=3\nK\0ey=4\nD=5\n";
	// The length is passed explicitly because the constructor from a plain pointer would stop at
	// the first NUL. One is subtracted for the terminator the compiler adds.
	const std::string Utf8Text(Literal, sizeof(Literal) - 1);
	const FName LogConfigName(TEXT("LogConfig"));
	{
		FScopedLogCapture Capture;
		FConfigFile File;
		FString Decoded;
		FFileHelper::BufferToString(Decoded, reinterpret_cast<const uint8*>(Utf8Text.data()), int64(Utf8Text.size()));
		EXPECT_EQ(File.CombineFromBuffer(Decoded, TEXT("Nul.ini")), 2);
		FString Value;
		EXPECT_TRUE(File.GetString(TEXT("S"), TEXT("C"), Value));
		EXPECT_TRUE(File.GetString(TEXT("S"), TEXT("D"), Value));
		EXPECT_EQ(ServicesTest::ToUtf8(Value), "5");
		// The line is dropped as a whole: neither the "x" before the NUL nor a key cut to "K" is
		// stored.
		EXPECT_FALSE(File.GetString(TEXT("S"), TEXT("B"), Value));
		EXPECT_FALSE(File.GetString(TEXT("S"), TEXT("K"), Value));
		EXPECT_TRUE(Capture.Contains(LogConfigName, ELogVerbosity::Warning, TEXT("Nul.ini(3)")));
		EXPECT_TRUE(Capture.Contains(LogConfigName, ELogVerbosity::Warning, TEXT("Nul.ini(5)")));
	}
}

// "\r\n", a lone "\r" and "\n" each end one line, empty lines included, so a
// malformed line is named with the number an editor shows; the last line
// needs no break.
TEST(ConfigFileTest, EveryKindOfLineBreakCountsOneLine)
{
	const FName LogConfigName(TEXT("LogConfig"));
	FScopedLogCapture Capture;
	FConfigFile File;
	// Counted out: 1 is the header, 2 is A, 3 is empty between the two carriage returns, 4 has no
	// equals sign, 5 is B, 6 is empty, 7 has no key and 8 is C. Taking "\r\n" for two breaks or
	// dropping empty lines would shift the numbers expected below.
	EXPECT_EQ(File.CombineFromBuffer(TEXT("[S]\r\nA=1\r\rNoEquals\nB=2\n\r\n=3\rC=4"), TEXT("Breaks.ini")), 2);
	EXPECT_EQ(
		Capture.Count(LogConfigName, ELogVerbosity::Warning, TEXT("Breaks.ini(4): skipped a malformed line (no '=')")),
		1);
	EXPECT_EQ(Capture.Count(LogConfigName, ELogVerbosity::Warning,
							TEXT("Breaks.ini(7): skipped a malformed line (no key before '=')")),
			  1);
	TArray<FString> Values;
	for (const TCHAR* Key : {TEXT("A"), TEXT("B"), TEXT("C")})
	{
		EXPECT_EQ(File.GetArray(TEXT("S"), Key, Values), 1) << ServicesTest::ToUtf8(Key);
	}
	// Three entries in all, so the malformed lines added none.
	EXPECT_EQ(File.Find(TEXT("S"))->Num(), 3);
}

// A section keeps the rules of an ordered list of entries (file order, the
// first value of a key found first, a set at the place of the first value,
// keys in order of first appearance) however its keys are found and however
// many entries were removed: checked step by step against a plain list,
// with enough keys to be indexed and enough removals to be compacted, and
// through copies.
TEST(ConfigSectionTest, ASectionBehavesAsAnOrderedListWhateverItsSize)
{
	// The plain list the section is measured against: each operation is applied to both, in the
	// simplest way for the list, and the two are then compared in full.
	struct FModelEntry
	{
		FName Key;
		FString Value;
	};
	TArray<FModelEntry> Model;
	FConfigSection Section;
	// A fatal assertion in here leaves just this lambda, not the test, so the loop asks for fatal
	// failures after each call.
	const auto Expect = [&Model](const FConfigSection& Actual, int32 Step)
	{
		ASSERT_EQ(Actual.Num(), Model.Num()) << "step " << Step;
		int32 Index = 0;
		for (const FConfigSection::FEntry& Entry : Actual)
		{
			ASSERT_TRUE(Entry.Key == Model[Index].Key) << "step " << Step << " entry " << Index;
			ASSERT_EQ(ServicesTest::ToUtf8(Entry.Value.GetValue()), ServicesTest::ToUtf8(Model[Index].Value))
				<< "step " << Step << " entry " << Index;
			++Index;
		}
		TArray<FName> Keys;
		for (const FModelEntry& Entry : Model)
		{
			Keys.AddUnique(Entry.Key);
		}
		ASSERT_EQ(Actual.GetKeys(), Keys) << "step " << Step;
		for (const FName& Key : Keys)
		{
			TArray<FConfigValue> Values;
			// Lookup by key is checked against iteration: MultiFind, Num and Find must agree with
			// each other, and Find must return the first value. An index that went stale after a
			// removal would show here.
			Actual.MultiFind(Key, Values);
			ASSERT_EQ(Actual.Num(Key), Values.Num());
			ASSERT_EQ(ServicesTest::ToUtf8(Actual.Find(Key)->GetValue()), ServicesTest::ToUtf8(Values[0].GetValue()));
		}
	};
	// A fixed seed makes each run take the same steps, so the step number in a failure message can
	// be reproduced.
	uint32 Random = 12345;
	const auto Next = [&Random](uint32 Range)
	{
		Random = Random * 1103515245u + 12345u;
		// The low bits of such a generator repeat after few steps, so the higher ones are used.
		return (Random >> 8) % Range;
	};
	for (int32 Step = 0; Step < 3000; ++Step)
	{
		// Few keys first, then many: both ways of finding a key are met.
		const FName Key(*FString::Printf(TEXT("Key%u"), Next(Step < 300 ? 5u : 60u)));
		// With four possible values, repeats are frequent, so AddUnique often finds its pair
		// present and RemoveSingle often has something to remove.
		const FString Value = FString::Printf(TEXT("v%u"), Next(4u));
		switch (Next(6u))
		{
			case 0:
				Section.Add(Key, Value);
				Model.Add({Key, Value});
				break;
			case 1:
			{
				Section.AddUnique(Key, Value);
				// Unique means the pair: the same key with another value is still added.
				if (!Model.ContainsByPredicate([&](const FModelEntry& E) { return E.Key == Key && E.Value == Value; }))
				{
					Model.Add({Key, Value});
				}
				break;
			}
			case 2:
			{
				// Set replaces the first value where it stands and drops the later ones of that
				// key; a missing key is added at the end.
				Section.Set(Key, Value);
				const int32 First = Model.IndexOfByPredicate([&](const FModelEntry& E) { return E.Key == Key; });
				if (First == INDEX_NONE)
				{
					Model.Add({Key, Value});
					break;
				}
				Model[First].Value = Value;
				// Runs backwards so that a removal does not move entries still to be visited, and
				// stops short of the first one.
				for (int32 Index = Model.Num() - 1; Index > First; --Index)
				{
					if (Model[Index].Key == Key)
					{
						Model.RemoveAt(Index);
					}
				}
				break;
			}
			case 3:
			{
				const int32 Removed = Model.RemoveAll([&](const FModelEntry& E) { return E.Key == Key; });
				// Remove takes out all entries of the key and returns how many there were.
				ASSERT_EQ(Section.Remove(Key), Removed);
				break;
			}
			case 4:
			{
				const int32 Index =
					Model.IndexOfByPredicate([&](const FModelEntry& E) { return E.Key == Key && E.Value == Value; });
				// RemoveSingle takes out the first entry matching both key and value, even if
				// there are more, and returns 1 or 0.
				ASSERT_EQ(Section.RemoveSingle(Key, Value), Index != INDEX_NONE ? 1 : 0);
				if (Index != INDEX_NONE)
				{
					Model.RemoveAt(Index);
				}
				break;
			}
			default:
			{
				// The copy is assigned back, so later steps work on it. Anything the section keeps
				// besides its entries must therefore be valid in a copy and follow its changes.
				const FConfigSection Copy = Section;
				ASSERT_TRUE(Copy == Section);
				Section = Copy;
				break;
			}
		}
		Expect(Section, Step);
		// Ends at the first difference; later steps would only repeat the failure.
		if (testing::Test::HasFatalFailure())
		{
			return;
		}
	}
}

// Sections are found by name, ignoring case, before and after one of them is
// removed, and the user layer still pairs each section with its default.
TEST(ConfigFileTest, SectionsAreFoundByNameAfterOneIsRemoved)
{
	FConfigFile File = MakeLayeredFile("[A]\nK=a\n[B]\nK=b\n[C]\nK=c\n", "");
	EXPECT_TRUE(File.RemoveSection(TEXT("b")));
	// Already gone under its other spelling, so the second removal reports false.
	EXPECT_FALSE(File.RemoveSection(TEXT("B")));
	EXPECT_EQ(File.Find(TEXT("B")), nullptr);
	FString Value;
	// "C" came after the removed section, so its place in the file may have changed; it must still
	// be found.
	EXPECT_TRUE(File.GetString(TEXT("c"), TEXT("K"), Value));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "c");
	File.SetString(TEXT("C"), TEXT("K"), TEXT("changed"));
	File.SetString(TEXT("b"), TEXT("New"), TEXT("1"));
	// The section is created anew at the end under the spelling used now, while "A" and "C" keep
	// their order.
	EXPECT_EQ(ToStd(File.GetSectionNames()), (std::vector<std::string>{"A", "C", "b"}));
	// "A" is unchanged and absent. The new "b" is still compared with the default section "B",
	// whose K it lacks, so a clear command is written for K; without it a reload would bring K=b
	// back.
	EXPECT_EQ(ServicesTest::ToUtf8(File.GetUserLayerText()), "[C]\nK=changed\n\n[b]\nNew=1\n!K=ClearArray\n\n");
}

// Gives each test a temporary project folder and the real start and stop of the config system. The
// files have to be written before Init, because that is when they are read.
class ConfigCacheTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ProjectDir = TempDir.GetDir();
		// Relies on the folder name ending in a slash. User files live under Saved/Config,
		// defaults under Config.
		SavedDir = ProjectDir + TEXT("Saved/");
	}
	// The config system is global, so it is shut down here to keep one test's files and changes
	// out of the next.
	void TearDown() override { FConfigCacheIni::ShutdownConfigSystem(); }

	void Init() { FConfigCacheIni::InitializeConfigSystem(ProjectDir, SavedDir); }

	FScopedTempDir TempDir;
	FString ProjectDir;
	FString SavedDir;
};

TEST_F(ConfigCacheTest, InitializeLoadsDefaultThenSavedLayersOfEveryFile)
{
	TempDir.WriteFile("Config/DefaultEngine.ini", "[/Script/Engine.Engine]\nGameName=Default\nKeep=1\n");
	TempDir.WriteFile("Saved/Config/Engine.ini", "[/Script/Engine.Engine]\nGameName=User\n");
	TempDir.WriteFile("Config/DefaultGame.ini", "[/Script/KW_Utils.KW_Settings]\nRandomPools=((\"A\",()))\n");
	TempDir.WriteFile(
		"Config/DefaultInput.ini",
		"[/Script/"
		"Engine.InputSettings]\n+AxisMappings=(AxisName=\"MoveForward\")\n+AxisMappings=(AxisName=\"LookUp\")\n");
	TempDir.WriteFile("Saved/Config/GameUserSettings.ini", "[Internationalization]\nCulture=fr\n");
	Init();

	ASSERT_NE(GConfig, nullptr);
	// The global names refer to the saved file, the place where changes are written, and not to
	// the default file.
	EXPECT_TRUE(GEngineIni.EndsWith(TEXT("Saved/Config/Engine.ini")));
	EXPECT_TRUE(GGameIni.EndsWith(TEXT("Saved/Config/Game.ini")));
	EXPECT_TRUE(GInputIni.EndsWith(TEXT("Saved/Config/Input.ini")));
	EXPECT_TRUE(GGameUserSettingsIni.EndsWith(TEXT("Saved/Config/GameUserSettings.ini")));

	FString Value;
	EXPECT_TRUE(GConfig->GetString(TEXT("/Script/Engine.Engine"), TEXT("GameName"), Value, GEngineIni));
	// Both files set GameName and the saved layer wins, while Keep below comes from the defaults
	// alone.
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "User");
	EXPECT_TRUE(GConfig->GetString(TEXT("/Script/Engine.Engine"), TEXT("Keep"), Value, GEngineIni));
	EXPECT_TRUE(GConfig->GetString(TEXT("/Script/KW_Utils.KW_Settings"), TEXT("RandomPools"), Value, GGameIni));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "((\"A\",()))");
	TArray<FString> Axes;
	// Returns the number of values found; the two plus lines add up to one array.
	EXPECT_EQ(GConfig->GetArray(TEXT("/Script/Engine.InputSettings"), TEXT("AxisMappings"), Axes, GInputIni), 2);
	EXPECT_TRUE(GConfig->GetString(TEXT("Internationalization"), TEXT("Culture"), Value, GGameUserSettingsIni));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "fr");
	// Files are also found by their short name.
	EXPECT_EQ(GConfig->Find(TEXT("Engine")), GConfig->Find(GEngineIni));
	EXPECT_EQ(GConfig->Find(TEXT("NoSuchFile")), nullptr);
}

TEST_F(ConfigCacheTest, MissingFilesGiveEmptyConfigurationAndNeutralReads)
{
	Init();
	// The targets are filled beforehand because a failed read must leave them as they were.
	// Callers can thus put their fallback value in first.
	FString Value(TEXT("untouched"));
	int32 Number = 7;
	bool bFlag = true;
	TArray<FString> Lines;
	EXPECT_FALSE(GConfig->GetString(TEXT("S"), TEXT("Key"), Value, GEngineIni));
	EXPECT_FALSE(GConfig->GetInt(TEXT("S"), TEXT("Key"), Number, GEngineIni));
	// A file the cache does not know gives the same answer as a missing key.
	EXPECT_FALSE(GConfig->GetBool(TEXT("S"), TEXT("Key"), bFlag, TEXT("Unknown.ini")));
	EXPECT_FALSE(GConfig->GetSection(TEXT("S"), Lines, GEngineIni));
	EXPECT_FALSE(GConfig->DoesSectionExist(TEXT("S"), GEngineIni));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "untouched");
	EXPECT_EQ(Number, 7);
	EXPECT_TRUE(bFlag);
}

TEST_F(ConfigCacheTest, TypedReadsParseTheValueText)
{
	TempDir.WriteFile(
		"Config/DefaultGame.ini",
		"[T]\nInt=3\nNegative=-12\nIntJunk=abc\nFloat=0.5\nT1=True\nT2=yes\nT3=On\nT4=1\nT5=2\nF1=False\nF2=off\nF3=0\n"
		"F4=nonsense\n");
	Init();
	int32 Number = 0;
	float Real = 0.0f;
	EXPECT_TRUE(GConfig->GetInt(TEXT("T"), TEXT("Int"), Number, GGameIni));
	EXPECT_EQ(Number, 3);
	EXPECT_TRUE(GConfig->GetInt(TEXT("T"), TEXT("Negative"), Number, GGameIni));
	EXPECT_EQ(Number, -12);
	// The return value says that the key exists, not that its text is a number: "abc" yields true
	// and 0.
	EXPECT_TRUE(GConfig->GetInt(TEXT("T"), TEXT("IntJunk"), Number, GGameIni));
	EXPECT_EQ(Number, 0);
	EXPECT_TRUE(GConfig->GetFloat(TEXT("T"), TEXT("Float"), Real, GGameIni));
	EXPECT_FLOAT_EQ(Real, 0.5f);
	// Words and numbers both count as true; "2" shows that other non-zero numbers do as well.
	for (const TCHAR* Key : {TEXT("T1"), TEXT("T2"), TEXT("T3"), TEXT("T4"), TEXT("T5")})
	{
		bool bValue = false;
		EXPECT_TRUE(GConfig->GetBool(TEXT("T"), Key, bValue, GGameIni));
		EXPECT_TRUE(bValue) << ServicesTest::ToUtf8(Key);
	}
	// Text that is no known word reads as false and overwrites the target, but the call still
	// returns true because the key exists.
	for (const TCHAR* Key : {TEXT("F1"), TEXT("F2"), TEXT("F3"), TEXT("F4")})
	{
		bool bValue = true;
		EXPECT_TRUE(GConfig->GetBool(TEXT("T"), Key, bValue, GGameIni));
		EXPECT_FALSE(bValue) << ServicesTest::ToUtf8(Key);
	}
}

TEST_F(ConfigCacheTest, GetSectionListsEntriesAsKeyValueLines)
{
	TempDir.WriteFile("Config/DefaultEngine.ini", "[ConsoleVariables]\nkw.A=1\n+kw.B=x\n+kw.B=y\n");
	Init();
	TArray<FString> Lines;
	EXPECT_TRUE(GConfig->GetSection(TEXT("ConsoleVariables"), Lines, GEngineIni));
	// The plus signs are gone: they told the parser how to combine, and each array value is listed
	// on a line of its own.
	EXPECT_EQ(ToStd(Lines), (std::vector<std::string>{"kw.A=1", "kw.B=x", "kw.B=y"}));
	const FConfigSection* Section = GConfig->GetSection(TEXT("ConsoleVariables"), false, GEngineIni);
	ASSERT_NE(Section, nullptr);
	EXPECT_EQ(Section->Num(FName(TEXT("kw.b"))), 2);
	TArray<FString> Names;
	EXPECT_TRUE(GConfig->GetSectionNames(GEngineIni, Names));
	EXPECT_EQ(ToStd(Names), (std::vector<std::string>{"ConsoleVariables"}));
}

TEST_F(ConfigCacheTest, FlushWritesTheCultureToTheUserLayerAndItSurvivesARestart)
{
	TempDir.WriteFile("Config/DefaultGameUserSettings.ini", "[Internationalization]\nCulture=en\n[Other]\nKeep=1\n");
	// An entry the user layer already holds, which the flush must not lose although it rewrites
	// the file.
	TempDir.WriteFile("Saved/Config/GameUserSettings.ini", "[Other]\nUserOnly=1\n");
	Init();
	GConfig->SetString(TEXT("Internationalization"), TEXT("Culture"), TEXT("de"), GGameUserSettingsIni);
	// The leading false keeps the file loaded after writing; the next test passes true to drop it.
	GConfig->Flush(false, GGameUserSettingsIni);

	ASSERT_TRUE(TempDir.Exists("Saved/Config/GameUserSettings.ini"));
	const std::string Written = TempDir.ReadFile("Saved/Config/GameUserSettings.ini");
	EXPECT_NE(Written.find("[Internationalization]\nCulture=de\n"), std::string::npos) << Written;
	EXPECT_EQ(Written.find("Keep"), std::string::npos) << "defaults are not copied into the user layer";
	EXPECT_NE(Written.find("[Other]\nUserOnly=1\n"), std::string::npos) << "earlier user entries are kept";
	EXPECT_FALSE(TempDir.Exists("Saved/Config/Engine.ini")) << "files without changes are not written";

	// A full stop and start, so the value read below can only come from disk.
	FConfigCacheIni::ShutdownConfigSystem();
	Init();
	FString Culture;
	EXPECT_TRUE(GConfig->GetString(TEXT("Internationalization"), TEXT("Culture"), Culture, GGameUserSettingsIni));
	EXPECT_EQ(ServicesTest::ToUtf8(Culture), "de");
}

TEST_F(ConfigCacheTest, FlushWithoutAFilenameWritesEveryDirtyFileAndCanDropThem)
{
	Init();
	GConfig->SetInt(TEXT("S"), TEXT("Count"), 42, GEngineIni);
	GConfig->SetBool(TEXT("S"), TEXT("Flag"), true, GGameIni);
	GConfig->SetFloat(TEXT("S"), TEXT("Scale"), 0.25f, GGameIni);
	// Without a name all changed files are written, and true then removes them from the cache.
	// From here on the cache finds no file by name, not even the ones just written.
	GConfig->Flush(true);
	EXPECT_EQ(TempDir.ReadFile("Saved/Config/Engine.ini"), "[S]\nCount=42\n\n");
	// Shows the text forms: a bool as "True", a float without trailing zeros, and an empty line
	// after each section.
	EXPECT_EQ(TempDir.ReadFile("Saved/Config/Game.ini"), "[S]\nFlag=True\nScale=0.25\n\n");
	EXPECT_EQ(GConfig->Find(GEngineIni), nullptr);
	EXPECT_TRUE(GConfig->GetFilenames().IsEmpty());
}

TEST_F(ConfigCacheTest, FailedWriteWarnsAndKeepsTheChangeForALaterFlush)
{
	// A regular file takes the folder's place, so the folder for the saved file cannot be created.
	// Loading still works, as there is just nothing to read.
	TempDir.WriteFile("Saved/Config", "a file where the folder should be");
	Init();
	GConfig->SetString(TEXT("Internationalization"), TEXT("Culture"), TEXT("de"), GGameUserSettingsIni);
	{
		FScopedLogCapture Capture;
		GConfig->Flush(false, GGameUserSettingsIni);
		EXPECT_EQ(Capture.Count(FName(TEXT("LogConfig")), ELogVerbosity::Warning, TEXT("GameUserSettings.ini")), 1);
	}
	// The flag must survive a failed write, or the next flush would find nothing to do and the
	// change would be lost on exit.
	EXPECT_TRUE(GConfig->Find(GGameUserSettingsIni)->Dirty);
	FString Culture;
	EXPECT_TRUE(GConfig->GetString(TEXT("Internationalization"), TEXT("Culture"), Culture, GGameUserSettingsIni));

	std::filesystem::remove(TempDir.GetPath() / "Saved/Config");
	// No setter is called again: clearing the obstacle is enough, because the change was kept in
	// memory.
	GConfig->Flush(false, GGameUserSettingsIni);
	EXPECT_FALSE(GConfig->Find(GGameUserSettingsIni)->Dirty);
	EXPECT_EQ(TempDir.ReadFile("Saved/Config/GameUserSettings.ini"), "[Internationalization]\nCulture=de\n\n");
}

TEST_F(ConfigCacheTest, UnicodeValuesAndByteOrderMarksAreRead)
{
	// UTF-8 with a byte-order mark, and UTF-16 little-endian with one.
	TempDir.WriteFile("Config/DefaultGame.ini", "\xEF\xBB\xBF[S]\nName=Fran\xC3\xA7ois\n");
	const std::string Utf16Text = "[S]\nWide=\xE9t\xE9\n";
	std::string Utf16Bytes = "\xFF\xFE";
	// Each character here is below 256, so its UTF-16 unit is the byte itself followed by a zero
	// byte. Reading it as unsigned matters only for the value, which is then stored back as a
	// char.
	for (const unsigned char Char : Utf16Text)
	{
		Utf16Bytes.push_back(char(Char));
		Utf16Bytes.push_back('\0');
	}
	// The two files use different encodings, which shows that each is recognised by its own
	// byte-order mark.
	TempDir.WriteFile("Config/DefaultInput.ini", Utf16Bytes);
	Init();
	FString Value;
	EXPECT_TRUE(GConfig->GetString(TEXT("S"), TEXT("Name"), Value, GGameIni));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "Fran\xC3\xA7ois");
	EXPECT_TRUE(GConfig->GetString(TEXT("S"), TEXT("Wide"), Value, GInputIni));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "\xC3\xA9t\xC3\xA9");

	GConfig->SetString(TEXT("S"), TEXT("Name"), TEXT("Ren\u00e9e"), GGameIni);
	GConfig->Flush(false, GGameIni);
	// Written as UTF-8 without a byte-order mark. The literal is split because the hexadecimal
	// escape would otherwise take the following "e" as one more digit.
	EXPECT_EQ(TempDir.ReadFile("Saved/Config/Game.ini"), "[S]\nName=Ren\xC3\xA9"
														 "e\n\n");
}

// Read from disk: the whole file is decoded, so a NUL cannot hide the lines
// after it, and the next Flush keeps them.
TEST_F(ConfigCacheTest, ANulByteOnDiskLosesNothingAfterItAndFlushKeepsTheRest)
{
	TempDir.WriteFile("Config/DefaultGame.ini", "[S]\nA=1\n");
	static const char Literal[] = "[S]\nBad=\0\nAfter=2\n";
	// The length is given explicitly so that the NUL and what follows it reach the file.
	TempDir.WriteFile("Saved/Config/Game.ini", std::string(Literal, sizeof(Literal) - 1));
	Init();
	FString Value;
	EXPECT_TRUE(GConfig->GetString(TEXT("S"), TEXT("After"), Value, GGameIni));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "2");
	// The change makes the file dirty. Flush then rewrites it from memory, so whatever the load
	// had lost would vanish from disk as well.
	GConfig->SetString(TEXT("S"), TEXT("New"), TEXT("3"), GGameIni);
	GConfig->Flush(false, GGameIni);
	const std::string Written = TempDir.ReadFile("Saved/Config/Game.ini");
	EXPECT_NE(Written.find("After=2"), std::string::npos) << Written;
	EXPECT_NE(Written.find("New=3"), std::string::npos) << Written;
}

// A UTF-16 file (either byte order) with one stray byte at its end reads
// every whole character, and one warning names the stray byte; nothing reads
// as a NUL.
TEST_F(ConfigCacheTest, AUtf16FileWithAStrayLastByteReadsEveryWholeCharacter)
{
	const std::string Text = "[S]\nKey=v\nWide=\xE9t\xE9\n";
	for (const bool bLittleEndian : {true, false})
	{
		// The byte-order mark itself, FF FE for little-endian and FE FF for big-endian, tells the
		// reader how to pair the bytes.
		std::string Bytes = bLittleEndian ? "\xFF\xFE" : "\xFE\xFF";
		for (const unsigned char Char : Text)
		{
			// The zero byte comes second in little-endian and first in big-endian.
			Bytes.push_back(bLittleEndian ? char(Char) : '\0');
			Bytes.push_back(bLittleEndian ? '\0' : char(Char));
		}
		// A lone byte that pairs with nothing; the check below makes sure the size really is odd.
		Bytes.push_back('\x0A');
		ASSERT_EQ(Bytes.size() % 2, 1u);
		TempDir.WriteFile("Config/DefaultGame.ini", Bytes);
		// Created before Init because the warning is logged while the file loads.
		FScopedLogCapture Capture;
		Init();
		FString Value;
		EXPECT_TRUE(GConfig->GetString(TEXT("S"), TEXT("Key"), Value, GGameIni));
		EXPECT_EQ(ServicesTest::ToUtf8(Value), "v");
		EXPECT_TRUE(GConfig->GetString(TEXT("S"), TEXT("Wide"), Value, GGameIni));
		EXPECT_EQ(ServicesTest::ToUtf8(Value), "\xC3\xA9t\xC3\xA9");
		// Counted twice, first in total and then by text, so a second warning of another kind
		// would fail the test.
		EXPECT_EQ(Capture.Count(FName(TEXT("LogConfig")), ELogVerbosity::Warning), 1);
		EXPECT_EQ(Capture.Count(FName(TEXT("LogConfig")), ELogVerbosity::Warning, TEXT("DefaultGame.ini: the UTF-16 file ends in a stray byte")), 1);
		// The next round writes the same file in the other byte order, so the cache has to be
		// emptied for it to be read again.
		FConfigCacheIni::ShutdownConfigSystem();
	}
}

// Bytes that are not UTF-8 are named with their file and line, once a line;
// the rest of the file reads as it stands.
TEST_F(ConfigCacheTest, BytesThatAreNotUtf8AreNamedWithTheirLine)
{
	TempDir.WriteFile("Config/DefaultGame.ini",
					  "[S]\r\nBad=\xFF\xFEx\xC3\r\nGood=Fran\xC3\xA7ois\nAlso=\xE0\x80\x80\rLast=1\n");
	FScopedLogCapture Capture;
	Init();
	const FName LogConfig(TEXT("LogConfig"));
	EXPECT_EQ(Capture.Count(LogConfig, ELogVerbosity::Warning), 2);
	EXPECT_EQ(Capture.Count(LogConfig, ELogVerbosity::Warning, TEXT("DefaultGame.ini(2): bytes that are not UTF-8")), 1);
	EXPECT_EQ(Capture.Count(LogConfig, ELogVerbosity::Warning, TEXT("DefaultGame.ini(4): bytes that are not UTF-8")), 1);
	FString Value;
	EXPECT_TRUE(GConfig->GetString(TEXT("S"), TEXT("Bad"), Value, GGameIni));
	// Each of the three bad bytes is replaced by its own U+FFFD, which is EF BF BD in UTF-8, and
	// the "x" between them is kept.
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "\xEF\xBF\xBD\xEF\xBF\xBDx\xEF\xBF\xBD");
	EXPECT_TRUE(GConfig->GetString(TEXT("S"), TEXT("Good"), Value, GGameIni));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "Fran\xC3\xA7ois");
	EXPECT_TRUE(GConfig->GetString(TEXT("S"), TEXT("Last"), Value, GGameIni));
}

// A config file that cannot be read (a folder or a pipe in its place) is a
// warning naming it and the reason; the run goes on with every other file.
TEST_F(ConfigCacheTest, AFileThatCannotBeReadIsAWarningAndIsLeftOut)
{
	// Folders stand where both the default and the saved engine file belong, so each layer fails
	// separately.
	std::filesystem::create_directories(TempDir.GetPath() / "Config/DefaultEngine.ini");
	std::filesystem::create_directories(TempDir.GetPath() / "Saved/Config/Engine.ini");
	std::filesystem::create_directories(TempDir.GetPath() / "Config");
	// Opening a pipe for reading normally blocks until someone writes to it, so the loader has to
	// notice the file type beforehand or this test would hang.
	ASSERT_EQ(mkfifo((TempDir.GetPath() / "Config/DefaultInput.ini").c_str(), 0644), 0);
	TempDir.WriteFile("Config/DefaultGame.ini", "[S]\nKey=read\n");
	FScopedLogCapture Capture;
	Init();
	const FName LogConfig(TEXT("LogConfig"));
	// Two folders and one pipe. The settings files that do not exist add none, as the last check
	// confirms for one of them.
	EXPECT_EQ(Capture.Count(LogConfig, ELogVerbosity::Warning), 3);
	EXPECT_EQ(Capture.Count(LogConfig, ELogVerbosity::Warning, TEXT("Config/DefaultEngine.ini (Is a directory)")), 1);
	EXPECT_EQ(Capture.Count(LogConfig, ELogVerbosity::Warning, TEXT("Saved/Config/Engine.ini (Is a directory)")), 1);
	EXPECT_EQ(Capture.Count(LogConfig, ELogVerbosity::Warning, TEXT("DefaultInput.ini (not a regular file)")), 1);
	FString Value;
	EXPECT_TRUE(GConfig->GetString(TEXT("S"), TEXT("Key"), Value, GGameIni));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "read");
	// With both of its layers unreadable the engine file is still in the cache, only empty, so
	// later reads and writes find it.
	EXPECT_NE(GConfig->Find(GEngineIni), nullptr);
	EXPECT_EQ(Capture.Count(LogConfig, ELogVerbosity::Warning, TEXT("DefaultGameUserSettings.ini")), 0)
		<< "a missing file is no warning";
}

TEST_F(ConfigCacheTest, FlushKeepsAKeyThatBeginsLikeACommand)
{
	// The first character of each line is the command, leaving the keys "." and "[".
	TempDir.WriteFile("Saved/Config/Game.ini", "[A]\n..=dot\n+[=bracket\n");
	Init();
	// An unrelated change, needed because Flush writes only files that have changed.
	GConfig->SetString(TEXT("A"), TEXT("Touched"), TEXT("1"), GGameIni);
	GConfig->Flush(false, GGameIni);
	// Reads the file back from disk with a fresh cache; a key written without a command in front
	// would now be misread or warned about.
	FConfigCacheIni::ShutdownConfigSystem();
	FScopedLogCapture Capture;
	Init();
	EXPECT_EQ(Capture.Count(NAME_None, ELogVerbosity::Warning), 0) << TempDir.ReadFile("Saved/Config/Game.ini");
	FString Value;
	EXPECT_TRUE(GConfig->GetString(TEXT("A"), TEXT("."), Value, GGameIni));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "dot");
	EXPECT_TRUE(GConfig->GetString(TEXT("A"), TEXT("["), Value, GGameIni));
	EXPECT_EQ(ServicesTest::ToUtf8(Value), "bracket");
}

// Applying ini values changes the console manager, which is global too, so it is reset in addition
// to the config system.
class ConfigConsoleVariablesTest : public ConfigCacheTest
{
protected:
	void TearDown() override
	{
		FConsoleManagerTestHooks::ResetAll();
		ConfigCacheTest::TearDown();
	}
};

TEST_F(ConfigConsoleVariablesTest, EngineIniSectionSetsRegisteredAndCreatesUnknownVariables)
{
	// Static storage keeps the variable alive beyond the test body, into the TearDown that resets
	// the console manager.
	static TAutoConsoleVariable<int32> CVarRegistered(TEXT("test.config.Registered"), 0,
													  TEXT("A registered variable."));
	TempDir.WriteFile("Config/DefaultEngine.ini",
					  "[ConsoleVariables]\ntest.config.Registered=5\ntest.config.Unknown=yes\ntest.config.Number=3\n");
	Init();
	// Has to follow Init, which loads the section, and marks each value with the priority passed
	// in.
	ApplyCVarSettingsFromIni(TEXT("ConsoleVariables"), *GEngineIni, ECVF_SetByConsoleVariablesIni);

	EXPECT_EQ(CVarRegistered.GetValueOnGameThread(), 5);
	// The mask cuts out the part of the flags that records who set the value last.
	EXPECT_EQ(CVarRegistered->GetFlags() & ECVF_SetByMask, ECVF_SetByConsoleVariablesIni);
	// Found in capitals although the file uses mixed case. The variable was not registered by
	// code, so it is created as a string, and "yes" still reads as true.
	IConsoleVariable* Unknown = IConsoleManager::Get().FindConsoleVariable(TEXT("TEST.CONFIG.UNKNOWN"));
	ASSERT_NE(Unknown, nullptr);
	EXPECT_EQ(Unknown->GetType(), EConsoleVariableType::String);
	EXPECT_TRUE(Unknown->GetBool());
	EXPECT_TRUE(Unknown->TestFlags(ECVF_CreatedFromIni));
	// A created variable holds text, but number reads parse it.
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("test.config.Number"))->GetInt(), 3);

	// A later, lower-priority setter (scalability) loses against the ini value.
	CVarRegistered->Set(TEXT("9"), ECVF_SetByScalability);
	// The ini value ranks higher, so the 9 is ignored even though it was set later.
	EXPECT_EQ(CVarRegistered.GetValueOnGameThread(), 5);
}
} // namespace
