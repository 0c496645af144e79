// Running a function on another thread and getting its result back.
//
// Models: the engine's Async and AsyncTask. Async runs a callable on a task
// graph worker (TaskGraph, ThreadPool, LargeThreadPool), on a thread of its
// own (Thread, ThreadIfForkSafe) or on the game thread's queue
// (TaskGraphMainThread) and returns a TFuture for its result; dropping the
// future does not wait. AsyncTask queues a fire-and-forget function for a
// named thread. Leaves out: stack sizes, thread names and priorities.
#pragma once

#include "CoreTypes.h"
#include "Async/Future.h"
#include "Async/TaskGraphInterfaces.h"
#include "Templates/Function.h"

#include <type_traits>
#include <utility>

enum class EAsyncExecution
{
	TaskGraph,
	TaskGraphMainThread,
	Thread,
	ThreadIfForkSafe,
	ThreadPool,
	LargeThreadPool
};

namespace UE::Core::Private
{
// Runs Task on a thread of its own; the thread is joined at task-graph
// shutdown.
CORE_API void RunOnDedicatedThread(TUniqueFunction<void()> Task);
CORE_API void DispatchAsync(EAsyncExecution Execution, TUniqueFunction<void()> Task);
} // namespace UE::Core::Private

// Queues Function for Thread (see FTaskGraphInterface::QueueTask).
CORE_API void AsyncTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Function);

// Runs Callable as Execution says and returns the future of its result.
// CompletionCallback, when set, runs on the same thread right after the
// result is stored.
template <typename CallableType>
auto Async(EAsyncExecution Execution, CallableType&& Callable, TUniqueFunction<void()> CompletionCallback = nullptr)
	-> TFuture<std::invoke_result_t<std::decay_t<CallableType>&>>
{
	using ResultType = std::invoke_result_t<std::decay_t<CallableType>&>;
	TPromise<ResultType> Promise;
	TFuture<ResultType> Future = Promise.GetFuture();
	UE::Core::Private::DispatchAsync(Execution,
									 [Function = std::decay_t<CallableType>(std::forward<CallableType>(Callable)),
									  Promise = std::move(Promise),
									  Completion = std::move(CompletionCallback)]() mutable
									 {
										 if constexpr (std::is_void_v<ResultType>)
										 {
											 Function();
											 Promise.SetValue();
										 }
										 else
										 {
											 Promise.SetValue(Function());
										 }
										 if (Completion)
										 {
											 Completion();
										 }
									 });
	return Future;
}
