// Quartz for one world: makes, finds and deletes clocks by name.
//
// Models the engine's UQuartzSubsystem. Clocks of one name are shared: a
// second CreateNewClock returns a new handle on the same clock (taking the
// new settings when asked to override). Clocks of the audio engine live on
// the world's audio device and tick with it; the others live here and tick
// with the game (not while the world is paused). When the world ends, its
// game clocks go, and so do the audio engine's clocks made through it unless
// their settings ignore level changes.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Sound/QuartzQuantizationUtilities.h"
#include "Subsystems/WorldSubsystem.h"

#include <memory>

class UQuartzClockHandle;

namespace Audio
{
class FQuartzClock;
class FQuartzClockManager;
} // namespace Audio

UCLASS()
class AUDIOMIXER_API UQuartzSubsystem : public UWorldSubsystem
{
	DECLARE_UCLASS(UQuartzSubsystem, UWorldSubsystem)
public:
	/** World's subsystem; null without a world. */
	static UQuartzSubsystem* Get(const UWorld* World);

	/**
	 * A handle on the clock ClockName, made with InSettings when there is
	 * none. Null for the name None, or for an audio-engine clock in a world
	 * without an audio mixer device.
	 */
	UFUNCTION(BlueprintCallable)
	UQuartzClockHandle* CreateNewClock(const UObject* WorldContextObject, FName ClockName,
									   FQuartzClockSettings InSettings, bool bOverrideSettingsIfClockExists = false,
									   bool bUseAudioEngineClockManager = true);

	/** Deletes the clock of that name; what waits on it is cancelled. */
	UFUNCTION(BlueprintCallable)
	void DeleteClockByName(const UObject* WorldContextObject, FName ClockName);

	/** Deletes the clock of the handle; a null handle does nothing. */
	UFUNCTION(BlueprintCallable)
	void DeleteClockByHandle(const UObject* WorldContextObject, UQuartzClockHandle*& InClockHandle);

	/** A new handle on an existing clock; null when there is none of that name. */
	UFUNCTION(BlueprintCallable)
	UQuartzClockHandle* GetHandleForClock(const UObject* WorldContextObject, FName ClockName);

	UFUNCTION(BlueprintCallable)
	bool DoesClockExist(const UObject* WorldContextObject, FName ClockName);

	UFUNCTION(BlueprintCallable)
	bool IsClockRunning(const UObject* WorldContextObject, FName ClockName);

	/** The clocks of the audio engine (the world's mixer device) or of the game; null without them. */
	Audio::FQuartzClockManager* GetClockManager(bool bUseAudioEngineClockManager) const;

	UQuartzSubsystem();
	~UQuartzSubsystem() override;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

private:
	/** The clock of that name and the manager that holds it: the audio engine's first. */
	Audio::FQuartzClock* FindClock(FName ClockName, bool* bOutAudioEngine = nullptr) const;

	/** A handle on ClockName in World. */
	UQuartzClockHandle* MakeHandle(FName ClockName, bool bUseAudioEngineClockManager);

	/** The game's clocks; ticked by the core ticker. */
	std::unique_ptr<Audio::FQuartzClockManager> GameClockManager;
	FDelegateHandle TickerHandle;
	/** The audio engine's clocks made through this world. */
	TSet<FName> AudioEngineClocksMadeHere;
};
