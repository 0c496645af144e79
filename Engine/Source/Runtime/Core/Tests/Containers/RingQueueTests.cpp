#include "Containers/RingQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<int> Drain(TRingQueue<int>& Queue)
{
	std::vector<int> Out;
	while (!Queue.IsEmpty())
	{
		Out.push_back(Queue.Pop());
	}
	return Out;
}
} // namespace

// Where the ring starts when it has to grow: at its first slot, and wrapped
// past its end after earlier pops. Either way the elements leave in the
// order they came, across the growth.
TEST(RingQueue, ElementsLeaveInTheOrderTheyCameAcrossWrapsAndGrowth)
{
	struct FCase
	{
		int PoppedBeforeGrowth;
		int Pushed;
	};
	for (const FCase Case : {FCase{0, 1}, FCase{0, 8}, FCase{0, 9}, FCase{3, 8}, FCase{5, 20}, FCase{7, 40}})
	{
		TRingQueue<int> Queue;
		std::vector<int> Expected;
		int Next = 0;
		for (; Next < 8; ++Next)
		{
			Queue.Push(int(Next));
		}
		for (int Pop = 0; Pop < Case.PoppedBeforeGrowth; ++Pop)
		{
			EXPECT_EQ(Queue.Pop(), Pop);
		}
		for (int Value = Case.PoppedBeforeGrowth; Value < 8; ++Value)
		{
			Expected.push_back(Value);
		}
		for (int Push = 0; Push < Case.Pushed; ++Push, ++Next)
		{
			Queue.Push(int(Next));
			Expected.push_back(Next);
		}
		EXPECT_EQ(Queue.Num(), Expected.size()) << Case.PoppedBeforeGrowth << "/" << Case.Pushed;
		EXPECT_EQ(Drain(Queue), Expected) << Case.PoppedBeforeGrowth << "/" << Case.Pushed;
	}
}

// Filled and drained over and over, wrapping each time, the queue stays
// right after it emptied.
TEST(RingQueue, AQueueEmptiedAndRefilledKeepsItsOrder)
{
	TRingQueue<int> Queue;
	for (int Round = 0; Round < 10; ++Round)
	{
		std::vector<int> Expected;
		for (int Value = 0; Value < 5 + Round; ++Value)
		{
			Queue.Push(Round * 100 + Value);
			Expected.push_back(Round * 100 + Value);
		}
		EXPECT_EQ(Drain(Queue), Expected) << Round;
		EXPECT_EQ(Queue.Num(), 0u);
	}
}

// Move-only elements, which the task queues hold; a popped slot lets go of
// what it held at once rather than when it is next written.
TEST(RingQueue, APoppedElementIsMovedOutAndItsSlotReleased)
{
	TRingQueue<std::shared_ptr<std::string>> Queue;
	const std::shared_ptr<std::string> Shared = std::make_shared<std::string>("task");
	Queue.Push(std::shared_ptr<std::string>(Shared));
	Queue.Push(std::make_shared<std::string>("other"));
	EXPECT_EQ(Shared.use_count(), 2);
	{
		const std::shared_ptr<std::string> Popped = Queue.Pop();
		EXPECT_EQ(Popped, Shared);
	}
	EXPECT_EQ(Shared.use_count(), 1);
	EXPECT_EQ(*Queue.Pop(), "other");
}

TEST(RingQueue, SwapExchangesContentsAndOrder)
{
	TRingQueue<int> First;
	TRingQueue<int> Second;
	for (int Value = 0; Value < 11; ++Value)
	{
		First.Push(int(Value));
	}
	First.Pop();
	Second.Push(42);
	First.Swap(Second);
	EXPECT_EQ(Drain(First), std::vector<int>{42});
	EXPECT_EQ(Drain(Second), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}
