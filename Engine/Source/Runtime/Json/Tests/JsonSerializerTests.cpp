/*
 * Round-trip and layout tests for the JSON serialiser: they build objects through the field
 * setters and write them through a string writer. Content is checked by parsing the text back with
 * nlohmann's ordered_json, the variant that keeps members in document order; the default type
 * sorts names and would hide an ordering error. Layout, escaping and raw bytes are checked on the
 * text itself, because parsing discards them. Each test builds its own objects, so none depends on
 * another having run.
 */
#include "Containers/StringConv.h"
#include "Dom/JsonObject.h"
#include "Serialization/JsonSerializer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using FOrderedJson = nlohmann::ordered_json;

// Uses the factory's default policy, so the result is in the pretty layout. EXPECT_TRUE does not
// stop the test: after a failed write the text is still returned, and Parse then throws on it if
// it is empty.
FString Write(const TSharedRef<FJsonObject>& Object)
{
	FString Text;
	EXPECT_TRUE(FJsonSerializer::Serialize(Object, TJsonWriterFactory<>::Create(&Text)));
	return Text;
}

std::string ToUtf8(const FString& Text)
{
	// The length is passed explicitly so that a U+0000 inside the text does not end the conversion
	// early.
	const FTCHARToUTF8 Utf8(*Text, Text.Len());
	return std::string(Utf8.Get(), static_cast<size_t>(Utf8.Length()));
}

FOrderedJson Parse(const FString& Text)
{
	// parse throws on malformed text, so invalid output fails the test here and not in a later
	// comparison.
	return FOrderedJson::parse(ToUtf8(Text));
}

std::vector<std::string> KeysOf(const FOrderedJson& Object)
{
	std::vector<std::string> Keys;
	for (const auto& Member : Object.items())
	{
		Keys.push_back(Member.key());
	}
	return Keys;
}

TEST(JsonSerializerTest, MembersKeepTheirInsertionOrderAtEveryLevel)
{
	const TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	Root->SetStringField(TEXT("Zulu"), TEXT("first"));
	Root->SetStringField(TEXT("Alpha"), TEXT("second"));
	const TSharedRef<FJsonObject> Child = MakeShared<FJsonObject>();
	Child->SetNumberField(TEXT("b"), 1.0);
	Child->SetNumberField(TEXT("a"), 2.0);
	Root->SetObjectField(TEXT("Mike"), Child);
	Root->SetBoolField(TEXT("Bravo"), true);
	// Changing a child after setting it changes the document: members are shared.
	Child->SetNumberField(TEXT("c"), 3.0);
	// Setting an existing name replaces the value in place.
	Root->SetStringField(TEXT("Zulu"), TEXT("replaced"));

	const FOrderedJson Parsed = Parse(Write(Root));
	EXPECT_EQ(KeysOf(Parsed), (std::vector<std::string>{"Zulu", "Alpha", "Mike", "Bravo"}));
	// Parsed is const, and nlohmann's const operator[] inserts nothing and requires the name to
	// exist; read only names the test has set.
	EXPECT_EQ(Parsed["Zulu"], "replaced");
	EXPECT_EQ(Parsed["Bravo"], true);
	EXPECT_EQ(KeysOf(Parsed["Mike"]), (std::vector<std::string>{"b", "a", "c"}));
	EXPECT_EQ(Parsed["Mike"]["c"], 3.0);
}

TEST(JsonSerializerTest, ValuesOfEveryKindAreWritten)
{
	const TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	// One element of each scalar kind, so a kind lost or reordered inside an array shows up in the
	// comparison.
	Root->SetArrayField(TEXT("List"), {MakeShared<FJsonValueNumber>(1.0), MakeShared<FJsonValueString>(TEXT("two")),
									   MakeShared<FJsonValueNull>(), MakeShared<FJsonValueBoolean>(false)});
	// A null object pointer and a null value pointer must both come out as null, while the empty
	// containers set below must stay {} and [].
	Root->SetObjectField(TEXT("Missing"), nullptr);
	Root->SetField(TEXT("Unset"), nullptr);
	Root->SetObjectField(TEXT("Empty"), MakeShared<FJsonObject>());
	Root->SetArrayField(TEXT("None"), {});

	const FOrderedJson Parsed = Parse(Write(Root));
	EXPECT_EQ(Parsed["List"], FOrderedJson::parse(R"([1.0, "two", null, false])"));
	EXPECT_TRUE(Parsed["Missing"].is_null());
	EXPECT_TRUE(Parsed["Unset"].is_null());
	EXPECT_TRUE(Parsed["Empty"].is_object() && Parsed["Empty"].empty());
	EXPECT_TRUE(Parsed["None"].is_array() && Parsed["None"].empty());
	EXPECT_TRUE(Root->HasField(TEXT("List")));
	EXPECT_EQ(Root->TryGetField(TEXT("List"))->AsArray().Num(), 4);
	EXPECT_FALSE(Root->TryGetField(TEXT("Nothing")).IsValid());
}

