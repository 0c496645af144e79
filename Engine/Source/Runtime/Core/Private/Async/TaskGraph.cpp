/*
 * Runs queued tasks on a pool of workers, on dedicated threads, or on the game thread, which
 * drains its own queue only when ProcessThreadUntilIdle is called. One process-wide state, built
 * on first use, holds all three along with the identity of the game thread. Calls reach it through
 * FTaskGraphInterface, AsyncTask or DispatchAsync; Get also starts the workers if none run, while
 * QueueTask alone just stores the task. Shutdown finishes the work of the pool and joins the
 * dedicated threads, then discards game-thread tasks that have not run. Tasks are invoked with no
 * queue lock held, so they may queue further tasks.
 */
#include "Async/TaskGraphInterfaces.h"

#include "Async/Async.h"
#include "Containers/RingQueue.h"
#include "HAL/PlatformMisc.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// One queue of tasks and the threads that drain it. Workers finish every
// queued task before they exit, so work handed to them (such as a save
// write) is never lost at shutdown.
class FWorkerPool
{
public:
	// Does nothing while running, and while a shutdown is joining the
	// workers: a task that queues more work during shutdown must not start a
	// second pool (its work is drained by the exiting workers instead).
	void Start(int32 NumThreads)
	{
		std::lock_guard Lock(Mutex);
		if (!Threads.empty() || bStopping)
		{
			return;
		}
		for (int32 Index = 0; Index < NumThreads; ++Index)
		{
			// The generation is copied here, under the lock, rather than read when the thread
			// first runs: a Stop in between would otherwise leave the new worker believing it
			// belongs to the next pool.
			Threads.emplace_back([this, MyGeneration = Generation] { Run(MyGeneration); });
		}
	}

	// Retires the current generation, wakes every worker and waits until they have emptied the
	// queue. The pool can be started again afterwards.
	void Stop()
	{
		std::vector<std::thread> Joining;
		{
			std::lock_guard Lock(Mutex);
			// A second caller returns at once without waiting. A task that calls this while its
			// own worker is being joined would otherwise deadlock.
			if (bStopping)
			{
				return;
			}
			bStopping = true;
			++Generation;
			// The threads are moved out so that they can be joined with Mutex released; workers
			// need it to take the remaining tasks.
			Joining.swap(Threads);
		}
		Condition.notify_all();
		for (std::thread& Thread : Joining)
		{
			if (Thread.get_id() == std::this_thread::get_id())
			{
				// A task asked for shutdown from a worker: that worker cannot
				// join itself and leaves once its task returns.
				Thread.detach();
			}
			else
			{
				Thread.join();
			}
		}
		std::lock_guard Lock(Mutex);
		// Only now may Start create a new pool.
		bStopping = false;
	}

	// Accepts tasks even when no worker runs; they stay queued until a later Start.
	void Push(TUniqueFunction<void()> Task)
	{
		{
			std::lock_guard Lock(Mutex);
			Tasks.Push(MoveTemp(Task));
		}
		Condition.notify_one();
	}

	// Also true while Stop is joining, so that Get does not try to start workers in the middle of
	// a shutdown.
	bool IsRunning() const
	{
		std::lock_guard Lock(Mutex);
		return !Threads.empty() || bStopping;
	}

	int32 NumThreads() const
	{
		std::lock_guard Lock(Mutex);
		return static_cast<int32>(Threads.size());
	}

private:
	// Runs tasks until its generation is retired and the queue is empty.
	void Run(uint64 MyGeneration)
	{
		for (;;)
		{
			TUniqueFunction<void()> Task;
			{
				std::unique_lock Lock(Mutex);
				Condition.wait(Lock, [this, MyGeneration] { return Generation != MyGeneration || !Tasks.IsEmpty(); });
				// An empty queue after the wait means the generation has changed. While tasks
				// remain, a retired worker keeps taking them.
				if (Tasks.IsEmpty())
				{
					return;
				}
				Task = Tasks.Pop();
			}
			Task();
		}
	}

	mutable std::mutex Mutex;
	std::condition_variable Condition;
	TRingQueue<TUniqueFunction<void()>> Tasks;
	std::vector<std::thread> Threads;
	// Raised by each Stop. Workers started at 0 leave once it is 1, even a detached one that
	// returns from its task after a new pool has started with 1.
	uint64 Generation = 0;
	bool bStopping = false;
};

