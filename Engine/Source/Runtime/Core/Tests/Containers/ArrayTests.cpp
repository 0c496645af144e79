/*
 * Pins down what TArray and TArrayView promise: exact capacities, element order after each kind of
 * insertion and removal, storage inside the object for inline allocators, and a stop of the
 * program on misuse. Many tests start from Iota and compare whole arrays, so a misplaced element
 * shows up at once. Tests on FTracked elements also watch its static Live counter, which they set
 * to zero first because it is shared between tests. The parameterised suites repeat one sequence
 * for sizes on both sides of a capacity limit.
 */
#include "Containers/Array.h"
#include "Containers/ArrayView.h"

#include "Containers/UnrealString.h"
#include "ContainersTestTypes.h"
#include "HAL/CompilerWarnings.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using ContainersTest::FTracked;

namespace
{
// Gives 0 to Count - 1 in order, and an empty array for a Count of 0 or less. It grows by single
// additions, so callers read Max() and don't assume it equals Count.
TArray<int32> Iota(int32 Count)
{
	TArray<int32> Result;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Result.Add(Index);
	}
	return Result;
}
} // namespace

TEST(ArrayCapacity, ReserveGivesExactlyTheRequestedCapacityAndNeverShrinks)
{
	TArray<int32> Array;
	EXPECT_EQ(Array.Max(), 0);
	Array.Reserve(37);
	EXPECT_EQ(Array.Max(), 37);
	EXPECT_EQ(Array.Num(), 0);
	// A request below the present capacity is ignored: 5 leaves the 37 in place.
	Array.Reserve(5);
	EXPECT_EQ(Array.Max(), 37);
}

TEST(ArrayCapacity, ResetKeepsTheBufferAndGrowsOnlyWhenAskedForMore)
{
	TArray<int32> Array = Iota(20);
	const int32 OldMax = Array.Max();
	const int32* const OldData = Array.GetData();

	Array.Reset();
	EXPECT_EQ(Array.Num(), 0);
	EXPECT_EQ(Array.Max(), OldMax);
	EXPECT_EQ(Array.GetData(), OldData);

	// Ten more than the old capacity can't fit the kept buffer, so this call has to allocate, and
	// it takes exactly what was asked.
	Array.Reset(OldMax + 10);
	EXPECT_EQ(Array.Max(), OldMax + 10);
}

// One call of Empty: the state of the array before it and the capacity asked of it.
struct FEmptyCase
{
	int32 InitialReserve;
	int32 InitialNum;
	// Passed to Empty and expected back from Max() unchanged, whether it is below, equal to or
	// above the old capacity.
	int32 Slack;
};

class ArrayEmptySlack : public testing::TestWithParam<FEmptyCase>
{
};

