// One-shot results handed from one thread to another.
//
// Models: the engine's TPromise and TFuture. A promise sets its value once;
// the futures read it, waiting if needed. Destroying a future never waits for
// the work behind it. Leaves out: continuations (Then/Next) and shared
// futures.
#pragma once

#include "CoreTypes.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace UE::Core::Private
{
template <typename ResultType>
struct TFutureStorage
{
	std::optional<ResultType> Value;
};

template <>
struct TFutureStorage<void>
{
};

// The state a promise and its future share. Thread-safe.
template <typename ResultType>
class TFutureState
{
public:
	bool IsComplete() const
	{
		std::lock_guard Lock(Mutex);
		return bComplete;
	}

	void Wait() const
	{
		std::unique_lock Lock(Mutex);
		Condition.wait(Lock, [this] { return bComplete; });
	}

	bool WaitFor(double Seconds) const
	{
		std::unique_lock Lock(Mutex);
		const auto Duration = std::chrono::duration<double>(Seconds > 0.0 ? Seconds : 0.0);
		return Condition.wait_for(Lock, Duration, [this] { return bComplete; });
	}

	// Stores the result; returns false when one was already stored.
	template <typename... ArgTypes>
	bool SetResult(ArgTypes&&... Args)
	{
		{
			std::lock_guard Lock(Mutex);
			if (bComplete)
			{
				return false;
			}
			if constexpr (!std::is_void_v<ResultType>)
			{
				Result.Value.emplace(std::forward<ArgTypes>(Args)...);
			}
			bComplete = true;
		}
		Condition.notify_all();
		return true;
	}

	// Valid once IsComplete() is true; the result never changes afterwards.
	template <typename T = ResultType>
	requires(!std::is_void_v<T>) T& GetResult()
	{
		Wait();
		return *Result.Value;
	}

private:
	mutable std::mutex Mutex;
	mutable std::condition_variable Condition;
	bool bComplete = false;
	TFutureStorage<ResultType> Result;
};
} // namespace UE::Core::Private

template <typename ResultType>
class TPromise;

// The reading side of a promise. Movable, not copyable. A default-constructed
// or moved-from future is invalid: IsValid() is false and it must not be
// waited on.
template <typename ResultType>
class TFuture
{
public:
	TFuture() = default;
	TFuture(TFuture&&) = default;
	TFuture& operator=(TFuture&&) = default;
	TFuture(const TFuture&) = delete;
	TFuture& operator=(const TFuture&) = delete;
	// Releases the future without waiting for the result.
	~TFuture() = default;

	bool IsValid() const { return State != nullptr; }

	// True once the result is available.
	bool IsReady() const { return State && State->IsComplete(); }

	// Blocks until the result is available.
	void Wait() const
	{
		if (State)
		{
			State->Wait();
		}
	}

	// Blocks at most Seconds; true when the result is available.
	bool WaitFor(double Seconds) const { return State && State->WaitFor(Seconds); }

	// Accepts any duration type with GetTotalSeconds() (such as FTimespan).
	template <typename TimespanType>
	requires requires(const TimespanType& Duration) { Duration.GetTotalSeconds(); }
	bool WaitFor(const TimespanType& Duration) const
	{
		return WaitFor(static_cast<double>(Duration.GetTotalSeconds()));
	}

	// Blocks until the result is available and returns it. The future must be
	// valid.
	decltype(auto) Get() const
	{
		if constexpr (std::is_void_v<ResultType>)
		{
			Wait();
		}
		else
		{
			return static_cast<const ResultType&>(State->GetResult());
		}
	}

	// Blocks, then moves the result out and invalidates the future.
	ResultType Consume()
	{
		std::shared_ptr<UE::Core::Private::TFutureState<ResultType>> Local = std::move(State);
		if constexpr (std::is_void_v<ResultType>)
		{
			Local->Wait();
		}
		else
		{
			return std::move(Local->GetResult());
		}
	}

	void Reset() { State.reset(); }

private:
	friend class TPromise<ResultType>;
	explicit TFuture(std::shared_ptr<UE::Core::Private::TFutureState<ResultType>> InState) : State(std::move(InState))
	{
	}

	std::shared_ptr<UE::Core::Private::TFutureState<ResultType>> State;
};

// The writing side. SetValue may be called from any thread, once; later calls
// are ignored. Destroying a promise that was never set leaves its future
// waiting.
template <typename ResultType>
class TPromise
{
public:
	TPromise() : State(std::make_shared<UE::Core::Private::TFutureState<ResultType>>()) {}
	TPromise(TPromise&&) = default;
	TPromise& operator=(TPromise&&) = default;
	TPromise(const TPromise&) = delete;
	TPromise& operator=(const TPromise&) = delete;

	// The future of this promise; only the first call returns a valid one.
	TFuture<ResultType> GetFuture()
	{
		if (bFutureRetrieved || !State)
		{
			return TFuture<ResultType>();
		}
		bFutureRetrieved = true;
		return TFuture<ResultType>(State);
	}

	template <typename... ArgTypes>
	void SetValue(ArgTypes&&... Args)
	{
		if (State)
		{
			State->SetResult(std::forward<ArgTypes>(Args)...);
		}
	}

private:
	std::shared_ptr<UE::Core::Private::TFutureState<ResultType>> State;
	bool bFutureRetrieved = false;
};
