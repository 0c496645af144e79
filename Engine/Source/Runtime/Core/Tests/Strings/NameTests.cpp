/*
 * Pins down how text becomes an FName: a numeric suffix is split off, the base is looked up in a
 * shared table without regard to ASCII case, and the first spelling registered is the one printed.
 * Registered bases stay visible to later lookups, so tests that depend on first casing or on
 * absence use a base of their own. The number is stored one above the printed suffix, which leaves
 * a separate value for having none. The later tests use the table from several threads, make it
 * grow, and count text lookups through a hook.
 */
#include "UObject/NameTypes.h"

#include "UObject/NameTypesTestHooks.h"

#include "Strings/StringTestUtils.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using StringTests::Utf8;

namespace
{
struct FSuffixCase
{
	const TCHAR* Text;
	const char* ExpectedBase;
	// In the stored form, one above the suffix in the text.
	int32 ExpectedNumber;
};

class NameSuffixTest : public testing::TestWithParam<FSuffixCase>
{
};

TEST_P(NameSuffixTest, SplitsOnlyCanonicalNumberSuffixes)
{
	const FSuffixCase& Case = GetParam();
	const FName Name(Case.Text);
	EXPECT_EQ(Utf8(Name.GetPlainNameString()), Case.ExpectedBase);
	EXPECT_EQ(Name.GetNumber(), Case.ExpectedNumber);
	// Whatever the split, the name prints back as written.
	EXPECT_EQ(Utf8(Name.ToString()), Utf8(FString(Case.Text)));
	// Starting from text that is not empty shows that AppendString adds to the string and does not
	// replace it.
	FString Appended(TEXT("Prefix:"));
	Name.AppendString(Appended);
	EXPECT_EQ(Utf8(Appended), "Prefix:" + Utf8(FString(Case.Text)));
}

// A suffix is split off if base and number can reproduce the text. "Pool_3" stores 4. "Chal_05"
// stays whole, because the number 5 would print as "_5". "_5" has no base to split from.
// 2147483646 is the largest suffix, since it stores as 2147483647; one more would not fit in an
// int32, so that text stays whole.
INSTANTIATE_TEST_SUITE_P(
	Table, NameSuffixTest,
	testing::Values(FSuffixCase{TEXT("Pool_3"), "Pool", 4}, FSuffixCase{TEXT("X_0"), "X", 1},
					FSuffixCase{TEXT("Chal_05"), "Chal_05", NAME_NO_NUMBER_INTERNAL},
					FSuffixCase{TEXT("Chal_10"), "Chal", 11}, FSuffixCase{TEXT("A_"), "A_", NAME_NO_NUMBER_INTERNAL},
					FSuffixCase{TEXT("_5"), "_5", NAME_NO_NUMBER_INTERNAL},
					FSuffixCase{TEXT("Pool3"), "Pool3", NAME_NO_NUMBER_INTERNAL}, FSuffixCase{TEXT("A_B_7"), "A_B", 8},
					FSuffixCase{TEXT("A__7"), "A_", 8}, FSuffixCase{TEXT("Name_2147483646"), "Name", 2147483647},
					FSuffixCase{TEXT("Name_2147483647"), "Name_2147483647", NAME_NO_NUMBER_INTERNAL},
					FSuffixCase{TEXT("Name_99999999999"), "Name_99999999999", NAME_NO_NUMBER_INTERNAL},
					FSuffixCase{TEXT("Name_-1"), "Name_-1", NAME_NO_NUMBER_INTERNAL}),
	UE::TestParamNames::NamedByText(&FSuffixCase::Text));

TEST(NameTest, NoneIsTheDefaultAndPrintsNone)
{
	const FName Default;
	EXPECT_TRUE(Default.IsNone());
	EXPECT_EQ(Default, NAME_None);
	EXPECT_EQ(Utf8(Default.ToString()), "None");
	EXPECT_EQ(Utf8(FName(NAME_None).ToString()), "None");
	// Empty text, a null pointer and "none" in another casing all collapse to the same name as the
	// default.
	EXPECT_TRUE(FName(TEXT("")).IsNone());
	EXPECT_TRUE(FName(static_cast<const TCHAR*>(nullptr)).IsNone());
	EXPECT_TRUE(FName(TEXT("none")).IsNone());
	EXPECT_TRUE(FName(FString()).IsNone());
	// The base is None here, but the suffix 0 is stored as 1, and a name with a number is not the
	// none name.
	EXPECT_FALSE(FName(TEXT("None_0")).IsNone());
	EXPECT_EQ(Utf8(FName(TEXT("None_0")).ToString()), "None_0");
}

TEST(NameTest, ComparisonAndHashIgnoreCaseAndFirstCasingWins)
{
	// A base string unique to this test, so that no other test registered it first.
	const FName First(TEXT("FirstCasing_Test"));
	const FName Second(TEXT("FIRSTCASING_TEST"));
	const FName Third(FString(TEXT("firstcasing_test")));
	EXPECT_EQ(First, Second);
	EXPECT_EQ(First, Third);
	// Equal names have to hash alike, or a map keyed by name would miss entries under another
	// casing.
	EXPECT_EQ(GetTypeHash(First), GetTypeHash(Second));
	EXPECT_EQ(Utf8(Second.ToString()), "FirstCasing_Test");
	EXPECT_EQ(Utf8(Third.ToString()), "FirstCasing_Test");
	EXPECT_TRUE(Second == TEXT("firstCASING_test"));
	EXPECT_FALSE(Second == TEXT("FirstCasing_Tes"));

	// The number takes part in equality, including its suffix form.
	EXPECT_EQ(FName(TEXT("HashPool_3")), FName(TEXT("HASHPOOL_3")));
	EXPECT_NE(FName(TEXT("HashPool_3")), FName(TEXT("HashPool_4")));
	EXPECT_NE(FName(TEXT("HashPool_3")), FName(TEXT("HashPool")));
	EXPECT_NE(GetTypeHash(FName(TEXT("HashPool_3"))), GetTypeHash(FName(TEXT("HashPool_4"))));
	// The number lives outside the table entry: both names share one comparison index and differ
	// in the number alone.
	EXPECT_EQ(FName(TEXT("HashPool_3")).GetComparisonIndex(), FName(TEXT("HashPool")).GetComparisonIndex());
}

TEST(NameTest, BuildsFromBaseAndNumber)
{
	const FName Base(TEXT("Drops"));
	// The macro turns the printed 2 into the stored 3.
	const FName Numbered(Base, NAME_EXTERNAL_TO_INTERNAL(2));
	EXPECT_EQ(Utf8(Numbered.ToString()), "Drops_2");
	EXPECT_EQ(Numbered, FName(TEXT("Drops_2")));
	// The (string, number) form never parses the string.
	const FName Literal(TEXT("Drops_7"), 0);
	EXPECT_EQ(Utf8(Literal.GetPlainNameString()), "Drops_7");
	// Both read "Drops_7", but Literal has the base "Drops_7" and no number, while the parsed name
	// has the base "Drops" and the stored number 8.
	EXPECT_NE(Literal, FName(TEXT("Drops_7")));
	EXPECT_EQ(Utf8(FName(TEXT("Drops"), 1).ToString()), "Drops_0");

	FName Changed = Base;
	// SetNumber takes the stored form, so 6 prints as 5.
	Changed.SetNumber(6);
	EXPECT_EQ(Utf8(Changed.ToString()), "Drops_5");
	EXPECT_EQ(NAME_INTERNAL_TO_EXTERNAL(Changed.GetNumber()), 5);
	EXPECT_EQ(Utf8(FName("Ansi_1").ToString()), "Ansi_1");
}

TEST(NameTest, FindDoesNotAdd)
{
	EXPECT_TRUE(FName(TEXT("NeverRegistered_Name_xyz"), FNAME_Find).IsNone());
	// The repeat is the real check: had the first lookup added the name, this one would find it.
	EXPECT_TRUE(FName(TEXT("NeverRegistered_Name_xyz"), FNAME_Find).IsNone());
	const FName Added(TEXT("Registered_Name_xyz"));
	EXPECT_EQ(FName(TEXT("REGISTERED_NAME_XYZ"), FNAME_Find), Added);
}

TEST(NameTest, OrdersLexicallyIgnoringCase)
{
	EXPECT_TRUE(FName(TEXT("apple")) < FName(TEXT("Banana")));
	EXPECT_FALSE(FName(TEXT("Banana")) < FName(TEXT("apple")));
	// Numbers compare as numbers. Compared as text, "Item_10" would come first, because '1' sorts
	// before '2'.
	EXPECT_TRUE(FName(TEXT("Item_2")) < FName(TEXT("Item_10")));
	EXPECT_EQ(FName(TEXT("Same")).Compare(FName(TEXT("SAME"))), 0);
	const FName A(TEXT("FastA"));
	const FName B(TEXT("FastB"));
	// FastLess promises some order, not the alphabetical one, so the test asks just that one
	// direction holds and the other does not.
	EXPECT_NE(A.FastLess(B), B.FastLess(A));
}

TEST(NameTest, TableIsSafeUnderConcurrentRegistration)
{
	constexpr int32 ThreadCount = 8;
	constexpr int32 NamesPerThread = 200;
	std::vector<std::vector<FName>> Results(ThreadCount);
	// A starting gate: the threads spin until all of them exist, so their registrations overlap
	// instead of running one after another.
	std::atomic<bool> bGo{false};
	std::vector<std::thread> Threads;
	for (int32 ThreadIndex = 0; ThreadIndex < ThreadCount; ++ThreadIndex)
	{
		Threads.emplace_back(
			[ThreadIndex, &Results, &bGo]
			{
				while (!bGo.load())
				{
					std::this_thread::yield();
				}
				for (int32 Index = 0; Index < NamesPerThread; ++Index)
				{
					// Every thread registers the same set, in different casings.
					const FString Text = FString::Printf(
						ThreadIndex % 2 == 0 ? TEXT("Concurrent%dName") : TEXT("CONCURRENT%dNAME"), Index);
					Results[ThreadIndex].push_back(FName(Text));
				}
			});
	}
	bGo = true;
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	// Read after the joins, when no thread writes to Results any more. Whichever thread came first
	// fixed the casing, so the text is compared ignoring case.
	for (int32 Index = 0; Index < NamesPerThread; ++Index)
	{
		for (int32 ThreadIndex = 1; ThreadIndex < ThreadCount; ++ThreadIndex)
		{
			ASSERT_EQ(Results[ThreadIndex][Index], Results[0][Index]);
		}
		EXPECT_TRUE(Results[0][Index].ToString().Equals(FString::Printf(TEXT("concurrent%dname"), Index),
														ESearchCase::IgnoreCase));
	}
}

// Enough names to make the table grow many times over: every casing of a
// name finds the first one, in both the adding and the finding form, and
// only ASCII letters fold.
TEST(NameTest, CasingsMatchAcrossTableGrowth)
{
	constexpr int32 Count = 120000;
	std::vector<FName> Names;
	Names.reserve(Count);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Names.push_back(FName(*FString::Printf(TEXT("Growth%dCase_Name"), Index)));
	}
	// Checks every seventh name. The finding form comes before the adding form, because a lookup
	// that missed would otherwise be hidden by the name added next.
	for (int32 Index = 0; Index < Count; Index += 7)
	{
		const FString Upper = FString::Printf(TEXT("GROWTH%dCASE_NAME"), Index);
		const FString Lower = FString::Printf(TEXT("growth%dcase_name"), Index);
		ASSERT_EQ(FName(*Upper, FNAME_Find), Names[Index]) << Index;
		ASSERT_EQ(FName(Lower), Names[Index]) << Index;
		ASSERT_EQ(GetTypeHash(FName(Lower)), GetTypeHash(Names[Index]));
		ASSERT_EQ(Names[Index].ToString(), FString::Printf(TEXT("Growth%dCase_Name"), Index));
	}
	// Names of every length up to a few words: the folding works four units at a time.
	for (int32 Length = 1; Length <= 19; ++Length)
	{
		FString Mixed;
		FString Flipped;
		for (int32 Index = 0; Index < Length; ++Index)
		{
			// Even positions climb from 'A' and odd ones descend from 'z', so the text mixes
			// cases: 0 to 3 give A, y, C, w. At the longest length the last ones are 'S' and 'i',
			// still letters.
			const TCHAR Letter = TCHAR((Index % 2 == 0 ? u'A' : u'z') - (Index % 2 == 0 ? -Index : Index));
			Mixed.AppendChar(Letter);
			Flipped.AppendChar(FChar::IsUpper(Letter) ? FChar::ToLower(Letter) : FChar::ToUpper(Letter));
		}
		// With the prefix and the last letter the names run from 5 to 23 units, which covers every
		// remainder of a division by four.
		const FName First(TEXT("Len") + Mixed + TEXT("x"));
		EXPECT_EQ(FName(TEXT("LEN") + Flipped + TEXT("X"), FNAME_Find), First) << Length;
		// Differs in the last unit alone, so a comparison that skipped the tail after the last
		// group of four would fail here.
		EXPECT_NE(FName(TEXT("Len") + Mixed + TEXT("y")), First) << Length;
	}
	// Units beside the ASCII letters ('@', '[', '`', '{') and non-ASCII letters keep their identity.
	EXPECT_NE(FName(TEXT("Fold@Edge")), FName(TEXT("Fold`Edge")));
	// Like the pairs around it, this one differs just in bit 0x20, the bit that separates upper
	// from lower case in ASCII. Folding by that bit without a range check would merge the two
	// names.
	EXPECT_NE(FName(TEXT("Fold[Edge")), FName(TEXT("Fold{Edge")));
	EXPECT_NE(FName(u"Caf\u00C9Name"), FName(u"Caf\u00E9Name"));
	EXPECT_EQ(FName(u"Caf\u00C9Name"), FName(u"CAF\u00C9NAME"));
	// The low bytes are 0x41 and 0x61, 'A' and 'a', so a fold that looked at the low byte alone
	// would take these units for letters.
	EXPECT_NE(FName(u"Wide\u8041Name"), FName(u"Wide\u8061Name"));
}