TEST(JsonSerializerTest, StringsAreEscapedSoTheyReadBackExactly)
{
	struct FCase
	{
		FString Text;
		std::string Utf8;
	};
	// The zero is appended as a character because text taken from a literal would end at it.
	FString WithZero = TEXT("a");
	WithZero.AppendChar(TCHAR(0));
	WithZero += TEXT("b");
	// Each text is paired with the UTF-8 bytes expected after parsing. The zero case gives its
	// length, 3, since the bytes would otherwise stop after "a". The literal is split after \x9F
	// because the "e" that follows is a hexadecimal digit and would join the escape.
	const FCase Cases[] = {
		{TEXT("say \"hi\""), "say \"hi\""},
		{TEXT("C:\\Path\\To\\"), "C:\\Path\\To\\"},
		{TEXT("\b\f\n\r\t"), "\b\f\n\r\t"},
		{TEXT("\x01\x1f\x7f"), "\x01\x1f\x7f"},
		{WithZero, std::string("a\0b", 3)},
		{TEXT("Gr\u00fc\u00dfe \u4e16\u754c \U0001D11E"), "Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\x96\xE7\x95\x8C \xF0\x9D\x84\x9E"},
		{TEXT("</script>{}[]:,"), "</script>{}[]:,"},
	};
	for (const FCase& Case : Cases)
	{
		const TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
		Root->SetStringField(TEXT("Text"), Case.Text);
		// The same text also serves as a member name, so names must be escaped like values. No
		// case may equal "Text", or this call would replace the member set just before.
		Root->SetStringField(Case.Text, TEXT("as a name"));
		const std::string Written = ToUtf8(Write(Root));
		const FOrderedJson Parsed = FOrderedJson::parse(Written);
		EXPECT_EQ(Parsed["Text"].get<std::string>(), Case.Utf8) << Written;
		EXPECT_EQ(Parsed[Case.Utf8], "as a name") << Written;
		// No control character is written raw: only the layout's tabs and line ends appear.
		for (const char Byte : Written)
		{
			// The cast matters where char is signed: the UTF-8 byte 0xC3 would read as -61 and
			// fail the comparison, while unsigned it is 195.
			EXPECT_TRUE(static_cast<unsigned char>(Byte) >= 0x20 || Byte == '\n' || Byte == '\t') << Written;
		}
	}
	// Non-ASCII text is written as UTF-8, not as \u escapes.
	const TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	Root->SetStringField(TEXT("Text"), TEXT("\u00fc\U0001D11E"));
	EXPECT_NE(ToUtf8(Write(Root)).find("\xC3\xBC\xF0\x9D\x84\x9E"), std::string::npos);
}

TEST(JsonSerializerTest, AnUnpairedSurrogateBecomesTheReplacementCharacter)
{
	FString Broken = TEXT("x");
	// A high surrogate followed by "y" instead of a low one, so it has no partner.
	Broken.AppendChar(TCHAR(0xD800));
	Broken += TEXT("y");
	const TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	Root->SetStringField(TEXT("Text"), Broken);
	// EF BF BD is U+FFFD in UTF-8; the characters on both sides must survive.
	EXPECT_EQ(Parse(Write(Root))["Text"], "x\xEF\xBF\xBDy");
}