TEST_P(ArrayEmptySlack, LeavesCapacityExactlySlackAndKeepsStorageWhenUnchanged)
{
	const FEmptyCase Case = GetParam();
	TArray<int32> Array;
	Array.Reserve(Case.InitialReserve);
	Array.Append(Iota(Case.InitialNum));
	// Read after the append, because appending more than InitialReserve elements would have raised
	// the capacity.
	const int32 MaxBefore = Array.Max();
	const int32* const DataBefore = Array.GetData();

	Array.Empty(Case.Slack);

	EXPECT_EQ(Array.Num(), 0);
	EXPECT_EQ(Array.Max(), Case.Slack);
	// In the case 16, 10, 16 the capacity already fits, so the same buffer must stay. In the case
	// 0, 0, 0 both pointers are null and the check holds as well.
	if (Case.Slack == MaxBefore)
	{
		EXPECT_EQ(Array.GetData(), DataBefore);
	}
	if (Case.Slack == 0)
	{
		EXPECT_EQ(Array.GetData(), nullptr);
	}
	// The capacity is usable without another allocation.
	const int32* const DataAfter = Array.GetData();
	// Fills the array to its very last free place, so a capacity that was reported but not
	// allocated would show up as a changed pointer.
	Array.SetNumZeroed(Case.Slack);
	EXPECT_EQ(Array.GetData(), DataAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrayEmptySlack,
						 testing::Values(FEmptyCase{16, 10, 16}, // same capacity: storage kept
										 FEmptyCase{16, 16, 4},	 // smaller
										 FEmptyCase{4, 4, 100},	 // larger
										 FEmptyCase{8, 3, 0},	 // freed
										 FEmptyCase{0, 0, 0},	 // nothing at all
										 FEmptyCase{0, 0, 7}),
						 [](const testing::TestParamInfo<FEmptyCase>& Info)
						 {
							 // Test names must be unique and made of letters, digits and
							 // underscores; the first case becomes Reserve16Num10Slack16.
							 return "Reserve" + std::to_string(Info.param.InitialReserve) + "Num" +
									std::to_string(Info.param.InitialNum) + "Slack" + std::to_string(Info.param.Slack);
						 });

TEST(ArrayCapacity, ShrinkAndGrowthKeepContents)
{
	TArray<int32> Array = Iota(100);
	// The final false forbids shrinking, so the spare room is still there for the explicit Shrink
	// below to remove.
	Array.RemoveAt(50, 50, false);
	EXPECT_GT(Array.Max(), 50);
	Array.Shrink();
	EXPECT_EQ(Array.Max(), 50);
	EXPECT_EQ(Array, Iota(50));
}

TEST(ArrayAdd, AddEmplaceInsertAndAppendPlaceElementsWhereAsked)
{
	TArray<int32> Array = {1, 2, 3};
	// Each call returns the position of the new element, so the expected values 3, 4, 0 and 6
	// follow the growing count.
	EXPECT_EQ(Array.Add(4), 3);
	EXPECT_EQ(Array.Emplace(5), 4);
	EXPECT_EQ(Array.Insert(0, 0), 0);
	EXPECT_EQ(Array.Insert(9, Array.Num()), 6);
	const int32 Extra[] = {7, 8};
	Array.Append(Extra, 2);
	// The list goes in as a block in its own order, so -2 comes before -1, which inserting them
	// one at a time at 0 would reverse.
	Array.Insert({-2, -1}, 0);
	EXPECT_EQ(Array, (TArray<int32>{-2, -1, 0, 1, 2, 3, 4, 5, 9, 7, 8}));

	// The two insertions at the front moved 3 to position 5, and no second 3 is added. 42 is
	// absent, so it goes to the end at 11.
	EXPECT_EQ(Array.AddUnique(3), 5);
	EXPECT_EQ(Array.AddUnique(42), 11);
	EXPECT_EQ(Array.Num(), 12);
	EXPECT_EQ(Array.Last(), 42);
	// The argument counts back from the last element: 0 is the 42, 1 the 8 before it.
	EXPECT_EQ(Array.Last(1), 8);
	EXPECT_EQ(Array.AddZeroed(2), 12);
	EXPECT_EQ(Array.AddDefaulted(), 14);
	EXPECT_EQ(Array[12], 0);
	EXPECT_EQ(Array[14], 0);
}

TEST(ArrayAdd, AddingAnElementOfTheSameArrayWhileItGrowsCopiesTheRightValue)
{
	TArray<FTracked> Array;
	Array.Add("first");
	// Without spare room the first Add must reallocate while its argument still refers into the
	// old buffer.
	Array.Shrink();
	for (int32 Round = 0; Round < 20; ++Round)
	{
		Array.Add(Array[0]);
		// Inserting at the front shifts the elements, the referenced last one included, so the
		// value has to be secured before the shift.
		Array.Insert(Array.Last(), 0);
	}
	for (const FTracked& Element : Array)
	{
		EXPECT_EQ(Element.Text, "first");
	}
	TArray<int32> Numbers = {5, 6};
	// The source grows along with the target here, so the count and the data must be those from
	// before the append: two elements are added, not an endless run.
	Numbers.Append(Numbers);
	EXPECT_EQ(Numbers, (TArray<int32>{5, 6, 5, 6}));
}

TEST(ArrayAdd, NonTrivialElementsAreConstructedAndDestroyedInPairs)
{
	FTracked::Live = 0;
	{
		TArray<FTracked> Array;
		for (int32 Index = 0; Index < 50; ++Index)
		{
			Array.Emplace("item");
		}
		// The temporary is gone at the end of the statement and leaves only the array's own
		// element in the count.
		Array.Insert(FTracked("front"), 0);
		Array.RemoveAt(3, 10);
		Array.RemoveAtSwap(0, 2);
		Array.SetNum(60);
		Array.SetNum(5);
		TArray<FTracked> Copy = Array;
		TArray<FTracked> Moved = MoveTemp(Copy);
		Moved.Append(Array);
		Array.Empty(3);
		// Moved holds 5 elements taken over from Copy and 5 appended from Array, while Copy and
		// Array are empty, so 10 must be alive. A leaked or twice destroyed element in any step
		// above would change the count.
		EXPECT_EQ(FTracked::Live, Moved.Num());
	}
	EXPECT_EQ(FTracked::Live, 0);
}

TEST(ArrayRemove, RemoveAtKeepsTheOrderOfTheRest)
{
	TArray<int32> Array = Iota(8);
	Array.RemoveAt(2);
	EXPECT_EQ(Array, (TArray<int32>{0, 1, 3, 4, 5, 6, 7}));
	// Takes out 0, 1 and 3, which are the first three elements after the removal of 2.
	Array.RemoveAt(0, 3);
	EXPECT_EQ(Array, (TArray<int32>{4, 5, 6, 7}));
	Array.RemoveAt(3);
	EXPECT_EQ(Array, (TArray<int32>{4, 5, 6}));
}

TEST(ArrayRemove, RemoveTakesOutEveryOccurrenceInOrderAndShrinks)
{
	TArray<int32> Array = {3, 1, 3, 2, 3, 3, 4};
	EXPECT_EQ(Array.Remove(3), 4);
	EXPECT_EQ(Array, (TArray<int32>{1, 2, 4}));
	EXPECT_EQ(Array.Remove(9), 0);

	TArray<int32> Large;
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		// Gives 100 ones, each followed by nine zeros, so the removal has to close many separate
		// gaps.
		Large.Add(Index % 10 == 0 ? 1 : 0);
	}
	EXPECT_EQ(Large.Remove(0), 900);
	EXPECT_EQ(Large.Num(), 100);
	// Removing 900 elements must also give back memory; the exact capacity is left open.
	EXPECT_LT(Large.Max(), 1000);
}

