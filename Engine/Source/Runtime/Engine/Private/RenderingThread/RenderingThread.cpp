/*
 * Initializes texture resources at once on the calling thread, after a delay on a worker thread,
 * or not at all, as the test hooks choose. BeginInitResource passes each valid resource to one
 * shared object, whose mutex guards the mode, the delay and the queue.
 */
#include "RenderingThread.h"

#include "RenderThreadTestHooks.h"
#include "TextureResource.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace
{
using FClock = std::chrono::steady_clock;

enum class EInitMode : uint8
{
	AtOnce,
	Delayed,
	Never,
};

/**
 * The worker behind BeginInitResource. It starts on the first delayed resource
 * and is stopped and joined at static destruction. Resources wait in hand-over
 * order; every one waits the same delay, so the queue stays sorted by due time.
 */
class FRenderThreadStandIn
{
public:
	static FRenderThreadStandIn& Get()
	{
		static FRenderThreadStandIn Instance;
		return Instance;
	}

	~FRenderThreadStandIn()
	{
		{
			// The lock ends before the join, because Run needs the mutex to see bStopping and
			// return.
			std::lock_guard Lock(Mutex);
			bStopping = true;
			Pending.clear();
		}
		Wake.notify_all();
		if (Worker.joinable())
		{
			Worker.join();
		}
	}

	void Enqueue(const TSharedPtr<FTextureResource>& Resource)
	{
		std::unique_lock Lock(Mutex);
		switch (Mode)
		{
			case EInitMode::AtOnce:
				// InitRHI runs here on the caller's thread, without holding up other users of the
				// mutex.
				Lock.unlock();
				Resource->InitRHI();
				return;
			case EInitMode::Never:
				return;
			case EInitMode::Delayed:
				break;
		}
		Pending.push_back(FPendingResource{Resource, FClock::now() + Delay});
		if (!Worker.joinable())
		{
			// The new thread blocks on the mutex until Enqueue releases it, so it finds the
			// resource already queued.
			Worker = std::thread([this] { Run(); });
		}
		Lock.unlock();
		Wake.notify_all();
	}

	void SetMode(EInitMode NewMode, FClock::duration NewDelay)
	{
		std::lock_guard Lock(Mutex);
		Mode = NewMode;
		Delay = NewDelay;
		// Going back to AtOnce drops the waiting resources without initializing them. A switch to
		// Never leaves them queued, and the worker still initializes them when due.
		if (NewMode == EInitMode::AtOnce)
		{
			Pending.clear();
		}
	}

	int32 GetPendingCount()
	{
		std::lock_guard Lock(Mutex);
		return int32(Pending.size());
	}

private:
	struct FPendingResource
	{
		// A weak pointer, so waiting in the queue does not keep a resource alive.
		TWeakPtr<FTextureResource> Resource;
		FClock::time_point Due;
	};

	void Run()
	{
		std::unique_lock Lock(Mutex);
		while (!bStopping)
		{
			if (Pending.empty())
			{
				Wake.wait(Lock);
				continue;
			}
			const FClock::time_point Due = Pending.front().Due;
			if (FClock::now() < Due)
			{
				// The wait releases the mutex and may end early, so the loop checks bStopping, the
				// queue and the front's due time again.
				Wake.wait_until(Lock, Due);
				continue;
			}
			const TSharedPtr<FTextureResource> Resource = Pending.front().Resource.Pin();
			Pending.pop_front();
			if (Resource.IsValid())
			{
				// The mutex is still held, so GetPendingCount cannot report this resource gone
				// before InitRHI returns. InitRHI must not call back into this object, or it would
				// deadlock.
				Resource->InitRHI();
			}
		}
	}

	std::mutex Mutex;
	std::condition_variable Wake;
	std::deque<FPendingResource> Pending;
	std::thread Worker;
	EInitMode Mode = EInitMode::AtOnce;
	FClock::duration Delay{};
	bool bStopping = false;
};
} // namespace

void BeginInitResource(const TSharedPtr<FTextureResource>& Resource)
{
	if (Resource.IsValid())
	{
		FRenderThreadStandIn::Get().Enqueue(Resource);
	}
}

namespace RenderThreadTestHooks
{
void SetResourceInitDelay(float Seconds)
{
	if (Seconds <= 0.f)
	{
		FRenderThreadStandIn::Get().SetMode(EInitMode::AtOnce, {});
		return;
	}
	// Casting from float seconds cuts to whole clock ticks.
	const auto Delay = std::chrono::duration_cast<FClock::duration>(std::chrono::duration<float>(Seconds));
	FRenderThreadStandIn::Get().SetMode(EInitMode::Delayed, Delay);
}

void SetResourcesNeverInitialized()
{
	FRenderThreadStandIn::Get().SetMode(EInitMode::Never, {});
}

void Reset()
{
	FRenderThreadStandIn::Get().SetMode(EInitMode::AtOnce, {});
}

int32 GetPendingResourceCount()
{
	return FRenderThreadStandIn::Get().GetPendingCount();
}
} // namespace RenderThreadTestHooks
