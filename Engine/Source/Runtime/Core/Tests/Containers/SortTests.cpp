/*
 * Checks the sorts of Algo and TArray in two situations: with predicates that contradict
 * themselves, and with proper orderings. For contradictory ones no order can be expected, so the
 * tests ask that nothing outside the range is touched and that the same elements remain, compared
 * as sorted bit patterns. For proper orderings the results are held against std::sort, against
 * exact small permutations, or against the original positions of equal elements. The random
 * generators have fixed or size-derived seeds, so a failure repeats.
 */
#include "Algo/Sort.h"
#include "Containers/Array.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

/** Random distances, about a quarter of them NaN. */
TArray<float> MakeDistances(int32 Count, uint32 Seed)
{
	std::mt19937 Random(Seed);
	std::uniform_real_distribution<float> Distance(0.f, 100.f);
	TArray<float> Result;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Result.Add(Random() % 4 == 0 ? NaN : Distance(Random));
	}
	return Result;
}

/** Bit patterns, so NaNs compare equal when checking that a sort is a permutation. */
std::vector<uint32> SortedBits(const float* Data, int32 Count)
{
	std::vector<uint32> Bits(Data, Data + 0);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		uint32 Value = 0;
		std::memcpy(&Value, &Data[Index], sizeof(Value));
		Bits.push_back(Value);
	}
	// Sorting the patterns discards position, so two results are equal exactly when both ranges
	// hold the same elements equally often.
	std::sort(Bits.begin(), Bits.end());
	return Bits;
}

const int32 Sizes[] = {0, 1, 2, 3, 7, 8, 9, 10, 16, 17, 31, 33, 64, 100, 257, 1000, 4099};
} // namespace

TEST(ArraySortInconsistentPredicate, NaNDistancesStayInBoundsAndYieldAPermutation)
{
	// "A is nearer than B" on NaN distances answers true both ways.
	for (const int32 Size : Sizes)
	{
		for (uint32 Seed = 1; Seed <= 5; ++Seed)
		{
			// Sizes stay below 7919, so no two pairs of seed and size share a generator seed: seed
			// 2 with size 1000 gives 16838.
			TArray<float> Distances = MakeDistances(Size, Seed * 7919 + Size);
			const std::vector<uint32> Before = SortedBits(Distances.GetData(), Distances.Num());
			const float* const First = Distances.GetData();
			const float* const Last = First + Distances.Num();
			bool bOutOfBounds = false;
			Distances.Sort(
				[&](const float& A, const float& B)
				{
					// Checks the addresses of the operands, not their values, so comparing against
					// a pivot copied to a local would also trip it. The flag accumulates, so one
					// bad call among thousands is kept until the sort returns.
					bOutOfBounds |= &A < First || &A >= Last || &B < First || &B >= Last;
					// For 3 and 5 this is an ordinary "less", and for 5 and 5 it is false. With
					// NaN, A >= B is false in either order, so the negation is true both ways.
					return !(A >= B);
				});
			EXPECT_FALSE(bOutOfBounds) << "size " << Size;
			EXPECT_EQ(SortedBits(Distances.GetData(), Distances.Num()), Before) << "size " << Size;
		}
	}
}

TEST(ArraySortInconsistentPredicate, CoinFlipPredicateStaysInBounds)
{
	for (const int32 Size : Sizes)
	{
		TArray<float> Values = MakeDistances(Size, 17 + Size);
		const std::vector<uint32> Before = SortedBits(Values.GetData(), Values.Num());
		std::mt19937 Coin(Size);
		const float* const First = Values.GetData();
		const float* const Last = First + Values.Num();
		bool bOutOfBounds = false;
		Values.Sort(
			[&](const float& A, const float& B)
			{
				bOutOfBounds |= &A < First || &A >= Last || &B < First || &B >= Last;
				// The answer ignores both operands, so even the same pair asked twice can get
				// different answers.
				return (Coin() & 1) != 0;
			});
		EXPECT_FALSE(bOutOfBounds) << "size " << Size;
		EXPECT_EQ(SortedBits(Values.GetData(), Values.Num()), Before) << "size " << Size;
	}
}