TEST(ArrayRemove, RemoveOfAnElementOfTheArrayItselfRemovesThatValue)
{
	TArray<FTracked> Array = {"a", "b", "a", "c"};
	// The argument refers to the first element to be removed. Its place is reused while the rest
	// moves up, yet the later "a" must still match, so the result is 2.
	EXPECT_EQ(Array.Remove(Array[0]), 2);
	ASSERT_EQ(Array.Num(), 2);
	EXPECT_EQ(Array[0].Text, "b");
	EXPECT_EQ(Array[1].Text, "c");
}

TEST(ArrayRemove, RemoveAllRemoveSingleAndSwapVariants)
{
	TArray<int32> Array = Iota(10);
	EXPECT_EQ(Array.RemoveAll([](int32 Value) { return Value % 3 == 0; }), 4);
	EXPECT_EQ(Array, (TArray<int32>{1, 2, 4, 5, 7, 8}));
	EXPECT_EQ(Array.RemoveSingle(5), 1);
	EXPECT_EQ(Array, (TArray<int32>{1, 2, 4, 7, 8}));
	// The last element, 8, fills the gap at position 0, so no other element moves but the order
	// changes.
	Array.RemoveAtSwap(0);
	EXPECT_EQ(Array, (TArray<int32>{8, 2, 4, 7}));
	// The 2 sits at position 1 and is replaced by the last element, 7.
	EXPECT_EQ(Array.RemoveSwap(2), 1);
	EXPECT_EQ(Array, (TArray<int32>{8, 7, 4}));
	EXPECT_EQ(Array.Pop(), 4);
	EXPECT_EQ(Array, (TArray<int32>{8, 7}));
}

