/*
 * Covers FString from construction to formatting: comparison, slicing, searching, splitting,
 * editing, wildcards, case mapping, number conversion and Printf. Two rules run through the tests:
 * ==, < and most searches ignore ASCII case unless told otherwise, and positions or counts outside
 * the string are clamped. Find gets the closest look, by comparing it with the slow PlainFind on
 * repeatable random text. Expected values are compared as UTF-8, so that a failure prints readable
 * text, or as raw units where a NUL is involved.
 */
#include "Containers/UnrealString.h"
#include "HAL/CompilerWarnings.h"

#include "Strings/StringTestUtils.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

using StringTests::Units;
using StringTests::Utf8;

namespace
{
TEST(StringTest, ConstructsFromLiteralsPointersAndStdStrings)
{
	EXPECT_TRUE(FString().IsEmpty());
	// The cast chooses the constructor; a bare nullptr would not say which character type is
	// meant.
	EXPECT_EQ(FString(static_cast<const TCHAR*>(nullptr)).Len(), 0);
	EXPECT_EQ(FString(static_cast<const ANSICHAR*>(nullptr)).Len(), 0);
	EXPECT_EQ(Utf8(FString(TEXT("abc"))), "abc");
	EXPECT_EQ(Utf8(FString("narrow")), "narrow");
	EXPECT_EQ(Utf8(FString(std::u16string(u"std"))), "std");
	EXPECT_EQ(Utf8(FString(3, TEXT("abcdef"))), "abc");
	// A negative count gives an empty string.
	EXPECT_EQ(FString(-1, TEXT("abc")).Len(), 0);
	// Lengths count UTF-16 code units: one non-BMP character is two.
	EXPECT_EQ(FString(u"\U0001F600x").Len(), 3);
}

TEST(StringTest, HoldsEmbeddedNulsSetThroughIndexing)
{
	FString Text(TEXT("abcd"));
	Text[1] = u'\0';
	EXPECT_EQ(Text.Len(), 4);
	EXPECT_EQ(Units(Text), std::u16string(u"a\0cd", 4));
	// C-style readers stop at the NUL.
	EXPECT_EQ(FCString::Strlen(*Text), 1);
	// Comparison sees every unit.
	EXPECT_FALSE(Text == FString(TEXT("a")));
	// Joining goes by length and not by the terminator, so the units after the NUL are kept: 4 + 1
	// = 5.
	FString Copy = Text + TEXT("!");
	EXPECT_EQ(Copy.Len(), 5);
	EXPECT_EQ(Copy[4], u'!');
	EXPECT_EQ(FString(5, u"x\0y\0z").Len(), 5);
}

TEST(StringTest, EqualityAndHashIgnoreCaseButEqualsDoesNotByDefault)
{
	const FString Upper(TEXT("Save_Slot"));
	const FString Lower(TEXT("save_slot"));
	EXPECT_TRUE(Upper == Lower);
	EXPECT_TRUE(Upper == TEXT("SAVE_SLOT"));
	EXPECT_TRUE(TEXT("SAVE_SLOT") == Upper);
	EXPECT_FALSE(Upper != Lower);
	// The hash has to fold case as == does, or equal keys would land in different places in a map.
	EXPECT_EQ(GetTypeHash(Upper), GetTypeHash(Lower));
	EXPECT_NE(GetTypeHash(Upper), GetTypeHash(FString(TEXT("Save_Slot2"))));

	// Unlike ==, Equals and Compare respect case unless asked to ignore it.
	EXPECT_FALSE(Upper.Equals(Lower));
	EXPECT_TRUE(Upper.Equals(Lower, ESearchCase::IgnoreCase));
	EXPECT_NE(Upper.Compare(Lower), 0);
	EXPECT_EQ(Upper.Compare(Lower, ESearchCase::IgnoreCase), 0);

	// Only ASCII letters fold.
	EXPECT_FALSE(FString(u"\u00C9") == FString(u"\u00E9"));
	// Holds because < folds case. By raw value 'B' (0x42) would come before 'a' (0x61).
	EXPECT_TRUE(FString(TEXT("apple")) < FString(TEXT("Banana")));
	// Neither is less than the other, which agrees with the two being equal under ==.
	EXPECT_FALSE(FString(TEXT("ab")) < FString(TEXT("AB")));
	EXPECT_TRUE(FString(TEXT("ab")) < FString(TEXT("abc")));
}

// One text and part, with the expected answer of each query twice: with the default rule, which
// ignores case, and with the case-sensitive one.
struct FCaseRuleCase
{
	const TCHAR* Text;
	const TCHAR* Part;
	bool bStartsIgnore;
	bool bStartsExact;
	bool bEndsIgnore;
	bool bEndsExact;
	bool bContainsIgnore;
	bool bContainsExact;
};

class StringCaseRuleTest : public testing::TestWithParam<FCaseRuleCase>
{
};

TEST_P(StringCaseRuleTest, IgnoresCaseByDefault)
{
	const FCaseRuleCase& Case = GetParam();
	const FString Text(Case.Text);
	EXPECT_EQ(Text.StartsWith(Case.Part), Case.bStartsIgnore);
	// The overload that takes a string has to agree with the one that takes a pointer.
	EXPECT_EQ(Text.StartsWith(FString(Case.Part)), Case.bStartsIgnore);
	EXPECT_EQ(Text.StartsWith(Case.Part, ESearchCase::CaseSensitive), Case.bStartsExact);
	EXPECT_EQ(Text.EndsWith(Case.Part), Case.bEndsIgnore);
	EXPECT_EQ(Text.EndsWith(FString(Case.Part)), Case.bEndsIgnore);
	EXPECT_EQ(Text.EndsWith(Case.Part, ESearchCase::CaseSensitive), Case.bEndsExact);
	EXPECT_EQ(Text.Contains(Case.Part), Case.bContainsIgnore);
	EXPECT_EQ(Text.Contains(Case.Part, ESearchCase::CaseSensitive), Case.bContainsExact);
}

INSTANTIATE_TEST_SUITE_P(
	Table, StringCaseRuleTest,
	testing::Values(FCaseRuleCase{TEXT("PlayerStart"), TEXT("player"), true, false, false, false, true, false},
					FCaseRuleCase{TEXT("PlayerStart"), TEXT("Player"), true, true, false, false, true, true},
					FCaseRuleCase{TEXT("PlayerStart"), TEXT("START"), false, false, true, false, true, false},
					FCaseRuleCase{TEXT("PlayerStart"), TEXT("yerst"), false, false, false, false, true, false},
					FCaseRuleCase{TEXT("ab"), TEXT("abc"), false, false, false, false, false, false},
					// An empty prefix or suffix never matches; an empty substring is contained.
					FCaseRuleCase{TEXT("abc"), TEXT(""), false, false, false, false, true, true}),
	[](const testing::TestParamInfo<FCaseRuleCase>& Info) {
		// Several rows share the same text, and gtest needs unique test names, so the name is
		// built from both columns.
		return UE::TestParamNames::FromText(Info.param.Text) + "_With_" + UE::TestParamNames::FromText(Info.param.Part);
	});

TEST(StringTest, RemoveFromStartAndEndFollowTheCaseRule)
{
	FString Text(TEXT("/Game/Maps/Level.umap"));
	// The prefix is matched ignoring case, and the text's own spelling of it is what gets removed.
	EXPECT_TRUE(Text.RemoveFromStart(TEXT("/game/")));
	EXPECT_EQ(Utf8(Text), "Maps/Level.umap");
	// The case-sensitive form does not match "Maps/" and leaves the text as it is.
	EXPECT_FALSE(Text.RemoveFromStart(TEXT("maps/"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Text.RemoveFromEnd(TEXT(".UMAP")));
	EXPECT_EQ(Utf8(Text), "Maps/Level");
	EXPECT_FALSE(Text.RemoveFromEnd(TEXT("")));
	// A prefix longer than the text has to be refused before any unit past the end is compared.
	EXPECT_FALSE(Text.RemoveFromStart(TEXT("Maps/Level/Longer")));
	EXPECT_EQ(Utf8(Text), "Maps/Level");
}

TEST(StringTest, SubstringsClampToTheString)
{
	const FString Text(TEXT("abcdef"));
	EXPECT_EQ(Utf8(Text.Left(2)), "ab");
	EXPECT_EQ(Utf8(Text.Left(99)), "abcdef");
	EXPECT_EQ(Utf8(Text.Left(-1)), "");
	// Left and Right take the number of units to keep, the Chop forms the number to drop. Dropping
	// too many gives an empty string.
	EXPECT_EQ(Utf8(Text.LeftChop(2)), "abcd");
	EXPECT_EQ(Utf8(Text.LeftChop(99)), "");
	EXPECT_EQ(Utf8(Text.Right(2)), "ef");
	EXPECT_EQ(Utf8(Text.Right(99)), "abcdef");
	EXPECT_EQ(Utf8(Text.RightChop(2)), "cdef");
	EXPECT_EQ(Utf8(Text.RightChop(99)), "");
	// A negative number drops nothing.
	EXPECT_EQ(Utf8(Text.RightChop(-3)), "abcdef");
	EXPECT_EQ(Utf8(Text.Mid(2, 3)), "cde");
	EXPECT_EQ(Utf8(Text.Mid(4, 99)), "ef");
	EXPECT_EQ(Utf8(Text.Mid(4)), "ef");
	EXPECT_EQ(Utf8(Text.Mid(9, 2)), "");
	// The range covers positions -2 to 1, and just 0 and 1 lie in the string. The part before the
	// start uses up count, so the result is "ab" and not "abcd".
	EXPECT_EQ(Utf8(Text.Mid(-2, 4)), "ab");
	EXPECT_EQ(Utf8(Text.Mid(2, -1)), "");
	// Start plus count would overflow here, so the count has to be limited to what remains before
	// the two are added.
	EXPECT_EQ(Utf8(Text.Mid(1, INT_MAX)), "bcdef");

	FString Inline = Text;
	Inline.MidInline(1, 2);
	EXPECT_EQ(Utf8(Inline), "bc");
}

TEST(StringTest, FindSearchesInBothDirections)
{
	const FString Text(TEXT("a.B.a.b"));
	// Ignoring case, the 'B' at 2 matches first; the case-sensitive search goes on to the 'b' at
	// 6.
	EXPECT_EQ(Text.Find(TEXT("b")), 2);
	EXPECT_EQ(Text.Find(TEXT("b"), ESearchCase::CaseSensitive), 6);
	EXPECT_EQ(Text.Find(TEXT("A"), ESearchCase::IgnoreCase, ESearchDir::FromEnd), 4);
	EXPECT_EQ(Text.Find(TEXT("a"), ESearchCase::IgnoreCase, ESearchDir::FromStart, 1), 4);
	// From the end, the start position is where a match has to finish, not where it may begin.
	// With 4, the 'a' at 4 is out of reach and the one at 0 is found; with 5 it just fits.
	EXPECT_EQ(Text.Find(TEXT("a"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, 4), 0);
	EXPECT_EQ(Text.Find(TEXT("a"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, 5), 4);
	EXPECT_EQ(Text.Find(TEXT("z")), INDEX_NONE);
	EXPECT_EQ(Text.Find(TEXT("a.b.a.b.c")), INDEX_NONE);
	EXPECT_EQ(Text.Find(static_cast<const TCHAR*>(nullptr)), INDEX_NONE);
	EXPECT_EQ(Text.Find(FString(TEXT(".a"))), 3);

	int32 Index = 0;
	EXPECT_TRUE(Text.FindChar(u'.', Index));
	EXPECT_EQ(Index, 1);
	EXPECT_TRUE(Text.FindLastChar(u'.', Index));
	EXPECT_EQ(Index, 5);
	// FindChar respects case, unlike Find. A failed search also overwrites the index from the call
	// before.
	EXPECT_FALSE(Text.FindChar(u'A', Index));
	EXPECT_EQ(Index, INDEX_NONE);
}

/** What Find answers, by trying every position in order. */
int32 PlainFind(const std::u16string& Text, const std::u16string& Pattern, bool bIgnoreCase, bool bFromEnd,
				int32 StartPosition)
{
	const int32 Length = int32(Text.size());
	const int32 PatternLength = int32(Pattern.size());
	// Reads as many units as the pattern has, so callers must keep Position plus PatternLength
	// within the text. An empty pattern matches anywhere.
	const auto MatchesAt = [&](int32 Position)
	{
		for (int32 Index = 0; Index < PatternLength; ++Index)
		{
			const TCHAR A = Text[Position + Index];
			const TCHAR B = Pattern[Index];
			if (bIgnoreCase ? FChar::ToLower(A) != FChar::ToLower(B) : A != B)
			{
				return false;
			}
		}
		return true;
	};
	if (!bFromEnd)
	{
		// Without a start position the search begins at 0; one outside the text is moved to its
		// nearest end.
		const int32 First = StartPosition == INDEX_NONE ? 0 : std::clamp(StartPosition, 0, Length);
		for (int32 Position = First; Position + PatternLength <= Length; ++Position)
		{
			if (MatchesAt(Position))
			{
				return Position;
			}
		}
		return INDEX_NONE;
	}
	// End limits where a match may finish. With a text of 7, a pattern of 1 and a start of 4, the
	// first position tried is 3. If the pattern is longer than End, the loop begins below zero and
	// finds nothing.
	const int32 End = StartPosition == INDEX_NONE || StartPosition > Length ? Length : std::max(StartPosition, 0);
	for (int32 Position = End - PatternLength; Position >= 0; --Position)
	{
		if (MatchesAt(Position))
		{
			return Position;
		}
	}
	return INDEX_NONE;
}

// Texts over a small alphabet with both cases repeat and nearly repeat
// themselves, which is where a search's shifts and its case folding go wrong.
TEST(StringTest, FindAgreesWithATrialAtEveryPosition)
{
	// A fixed seed makes the same texts on each run, so a reported mismatch can be repeated.
	uint32 Seed = 12345;
	const auto Next = [&Seed](uint32 Bound)
	{
		// Relies on unsigned arithmetic wrapping at 32 bits.
		Seed = Seed * 1664525u + 1013904223u;
		// Drops the low eight bits, which repeat with short periods in a generator of this kind.
		return (Seed >> 8) % Bound;
	};
	const TCHAR Alphabet[] = {u'a', u'b', u'A', u'B', u'_'};
	const auto RandomText = [&](uint32 MaxLength, uint32 Letters)
	{
		std::u16string Text(Next(MaxLength + 1), u'a');
		for (TCHAR& Unit : Text)
		{
			// Letters selects how much of the alphabet is in play: 2 gives just a and b, 4 adds
			// their capitals and 5 the underscore.
			Unit = Alphabet[Next(Letters)];
		}
		return Text;
	};
	int32 Mismatches = 0;
	// Stops starting new rounds after five mismatches, so a broken search does not flood the log.
	for (int32 Round = 0; Round < 3000 && Mismatches < 5; ++Round)
	{
		const uint32 Letters = 2 + Round % 4;
		// The first 2000 rounds use short texts of up to 24 units, the last 1000 texts of up to
		// 300.
		const std::u16string Text = RandomText(Round < 2000 ? 24 : 300, Letters);
		// Needles cut from the text find something more often than random ones.
		std::u16string Pattern = RandomText(Round % 3 == 0 ? 12 : 5, Letters);
		if (Round % 2 == 0 && !Text.empty())
		{
			// The cut starts inside the text, and its length runs from zero to all that remains,
			// so empty needles and needles that reach the end both occur.
			const uint32 From = Next(uint32(Text.size()));
			Pattern = Text.substr(From, Next(uint32(Text.size() - From) + 1));
		}
		const FString Haystack(Text);
		const FString Needle(Pattern);
		// Runs from -1, which stands for no start position, to one past the end, so both limits
		// are tested. Long texts are sampled every 37 positions to bound the work.
		for (int32 Start = -1; Start <= int32(Text.size()) + 1; Start += (Text.size() > 40 ? 37 : 1))
		{
			for (const bool bIgnoreCase : {false, true})
			{
				for (const bool bFromEnd : {false, true})
				{
					const int32 Expected = PlainFind(Text, Pattern, bIgnoreCase, bFromEnd, Start);
					const int32 Found =
						Haystack.Find(Needle, bIgnoreCase ? ESearchCase::IgnoreCase : ESearchCase::CaseSensitive,
									  bFromEnd ? ESearchDir::FromEnd : ESearchDir::FromStart, Start);
					if (Found != Expected)
					{
						++Mismatches;
						ADD_FAILURE() << "Find(\"" << Utf8(Needle) << "\") in \"" << Utf8(Haystack) << "\" from "
									  << Start << (bIgnoreCase ? " ignoring case" : "")
									  << (bFromEnd ? " from the end" : "") << " gave " << Found << ", expected "
									  << Expected;
					}
				}
			}
		}
	}
}

// Long runs of one letter make a search that restarts at each position
// compare the whole pattern at every one; these must still find the right place.
TEST(StringTest, FindHandlesPeriodicTextsAndPatterns)
{
	const FString Run = FString::ChrN(20000, u'a');
	const FString Pattern = FString::ChrN(999, u'a') + TEXT("b");
	// There is no 'b' in the text, yet at each position 999 units match before the last one fails.
	EXPECT_EQ(Run.Find(Pattern, ESearchCase::CaseSensitive), INDEX_NONE);
	// The match consists of the last 999 letters of the run and the final 'B', so it starts at
	// 19001.
	EXPECT_EQ((Run + TEXT("B")).Find(Pattern, ESearchCase::IgnoreCase), 20000 - 999);
	// The run after the 'b' has to be passed over first when searching from the end, and the
	// answer is the same 19001.
	EXPECT_EQ((Run + TEXT("b") + Run).Find(Pattern, ESearchCase::CaseSensitive, ESearchDir::FromEnd), 20000 - 999);
	EXPECT_EQ(
		(TEXT("b") + Run).Find(TEXT("b") + FString::ChrN(999, u'A'), ESearchCase::IgnoreCase, ESearchDir::FromEnd), 0);
	FString Abab;
	for (int32 Index = 0; Index < 5000; ++Index)
	{
		Abab += TEXT("ab");
	}
	// The text has 10003 units and the pattern 998 + 3 = 1001. The only 'c' is at the end, so the
	// match starts at 9002.
	EXPECT_EQ((Abab + TEXT("abc")).Find(Abab.Left(998) + TEXT("abc")), 10003 - 1001);
	// 999 units end in 'a' and another 'a' follows. The text has no two in a row, so a nearly
	// matching pattern must still fail.
	EXPECT_EQ((Abab + TEXT("abc")).Find(Abab.Left(999) + TEXT("ac")), INDEX_NONE);
	FString Replaced;
	for (int32 Index = 0; Index < 2500; ++Index)
	{
		Replaced += TEXT("xb");
	}
	// After "aba" is replaced, the search goes on behind it at a 'b', so each "abab" becomes "xb"
	// and 5000 pairs give 2500 pieces. Reusing the last 'a' for another match would give a
	// different result.
	EXPECT_EQ(Abab.Replace(TEXT("aba"), TEXT("x")), Replaced);
}

TEST(StringTest, SplitAroundFirstOrLastDelimiter)
{
	const FString Text(TEXT("Key=Value=More"));
	FString Left;
	FString Right;
	EXPECT_TRUE(Text.Split(TEXT("="), &Left, &Right));
	EXPECT_EQ(Utf8(Left), "Key");
	EXPECT_EQ(Utf8(Right), "Value=More");
	// Searching from the end cuts at the last delimiter, so the left part keeps the first one.
	EXPECT_TRUE(Text.Split(TEXT("="), &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
	EXPECT_EQ(Utf8(Left), "Key=Value");
	EXPECT_EQ(Utf8(Right), "More");

	// A null output is skipped, and the delimiter matches ignoring case by default.
	EXPECT_TRUE(FString(TEXT("aXb")).Split(TEXT("x"), &Left, nullptr));
	EXPECT_EQ(Utf8(Left), "a");
	EXPECT_FALSE(FString(TEXT("aXb")).Split(TEXT("x"), &Left, &Right, ESearchCase::CaseSensitive));

	FString Missing(TEXT("untouched"));
	// Without a delimiter the call fails and leaves the outputs as they were.
	EXPECT_FALSE(Text.Split(TEXT(":"), &Missing, nullptr));
	EXPECT_EQ(Utf8(Missing), "untouched");

	// The outputs may alias the source.
	FString Self(TEXT("left|right"));
	// The right part has to be taken before the left result overwrites the source, or "right"
	// would be lost.
	EXPECT_TRUE(Self.Split(TEXT("|"), &Self, &Right));
	EXPECT_EQ(Utf8(Self), "left");
	EXPECT_EQ(Utf8(Right), "right");
}

TEST(StringTest, ParseIntoArrayCullsEmptyPiecesOnRequest)
{
	TArray<FString> Pieces;
	// Culling is the default: the empty pieces between the two commas and after the last one are
	// dropped.
	EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Pieces, TEXT(",")), 2);
	ASSERT_EQ(Pieces.Num(), 2);
	EXPECT_EQ(Utf8(Pieces[0]), "a");
	EXPECT_EQ(Utf8(Pieces[1]), "b");

	// With culling off the pieces are "a", "", "b" and "", the last one from the trailing comma.
	EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Pieces, TEXT(","), false), 4);
	ASSERT_EQ(Pieces.Num(), 4);
	EXPECT_EQ(Utf8(Pieces[1]), "");
	EXPECT_EQ(Utf8(Pieces[3]), "");

	// Multi-unit delimiters match exactly; the array is emptied first.
	EXPECT_EQ(FString(TEXT("1::2:3::")).ParseIntoArray(Pieces, TEXT("::")), 2);
	EXPECT_EQ(Utf8(Pieces[1]), "2:3");
	EXPECT_EQ(FString(TEXT("aXbxc")).ParseIntoArray(Pieces, TEXT("x")), 2);
	EXPECT_EQ(Utf8(Pieces[0]), "aXb");
	EXPECT_EQ(FString().ParseIntoArray(Pieces, TEXT(",")), 0);
	// An empty source or an empty delimiter gives no pieces, culling or not.
	EXPECT_EQ(FString().ParseIntoArray(Pieces, TEXT(","), false), 0);
	EXPECT_EQ(Pieces.Num(), 0);
	EXPECT_EQ(FString(TEXT("whole")).ParseIntoArray(Pieces, TEXT("")), 0);
	EXPECT_EQ(FString(TEXT("whole")).ParseIntoArray(Pieces, TEXT(""), false), 0);
	EXPECT_EQ(Pieces.Num(), 0);
	// One delimiter alone separates two empty pieces.
	EXPECT_EQ(FString(TEXT(",")).ParseIntoArray(Pieces, TEXT(","), false), 2);

	EXPECT_EQ(FString(TEXT("  one\ttwo \n three ")).ParseIntoArrayWS(Pieces), 3);
	EXPECT_EQ(Utf8(Pieces[2]), "three");
	// A carriage return with a line feed counts as one break, and a lone carriage return also ends
	// a line. The empty line is culled.
	EXPECT_EQ(FString(TEXT("l1\r\nl2\n\nl3\r")).ParseIntoArrayLines(Pieces), 3);
	EXPECT_EQ(Utf8(Pieces[1]), "l2");
	// The pieces are "l1", "l2", an empty one and "l3". Counting the two-unit break twice would
	// give five.
	EXPECT_EQ(FString(TEXT("l1\r\nl2\n\nl3")).ParseIntoArrayLines(Pieces, false), 4);
	EXPECT_EQ(Utf8(Pieces[2]), "");
}

TEST(StringTest, EditsInPlaceAndIterates)
{
	FString Text(TEXT("ace"));
	Text.InsertAt(1, u'b');
	// GCC 12 sees an overlap in libstdc++'s insert of a short string that cannot happen (GCC bug 105329).
	PRAGMA_DISABLE_GCC_WARNING("-Wrestrict")
	Text.InsertAt(3, FString(TEXT("d")));
	PRAGMA_RESTORE_GCC_WARNING
	EXPECT_EQ(Utf8(Text), "abcde");
	// Takes a position and a count, here dropping "bc"; without a count, as below, one unit goes.
	Text.RemoveAt(1, 2);
	EXPECT_EQ(Utf8(Text), "ade");
	Text.RemoveAt(2);
	EXPECT_EQ(Utf8(Text), "ad");
	std::u16string Seen;
	for (const TCHAR Unit : Text)
	{
		Seen.push_back(Unit);
	}
	EXPECT_EQ(Seen, u"ad");
}

TEST(StringTest, MatchesWildcard)
{
	const FString Text(TEXT("KW_Utils.Module"));
	EXPECT_TRUE(Text.MatchesWildcard(TEXT("*")));
	EXPECT_TRUE(Text.MatchesWildcard(TEXT("kw_*")));
	EXPECT_FALSE(Text.MatchesWildcard(TEXT("kw_*"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Text.MatchesWildcard(TEXT("*.Module")));
	EXPECT_TRUE(Text.MatchesWildcard(TEXT("KW_?tils*e")));
	EXPECT_TRUE(Text.MatchesWildcard(TEXT("*U*s*M*")));
	// The pattern has to cover the whole text, and this one leaves "ule" over.
	EXPECT_FALSE(Text.MatchesWildcard(TEXT("*.Mod")));
	EXPECT_FALSE(Text.MatchesWildcard(TEXT("KW")));
	EXPECT_FALSE(Text.MatchesWildcard(TEXT("")));
	EXPECT_TRUE(FString().MatchesWildcard(TEXT("*")));
	EXPECT_TRUE(FString().MatchesWildcard(TEXT("")));
	// '?' stands for exactly one unit, so it cannot match an empty string, while '*' can.
	EXPECT_FALSE(FString().MatchesWildcard(TEXT("?")));
	// Needs a second try: if '*' takes nothing, "a?" covers just two units. The star has to grow
	// to "aa" before the rest fits.
	EXPECT_TRUE(FString(TEXT("aaab")).MatchesWildcard(TEXT("*a?")));
}

TEST(StringTest, ReplaceChangesEveryOccurrence)
{
	const FString Text(TEXT("Cat cat CAT"));
	EXPECT_EQ(Utf8(Text.Replace(TEXT("cat"), TEXT("dog"))), "dog dog dog");
	EXPECT_EQ(Utf8(Text.Replace(TEXT("cat"), TEXT("dog"), ESearchCase::CaseSensitive)), "Cat dog CAT");
	// Replacements are not searched again, and matches do not overlap.
	EXPECT_EQ(Utf8(FString(TEXT("aaa")).Replace(TEXT("a"), TEXT("aa"))), "aaaaaa");
	EXPECT_EQ(Utf8(FString(TEXT("aaaa")).Replace(TEXT("aa"), TEXT("b"))), "bb");
	// An empty search text changes nothing, which also avoids matching forever at the same place.
	EXPECT_EQ(Utf8(FString(TEXT("abc")).Replace(TEXT(""), TEXT("x"))), "abc");
	EXPECT_EQ(Utf8(FString(TEXT("a-b-c")).Replace(TEXT("-"), TEXT(""))), "abc");

	// A replacement no longer than the text it replaces is made in place, with the same result.
	FString Marked(TEXT("FULLPATH:/a/fullpath:b/FullPath:"));
	// Returns the number of replacements. Each removal shortens the text, so the units still to be
	// read have to be kept apart from those already moved.
	EXPECT_EQ(Marked.ReplaceInline(TEXT("FullPath:"), TEXT(""), ESearchCase::IgnoreCase), 3);
	EXPECT_EQ(Utf8(Marked), "/a/b/");
	FString Whole(TEXT("abab"));
	EXPECT_EQ(Whole.ReplaceInline(TEXT("abab"), TEXT("")), 1);
	EXPECT_TRUE(Whole.IsEmpty());
	FString Unmatched(TEXT("abc"));
	EXPECT_EQ(Unmatched.ReplaceInline(TEXT("x"), TEXT("")), 0);
	EXPECT_EQ(Utf8(Unmatched), "abc");
	// The first two of the three letters match, and the one left over is too short for another
	// match.
	EXPECT_EQ(Utf8(FString(TEXT("xaaay")).Replace(TEXT("aa"), TEXT("b"))), "xbay");

	FString Inline(TEXT("x.y.z"));
	EXPECT_EQ(Inline.ReplaceInline(TEXT("."), TEXT("/")), 2);
	EXPECT_EQ(Utf8(Inline), "x/y/z");
	Inline.ReplaceCharInline(u'/', u'\\');
	EXPECT_EQ(Utf8(Inline), "x\\y\\z");
}

TEST(StringTest, CaseMappingTouchesAsciiLettersOnly)
{
	// The accented letters do have case in Unicode, but both directions leave them as they are.
	const FString Mixed(u"AbZ-\u00C9\u00E9\u0130 1");
	EXPECT_EQ(Units(Mixed.ToLower()), std::u16string(u"abz-\u00C9\u00E9\u0130 1"));
	EXPECT_EQ(Units(Mixed.ToUpper()), std::u16string(u"ABZ-\u00C9\u00E9\u0130 1"));
	FString Inline(TEXT("MiXeD"));
	Inline.ToLowerInline();
	EXPECT_EQ(Utf8(Inline), "mixed");
}

TEST(StringTest, TrimRemovesWhiteSpaceAndQuotes)
{
	EXPECT_EQ(Utf8(FString(TEXT(" \t x y \r\n")).TrimStartAndEnd()), "x y");
	EXPECT_EQ(Utf8(FString(TEXT("  x ")).TrimStart()), "x ");
	EXPECT_EQ(Utf8(FString(TEXT("  x ")).TrimEnd()), "  x");
	EXPECT_EQ(Utf8(FString(TEXT(" \t ")).TrimStartAndEnd()), "");
	// White space here goes beyond ASCII: the ideographic space and the no-break space are trimmed
	// too.
	EXPECT_EQ(Utf8(FString(u"\u3000x\u00A0").TrimStartAndEnd()), "x");

	bool bRemoved = false;
	EXPECT_EQ(Utf8(FString(TEXT("\"quoted\"")).TrimQuotes(&bRemoved)), "quoted");
	EXPECT_TRUE(bRemoved);
	// The flag is written on both outcomes, so the true from the call before does not linger.
	EXPECT_EQ(Utf8(FString(TEXT("plain")).TrimQuotes(&bRemoved)), "plain");
	EXPECT_FALSE(bRemoved);
	// A single quote mark with no partner is removed as well.
	EXPECT_EQ(Utf8(FString(TEXT("\"")).TrimQuotes()), "");
}

TEST(StringTest, AppendsAndJoinsPaths)
{
	FString Text(TEXT("a"));
	Text += TEXT("b");
	Text += FString(TEXT("c"));
	Text += u'd';
	// The count limits how much is taken, so "ef" is added and the 'g' is left out.
	Text.Append(TEXT("efg"), 2);
	Text.AppendInt(-12);
	EXPECT_EQ(Utf8(Text), "abcdef-12");
	EXPECT_EQ(Utf8(TEXT("x") + FString(TEXT("y")) + TEXT("z")), "xyz");

	// The operator puts one slash between the parts, whichever side brings it. A right side that
	// starts with a slash is still joined on, and an empty left side adds none.
	EXPECT_EQ(Utf8(FString(TEXT("Saved")) / TEXT("SaveGames")), "Saved/SaveGames");
	EXPECT_EQ(Utf8(FString(TEXT("Saved/")) / TEXT("SaveGames")), "Saved/SaveGames");
	EXPECT_EQ(Utf8(FString(TEXT("Saved")) / TEXT("/Abs")), "Saved/Abs");
	EXPECT_EQ(Utf8(FString() / TEXT("Rel")), "Rel");
}

TEST(StringTest, NumberHelpersAndPadding)
{
	// Written as a subtraction because 2147483648 does not fit in an int, so the direct literal
	// would have a wider type.
	EXPECT_EQ(Utf8(FString::FromInt(-2147483647 - 1)), "-2147483648");
	EXPECT_EQ(Utf8(FString::FromInt(0)), "0");
	EXPECT_EQ(Utf8(FString::SanitizeFloat(1.0)), "1.0");
	EXPECT_EQ(Utf8(FString::SanitizeFloat(1.25)), "1.25");
	// The second argument is a minimum number of decimals, not a maximum: 0 still prints "-0.5" in
	// full, lets 3.0 print as "3", and 3 fills 2.0 up to "2.000".
	EXPECT_EQ(Utf8(FString::SanitizeFloat(-0.5, 0)), "-0.5");
	EXPECT_EQ(Utf8(FString::SanitizeFloat(3.0, 0)), "3");
	EXPECT_EQ(Utf8(FString::SanitizeFloat(2.0, 3)), "2.000");
	EXPECT_EQ(Utf8(FString::SanitizeFloat(0.5, 8)), "0.50000000");
	EXPECT_EQ(Utf8(FString(TEXT("ab")).LeftPad(4)), "  ab");
	EXPECT_EQ(Utf8(FString(TEXT("ab")).RightPad(4)), "ab  ");
	// Text already wider than the padding is returned whole and not cut.
	EXPECT_EQ(Utf8(FString(TEXT("abc")).LeftPad(2)), "abc");
	EXPECT_EQ(Utf8(FString::ChrN(3, u'-')), "---");
	EXPECT_EQ(Utf8(FString(TEXT("abc")).Reverse()), "cba");
	EXPECT_EQ(Utf8(LexToString(int64(-5))), "-5");
	EXPECT_EQ(Utf8(LexToString(true)), "true");

	TArray<FString> Parts;
	Parts.Add(FString(TEXT("a")));
	Parts.Add(FString(TEXT("b")));
	EXPECT_EQ(Utf8(FString::Join(Parts, TEXT(", "))), "a, b");
}

TEST(StringTest, LexConversions)
{
	int32 Int = 5;
	EXPECT_TRUE(LexTryParseString(Int, TEXT("-12")));
	EXPECT_EQ(Int, -12);
	// A number followed by other characters fails, and the output keeps the value from the parse
	// before.
	EXPECT_FALSE(LexTryParseString(Int, TEXT("12px")));
	EXPECT_EQ(Int, -12);
	float Float = 0.0f;
	EXPECT_TRUE(LexTryParseString(Float, TEXT("0.25")));
	EXPECT_FLOAT_EQ(Float, 0.25f);
	bool bValue = false;
	EXPECT_TRUE(LexTryParseString(bValue, TEXT("On")));
	EXPECT_TRUE(bValue);
	// Turns the earlier true into false, so a successful parse is told apart from a true value.
	EXPECT_TRUE(LexTryParseString(bValue, TEXT("0")));
	EXPECT_FALSE(bValue);
	EXPECT_FALSE(LexTryParseString(bValue, TEXT("maybe")));
	uint64 Big = 0;
	LexFromString(Big, TEXT("18446744073709551615"));
	// The largest uint64 does not fit in an int64, so this has to be read as unsigned.
	EXPECT_EQ(Big, UINT64_MAX);
	EXPECT_EQ(Utf8(LexToString(0.5f)), "0.5");
	EXPECT_EQ(Utf8(LexToString(uint64(UINT64_MAX))), "18446744073709551615");
}

// A scoped enum does not convert to a number by itself, so the row that prints it shows that
// Printf accepts one without a cast.
enum class ETestEnum : uint8
{
	Seven = 7,
};

struct FPrintfCase
{
	const char* Name;
	// Already formatted when the table is built; the test body just compares it.
	FString Actual;
	const char* Expected;
};

// gtest calls this when it describes a parameter, so a case is reported by its name.
void PrintTo(const FPrintfCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class StringPrintfTest : public testing::TestWithParam<FPrintfCase>
{
};

TEST_P(StringPrintfTest, FormatsLikeTheCRuntime)
{
	EXPECT_EQ(Utf8(GetParam().Actual), GetParam().Expected);
}

// Typed null pointers for the "%s" row, one for each character width; a bare nullptr would carry
// no character type.
const TCHAR* const NullWide = nullptr;
const ANSICHAR* const NullAnsi = nullptr;

// Arguments keep their own types, so a mismatched format is converted: "%d" prints an int64 in
// full and cuts 2.9 to 2, and "%.1f" takes an integer. A small type is widened first, which turns
// int8(-1) under "%u" into 4294967295. Zero padding counts the sign, so -42 in five places is
// "-0042", and 2.5 without decimals rounds to the even 2. A missing argument prints nothing, and
// an extra one is ignored.
INSTANTIATE_TEST_SUITE_P(
	Table, StringPrintfTest,
	testing::Values(
		FPrintfCase{"SlotName", FString::Printf(TEXT("%s_%i"), TEXT("Save"), 3), "Save_3"},
		FPrintfCase{"NegativeSlot", FString::Printf(TEXT("%s_%i"), TEXT("Save"), -1), "Save_-1"},
		FPrintfCase{"FStringArgument", FString::Printf(TEXT("%s_%d"), *FString(TEXT("System")), 0), "System_0"},
		FPrintfCase{"FStringDirect", FString::Printf(TEXT("[%s]"), FString(TEXT("x"))), "[x]"},
		FPrintfCase{"AnsiString", FString::Printf(TEXT("%s"), "narrow"), "narrow"},
		FPrintfCase{"NullString", FString::Printf(TEXT("%s|%s"), NullWide, NullAnsi), "(null)|(null)"},
		FPrintfCase{"IntMin", FString::Printf(TEXT("%d"), INT_MIN), "-2147483648"},
		FPrintfCase{"UnsignedOfNegative", FString::Printf(TEXT("%u"), -1), "4294967295"},
		FPrintfCase{"UnsignedInt32Max", FString::Printf(TEXT("%u"), UINT32_MAX), "4294967295"},
		FPrintfCase{"SignedOfUnsigned", FString::Printf(TEXT("%d"), UINT32_MAX), "-1"},
		FPrintfCase{"SmallUnsignedPromotes", FString::Printf(TEXT("%d %u"), uint8(200), int8(-1)), "200 4294967295"},
		FPrintfCase{"Uint64", FString::Printf(TEXT("%llu"), UINT64_MAX), "18446744073709551615"},
		FPrintfCase{"Int64", FString::Printf(TEXT("%lld"), INT64_MIN), "-9223372036854775808"},
		FPrintfCase{"Int64WithoutModifier", FString::Printf(TEXT("%d"), int64(5000000000)), "5000000000"},
		FPrintfCase{"Hex", FString::Printf(TEXT("%x %X %08X %#x"), 255, 255, 0xBEEFu, 16), "ff FF 0000BEEF 0x10"},
		FPrintfCase{"Octal", FString::Printf(TEXT("%o"), 8), "10"},
		FPrintfCase{"Width", FString::Printf(TEXT("[%5d][%-5d][%05d][%+d]"), 42, 42, -42, 3),
					"[   42][42   ][-0042][+3]"},
		FPrintfCase{"StarWidth", FString::Printf(TEXT("[%*d][%-*d][%.*f]"), 4, 7, 3, 1, 2, 3.14159),
					"[   7][1  ][3.14]"},
		FPrintfCase{"Float", FString::Printf(TEXT("%f %.2f %.0f"), 1.5, 2.0f, 2.5), "1.500000 2.00 2"},
		FPrintfCase{"Exponent", FString::Printf(TEXT("%e %g %G"), 1234.5, 0.0001, 1e20), "1.234500e+03 0.0001 1E+20"},
		FPrintfCase{"StringWidth", FString::Printf(TEXT("[%5s][%-5s][%.2s]"), TEXT("ab"), TEXT("ab"), TEXT("abc")),
					"[   ab][ab   ][ab]"},
		FPrintfCase{"Char", FString::Printf(TEXT("%c%c"), u'O', 'k'), "Ok"},
		FPrintfCase{"Percent", FString::Printf(TEXT("100%%")), "100%"},
		FPrintfCase{"Enum", FString::Printf(TEXT("%d"), ETestEnum::Seven), "7"},
		FPrintfCase{"Bool", FString::Printf(TEXT("%d%d"), true, false), "10"},
		FPrintfCase{"FloatAsInteger", FString::Printf(TEXT("%d"), 2.9), "2"},
		FPrintfCase{"IntegerAsFloat", FString::Printf(TEXT("%.1f"), 3), "3.0"},
		FPrintfCase{"MissingArgument", FString::Printf(TEXT("%d-%d"), 1), "1-"},
		FPrintfCase{"ExtraArgument", FString::Printf(TEXT("%d"), 1, 2), "1"},
		FPrintfCase{"DanglingPercent", FString::Printf(TEXT("50%")), "50%"},
		FPrintfCase{"NoArguments", FString::Printf(TEXT("plain")), "plain"},
		FPrintfCase{"NonBmpString", FString::Printf(TEXT("<%s>"), u"\U0001F600"), "<\xF0\x9F\x98\x80>"}),
	[](const testing::TestParamInfo<FPrintfCase>& Info) { return std::string(Info.param.Name); });

TEST(StringTest, AppendfAddsToTheEnd)
{
	FString Text(TEXT("Frame "));
	Text.Appendf(TEXT("%d of %d"), 3, 10);
	EXPECT_EQ(Utf8(Text), "Frame 3 of 10");
	// Long results are not truncated.
	const FString Long = FString::Printf(TEXT("%0300d|%s"), 1, *FString::ChrN(500, u'x'));
	// 300 padded digits, the bar and 500 letters make 801 units.
	EXPECT_EQ(Long.Len(), 801);
	// The zeros come first, so the digit itself is the last of the 300.
	EXPECT_EQ(Long[299], u'1');
}
} // namespace