// Readers look names up without a lock while another thread adds names and
// grows the table under them: every name they look for is there, the same
// name each time, and prints its first casing.
TEST(NameTest, ReadersFindNamesWhileTheTableGrows)
{
	constexpr int32 Known = 2000;
	std::vector<FName> Expected;
	for (int32 Index = 0; Index < Known; ++Index)
	{
		Expected.push_back(FName(*FString::Printf(TEXT("ReaderKnown%dName"), Index)));
	}
	std::atomic<bool> bWriting{true};
	std::atomic<int32> Failures{0};
	std::thread Writer(
		[&bWriting]
		{
			for (int32 Index = 0; Index < 150000; ++Index)
			{
				FName(*FString::Printf(TEXT("ReaderGrowth%dName"), Index));
			}
			bWriting = false;
		});
	std::vector<std::thread> Readers;
	for (int32 ReaderIndex = 0; ReaderIndex < 3; ++ReaderIndex)
	{
		Readers.emplace_back(
			[&, ReaderIndex]
			{
				int32 Index = ReaderIndex;
				// Tests the flag after the body, so a reader that starts once the writer has
				// finished still makes one lookup.
				do
				{
					// 7 and 2000 share no factor, so a reader passes through all the known names
					// before it repeats one.
					Index = (Index + 7) % Known;
					const FString Text = FString::Printf(TEXT("READERKNOWN%dNAME"), Index);
					const FName Found(*Text, FNAME_Find);
					if (Found != Expected[Index] ||
						Found.ToString() != FString::Printf(TEXT("ReaderKnown%dName"), Index))
					{
						// Counted in an atomic and checked once after the joins, which keeps gtest
						// assertions out of the reader threads.
						++Failures;
					}
				} while (bWriting);
			});
	}
	// The writer clears bWriting as its last step, so once it is joined the readers are free to
	// leave their loops. The threads hold references to locals and must be joined before the test
	// returns.
	Writer.join();
	for (std::thread& Reader : Readers)
	{
		Reader.join();
	}
	EXPECT_EQ(Failures.load(), 0);
	EXPECT_FALSE(FName(TEXT("ReaderGrowth149999Name"), FNAME_Find).IsNone());
}