TEST(ArraySetNum, SetNumZeroedZeroesNewElementsEvenOverOldStorage)
{
	TArray<int32> Array = {7, 7, 7, 7, 7};
	Array.SetNum(2);
	// Positions 2 to 4 still lie over the old sevens, so growing back must write the zeros and
	// can't rely on fresh memory.
	Array.SetNumZeroed(5);
	EXPECT_EQ(Array, (TArray<int32>{7, 7, 0, 0, 0}));
	Array.SetNumZeroed(1);
	EXPECT_EQ(Array, (TArray<int32>{7}));

	struct FPod
	{
		int32 A;
		float B;
		bool operator==(const FPod&) const = default;
	};
	TArray<FPod> Pods;
	Pods.Add({1, 2.f});
	Pods.SetNumZeroed(3);
	EXPECT_EQ(Pods[1], (FPod{0, 0.f}));
	EXPECT_EQ(Pods[2], (FPod{0, 0.f}));
}

TEST(ArraySetNum, SetNumAndSetNumUninitializedResize)
{
	TArray<FTracked> Strings;
	Strings.SetNum(3);
	EXPECT_EQ(Strings[2].Text, "default");
	Strings.SetNumUninitialized(4);
	EXPECT_EQ(Strings.Num(), 4);
	Strings.SetNum(1);
	EXPECT_EQ(Strings.Num(), 1);

	TArray<uint8> Bytes;
	Bytes.SetNumUninitialized(16);
	// Uninitialized bytes have no defined value, so the whole range is written before any of it is
	// read.
	FMemory::Memset(Bytes.GetData(), 0xAB, 16);
	EXPECT_EQ(Bytes[15], 0xAB);
}

TEST(ArraySearch, FindContainsAndPredicates)
{
	const TArray<int32> Array = {4, 8, 15, 16, 23, 42, 8};
	EXPECT_EQ(Array.Find(8), 1);
	EXPECT_EQ(Array.FindLast(8), 6);
	EXPECT_EQ(Array.Find(99), INDEX_NONE);
	int32 Index = 0;
	// This overload reports success as a bool and writes the position to Index.
	EXPECT_TRUE(Array.Find(23, Index));
	EXPECT_EQ(Index, 4);
	EXPECT_TRUE(Array.Contains(42));
	EXPECT_FALSE(Array.Contains(5));
	EXPECT_EQ(Array.IndexOfByPredicate([](int32 Value) { return Value > 10; }), 2);
	EXPECT_EQ(*Array.FindByPredicate([](int32 Value) { return Value > 20; }), 23);
	EXPECT_EQ(Array.FindByKey(7), nullptr);
	// The result is a new array in the original order, and the repeated 8 is kept twice.
	EXPECT_EQ(Array.FilterByPredicate([](int32 Value) { return Value % 2 == 0; }), (TArray<int32>{4, 8, 16, 42, 8}));
	EXPECT_TRUE(Array.IsValidIndex(6));
	EXPECT_FALSE(Array.IsValidIndex(7));
	EXPECT_FALSE(Array.IsValidIndex(-1));
}

TEST(ArrayCopy, CopiesAreIndependentAndCompareElementWise)
{
	TArray<int32> Original = {1, 2, 3};
	TArray<int32> Copy = Original;
	Copy[0] = 9;
	EXPECT_EQ(Original[0], 1);
	EXPECT_NE(Original, Copy);
	Copy[0] = 1;
	EXPECT_EQ(Original, Copy);
	EXPECT_NE(Original, (TArray<int32>{1, 2}));

	TArray<int32> Moved = MoveTemp(Copy);
	EXPECT_EQ(Moved, Original);
	EXPECT_EQ(Copy.Num(), 0);

	Original.Swap(0, 2);
	EXPECT_EQ(Original, (TArray<int32>{3, 2, 1}));
}

TEST(ArrayCopy, InlineAllocatorArraysCopyWholeToAndFromDefaultArrays)
{
	// Six elements are more than the inline four, so the copies below start from an array that
	// already uses the heap.
	TArray<int32, TInlineAllocator<4>> Inline = {1, 2, 3, 4, 5, 6};
	TArray<int32> Heap = Inline;
	EXPECT_EQ(Heap, (TArray<int32>{1, 2, 3, 4, 5, 6}));
	Heap.Add(7);
	Inline = Heap;
	EXPECT_EQ(Inline.Num(), 7);
	EXPECT_TRUE(Inline == Heap);
}