TEST(ArraySortInconsistentPredicate, StableSortWithNaNsLeavesNeighbouringMemoryAlone)
{
	for (const int32 Size : Sizes)
	{
		// Guard values on both sides of the sorted range must survive.
		TArray<float> Buffer = MakeDistances(Size + 2, 99 + Size);
		// The guards replace values that might be NaN, which would never compare equal afterwards.
		// Distances are never negative, so an element moved into a guard slot shows up. With size
		// 0 the buffer is just the two guards.
		Buffer[0] = -1.f;
		Buffer.Last() = -2.f;
		const std::vector<uint32> Before = SortedBits(Buffer.GetData() + 1, Size);
		// Taking a pointer and a count lets the range start inside a larger buffer, at index 1 and
		// ending before the last element.
		AlgoImpl::StableSort(Buffer.GetData() + 1, static_cast<SIZE_T>(Size),
							 [](float A, float B) { return !(A >= B); });
		EXPECT_EQ(Buffer[0], -1.f);
		EXPECT_EQ(Buffer.Last(), -2.f);
		EXPECT_EQ(SortedBits(Buffer.GetData() + 1, Size), Before) << "size " << Size;
	}
}

TEST(ArraySortConsistentPredicate, SortsLikeTheStandardLibraryForManySizesAndShapes)
{
	std::mt19937 Random(4242);
	for (const int32 Size : Sizes)
	{
		for (int32 Shape = 0; Shape < 4; ++Shape)
		{
			TArray<int32> Values;
			for (int32 Index = 0; Index < Size; ++Index)
			{
				// The shapes are random with few repeats, ascending, descending, and random with
				// only the values 0 to 2, which makes long runs of equal elements.
				switch (Shape)
				{
					case 0:
						Values.Add(static_cast<int32>(Random() % 1000));
						break;
					case 1:
						Values.Add(Index);
						break;
					case 2:
						Values.Add(Size - Index);
						break;
					default:
						Values.Add(static_cast<int32>(Random() % 3));
						break;
				}
			}
			std::vector<int32> Expected(Values.GetData(), Values.GetData() + Values.Num());
			std::sort(Expected.begin(), Expected.end());

			TArray<int32> Sorted = Values;
			Sorted.Sort();
			EXPECT_TRUE(std::equal(Expected.begin(), Expected.end(), Sorted.GetData())) << "size " << Size;

			TArray<int32> Descending = Values;
			Algo::Sort(Descending, [](int32 A, int32 B) { return A > B; });
			// Equal integers are indistinguishable, so the reversed ascending result is the one
			// valid descending result, even from an unstable sort.
			EXPECT_TRUE(std::equal(Expected.rbegin(), Expected.rend(), Descending.GetData())) << "size " << Size;
		}
	}
}

TEST(ArraySortConsistentPredicate, HeapSortFallbackSortsWhenTheDepthBudgetIsSpent)
{
	TArray<int32> Values;
	for (int32 Index = 0; Index < 500; ++Index)
	{
		// 503 is prime and does not divide 7919, so the 500 values are distinct and scattered: 0,
		// 374, 245 and so on.
		Values.Add((Index * 7919) % 503);
	}
	TLess<int32> Less;
	// A depth budget of 0 is spent from the start, so the fallback has to sort the whole range.
	AlgoImpl::IntroSortRange(Values.GetData(), static_cast<SIZE_T>(Values.Num()), 0, Less);
	EXPECT_TRUE(std::is_sorted(Values.GetData(), Values.GetData() + Values.Num()));
}

// Only Priority is compared; Name tells equal elements apart, so a test can see how they were
// reordered.
struct FRanked
{
	int32 Priority;
	char Name;
};

struct FSmallSortCase
{
	std::vector<FRanked> Input;
	std::vector<char> ExpectedNames;
};

class AlgoSortSmallRange : public testing::TestWithParam<FSmallSortCase>
{
};

