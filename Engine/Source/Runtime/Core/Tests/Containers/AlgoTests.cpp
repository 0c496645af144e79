/*
 * Runs the range algorithms over small literal arrays and sets, then checks how TUniquePtr passes
 * ownership along. Each test builds its own containers, so no test depends on another. Pointer
 * results are compared with addresses inside the searched array, which shows which of several
 * equal elements was returned. Searches that return pointers report a miss as nullptr, those that
 * return positions report it as INDEX_NONE.
 */
#include "Algo/Accumulate.h"
#include "Algo/AllOf.h"
#include "Algo/AnyOf.h"
#include "Algo/BinarySearch.h"
#include "Algo/Count.h"
#include "Algo/Find.h"
#include "Algo/ForEach.h"
#include "Algo/IndexOf.h"
#include "Algo/MaxElement.h"
#include "Algo/MinElement.h"
#include "Algo/NoneOf.h"
#include "Algo/Reverse.h"
#include "Algo/Transform.h"
#include "Containers/Array.h"
#include "Containers/Set.h"
#include "Templates/UniquePtr.h"

#include <gtest/gtest.h>

namespace
{
struct FItem
{
	int32 Id;
	int32 Weight;
};
} // namespace

TEST(Algo, SearchAndCountOverArraysAndSets)
{
	TArray<int32> Values = {4, 9, 2, 9, 1};
	EXPECT_EQ(Algo::Find(Values, 9), &Values[1]);
	EXPECT_EQ(Algo::Find(Values, 7), nullptr);
	// 4 and 9 fail the predicate, so the result points at the 2 and is dereferenced to compare its
	// value.
	EXPECT_EQ(*Algo::FindByPredicate(Values, [](int32 Value) { return Value < 3; }), 2);
	EXPECT_EQ(Algo::Count(Values, 9), 2u);
	EXPECT_EQ(Algo::CountIf(Values, [](int32 Value) { return Value > 3; }), 3u);
	EXPECT_EQ(Algo::IndexOf(Values, 2), 2);
	EXPECT_EQ(Algo::IndexOfByPredicate(Values, [](int32 Value) { return Value == 5; }), INDEX_NONE);

	// The first of equal maxima and minima is returned.
	EXPECT_EQ(Algo::MaxElement(Values), &Values[1]);
	EXPECT_EQ(Algo::MinElement(Values), &Values[4]);
	TArray<int32> Empty;
	EXPECT_EQ(Algo::MaxElement(Empty), nullptr);

	const TSet<int32> Set = {3, 5};
	EXPECT_NE(Algo::Find(Set, 5), nullptr);
	EXPECT_EQ(Algo::Accumulate(Set, 0), 8);
}

TEST(Algo, ProjectionsAndFolds)
{
	TArray<FItem> Items = {{1, 30}, {2, 10}, {3, 30}};
	EXPECT_EQ(Algo::FindBy(Items, 10, &FItem::Weight)->Id, 2);
	EXPECT_EQ(Algo::MaxElementBy(Items, &FItem::Weight)->Id, 1);
	EXPECT_EQ(Algo::MinElementBy(Items, &FItem::Weight)->Id, 2);
	EXPECT_EQ(Algo::TransformAccumulate(Items, &FItem::Weight, 0), 70);
	// The fold starts from the given 1, so the result is 1 * 1 * 2 * 3 * 4 = 24; a start of 0
	// would make every product 0.
	EXPECT_EQ(Algo::Accumulate(TArray<int32>{1, 2, 3, 4}, 1, [](int32 A, int32 B) { return A * B; }), 24);
	EXPECT_TRUE(Algo::AllOf(Items, [](const FItem& Item) { return Item.Weight >= 10; }));
	EXPECT_TRUE(Algo::AnyOf(Items, [](const FItem& Item) { return Item.Id == 3; }));
	EXPECT_TRUE(Algo::NoneOf(Items, [](const FItem& Item) { return Item.Weight > 30; }));
	// An empty range has no element that could fail, so AllOf holds for it.
	EXPECT_TRUE(Algo::AllOf(TArray<bool>()));
	EXPECT_FALSE(Algo::AnyOf(TArray<bool>{false, false}));

	TArray<int32> Ids;
	Algo::Transform(Items, Ids, &FItem::Id);
	EXPECT_EQ(Ids, (TArray<int32>{1, 2, 3}));
	TArray<int32> Heavy;
	Algo::TransformIf(
		Items, Heavy, [](const FItem& Item) { return Item.Weight == 30; }, &FItem::Id);
	EXPECT_EQ(Heavy, (TArray<int32>{1, 3}));
	Algo::Reverse(Ids);
	EXPECT_EQ(Ids, (TArray<int32>{3, 2, 1}));
	TArray<int32> Copied;
	Algo::CopyIf(Ids, Copied, [](int32 Id) { return Id != 2; });
	EXPECT_EQ(Copied, (TArray<int32>{3, 1}));
	int32 Sum = 0;
	Algo::ForEach(Copied, [&Sum](int32 Id) { Sum += Id; });
	EXPECT_EQ(Sum, 4);
}

TEST(Algo, BinarySearchFindsBoundsInSortedRanges)
{
	const TArray<int32> Sorted = {1, 3, 3, 3, 7, 9};
	// The equal values fill positions 1 to 3: the lower bound is the first of them, the upper
	// bound the position just past the last.
	EXPECT_EQ(Algo::LowerBound(Sorted, 3), 1);
	EXPECT_EQ(Algo::UpperBound(Sorted, 3), 4);
	// With no element large enough the bound is the element count, 6, and not INDEX_NONE.
	EXPECT_EQ(Algo::LowerBound(Sorted, 10), 6);
	EXPECT_EQ(Algo::LowerBound(Sorted, 0), 0);
	EXPECT_EQ(Algo::BinarySearch(Sorted, 7), 4);
	EXPECT_EQ(Algo::BinarySearch(Sorted, 4), INDEX_NONE);
	EXPECT_EQ(Algo::BinarySearch(TArray<int32>(), 4), INDEX_NONE);
}

TEST(UniquePtr, OwnsReleasesAndResets)
{
	TUniquePtr<FItem> Item = MakeUnique<FItem>(FItem{1, 2});
	EXPECT_TRUE(Item.IsValid());
	EXPECT_EQ(Item->Weight, 2);
	TUniquePtr<FItem> Moved = MoveTemp(Item);
	EXPECT_FALSE(Item.IsValid());
	EXPECT_TRUE(Item == nullptr);
	// Release gives up the item without destroying it, so Raw has to go back to an owner, as it
	// does below, or the item leaks.
	FItem* const Raw = Moved.Release();
	EXPECT_FALSE(Moved.IsValid());
	Moved.Reset(Raw);
	EXPECT_EQ(Moved.Get(), Raw);
	Moved = nullptr;
	EXPECT_FALSE(Moved);
}
