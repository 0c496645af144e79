/*
 * Checks how work travels between worker threads and the game thread, and how results return
 * through futures. The fixture makes the test's own thread the game thread, whose tasks wait in a
 * queue until ProcessThreadUntilIdle is called there. Worker tasks run on their own, so the tests
 * use gates, atomics or futures to order events. The last two tests stop and restart the shared
 * task graph and settle what happens to work queued before and during the stop.
 */
#include "Async/Async.h"

#include "Async/Future.h"
#include "Async/TaskGraphInterfaces.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// A one-way gate a test opens to let a blocked task continue.
class FGate
{
public:
	// Notifies under the lock, so a waiter that returns and destroys the gate
	// cannot race with the notification.
	void Open()
	{
		std::lock_guard Lock(Mutex);
		bOpen = true;
		Condition.notify_all();
	}

	void Wait()
	{
		std::unique_lock Lock(Mutex);
		// The predicate makes the order irrelevant: a gate opened before Wait lets it through at
		// once, and a spurious wake-up goes back to sleep.
		Condition.wait(Lock, [this] { return bOpen; });
	}

private:
	std::mutex Mutex;
	std::condition_variable Condition;
	bool bOpen = false;
};

// Starts and ends each test with a drained game-thread queue. TearDown runs after the locals of
// the test body are gone, so a test whose queued tasks capture locals by reference must pump or
// drop them itself.
class AsyncTest : public testing::Test
{
protected:
	void SetUp() override
	{
		FTaskGraphInterface::Get().AttachToThread(ENamedThreads::GameThread);
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	}

	void TearDown() override { FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread); }
};

TEST_F(AsyncTest, TaskGraphRunsOnAWorkerAndReturnsTheResult)
{
	EXPECT_TRUE(IsInGameThread());
	EXPECT_GE(FTaskGraphInterface::Get().GetNumWorkerThreads(), 1);
	TFuture<bool> Future = Async(EAsyncExecution::TaskGraph, [] { return IsInGameThread(); });
	EXPECT_TRUE(Future.IsValid());
	// Get blocks until the worker is done and leaves the result in place, so the future is still
	// ready afterwards.
	EXPECT_FALSE(Future.Get());
	EXPECT_TRUE(Future.IsReady());

	for (const EAsyncExecution Execution :
		 {EAsyncExecution::ThreadPool, EAsyncExecution::Thread, EAsyncExecution::LargeThreadPool})
	{
		TFuture<int> Value = Async(Execution, [] { return 41 + 1; });
		EXPECT_EQ(Value.Get(), 42);
	}
}

TEST_F(AsyncTest, DestroyingAFutureDoesNotWaitForItsTask)
{
	// Gate and flag live outside the inner block because the task goes on using them after the
	// future is gone.
	FGate Release;
	std::atomic<bool> bFinished{false};
	{
		TFuture<int> Future = Async(EAsyncExecution::TaskGraph,
									[&]
									{
										Release.Wait();
										bFinished = true;
										return 1;
									});
		// The task is held at the gate, so the wait has to run into its timeout and return false.
		EXPECT_FALSE(Future.WaitFor(0.01));
		EXPECT_FALSE(Future.IsReady());
	}
	// Reaching this line with the task still blocked shows the destructor
	// did not wait.
	EXPECT_FALSE(bFinished.load());
	Release.Open();
	// The future is gone, so the flag is polled. Returning earlier would destroy the gate and the
	// flag under the running task.
	while (!bFinished.load())
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
}

TEST_F(AsyncTest, GameThreadTasksRunOnlyWhenTheQueueIsPumped)
{
	std::vector<int> Order;
	std::thread::id RanOn;
	AsyncTask(ENamedThreads::GameThread,
			  [&]
			  {
				  Order.push_back(1);
				  RanOn = std::this_thread::get_id();
				  // Queued while the pump is running and still handled by the same pump, but
				  // behind the task already waiting; hence the order 1, 2, 3.
				  AsyncTask(ENamedThreads::GameThread, [&] { Order.push_back(3); });
			  });
	AsyncTask(ENamedThreads::GameThread, [&] { Order.push_back(2); });
	EXPECT_TRUE(Order.empty());
	// The nested task is not counted yet, since the task that queues it has not run.
	EXPECT_EQ(FTaskGraphInterface::Get().GetNumPendingGameThreadTasks(), 2);

	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	EXPECT_EQ(Order, (std::vector<int>{1, 2, 3}));
	EXPECT_EQ(RanOn, std::this_thread::get_id());
	EXPECT_EQ(FTaskGraphInterface::Get().GetNumPendingGameThreadTasks(), 0);
}

TEST_F(AsyncTest, WorkerResultComesBackThroughTheGameThreadQueue)
{
	std::atomic<bool> bQueued{false};
	bool bDelivered = false;
	bool bDeliveredOnGameThread = false;
	TFuture<void> Work = Async(EAsyncExecution::TaskGraph,
							   [&]
							   {
								   AsyncTask(ENamedThreads::GameThread,
											 [&]
											 {
												 bDelivered = true;
												 bDeliveredOnGameThread = IsInGameThread();
											 });
								   // Set after the queuing call, so a true value means the
								   // delivery task is already in the queue.
								   bQueued = true;
							   });
	// Waiting for the worker does not deliver anything; the inner task still needs the pump below.
	// This is why bDelivered can be a plain bool: the game thread alone touches it.
	Work.Wait();
	EXPECT_TRUE(bQueued.load());
	EXPECT_FALSE(bDelivered);
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	EXPECT_TRUE(bDelivered);
	EXPECT_TRUE(bDeliveredOnGameThread);
}