TEST(JsonSerializerTest, NumbersReadBackAsTheSameDouble)
{
	// 16777217 is 2^24 + 1, the first whole number a float cannot hold, and 1e300 is beyond
	// float's range, so a detour through float would show. 0.1f widened to double differs from 0.1
	// and needs more digits.
	const double Numbers[] = {0.0, -0.0, 1.0, -1.5, 90.0, 1.0 / 3.0, 0.1f, 1e300, -2.5e-308, 16777217.0, 123456789012.0};
	for (const double Number : Numbers)
	{
		const TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
		Root->SetNumberField(TEXT("N"), Number);
		const FOrderedJson Parsed = Parse(Write(Root));
		EXPECT_EQ(Parsed["N"].get<double>(), Number) << Number;
		// -0.0 == 0.0 holds, so the comparison above cannot see a lost sign.
		EXPECT_EQ(std::signbit(Parsed["N"].get<double>()), std::signbit(Number)) << Number;
	}
	// JSON holds no NaN or infinity: they are written null.
	const TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	Root->SetNumberField(TEXT("NaN"), std::numeric_limits<double>::quiet_NaN());
	Root->SetNumberField(TEXT("Inf"), std::numeric_limits<double>::infinity());
	const FOrderedJson Parsed = Parse(Write(Root));
	EXPECT_TRUE(Parsed["NaN"].is_null());
	EXPECT_TRUE(Parsed["Inf"].is_null());
}

TEST(JsonSerializerTest, ThePrettyLayoutIndentsWithTabsAndEndsLinesWithLineFeeds)
{
	const TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	Root->SetStringField(TEXT("Key"), TEXT("k"));
	const TSharedRef<FJsonObject> Child = MakeShared<FJsonObject>();
	Child->SetNumberField(TEXT("X"), 1.0);
	Root->SetObjectField(TEXT("Contents"), Child);
	const std::string Written = ToUtf8(Write(Root));

	EXPECT_EQ(Written.find('\r'), std::string::npos);
	EXPECT_EQ(Written.find("  "), std::string::npos) << "indentation is by tabs";
	EXPECT_NE(Written.find("\n\t\"Key\": \"k\",\n"), std::string::npos) << Written;
	// The last member has no comma after it, and the closing brace returns to its parent's
	// indentation of one tab.
	EXPECT_NE(Written.find("\n\t\t\"X\": 1.0\n\t}"), std::string::npos) << Written;
	EXPECT_EQ(Written.front(), '{');
	EXPECT_EQ(Written.back(), '}');
}

TEST(JsonSerializerTest, TheCondensedLayoutHasNoWhiteSpaceAndWritersAppend)
{
	const TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	Root->SetStringField(TEXT("A"), TEXT("b c"));
	Root->SetNumberField(TEXT("N"), 2.0);
	// The existing text must remain in front of the document. The space in "b c" must remain too,
	// as only white space between tokens is dropped.
	FString Text = TEXT("prefix:");
	EXPECT_TRUE(FJsonSerializer::Serialize(Root, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Text)));
	EXPECT_EQ(ToUtf8(Text), "prefix:{\"A\":\"b c\",\"N\":2.0}");

	FString Untouched = TEXT("same");
	// A null pointer is refused before the writer is used, so the target string keeps its text.
	EXPECT_FALSE(FJsonSerializer::Serialize(TSharedPtr<FJsonObject>(), TJsonWriterFactory<>::Create(&Untouched)));
	EXPECT_EQ(Untouched, TEXT("same"));
}

TEST(JsonSerializerTest, ARemovedMemberIsGoneAndItsSlotIsReused)
{
	const TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	Root->SetStringField(TEXT("A"), TEXT("1"));
	Root->SetStringField(TEXT("B"), TEXT("2"));
	Root->SetStringField(TEXT("C"), TEXT("3"));
	Root->RemoveField(TEXT("B"));
	EXPECT_FALSE(Root->HasField(TEXT("B")));
	// A, B and C fill slots 0, 1 and 2; removing B frees slot 1 and D takes it, which gives A, D,
	// C.
	Root->SetStringField(TEXT("D"), TEXT("4"));
	// The map reuses the freed slot, as the engine's object does.
	EXPECT_EQ(KeysOf(Parse(Write(Root))), (std::vector<std::string>{"A", "D", "C"}));
}
} // namespace