namespace
{
using FInlineInts = TArray<int32, TInlineAllocator<4>>;
using FInlineTracked = TArray<FTracked, TInlineAllocator<4>>;

/** Whether the array's elements lie inside the array object itself. */
template <typename ArrayType>
bool IsHeldInside(const ArrayType& Array)
{
	// Both addresses are compared as bytes, with the end of the object excluded. A null data
	// pointer counts as outside.
	const auto* const Object = reinterpret_cast<const unsigned char*>(&Array);
	const auto* const Elements = reinterpret_cast<const unsigned char*>(Array.GetData());
	return Elements >= Object && Elements < Object + sizeof(Array);
}

/** Count tracked elements "0", "1", ... */
template <typename ArrayType>
ArrayType Numbered(int32 Count)
{
	// Every element has a different text, so a lost, doubled or reordered one makes a comparison
	// fail.
	ArrayType Result;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Result.Emplace(std::to_string(Index).c_str());
	}
	return Result;
}
} // namespace

TEST(ArrayInline, InlineArraysHoldUpToTheirCountInsideThemselvesAndGoToTheHeapBeyond)
{
	FInlineInts Array;
	// The inline places count as capacity before anything is added.
	EXPECT_EQ(Array.Max(), 4);
	EXPECT_TRUE(IsHeldInside(Array));
	Array = {1, 2, 3, 4};
	EXPECT_TRUE(IsHeldInside(Array));
	EXPECT_EQ(Array.Max(), 4);
	Array.Add(5);
	EXPECT_FALSE(IsHeldInside(Array));
	EXPECT_EQ(Array, (TArray<int32>{1, 2, 3, 4, 5}));
	// Back inside once the elements fit again and the slack is given back.
	Array.RemoveAt(1, 3, false);
	// Only 1 and 5 are left after the removal, which fits the inline places; until this call the
	// removal had kept the heap buffer.
	Array.Shrink();
	EXPECT_TRUE(IsHeldInside(Array));
	EXPECT_EQ(Array, (TArray<int32>{1, 5}));
	EXPECT_EQ(Array.Max(), 4);
	// Capacity decides where the elements live, not their number: two elements go to the heap when
	// room for ten is asked.
	Array.Reserve(10);
	EXPECT_FALSE(IsHeldInside(Array));
	EXPECT_EQ(Array.Max(), 10);
	EXPECT_EQ(Array, (TArray<int32>{1, 5}));
	// The capacity can't fall below the inline four, so asking for 3 reports 4.
	Array.Empty(3);
	EXPECT_TRUE(IsHeldInside(Array));
	EXPECT_EQ(Array.Max(), 4);
	const TArray<int32> Three = Iota(3);
	const FInlineInts Copied = Three;
	EXPECT_TRUE(IsHeldInside(Copied));
	EXPECT_EQ(Copied, Three);
	// A heap buffer moved in from another policy changes hands when it is larger than the inline one.
	const FInlineInts Small(Iota(3));
	EXPECT_TRUE(IsHeldInside(Small));
	EXPECT_EQ(Small, Three);
	const FInlineInts Large(Iota(9));
	EXPECT_FALSE(IsHeldInside(Large));
	EXPECT_EQ(Large, Iota(9));
}

/** Moves and swaps of inline arrays of Count elements (inside them up to 4, on the heap beyond). */
class ArrayInlineMoves : public testing::TestWithParam<int32>
{
protected:
	// The counter is static and may hold a leftover from another test. TearDown can expect 0
	// because the test body keeps its arrays in an inner block that ends first.
	void SetUp() override { FTracked::Live = 0; }
	void TearDown() override { EXPECT_EQ(FTracked::Live, 0); }
};

