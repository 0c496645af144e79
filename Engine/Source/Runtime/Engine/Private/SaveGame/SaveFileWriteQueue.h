// The serial writer behind the save-game system: one queue of jobs per file
// path, drained in order by one task-graph worker at a time, so that writes
// and deletes of one path never overlap and finish in the order they were
// started. Jobs of different paths run in parallel.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class FSaveFileWriteQueue
{
public:
	static FSaveFileWriteQueue& Get();

	/** Queues Job behind every job queued before for Path; runs it on a worker. */
	void Enqueue(const FString& Path, TUniqueFunction<void()> Job);

	/**
	 * Runs Job after every job queued before for Path and blocks until it has
	 * run: on the calling thread when Path is idle, else on a worker.
	 */
	void RunInOrder(const FString& Path, TUniqueFunction<void()> Job);

	/** Blocks until every job queued so far has run. */
	void WaitUntilIdle();

private:
	using FJobQueue = std::deque<TUniqueFunction<void()>>;

	/** Runs the jobs of Path until its queue is empty. */
	void Drain(const FString& Path);

	/** Path's queue, marked as running, when nothing ran or waited for Path; else null. */
	std::shared_ptr<FJobQueue> ClaimIdlePath(const FString& Path);

	/** Drops Queue's front job, which has run; true when more jobs of Path wait. */
	bool FinishFrontJob(const FString& Path, FJobQueue& Queue);

	std::mutex Mutex;
	std::condition_variable Idle;
	// Held by pointer: a queue keeps its place while the map grows.
	TMap<FString, std::shared_ptr<FJobQueue>> Queues;
	int32 PendingJobs = 0;
};

namespace UE::Engine::Private
{
/**
 * Replaces Path with Bytes so that a crash at any moment leaves the old or
 * the new complete file: temporary file in the same folder, flushed, renamed
 * over Path, folder flushed. Missing folders are created. False (and the
 * old file untouched) on any failure.
 */
bool WriteFileDurably(const FString& Path, const TArray<uint8>& Bytes);

/** Removes Path and flushes its folder; true when no file remains. */
bool DeleteFileDurably(const FString& Path);
} // namespace UE::Engine::Private
