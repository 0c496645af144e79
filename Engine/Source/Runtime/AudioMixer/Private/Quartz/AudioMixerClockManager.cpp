/*
 * Owns clocks in creation order and finds them by a linear search on their names. Names stay
 * unique because GetOrCreateClock searches before it adds. Delegates may remove clocks while Tick
 * runs, so RemoveClock then parks them in RemovedDuringTick and Tick frees them after its loop.
 */
#include "Quartz/AudioMixerClockManager.h"

#include "Templates/UnrealTemplate.h"

namespace Audio
{
// Going away with its owner, the manager tells no component: the components may be going too.
FQuartzClockManager::~FQuartzClockManager() = default;

FQuartzClock* FQuartzClockManager::GetOrCreateClock(FName ClockName, const FQuartzClockSettings& Settings,
													bool bOverrideSettings)
{
	if (ClockName.IsNone())
	{
		return nullptr;
	}
	if (FQuartzClock* const Existing = FindClock(ClockName))
	{
		if (bOverrideSettings)
		{
			Existing->ChangeSettings(Settings);
		}
		return Existing;
	}
	// Each clock has its own allocation, so pointers handed out stay valid when the array grows,
	// until that clock is removed.
	Clocks.Add(std::make_unique<FQuartzClock>(ClockName, Settings));
	return Clocks.Last().get();
}

FQuartzClock* FQuartzClockManager::FindClock(FName ClockName) const
{
	for (const std::unique_ptr<FQuartzClock>& Clock : Clocks)
	{
		if (Clock->GetName() == ClockName)
		{
			return Clock.get();
		}
	}
	return nullptr;
}

void FQuartzClockManager::RemoveClock(FName ClockName)
{
	for (int32 Index = 0; Index < Clocks.Num(); ++Index)
	{
		if (Clocks[Index]->GetName() != ClockName)
		{
			continue;
		}
		// Taken out of the array before CancelAll, because cancelling can call delegates: they no
		// longer find this clock, and may change Clocks without upsetting Index.
		std::unique_ptr<FQuartzClock> Removed = std::move(Clocks[Index]);
		Clocks.RemoveAt(Index);
		Removed->CancelAll();
		if (bTicking)
		{
			// The removed clock may be the one whose Tick is still on the stack; outside a tick it
			// is freed on return.
			RemovedDuringTick.Add(std::move(Removed));
		}
		return;
	}
}

TArray<FName> FQuartzClockManager::GetClockNames() const
{
	TArray<FName> Names;
	for (const std::unique_ptr<FQuartzClock>& Clock : Clocks)
	{
		Names.Add(Clock->GetName());
	}
	return Names;
}

void FQuartzClockManager::Tick(float DeltaSeconds)
{
	{
		TGuardValue<bool> Ticking(bTicking, true);
		// Each clock is found again by name: a command's delegate may remove clocks or make new ones.
		for (const FName& ClockName : GetClockNames())
		{
			// The names are a copy, so a clock made under a new name during the loop first ticks
			// next time.
			if (FQuartzClock* const Clock = FindClock(ClockName))
			{
				Clock->Tick(DeltaSeconds);
			}
		}
	}
	RemovedDuringTick.Reset();
}

void FQuartzClockManager::AddReferencedObjects(FReferenceCollector& Collector)
{
	for (const std::unique_ptr<FQuartzClock>& Clock : Clocks)
	{
		Clock->AddReferencedObjects(Collector);
	}
}
} // namespace Audio