TEST_P(ArrayInlineMoves, CarryEveryElementOnceAndLeaveTheSourceEmpty)
{
	const int32 Count = GetParam();
	{
		FInlineTracked Source = Numbered<FInlineTracked>(Count);
		FInlineTracked Moved(MoveTemp(Source));
		EXPECT_EQ(Moved, Numbered<FInlineTracked>(Count));
		EXPECT_EQ(Source.Num(), 0);
		// The elements left behind by the move must have been destroyed, or up to twice Count
		// would be alive.
		EXPECT_EQ(FTracked::Live, Count);
		// The emptied source is usable again.
		Source.Emplace("again");
		EXPECT_EQ(Source.Num(), 1);

		FInlineTracked Assigned = Numbered<FInlineTracked>(2);
		Assigned = MoveTemp(Moved);
		EXPECT_EQ(Assigned, Numbered<FInlineTracked>(Count));
		EXPECT_EQ(Moved.Num(), 0);

		// Elements held inside Assigned can't be handed over by pointer, so for counts up to 4
		// they are moved one by one into the new array.
		TArray<FTracked> OnTheHeap(MoveTemp(Assigned));
		EXPECT_EQ(OnTheHeap, Numbered<TArray<FTracked>>(Count));
		EXPECT_EQ(Assigned.Num(), 0);
		FInlineTracked Back(MoveTemp(OnTheHeap));
		EXPECT_EQ(Back, Numbered<FInlineTracked>(Count));
		EXPECT_EQ(OnTheHeap.Num(), 0);
		// Count elements in Back and the single "again" in Source; the other arrays have been
		// moved from.
		EXPECT_EQ(FTracked::Live, Count + 1);
		// Back may still own the heap buffer it was given, so it is fitted to its count before its
		// place is checked.
		Back.Shrink();
		EXPECT_EQ(IsHeldInside(Back), Count <= 4);

		// Against each Count this pairs inside with inside, inside with heap and heap with heap;
		// the second swap must restore both contents and place.
		for (const int32 OtherCount : {0, 2, 7})
		{
			FInlineTracked Other = Numbered<FInlineTracked>(OtherCount);
			Swap(Back, Other);
			EXPECT_EQ(Back, Numbered<FInlineTracked>(OtherCount)) << "swapped with " << OtherCount;
			EXPECT_EQ(Other, Numbered<FInlineTracked>(Count)) << "swapped with " << OtherCount;
			Swap(Back, Other);
			EXPECT_EQ(IsHeldInside(Back), Count <= 4);
		}
		EXPECT_EQ(Back, Numbered<FInlineTracked>(Count));
	}
}

// Empty, partly filled, exactly full and over the inline limit.
INSTANTIATE_TEST_SUITE_P(Containers, ArrayInlineMoves, testing::Values(0, 3, 4, 9),
						 [](const testing::TestParamInfo<int32>& Info)
						 { return std::to_string(Info.param) + "Elements"; });

TEST(ArrayIteration, RangeForVisitsEveryElementAndAllowsWrites)
{
	TArray<int32> Array = Iota(5);
	for (int32& Value : Array)
	{
		Value *= 2;
	}
	int32 Sum = 0;
	for (const int32 Value : Array)
	{
		Sum += Value;
	}
	EXPECT_EQ(Sum, 20);
}

TEST(ArrayIteration, IteratorRemoveCurrentContinuesWithTheNextElement)
{
	TArray<int32> Array = Iota(10);
	for (auto It = Array.CreateIterator(); It; ++It)
	{
		// Removes 1, 3, 4, 5, 7 and 9. The neighbours 3, 4 and 5 matter: if the iterator stepped
		// on after a removal without stepping back, 4 would be skipped.
		if (*It % 2 == 1 || *It == 4)
		{
			It.RemoveCurrent();
		}
	}
	EXPECT_EQ(Array, (TArray<int32>{0, 2, 6, 8}));
}

TEST(ArrayIterationDeathTest, GrowingTheArrayDuringARangedForStopsTheProgram)
{
	// The block runs in a child process, so the stop doesn't end the test run, and its error
	// output must match the text.
	EXPECT_DEATH(
		{
			TArray<int32> Array = Iota(3);
			for (const int32 Value : Array)
			{
				Array.Add(Value);
			}
		},
		"Array has changed during ranged-for iteration");
}

