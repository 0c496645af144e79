// The Quartz clocks of one owner (an audio device, or a Quartz subsystem for
// clocks ticked with the game), by name.
//
// Models the engine's Audio::FQuartzClockManager. A clock removed while the
// manager ticks (from a command's delegate) lives until the tick is over.
#pragma once

#include "CoreMinimal.h"
#include "Quartz/AudioMixerClock.h"

#include <memory>

namespace Audio
{
class AUDIOMIXER_API FQuartzClockManager
{
public:
	FQuartzClockManager() = default;
	FQuartzClockManager(const FQuartzClockManager&) = delete;
	FQuartzClockManager& operator=(const FQuartzClockManager&) = delete;
	~FQuartzClockManager();

	/** The clock of that name, made with Settings when missing; an existing one takes Settings with bOverrideSettings.
	 */
	FQuartzClock* GetOrCreateClock(FName ClockName, const FQuartzClockSettings& Settings, bool bOverrideSettings);

	/** The clock of that name, or null. */
	FQuartzClock* FindClock(FName ClockName) const;

	bool DoesClockExist(FName ClockName) const { return FindClock(ClockName) != nullptr; }

	/** Removes the clock, cancelling what waits on it; nothing for an unknown name. */
	void RemoveClock(FName ClockName);

	/** Every clock's name, in creation order. */
	TArray<FName> GetClockNames() const;

	/** Ticks every clock by DeltaSeconds, in creation order. */
	void Tick(float DeltaSeconds);

	/** Keeps the components of held plays alive. */
	void AddReferencedObjects(FReferenceCollector& Collector);

private:
	TArray<std::unique_ptr<FQuartzClock>> Clocks;
	/** Clocks removed during Tick; freed when it ends. */
	TArray<std::unique_ptr<FQuartzClock>> RemovedDuringTick;
	bool bTicking = false;
};
} // namespace Audio
