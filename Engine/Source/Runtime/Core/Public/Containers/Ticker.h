// Periodic callbacks pumped by the engine loop.
//
// Models: the engine's FTicker and FTickerObjectBase. The core ticker is
// ticked once per frame on the game thread (after latent actions, before the
// game-thread task queue). A ticker whose callback returns false is dropped.
// Adding or removing tickers from inside a callback is safe: a ticker added
// during Tick first fires on the next Tick, a removed one never fires again.
// Game-thread only. Leaves out: the thread-safe ticker of later engines.
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Templates/Function.h"

#include <vector>

// Called with the frame's delta time in seconds; return false to be removed.
DECLARE_DELEGATE_RetVal_OneParam(bool, FTickerDelegate, float);

class CORE_API FTicker
{
public:
	// The ticker the engine loop pumps once per frame. It lives until the
	// process ends, so tickers may unregister from static destructors.
	static FTicker& GetCoreTicker();

	FTicker() = default;
	FTicker(const FTicker&) = delete;
	FTicker& operator=(const FTicker&) = delete;

	// Registers a callback that fires on the first Tick at least InDelay
	// seconds after now, then every InDelay seconds (every Tick when 0).
	// Returns the handle that removes it.
	FDelegateHandle AddTicker(const FTickerDelegate& InDelegate, float InDelay = 0.0f);
	FDelegateHandle AddTicker(TFunction<bool(float)> Function, float InDelay = 0.0f);

	// Removes every ticker registered with Handle; unknown handles are ignored.
	void RemoveTicker(FDelegateHandle Handle);

	// Advances the ticker's clock by DeltaTime seconds and fires every ticker
	// that is due, in registration order. A call from inside a callback does
	// nothing.
	void Tick(float DeltaTime);

	// Number of registered tickers.
	int32 GetNumTickers() const;

private:
	struct FElement
	{
		double FireTime = 0.0;
		float DelayTime = 0.0f;
		FTickerDelegate Delegate;
		FDelegateHandle Handle;
		bool bRemoved = false;
	};

	double CurrentTime = 0.0;
	std::vector<FElement> Elements;
	std::vector<FElement> TickingElements;
	std::vector<FElement> TickedElements;
	bool bInTick = false;
};

// Base for objects that tick on a ticker for their whole lifetime: registers
// in the constructor and unregisters in the destructor.
class CORE_API FTickerObjectBase
{
public:
	// Return false to stop ticking (the object then stays unregistered).
	virtual bool Tick(float DeltaTime) = 0;

	explicit FTickerObjectBase(float InDelay = 0.0f, FTicker& InTicker = FTicker::GetCoreTicker());
	virtual ~FTickerObjectBase();
	FTickerObjectBase(const FTickerObjectBase&) = delete;
	FTickerObjectBase& operator=(const FTickerObjectBase&) = delete;

private:
	FTicker& Ticker;
	FDelegateHandle TickHandle;
};
