#include "Containers/ScratchArray.h"

#include "ContainersTestTypes.h"

#include <gtest/gtest.h>

#include <thread>

using ContainersTest::FTracked;

// A scope hands its array back emptied, elements destroyed, and the next
// scope gets the same buffer, so a warm path allocates nothing.
TEST(ScratchArray, ALaterScopeGetsTheEmptiedBufferBack)
{
	const FTracked* Buffer = nullptr;
	int32 Capacity = 0;
	{
		TScratchArray<FTracked> Scratch;
		for (const char* const Text : {"a", "b", "c", "d", "e"})
		{
			Scratch->Emplace(Text);
		}
		Buffer = Scratch->GetData();
		Capacity = Scratch->Max();
	}
	EXPECT_EQ(FTracked::Live, 0);
	TScratchArray<FTracked> Again;
	EXPECT_EQ(Again->Num(), 0);
	EXPECT_EQ(Again->GetData(), Buffer);
	EXPECT_EQ(Again->Max(), Capacity);
}

// A scope opened inside another (a callback updating again) gets an array of
// its own, and both keep their buffers for the next time they nest.
TEST(ScratchArray, NestedScopesNeverShareAnArray)
{
	const auto Fill = [](TArray<int32>& Array, int32 Count, int32 Value)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Array.Add(Value);
		}
	};
	const int32* OuterBuffer = nullptr;
	const int32* InnerBuffer = nullptr;
	{
		TScratchArray<int32> Outer;
		Fill(*Outer, 3, 1);
		{
			TScratchArray<int32> Inner;
			Fill(*Inner, 40, 2);
			InnerBuffer = Inner->GetData();
			EXPECT_NE(InnerBuffer, Outer->GetData());
		}
		EXPECT_EQ(*Outer, TArray<int32>({1, 1, 1}));
		OuterBuffer = Outer->GetData();
	}
	TScratchArray<int32> First;
	TScratchArray<int32> Second;
	const TArray<const int32*> Buffers{First->GetData(), Second->GetData()};
	EXPECT_TRUE(Buffers.Contains(OuterBuffer));
	EXPECT_TRUE(Buffers.Contains(InnerBuffer));
}

namespace
{
// Borrows a scratch array when its thread ends, after the pool is released, as
// an engine shut down from a static destructor does.
struct FBorrowsAtThreadEnd
{
	~FBorrowsAtThreadEnd()
	{
		TScratchArray<FTracked> Scratch;
		for (const char* const Text : {"late", "later", "last"})
		{
			Scratch->Emplace(Text);
		}
		bFilledLate = Scratch->Num() == 3;
	}
	static inline bool bFilledLate = false;
};
} // namespace

TEST(ScratchArray, AScopeOpenedAfterTheThreadReleasedItsPoolWorksOnItsOwnArray)
{
	FBorrowsAtThreadEnd::bFilledLate = false;
	std::thread(
		[]
		{
			// Made first, so destroyed after the pool that the next scope creates.
			thread_local FBorrowsAtThreadEnd Borrower;
			(void)Borrower;
			TScratchArray<FTracked> Early;
			Early->Emplace("early");
		})
		.join();
	EXPECT_TRUE(FBorrowsAtThreadEnd::bFilledLate);
	EXPECT_EQ(FTracked::Live, 0);
}