// Threads started by Async(EAsyncExecution::Thread); each is joined at
// shutdown, or when a later one is started after it finished.
class FDedicatedThreads
{
public:
	void Start(TUniqueFunction<void()> Task)
	{
		std::lock_guard Lock(Mutex);
		// Joining under the lock is brief, because only threads whose task has returned are
		// joined. A task that starts another thread is not yet marked done, so it never joins
		// itself.
		ReapFinished();
		// Shared with the thread, so the flag outlives the entry if the thread is detached.
		auto Done = std::make_shared<std::atomic<bool>>(false);
		Threads.push_back({std::thread(
							   [Task = MoveTemp(Task), Done]() mutable
							   {
								   Task();
								   Done->store(true);
							   }),
						   Done});
	}

	void JoinAll()
	{
		std::vector<FEntry> Joining;
		{
			std::lock_guard Lock(Mutex);
			Joining.swap(Threads);
		}
		for (FEntry& Entry : Joining)
		{
			if (Entry.Thread.get_id() == std::this_thread::get_id())
			{
				Entry.Thread.detach();
			}
			else
			{
				Entry.Thread.join();
			}
		}
	}

private:
	struct FEntry
	{
		std::thread Thread;
		std::shared_ptr<std::atomic<bool>> Done;
	};

	void ReapFinished()
	{
		for (auto It = Threads.begin(); It != Threads.end();)
		{
			if (It->Done->load())
			{
				It->Thread.join();
				It = Threads.erase(It);
			}
			else
			{
				++It;
			}
		}
	}

	std::mutex Mutex;
	std::vector<FEntry> Threads;
};

struct FTaskGraphState
{
	// Stops everything when the process exits without an explicit shutdown.
	~FTaskGraphState() { ShutdownAll(); }

	// Workers go first, since their last tasks may still start dedicated threads, which JoinAll
	// then collects.
	void ShutdownAll()
	{
		Workers.Stop();
		Dedicated.JoinAll();
		// Declared outside the locked block so that the unrun tasks are destroyed after the lock
		// is released; destroying what they captured may run code that queues again.
		TRingQueue<TUniqueFunction<void()>> Dropped;
		{
			std::lock_guard Lock(GameThreadMutex);
			Dropped.Swap(GameThreadTasks);
		}
	}

	FWorkerPool Workers;
	FDedicatedThreads Dedicated;

	std::mutex GameThreadMutex;
	TRingQueue<TUniqueFunction<void()>> GameThreadTasks;
	std::atomic<bool> bProcessingGameThread{false};

	std::mutex GameThreadIdMutex;
	std::thread::id GameThreadId;
	bool bGameThreadKnown = false;
};

FTaskGraphState& GetState()
{
	static FTaskGraphState State;
	return State;
}

// The first thread to get here becomes the game thread and later calls change nothing. Only
// AttachToThread replaces an identity already set.
void ClaimGameThreadIfUnset(FTaskGraphState& State)
{
	std::lock_guard Lock(State.GameThreadIdMutex);
	if (!State.bGameThreadKnown)
	{
		State.GameThreadId = std::this_thread::get_id();
		State.bGameThreadKnown = true;
	}
}

bool IsGameThreadName(ENamedThreads::Type Thread)
{
	return Thread == ENamedThreads::GameThread || Thread == ENamedThreads::GameThread_Local;
}

// One fewer than the logical cores, but at least one: 8 gives 7 and 1 gives 1.
int32 DefaultWorkerCount()
{
	return std::max(1, FPlatformMisc::NumberOfCoresIncludingHyperthreads() - 1);
}
} // namespace

FTaskGraphInterface& FTaskGraphInterface::Get()
{
	static FTaskGraphInterface Interface;
	FTaskGraphState& State = GetState();
	ClaimGameThreadIfUnset(State);
	// Only a shortcut: two threads may both see no pool, and Start checks again under its lock.
	if (!State.Workers.IsRunning())
	{
		State.Workers.Start(DefaultWorkerCount());
	}
	return Interface;
}

// Zero or a negative count selects the default. While a pool runs the call does not resize it.
void FTaskGraphInterface::Startup(int32 NumThreads)
{
	FTaskGraphState& State = GetState();
	ClaimGameThreadIfUnset(State);
	State.Workers.Start(NumThreads > 0 ? NumThreads : DefaultWorkerCount());
}