TEST_F(AsyncTest, AnyThreadTasksAndMainThreadAsync)
{
	std::atomic<int> Count{0};
	FGate Done;
	AsyncTask(ENamedThreads::AnyBackgroundThreadNormalTask,
			  [&]
			  {
				  ++Count;
				  Done.Open();
			  });
	Done.Wait();
	EXPECT_EQ(Count.load(), 1);

	TFuture<int> OnGameThread = Async(EAsyncExecution::TaskGraphMainThread, [] { return IsInGameThread() ? 7 : -7; });
	// The task is queued for this very thread, so it cannot have run before the pump.
	EXPECT_FALSE(OnGameThread.IsReady());
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	ASSERT_TRUE(OnGameThread.IsReady());
	EXPECT_EQ(OnGameThread.Get(), 7);
}

TEST_F(AsyncTest, CompletionCallbackAndMoveOnlyResults)
{
	std::atomic<bool> bCompleted{false};
	TFuture<std::unique_ptr<int>> Future = Async(
		EAsyncExecution::TaskGraph, [] { return std::make_unique<int>(5); }, [&] { bCompleted = true; });
	// Consume moves the result out, as a unique_ptr cannot be copied, and leaves the future
	// invalid, unlike Get.
	std::unique_ptr<int> Value = Future.Consume();
	ASSERT_NE(Value, nullptr);
	EXPECT_EQ(*Value, 5);
	EXPECT_FALSE(Future.IsValid());
	// The result may arrive before the callback has run, and the callback writes to a local, so
	// the test must not end first.
	while (!bCompleted.load())
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
}

TEST_F(AsyncTest, PromiseKeepsTheFirstValue)
{
	TPromise<int> Promise;
	TFuture<int> Future = Promise.GetFuture();
	// A promise hands out its future once; a second request gives an invalid one.
	EXPECT_FALSE(Promise.GetFuture().IsValid());
	EXPECT_FALSE(Future.IsReady());
	Promise.SetValue(1);
	// Ignored: the future keeps the 1 set first.
	Promise.SetValue(2);
	EXPECT_TRUE(Future.WaitFor(0.0));
	EXPECT_EQ(Future.Get(), 1);

	TFuture<int> Invalid;
	EXPECT_FALSE(Invalid.IsValid());
	EXPECT_FALSE(Invalid.IsReady());
	// A future without a promise behind it reports false at once.
	EXPECT_FALSE(Invalid.WaitFor(0.0));
}

TEST_F(AsyncTest, ShutdownFinishesWorkerTasksAndDropsGameThreadTasks)
{
	std::atomic<int> WorkerRuns{0};
	bool bGameThreadRan = false;
	for (int Index = 0; Index < 16; ++Index)
	{
		AsyncTask(ENamedThreads::AnyThread, [&] { ++WorkerRuns; });
	}
	AsyncTask(ENamedThreads::GameThread, [&] { bGameThreadRan = true; });
	// Worker tasks already queued are finished, all 16 of them, while the game-thread task is
	// dropped unrun. The pump further down shows that it was not merely postponed.
	FTaskGraphInterface::Shutdown();
	EXPECT_FALSE(FTaskGraphInterface::IsRunning());
	EXPECT_EQ(WorkerRuns.load(), 16);
	EXPECT_EQ(FTaskGraphInterface::Get().GetNumPendingGameThreadTasks(), 0);
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	EXPECT_FALSE(bGameThreadRan);
	// Stopping again when nothing runs must be harmless.
	FTaskGraphInterface::Shutdown();

	// The next use starts the workers again.
	EXPECT_EQ(Async(EAsyncExecution::TaskGraph, [] { return 3; }).Get(), 3);
	EXPECT_TRUE(FTaskGraphInterface::IsRunning());
}

TEST_F(AsyncTest, WorkQueuedByAWorkerDuringShutdownIsDrainedNotRestarted)
{
	FGate Started;
	FGate Release;
	std::atomic<int> FollowUps{0};
	AsyncTask(ENamedThreads::AnyThread,
			  [&]
			  {
				  Started.Open();
				  Release.Wait();
				  AsyncTask(ENamedThreads::AnyThread, [&] { ++FollowUps; });
				  AsyncTask(ENamedThreads::GameThread, [] {});
			  });
	// Ensures the task is already running, so that Shutdown meets a busy worker and not one still
	// waiting in the queue.
	Started.Wait();
	// This thread is about to block in Shutdown, so another one has to open the gate. The 20 ms
	// pause lets Shutdown begin first, which makes the worker queue its follow-ups during the
	// stop.
	std::thread Releaser(
		[&]
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
			Release.Open();
		});
	FTaskGraphInterface::Shutdown();
	Releaser.join();
	// The follow-up for a worker still ran, the one for the game thread was dropped, and neither
	// started the workers again.
	EXPECT_EQ(FollowUps.load(), 1);
	EXPECT_FALSE(FTaskGraphInterface::IsRunning());
	EXPECT_EQ(FTaskGraphInterface::Get().GetNumPendingGameThreadTasks(), 0);
	EXPECT_EQ(Async(EAsyncExecution::TaskGraph, [] { return 3; }).Get(), 3);
	EXPECT_TRUE(FTaskGraphInterface::IsRunning());
}
} // namespace