TEST_P(AlgoSortSmallRange, RepeatedlyMovesTheFirstOfEqualMaximaToTheEnd)
{
	TArray<FRanked> Values;
	for (const FRanked& Value : GetParam().Input)
	{
		Values.Add(Value);
	}
	// Traced for a5 b5 c5: a is the first maximum and swaps with c, giving c b a; then c swaps
	// with b, giving b c a.
	Algo::Sort(Values, [](const FRanked& A, const FRanked& B) { return A.Priority < B.Priority; });
	std::vector<char> Names;
	for (const FRanked& Value : Values)
	{
		Names.push_back(Value.Name);
	}
	EXPECT_EQ(Names, GetParam().ExpectedNames);
}

// Each pass selects the first maximum (strict <) and swaps it with the last
// unsorted element, so equal elements can be reordered by earlier swaps.
INSTANTIATE_TEST_SUITE_P(
	Cases, AlgoSortSmallRange,
	testing::Values(
		// The last element is the first of the highest priorities in input order.
		FSmallSortCase{{{1, 'a'}, {3, 'b'}, {2, 'c'}, {3, 'd'}}, {'a', 'c', 'd', 'b'}},
		FSmallSortCase{{{5, 'a'}, {5, 'b'}, {5, 'c'}}, {'b', 'c', 'a'}},
		FSmallSortCase{{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {2, 'e'}}, {'b', 'd', 'c', 'e', 'a'}},
		FSmallSortCase{{{1, 'a'}, {1, 'b'}, {1, 'c'}, {1, 'd'}, {1, 'e'}, {1, 'f'}, {1, 'g'}, {9, 'h'}},
					   {'b', 'c', 'd', 'e', 'f', 'g', 'a', 'h'}},
		FSmallSortCase{{{4, 'a'}}, {'a'}}, FSmallSortCase{{}, {}}),
	[](const testing::TestParamInfo<FSmallSortCase>& Info)
	{
		// Each element as its name and priority: "a1b3c2d3".
		std::string Name = Info.param.Input.empty() ? "Empty" : "";
		for (const FRanked& Element : Info.param.Input)
		{
			// The number becomes a string first, because adding an int to a char would be
			// arithmetic rather than joining text.
			Name += Element.Name + std::to_string(Element.Priority);
		}
		return Name;
	});

TEST(AlgoSortSmallRange, CArraysAndSortByProjectionAreSupported)
{
	int32 Raw[] = {3, 1, 2};
	Algo::Sort(Raw);
	EXPECT_EQ(Raw[0], 1);
	EXPECT_EQ(Raw[2], 3);

	TArray<FRanked> Values = {{2, 'x'}, {1, 'y'}};
	Algo::SortBy(Values, &FRanked::Priority);
	EXPECT_EQ(Values[0].Name, 'y');
}

TEST(StableSort, KeepsTheOrderOfEqualElementsAcrossRunsAndMerges)
{
	for (const int32 Size : Sizes)
	{
		TArray<FRanked> Values;
		for (int32 Index = 0; Index < Size; ++Index)
		{
			// 37 % 5 is 2, so priorities cycle through 0, 2, 4, 1, 3 and ties appear from the
			// sixth element on.
			Values.Add({(Index * 37) % 5, static_cast<char>(Index % 128)});
		}
		TArray<int32> OriginalIndex;
		for (int32 Index = 0; Index < Size; ++Index)
		{
			OriginalIndex.Add(Index);
		}
		// Sorts indices instead of records, so each element carries its original position and
		// equal priorities must leave the indices ascending.
		Algo::StableSort(OriginalIndex, [&](int32 A, int32 B) { return Values[A].Priority < Values[B].Priority; });
		for (int32 Index = 1; Index < Size; ++Index)
		{
			const int32 Previous = OriginalIndex[Index - 1];
			const int32 Current = OriginalIndex[Index];
			ASSERT_LE(Values[Previous].Priority, Values[Current].Priority);
			if (Values[Previous].Priority == Values[Current].Priority)
			{
				ASSERT_LT(Previous, Current) << "size " << Size;
			}
		}
		// Comes after the checks, which look priorities up in Values by original index and need it
		// unsorted.
		Values.StableSort([](const FRanked& A, const FRanked& B) { return A.Priority < B.Priority; });
	}
}
