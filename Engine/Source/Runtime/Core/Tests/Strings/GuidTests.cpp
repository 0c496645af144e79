/*
 * Exercises the four-word FGuid value: its zero state, generation, comparison, hashing, byte
 * copying, printing and parsing. Words flattens a guid into a tuple, so that tests can compare and
 * sort the raw words without relying on the guid's own operators. The two format tests share one
 * guid whose words all differ, so a swapped word or a misplaced hyphen shows in the text. What
 * ToString prints is then fed back through Parse and ParseExact, which must return the same words.
 */
#include "Misc/Guid.h"

#include "Strings/StringTestUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

using StringTests::Utf8;

namespace
{
std::tuple<uint32, uint32, uint32, uint32> Words(const FGuid& Guid)
{
	return {Guid.A, Guid.B, Guid.C, Guid.D};
}

TEST(GuidTest, DefaultIsZeroAndInvalid)
{
	const FGuid Guid;
	EXPECT_EQ(Words(Guid), std::make_tuple(0u, 0u, 0u, 0u));
	EXPECT_FALSE(Guid.IsValid());
	// One non-zero bit in the last word is enough, so validity cannot be judged from the first
	// word alone.
	EXPECT_TRUE(FGuid(0, 0, 0, 1).IsValid());
	FGuid Reset(1, 2, 3, 4);
	Reset.Invalidate();
	EXPECT_EQ(Reset, FGuid());
}

TEST(GuidTest, NewGuidIsDistinctOnEveryCallAcrossThreads)
{
	constexpr int32 ThreadCount = 4;
	constexpr int32 PerThread = 2000;
	// The outer vector gets its full size before the threads start, and each thread pushes into
	// its own slot, so no lock is needed. Growing it while they run would break that.
	std::vector<std::vector<FGuid>> Made(ThreadCount);
	std::vector<std::thread> Threads;
	for (int32 ThreadIndex = 0; ThreadIndex < ThreadCount; ++ThreadIndex)
	{
		Threads.emplace_back(
			[&Made, ThreadIndex]
			{
				for (int32 Index = 0; Index < PerThread; ++Index)
				{
					Made[ThreadIndex].push_back(FGuid::NewGuid());
				}
			});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	std::set<std::tuple<uint32, uint32, uint32, uint32>> Seen;
	for (const std::vector<FGuid>& List : Made)
	{
		for (const FGuid& Guid : List)
		{
			EXPECT_TRUE(Guid.IsValid());
			Seen.insert(Words(Guid));
		}
	}
	// A repeated guid would collapse in the set and leave fewer than 4 * 2000 = 8000 entries.
	EXPECT_EQ(Seen.size(), SIZE_T(ThreadCount * PerThread));
}

TEST(GuidTest, EqualityHashAndOrder)
{
	const FGuid A(1, 2, 3, 4);
	const FGuid Same(1, 2, 3, 4);
	const FGuid Other(1, 2, 3, 5);
	EXPECT_EQ(A, Same);
	EXPECT_NE(A, Other);
	EXPECT_EQ(GetTypeHash(A), GetTypeHash(Same));
	EXPECT_NE(GetTypeHash(A), GetTypeHash(Other));
	// Swapped words must not collide trivially.
	EXPECT_NE(GetTypeHash(FGuid(1, 2, 0, 0)), GetTypeHash(FGuid(2, 1, 0, 0)));
	EXPECT_TRUE(A < Other);
	// The first word decides before the later ones are looked at: 0 sorts before 1 despite the
	// nines behind it.
	EXPECT_TRUE(FGuid(0, 9, 9, 9) < FGuid(1, 0, 0, 0));
	EXPECT_FALSE(A < Same);
}

TEST(GuidTest, GivesSixteenBytesAndWordAccess)
{
	FGuid Guid(0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10);
	EXPECT_EQ(Guid[0], 0x01020304u);
	EXPECT_EQ(Guid[3], 0x0D0E0F10u);
	Guid[2] = 7;
	EXPECT_EQ(Guid.C, 7u);

	uint8 Bytes[16] = {};
	// The round trip through 16 raw bytes fits as long as the guid is no larger than its four
	// words.
	std::memcpy(Bytes, &Guid, sizeof(Guid));
	FGuid Copy;
	std::memcpy(&Copy, Bytes, sizeof(Copy));
	EXPECT_EQ(Copy, Guid);
}

TEST(GuidTest, ToStringFormats)
{
	const FGuid Guid(0x0123ABCD, 0x4567EF01, 0x89AB2345, 0xCDEF6789);
	EXPECT_EQ(Utf8(Guid.ToString()), "0123ABCD4567EF0189AB2345CDEF6789");
	// The hyphens follow the 8-4-4-4-12 grouping and so cut the middle words in half: 4567EF01
	// prints as 4567-EF01 and 89AB2345 as 89AB-2345.
	EXPECT_EQ(Utf8(Guid.ToString(EGuidFormats::DigitsWithHyphens)), "0123ABCD-4567-EF01-89AB-2345CDEF6789");
	EXPECT_EQ(Utf8(Guid.ToString(EGuidFormats::DigitsWithHyphensInBraces)), "{0123ABCD-4567-EF01-89AB-2345CDEF6789}");
	EXPECT_EQ(Utf8(Guid.ToString(EGuidFormats::DigitsWithHyphensInParentheses)),
			  "(0123ABCD-4567-EF01-89AB-2345CDEF6789)");
	EXPECT_EQ(Utf8(Guid.ToString(EGuidFormats::HexValuesInBraces)),
			  "{0x0123ABCD,0x4567,0xEF01,{0x89,0xAB,0x23,0x45,0xCD,0xEF,0x67,0x89}}");
	// This format puts its hyphens between whole words instead.
	EXPECT_EQ(Utf8(Guid.ToString(EGuidFormats::UniqueObjectGuid)), "0123ABCD-4567EF01-89AB2345-CDEF6789");
	EXPECT_EQ(Utf8(FGuid().ToString()), "00000000000000000000000000000000");
}

TEST(GuidTest, ParseReadsEveryFormatBack)
{
	const FGuid Guid(0x0123ABCD, 0x4567EF01, 0x89AB2345, 0xCDEF6789);
	for (const EGuidFormats::Type Format :
		 {EGuidFormats::Digits, EGuidFormats::DigitsWithHyphens, EGuidFormats::DigitsWithHyphensInBraces,
		  EGuidFormats::DigitsWithHyphensInParentheses, EGuidFormats::HexValuesInBraces,
		  EGuidFormats::UniqueObjectGuid})
	{
		FGuid Parsed;
		EXPECT_TRUE(FGuid::Parse(Guid.ToString(Format), Parsed)) << int(Format);
		EXPECT_EQ(Parsed, Guid) << int(Format);
		EXPECT_TRUE(FGuid::ParseExact(Guid.ToString(Format), Format, Parsed));
	}
	FGuid Parsed;
	EXPECT_TRUE(FGuid::Parse(FString(TEXT("0123abcd4567ef0189ab2345cdef6789")), Parsed));
	EXPECT_EQ(Parsed, Guid);
	// Parsed still holds the guid from the parse above, so reading zero afterwards shows that a
	// failed parse clears its output.
	EXPECT_FALSE(FGuid::ParseExact(Guid.ToString(), EGuidFormats::DigitsWithHyphens, Parsed));
	EXPECT_EQ(Parsed, FGuid());

	Parsed = Guid;
	// In order: nothing, 31 digits, 33 digits, a non-hex letter, a missing closing brace and a
	// missing fourth hyphen.
	for (const TCHAR* Bad :
		 {TEXT(""), TEXT("0123ABCD4567EF0189AB2345CDEF678"), TEXT("0123ABCD4567EF0189AB2345CDEF67890"),
		  TEXT("0123ABCD4567EF0189AB2345CDEF678G"), TEXT("{0123ABCD-4567-EF01-89AB-2345CDEF6789"),
		  TEXT("0123ABCD-4567-EF01-89AB2345CDEF6789")})
	{
		EXPECT_FALSE(FGuid::Parse(FString(Bad), Parsed)) << Utf8(FString(Bad));
		EXPECT_FALSE(Parsed.IsValid());
	}
}
} // namespace
