#include "Containers/Ticker.h"

#include <algorithm>
#include <new>

FTicker& FTicker::GetCoreTicker()
{
	// Never destroyed: objects with static storage unregister from it in
	// their destructors, whatever the destruction order of the statics.
	alignas(FTicker) static unsigned char Storage[sizeof(FTicker)];
	static FTicker* const CoreTicker = new (Storage) FTicker();
	return *CoreTicker;
}

FDelegateHandle FTicker::AddTicker(const FTickerDelegate& InDelegate, float InDelay)
{
	FElement Element;
	Element.FireTime = CurrentTime + InDelay;
	Element.DelayTime = InDelay;
	Element.Delegate = InDelegate;
	Element.Handle = InDelegate.GetHandle();
	const FDelegateHandle Handle = Element.Handle;
	Elements.push_back(MoveTemp(Element));
	return Handle;
}

FDelegateHandle FTicker::AddTicker(TFunction<bool(float)> Function, float InDelay)
{
	return AddTicker(FTickerDelegate::CreateLambda(MoveTemp(Function)), InDelay);
}

void FTicker::RemoveTicker(FDelegateHandle Handle)
{
	if (!Handle.IsValid())
	{
		return;
	}
	const auto Matches = [&Handle](const FElement& Element) { return Element.Handle == Handle; };
	std::erase_if(Elements, Matches);
	std::erase_if(TickedElements, Matches);
	// An element of the pass in progress cannot be erased (its delegate may
	// be the one running); it is marked and dropped when the pass reaches it.
	for (FElement& Element : TickingElements)
	{
		if (Element.Handle == Handle)
		{
			Element.bRemoved = true;
		}
	}
}

void FTicker::Tick(float DeltaTime)
{
	if (bInTick)
	{
		return;
	}
	bInTick = true;
	CurrentTime += DeltaTime;

	// The pass works on its own list: tickers added meanwhile go to Elements
	// and wait for the next Tick; tickers that stay registered move to
	// TickedElements, where a removal during the pass still finds them. The
	// three lists trade buffers by swaps, so a pass keeps their capacity.
	TickingElements.swap(Elements);
	TickedElements.reserve(TickingElements.size());
	for (FElement& Element : TickingElements)
	{
		if (Element.bRemoved)
		{
			continue;
		}
		if (Element.FireTime <= CurrentTime)
		{
			// The callback may remove any ticker, itself included; for an
			// element of this list that only sets bRemoved, so the running
			// delegate is never destroyed under its own feet.
			const bool bKeep = Element.Delegate.IsBound() && Element.Delegate.Execute(DeltaTime);
			if (!bKeep || Element.bRemoved)
			{
				Element.bRemoved = true;
				continue;
			}
			Element.FireTime = CurrentTime + Element.DelayTime;
		}
		TickedElements.push_back(MoveTemp(Element));
		Element.bRemoved = true;
	}
	TickingElements.clear();

	// Survivors keep their registration order, ahead of tickers added during
	// the pass.
	TickedElements.insert(TickedElements.end(), std::make_move_iterator(Elements.begin()),
						  std::make_move_iterator(Elements.end()));
	Elements.clear();
	Elements.swap(TickedElements);
	bInTick = false;
}

int32 FTicker::GetNumTickers() const
{
	int32 Count = static_cast<int32>(Elements.size() + TickedElements.size());
	for (const FElement& Element : TickingElements)
	{
		Count += Element.bRemoved ? 0 : 1;
	}
	return Count;
}

FTickerObjectBase::FTickerObjectBase(float InDelay, FTicker& InTicker) : Ticker(InTicker)
{
	TickHandle = Ticker.AddTicker(FTickerDelegate::CreateRaw(this, &FTickerObjectBase::Tick), InDelay);
}

FTickerObjectBase::~FTickerObjectBase()
{
	Ticker.RemoveTicker(TickHandle);
}
