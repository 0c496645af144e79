// The serial writer behind the save-game system: one queue of jobs for every
// file, drained in order by one task-graph worker at a time, so that writes
// and deletes never overlap and finish in the order they were started, also
// across files (a backup started before its main file lands before it).
#pragma once

#include "CoreMinimal.h"
#include "Containers/RingQueue.h"
#include "Templates/Function.h"

#include <condition_variable>
#include <mutex>
#include <string>

class FSaveFileWriteQueue
{
public:
	static FSaveFileWriteQueue& Get();

	/** Queues Job, which writes or deletes a file, behind every job queued before; runs it on a worker. */
	void Enqueue(TUniqueFunction<void()> Job);

	/**
	 * Runs Job, which writes or deletes a file, after every job queued before and
	 * blocks until it has run: on the calling thread when the queue is idle,
	 * else on a worker.
	 */
	void RunInOrder(TUniqueFunction<void()> Job);

	/** Blocks until every job queued so far has run. */
	void WaitUntilIdle();

private:
	/** Runs the queued jobs until none is left. */
	void Drain();

	/** Marks the queue as running a job of the caller's when nothing runs or waits; false otherwise. */
	bool ClaimIdleQueue();

	/** Drops the front job, which has run; true when more jobs wait. */
	bool FinishFrontJob();

	std::mutex Mutex;
	std::condition_variable Idle;
	/** The queued jobs, the running one at the front; the ring keeps its storage as jobs come and go. */
	TRingQueue<TUniqueFunction<void()>> Jobs;
};

namespace UE::Engine::Private
{
struct FOwnedTemporarySlot;

/**
 * The name of a temporary file for a write of Target (a native path),
 * "<Target>.<process id>.<n>.tmp", unique in this process and across
 * processes, and owned by this object while it lives: no removal of stale
 * temporary files touches it meanwhile. The file itself is the owner's to
 * create and remove. A name is made in storage an earlier owner gave back.
 */
class FOwnedTemporaryPath
{
public:
	explicit FOwnedTemporaryPath(const std::string& Target);
	~FOwnedTemporaryPath();
	FOwnedTemporaryPath(const FOwnedTemporaryPath&) = delete;
	FOwnedTemporaryPath& operator=(const FOwnedTemporaryPath&) = delete;

	const std::string& Get() const;

private:
	FOwnedTemporarySlot* Slot;
};

/**
 * Replaces Path with Bytes so that a crash at any moment leaves the old or
 * the new complete file: temporary file in the same folder, flushed, renamed
 * over Path, folder flushed. Missing folders are created, and the stale
 * temporary files of Path are removed first: those that writers killed
 * mid-write left behind, of processes that no longer run and those of this
 * process that no FOwnedTemporaryPath owns. Writes and deletes run one at a
 * time and build their paths in storage kept between them. False (and the old file
 * untouched) on any failure, with OutFailure (when given) saying which step
 * failed and the system's reason ("cannot write the file: File too large").
 */
bool WriteFileDurably(const FString& Path, const TArray<uint8>& Bytes, FString* OutFailure = nullptr);

/** Reads the whole regular file at Path into OutBytes; false (OutBytes untouched) when it is missing or unreadable. */
bool ReadWholeFile(const FString& Path, TArray<uint8>& OutBytes);

/** Removes Path and flushes its folder; true when no file remains. */
bool DeleteFileDurably(const FString& Path);
} // namespace UE::Engine::Private
