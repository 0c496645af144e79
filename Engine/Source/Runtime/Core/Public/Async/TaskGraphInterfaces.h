// Worker threads and the game-thread task queue.
//
// Models: the part of the engine's task graph game code relies on: a pool of
// worker threads (hardware threads minus one, at least one) that run queued
// tasks, and a queue of tasks for the game thread that the engine loop drains
// once per frame with ProcessThreadUntilIdle. The game thread is the thread
// that first touched the task graph (or called AttachToThread). Leaves out:
// task dependencies (graph events), priorities, named render and audio
// threads, and task statistics.
#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

namespace ENamedThreads
{
enum Type : int32
{
	UnusedAnchor = -1,
	GameThread = 0,
	ActualRenderingThread = 1,
	// Any worker thread; the variants below all mean a worker here.
	AnyThread = 0xff,
	AnyHiPriThreadNormalTask,
	AnyHiPriThreadHiPriTask,
	AnyNormalThreadNormalTask,
	AnyNormalThreadHiPriTask,
	AnyBackgroundThreadNormalTask,
	AnyBackgroundHiPriTask,
	// The game thread's local queue; drained with the game thread's queue.
	GameThread_Local = 0x100
};
}

class CORE_API FTaskGraphInterface
{
public:
	// The task graph, started on first use by the calling thread (which then
	// becomes the game thread unless one was attached before).
	static FTaskGraphInterface& Get();

	// Starts the workers. NumThreads <= 0 picks hardware threads - 1 (at least
	// 1). Does nothing when already running.
	static void Startup(int32 NumThreads = 0);

	// Lets the workers finish every queued task, joins them and drops the
	// game thread's pending tasks without running them. Safe to call more
	// than once, and at static destruction; a later use starts it again.
	static void Shutdown();

	static bool IsRunning();

	// Queues Task for a named thread: the game thread's queue for GameThread
	// (and GameThread_Local), the workers for every other value.
	void QueueTask(TUniqueFunction<void()> Task, ENamedThreads::Type Thread);

	// Runs the queued tasks of the game thread on the calling thread until
	// the queue is empty, tasks queued meanwhile included. Other threads
	// cannot be processed from outside.
	void ProcessThreadUntilIdle(ENamedThreads::Type Thread);

	// Makes the calling thread the game thread.
	void AttachToThread(ENamedThreads::Type Thread);

	// Number of worker threads.
	int32 GetNumWorkerThreads() const;

	// Tasks waiting in the game thread's queue.
	int32 GetNumPendingGameThreadTasks() const;

	bool IsThreadProcessingTasks(ENamedThreads::Type Thread) const;

	FTaskGraphInterface(const FTaskGraphInterface&) = delete;
	FTaskGraphInterface& operator=(const FTaskGraphInterface&) = delete;

	FTaskGraphInterface() = default;
};

// True on the game thread. The first thread that asks (or that touches the
// task graph) becomes the game thread.
CORE_API bool IsInGameThread();