TEST(ArrayIterationDeathTest, RemovingDuringARangedForStopsTheProgram)
{
	EXPECT_DEATH(
		{
			TArray<int32> Array = Iota(3);
			for (const int32 Value : Array)
			{
				Array.Remove(Value);
			}
		},
		"Array has changed during ranged-for iteration");
}

TEST(ArrayAccessDeathTest, IndexOutOfBoundsStopsTheProgram)
{
	// Position 3 is one past the end of three elements, the nearest index that must be refused.
	EXPECT_DEATH(
		{
			TArray<int32> Array = Iota(3);
			Array[3] = 1;
		},
		"Array index out of bounds");
	EXPECT_DEATH(
		{
			TArray<int32> Array;
			(void)Array.Last();
		},
		"Array index out of bounds");
}

TEST(ArraySort, PointerArraysSortedWithAPredicateOnObjectsComparePointees)
{
	int32 Values[] = {30, 10, 20};
	TArray<int32*> Pointers = {&Values[0], &Values[1], &Values[2]};
	// Only the pointers are reordered; Values keeps its order.
	Pointers.Sort([](const int32& A, const int32& B) { return A < B; });
	EXPECT_EQ(*Pointers[0], 10);
	EXPECT_EQ(*Pointers[1], 20);
	EXPECT_EQ(*Pointers[2], 30);

	Pointers.Sort([](const int32* A, const int32* B) { return *A > *B; });
	EXPECT_EQ(*Pointers[0], 30);

	// Without a predicate the pointees are compared too.
	Pointers.Sort();
	EXPECT_EQ(*Pointers[0], 10);
	EXPECT_EQ(*Pointers[2], 30);
	Pointers.StableSort();
	EXPECT_EQ(*Pointers[1], 20);
}

TEST(ArrayView, ViewsArraysWithoutCopyingAndSlicesInBounds)
{
	TArray<int32> Array = Iota(6);
	// The const applies to the view, not to what it shows, so the write below goes through to
	// Array.
	const TArrayView<int32> View = Array;
	View[0] = 10;
	EXPECT_EQ(Array[0], 10);
	EXPECT_EQ(View.Num(), 6);
	// Starts at position 2 and takes three elements: 2, 3 and 4.
	EXPECT_EQ(View.Slice(2, 3).Last(), 4);
	EXPECT_TRUE(View.Contains(5));

	// The cast makes the array const, which gives a view of const elements.
	const TArrayView<const int32> ReadOnly = MakeArrayView(static_cast<const TArray<int32>&>(Array));
	int32 Sum = 0;
	for (const int32 Value : ReadOnly)
	{
		Sum += Value;
	}
	EXPECT_EQ(Sum, 10 + 1 + 2 + 3 + 4 + 5);
	const uint8 Raw[] = {1, 2, 3};
	EXPECT_EQ(MakeArrayView(Raw).Num(), 3);
	// A slice of three from position 4 would end at 7, past the six elements.
	EXPECT_DEATH((void)View.Slice(4, 3), "slice out of bounds");
}

TEST(ArrayGetRef, ReferenceStaysValidWhenAddingReallocates)
{
	for (int32 Round = 0; Round < 2; ++Round)
	{
		TArray<FString> Strings;
		for (int32 Index = 0; Index < 100; ++Index)
		{
			// Round 0 goes through Add_GetRef and round 1 through Emplace_GetRef. The reference
			// must point into the buffer as it is after any reallocation, and is not used again
			// once the next addition may have moved it.
			FString& Added = Round == 0 ? Strings.Add_GetRef(FString::FromInt(Index)) : Strings.Emplace_GetRef(FString::FromInt(Index));
			EXPECT_EQ(&Added, &Strings.Last());
			FString& Defaulted = Strings.AddDefaulted_GetRef();
			// GCC 12 sees an overlap in libstdc++'s assign of a short literal that cannot happen (GCC bug 105329).
			PRAGMA_DISABLE_GCC_WARNING("-Wrestrict")
			Defaulted = TEXT("x");
			PRAGMA_RESTORE_GCC_WARNING
			EXPECT_TRUE(Strings.Last() == TEXT("x"));
		}
	}
}
