/*
 * Drives a ticker by hand with chosen time steps and checks when its callbacks run and what they
 * may do to it meanwhile. A callback stays registered until it returns false, is removed by its
 * handle, or belongs to a ticker object that is destroyed. The fixture gives each test its own
 * ticker and an empty list, into which callbacks push numbers so that order and count can be
 * compared.
 */
#include "Containers/Ticker.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class TickerTest : public testing::Test
{
protected:
	FTicker Ticker;
	std::vector<int> Calls;
};

TEST_F(TickerTest, TickerReturningFalseIsDropped)
{
	// Remaining goes from 2 to 1 in the first tick, which keeps the callback, and to 0 in the
	// second, which drops it at once. Staying at 0 after the third tick shows it was not called
	// again.
	int Remaining = 2;
	Ticker.AddTicker([&](float) { return --Remaining > 0; });
	Ticker.AddTicker(
		[&](float)
		{
			Calls.push_back(1);
			return true;
		});
	EXPECT_EQ(Ticker.GetNumTickers(), 2);
	Ticker.Tick(0.1f);
	EXPECT_EQ(Ticker.GetNumTickers(), 2);
	Ticker.Tick(0.1f);
	EXPECT_EQ(Ticker.GetNumTickers(), 1);
	Ticker.Tick(0.1f);
	EXPECT_EQ(Remaining, 0);
	EXPECT_EQ(Calls.size(), 3u);
}

TEST_F(TickerTest, DeltaTimeIsPassedAndDelayIsRespected)
{
	std::vector<float> Deltas;
	Ticker.AddTicker(
		[&](float DeltaTime)
		{
			Deltas.push_back(DeltaTime);
			return true;
		},
		1.0f);
	// The steps add up to 0.4, 0.8 and 1.2, so only the third passes the delay of 1. The callback
	// receives that tick's own step, not the time gathered. The delay then applies again, so the
	// next call comes after two steps of 0.5.
	Ticker.Tick(0.4f);
	Ticker.Tick(0.4f);
	EXPECT_TRUE(Deltas.empty());
	Ticker.Tick(0.4f);
	ASSERT_EQ(Deltas.size(), 1u);
	EXPECT_FLOAT_EQ(Deltas[0], 0.4f);
	Ticker.Tick(0.5f);
	EXPECT_EQ(Deltas.size(), 1u);
	Ticker.Tick(0.5f);
	EXPECT_EQ(Deltas.size(), 2u);
}

TEST_F(TickerTest, RemoveTickerByHandle)
{
	const FDelegateHandle Handle = Ticker.AddTicker(
		[&](float)
		{
			Calls.push_back(1);
			return true;
		});
	EXPECT_TRUE(Handle.IsValid());
	Ticker.Tick(0.0f);
	Ticker.RemoveTicker(Handle);
	// Removing the same handle twice, or an unset one, does nothing.
	Ticker.RemoveTicker(Handle);
	Ticker.RemoveTicker(FDelegateHandle());
	Ticker.Tick(0.0f);
	EXPECT_EQ(Calls.size(), 1u);
	EXPECT_EQ(Ticker.GetNumTickers(), 0);
}

TEST_F(TickerTest, RemovalDuringTickIsSafeForSelfEarlierAndLaterTickers)
{
	// The handles are declared first because the second callback captures them by reference and
	// reads them only when it runs.
	FDelegateHandle First;
	FDelegateHandle Second;
	FDelegateHandle Third;
	First = Ticker.AddTicker(
		[&](float)
		{
			Calls.push_back(1);
			return true;
		});
	Second = Ticker.AddTicker(
		[&](float)
		{
			Calls.push_back(2);
			// This removes the running callback, one that has already run and one still waiting in
			// the same pass. The third must be skipped at once, and returning true does not bring
			// the second back.
			Ticker.RemoveTicker(Second);
			Ticker.RemoveTicker(First);
			Ticker.RemoveTicker(Third);
			return true;
		});
	Third = Ticker.AddTicker(
		[&](float)
		{
			Calls.push_back(3);
			return true;
		});

	Ticker.Tick(0.0f);
	EXPECT_EQ(Calls, (std::vector<int>{1, 2}));
	EXPECT_EQ(Ticker.GetNumTickers(), 0);
	Ticker.Tick(0.0f);
	EXPECT_EQ(Calls, (std::vector<int>{1, 2}));
}

TEST_F(TickerTest, TickerAddedDuringTickFiresOnTheNextTick)
{
	Ticker.AddTicker(
		[&](float)
		{
			Calls.push_back(1);
			// A callback added during a pass waits for the next one; otherwise Calls would already
			// hold 1 and 2 after the first tick.
			Ticker.AddTicker(
				[&](float)
				{
					Calls.push_back(2);
					return false;
				});
			return false;
		});
	Ticker.Tick(0.0f);
	EXPECT_EQ(Calls, (std::vector<int>{1}));
	Ticker.Tick(0.0f);
	EXPECT_EQ(Calls, (std::vector<int>{1, 2}));
	EXPECT_EQ(Ticker.GetNumTickers(), 0);
}

TEST_F(TickerTest, DelegateTickersAndNestedTickIsIgnored)
{
	Ticker.AddTicker(FTickerDelegate::CreateLambda(
		[&](float)
		{
			Calls.push_back(1);
			// The inner call must return without running callbacks, or this one would call itself
			// without end.
			Ticker.Tick(1.0f);
			return true;
		}));
	Ticker.Tick(0.0f);
	EXPECT_EQ(Calls, (std::vector<int>{1}));
}

// Registers with the given ticker at zero delay. Tick returns false once Count reaches StopAfter,
// so 1 means a single call.
class FCountingTicker : public FTickerObjectBase
{
public:
	FCountingTicker(FTicker& InTicker, int InStopAfter) : FTickerObjectBase(0.0f, InTicker), StopAfter(InStopAfter) {}

	bool Tick(float DeltaTime) override { return ++Count < StopAfter; }

	int Count = 0;
	int StopAfter = 0;
};

TEST_F(TickerTest, TickerObjectRegistersForItsLifetime)
{
	{
		FCountingTicker Object(Ticker, 100);
		EXPECT_EQ(Ticker.GetNumTickers(), 1);
		Ticker.Tick(0.1f);
		Ticker.Tick(0.1f);
		EXPECT_EQ(Object.Count, 2);
	}
	// Leaving the scope unregisters the object, so the next tick can't reach a destroyed one.
	EXPECT_EQ(Ticker.GetNumTickers(), 0);
	Ticker.Tick(0.1f);

	FCountingTicker Stopping(Ticker, 1);
	Ticker.Tick(0.1f);
	Ticker.Tick(0.1f);
	EXPECT_EQ(Stopping.Count, 1);
}

TEST_F(TickerTest, TickerObjectDestroyedInsideItsOwnTick)
{
	FCountingTicker* Object = new FCountingTicker(Ticker, 100);
	// The object is deleted by a second callback in the same pass, so the ticker must cope with an
	// entry that vanishes while it is ticking.
	Ticker.AddTicker(
		[&](float)
		{
			delete Object;
			Object = nullptr;
			return false;
		});
	Ticker.Tick(0.0f);
	EXPECT_EQ(Object, nullptr);
	EXPECT_EQ(Ticker.GetNumTickers(), 0);
}

TEST(CoreTickerTest, IsOneInstance)
{
	EXPECT_EQ(&FTicker::GetCoreTicker(), &FTicker::GetCoreTicker());
}
} // namespace