TEST(NameTest, CountsNamesBuiltFromTextOnTheCallingThread)
{
	const FName Made(TEXT("CountedName"));
	// Taken after Made is built, so that its own lookup is not counted.
	const uint64 Before = FNameTestHooks::GetTextLookupsOnThisThread();
	const FName Copy = Made;
	const FName Numbered(Made, 3);
	const FName None(NAME_None);
	// Copying a name, giving it another number and using NAME_None read no text, so the counter
	// stands still.
	EXPECT_EQ(FNameTestHooks::GetTextLookupsOnThisThread(), Before);
	const FName Again(TEXT("CountedName"));
	const FName Found(FString(TEXT("CountedName_2")), FNAME_Find);
	const FName Literal(TEXT("CountedName"), 0);
	// Three constructions from text count three times, whether they add, find or take a separate
	// number.
	EXPECT_EQ(FNameTestHooks::GetTextLookupsOnThisThread(), Before + 3);
	uint64 OtherThread = 0;
	// A new thread starts from its own zero, unaffected by the lookups made here.
	std::thread([&OtherThread] { OtherThread = FNameTestHooks::GetTextLookupsOnThisThread(); }).join();
	EXPECT_EQ(OtherThread, 0u);
	EXPECT_EQ(Copy, Again);
	// "CountedName_2" stores 3, the number that Numbered was given directly.
	EXPECT_EQ(Numbered, Found);
	EXPECT_TRUE(None.IsNone());
	EXPECT_EQ(Literal, Made);
}

TEST(NameTest, IsSmallAndTriviallyCopyable)
{
	static_assert(std::is_trivially_copyable_v<FName>);
	EXPECT_LE(sizeof(FName), 8u);
}
} // namespace