void FTaskGraphInterface::Shutdown()
{
	GetState().ShutdownAll();
}

bool FTaskGraphInterface::IsRunning()
{
	return GetState().Workers.IsRunning();
}

void FTaskGraphInterface::QueueTask(TUniqueFunction<void()> Task, ENamedThreads::Type Thread)
{
	// Empty functions are dropped here because the loops that run tasks call them unchecked.
	if (!Task)
	{
		return;
	}
	FTaskGraphState& State = GetState();
	if (IsGameThreadName(Thread))
	{
		std::lock_guard Lock(State.GameThreadMutex);
		State.GameThreadTasks.Push(MoveTemp(Task));
		return;
	}
	State.Workers.Push(MoveTemp(Task));
}

// Runs tasks on the calling thread in queue order, including those queued by the tasks themselves,
// and returns once the queue is found empty.
void FTaskGraphInterface::ProcessThreadUntilIdle(ENamedThreads::Type Thread)
{
	if (!IsGameThreadName(Thread))
	{
		return;
	}
	FTaskGraphState& State = GetState();
	State.bProcessingGameThread.store(true);
	for (;;)
	{
		TUniqueFunction<void()> Task;
		{
			std::lock_guard Lock(State.GameThreadMutex);
			if (State.GameThreadTasks.IsEmpty())
			{
				break;
			}
			Task = State.GameThreadTasks.Pop();
		}
		Task();
	}
	State.bProcessingGameThread.store(false);
}

void FTaskGraphInterface::AttachToThread(ENamedThreads::Type Thread)
{
	if (!IsGameThreadName(Thread))
	{
		return;
	}
	FTaskGraphState& State = GetState();
	std::lock_guard Lock(State.GameThreadIdMutex);
	State.GameThreadId = std::this_thread::get_id();
	State.bGameThreadKnown = true;
}

// Zero during a shutdown, as Stop has already taken the threads out of the pool.
int32 FTaskGraphInterface::GetNumWorkerThreads() const
{
	return GetState().Workers.NumThreads();
}

int32 FTaskGraphInterface::GetNumPendingGameThreadTasks() const
{
	FTaskGraphState& State = GetState();
	std::lock_guard Lock(State.GameThreadMutex);
	return static_cast<int32>(State.GameThreadTasks.Num());
}

// For worker names this tells whether the pool exists, not whether a task is being executed.
bool FTaskGraphInterface::IsThreadProcessingTasks(ENamedThreads::Type Thread) const
{
	return IsGameThreadName(Thread) ? GetState().bProcessingGameThread.load() : IsRunning();
}

// If no game thread is known yet, the caller becomes it and the answer is true.
bool IsInGameThread()
{
	FTaskGraphState& State = GetState();
	ClaimGameThreadIfUnset(State);
	std::lock_guard Lock(State.GameThreadIdMutex);
	return State.GameThreadId == std::this_thread::get_id();
}

void AsyncTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Function)
{
	FTaskGraphInterface::Get().QueueTask(MoveTemp(Function), Thread);
}

namespace UE::Core::Private
{
void RunOnDedicatedThread(TUniqueFunction<void()> Task)
{
	FTaskGraphState& State = GetState();
	// Claimed before the new thread exists, so that a task calling IsInGameThread cannot make its
	// own thread the game thread.
	ClaimGameThreadIfUnset(State);
	State.Dedicated.Start(MoveTemp(Task));
}

void DispatchAsync(EAsyncExecution Execution, TUniqueFunction<void()> Task)
{
	switch (Execution)
	{
		case EAsyncExecution::Thread:
		case EAsyncExecution::ThreadIfForkSafe:
			RunOnDedicatedThread(MoveTemp(Task));
			break;
		case EAsyncExecution::TaskGraphMainThread:
			FTaskGraphInterface::Get().QueueTask(MoveTemp(Task), ENamedThreads::GameThread);
			break;
		case EAsyncExecution::TaskGraph:
		case EAsyncExecution::ThreadPool:
		case EAsyncExecution::LargeThreadPool:
		// Execution kinds not listed above also go to the worker pool.
		default:
			FTaskGraphInterface::Get().QueueTask(MoveTemp(Task), ENamedThreads::AnyThread);
			break;
	}
}
} // namespace UE::Core::Private
