/*
 * Makes, finds and deletes a world's clocks, choosing between two managers. The game's manager is
 * owned here and driven by the core ticker; the audio engine's is looked up on the world's device
 * at each request. Searches by name alone try the audio engine first, while a handle carries its
 * own choice. Initialize has to run before game clocks can be made, and Deinitialize undoes it,
 * using AudioEngineClocksMadeHere to pick out the device's clocks that were requested through this
 * world.
 */
#include "Quartz/QuartzSubsystem.h"

#include "AudioMixerDevice.h"
#include "Containers/Ticker.h"
#include "Engine/World.h"
#include "Quartz/AudioMixerClockHandle.h"
#include "Quartz/AudioMixerClockManager.h"

IMPLEMENT_UCLASS(UQuartzSubsystem, "/Script/AudioMixer")
{
	using ThisClass = UQuartzSubsystem;
	Builder.Function(TEXT("CreateNewClock"), &ThisClass::CreateNewClock, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("ClockName"), TEXT("InSettings"),
					  TEXT("bOverrideSettingsIfClockExists"), TEXT("bUseAudioEngineClockManager")});
	Builder.Function(TEXT("DeleteClockByName"), &ThisClass::DeleteClockByName, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("ClockName")});
	Builder.Function(TEXT("DeleteClockByHandle"), &ThisClass::DeleteClockByHandle, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("InClockHandle")});
	Builder.Function(TEXT("GetHandleForClock"), &ThisClass::GetHandleForClock, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("ClockName")});
	Builder.Function(TEXT("DoesClockExist"), &ThisClass::DoesClockExist, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("ClockName")});
	Builder.Function(TEXT("IsClockRunning"), &ThisClass::IsClockRunning, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("ClockName")});
}

UQuartzSubsystem* UQuartzSubsystem::Get(const UWorld* World)
{
	return World != nullptr ? World->GetSubsystem<UQuartzSubsystem>() : nullptr;
}

UQuartzSubsystem::UQuartzSubsystem() = default;

UQuartzSubsystem::~UQuartzSubsystem()
{
	// The ticker's lambda captures this, so it must not outlive the object, even if Deinitialize
	// was not called.
	FTicker::GetCoreTicker().RemoveTicker(TickerHandle);
}

void UQuartzSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	GameClockManager = std::make_unique<Audio::FQuartzClockManager>();
	TickerHandle = FTicker::GetCoreTicker().AddTicker(
		[this](float DeltaSeconds)
		{
			const UWorld* const World = GetWorld();
			// Skipping the tick is what pauses game clocks: their time stands still while they
			// still count as running.
			if (GameClockManager != nullptr && World != nullptr && !World->IsPaused())
			{
				GameClockManager->Tick(DeltaSeconds);
			}
			// Returning true keeps the ticker registered for the next frame.
			return true;
		});
}

void UQuartzSubsystem::Deinitialize()
{
	// The ticker goes first, so no tick can reach a manager that is being taken apart.
	FTicker::GetCoreTicker().RemoveTicker(TickerHandle);
	TickerHandle = FDelegateHandle();
	if (GameClockManager != nullptr)
	{
		// The manager's destructor tells components nothing, so each clock is removed by name
		// first, which cancels what waits on it. The loop walks a copy of the names and may shrink
		// the manager as it goes.
		for (const FName& ClockName : GameClockManager->GetClockNames())
		{
			GameClockManager->RemoveClock(ClockName);
		}
		GameClockManager.reset();
	}
	// The device is reached through the world, so the world must still have it here; without one,
	// these clocks are left alone.
	if (Audio::FQuartzClockManager* const AudioEngineClocks = GetClockManager(true))
	{
		for (const FName& ClockName : AudioEngineClocksMadeHere)
		{
			// Looked up afresh because the clock may have been deleted since it was noted, and
			// because its current settings decide, not those it was made with.
			const Audio::FQuartzClock* const Clock = AudioEngineClocks->FindClock(ClockName);
			if (Clock != nullptr && !Clock->GetSettings().bIgnoreLevelChange)
			{
				AudioEngineClocks->RemoveClock(ClockName);
			}
		}
	}
	AudioEngineClocksMadeHere.Empty();
}

void UQuartzSubsystem::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	UQuartzSubsystem* const This = static_cast<UQuartzSubsystem*>(InThis);
	// The manager is null before Initialize and after Deinitialize. Audio engine clocks are not
	// reported here; they belong to the device, which has its own AddReferencedObjects.
	if (This->GameClockManager != nullptr)
	{
		This->GameClockManager->AddReferencedObjects(Collector);
	}
}

Audio::FQuartzClockManager* UQuartzSubsystem::GetClockManager(bool bUseAudioEngineClockManager) const
{
	if (!bUseAudioEngineClockManager)
	{
		return GameClockManager.get();
	}
	const UWorld* const World = GetWorld();
	Audio::FMixerDevice* const Device =
		Audio::FMixerDevice::From(World != nullptr ? World->GetAudioDeviceRaw() : nullptr);
	return Device != nullptr ? &Device->GetQuartzClockManager() : nullptr;
}

Audio::FQuartzClock* UQuartzSubsystem::FindClock(FName ClockName, bool* bOutAudioEngine) const
{
	// A name can exist in both managers. With "Music" in each, DeleteClockByName removes the audio
	// engine's clock first, and a second call removes the game's.
	for (const bool bAudioEngine : {true, false})
	{
		Audio::FQuartzClockManager* const Manager = GetClockManager(bAudioEngine);
		if (Audio::FQuartzClock* const Clock = Manager != nullptr ? Manager->FindClock(ClockName) : nullptr)
		{
			// Written only when a clock is found; otherwise the caller's value stays as it was.
			if (bOutAudioEngine != nullptr)
			{
				*bOutAudioEngine = bAudioEngine;
			}
			return Clock;
		}
	}
	return nullptr;
}

UQuartzClockHandle* UQuartzSubsystem::MakeHandle(FName ClockName, bool bUseAudioEngineClockManager)
{
	UQuartzClockHandle* const Handle = NewObject<UQuartzClockHandle>(this);
	Handle->SubscribeToClock(GetWorld(), ClockName, bUseAudioEngineClockManager);
	return Handle;
}

UQuartzClockHandle* UQuartzSubsystem::CreateNewClock(const UObject* WorldContextObject, FName ClockName,
													 FQuartzClockSettings InSettings,
													 bool bOverrideSettingsIfClockExists,
													 bool bUseAudioEngineClockManager)
{
	Audio::FQuartzClockManager* const Manager = GetClockManager(bUseAudioEngineClockManager);
	if (ClockName.IsNone() || Manager == nullptr)
	{
		return nullptr;
	}
	if (Manager->GetOrCreateClock(ClockName, InSettings, bOverrideSettingsIfClockExists) == nullptr)
	{
		return nullptr;
	}
	if (bUseAudioEngineClockManager)
	{
		// Noted whether or not the clock was new; the set holds a repeated name once.
		AudioEngineClocksMadeHere.Add(ClockName);
	}
	return MakeHandle(ClockName, bUseAudioEngineClockManager);
}

void UQuartzSubsystem::DeleteClockByName(const UObject* WorldContextObject, FName ClockName)
{
	bool bAudioEngine = true;
	if (FindClock(ClockName, &bAudioEngine) != nullptr)
	{
		// FindClock has just found the clock in this manager, so the pointer needs no check.
		GetClockManager(bAudioEngine)->RemoveClock(ClockName);
	}
}

void UQuartzSubsystem::DeleteClockByHandle(const UObject* WorldContextObject, UQuartzClockHandle*& InClockHandle)
{
	// The handle's own flag picks the manager, so a clock of the same name in the other one is
	// untouched.
	Audio::FQuartzClockManager* const Manager =
		InClockHandle != nullptr ? GetClockManager(InClockHandle->UsesAudioEngineClockManager()) : nullptr;
	if (Manager != nullptr)
	{
		// The handle itself is not cleared; its later lookups simply find no clock.
		Manager->RemoveClock(InClockHandle->GetClockName());
	}
}

UQuartzClockHandle* UQuartzSubsystem::GetHandleForClock(const UObject* WorldContextObject, FName ClockName)
{
	bool bAudioEngine = true;
	return FindClock(ClockName, &bAudioEngine) != nullptr ? MakeHandle(ClockName, bAudioEngine) : nullptr;
}

bool UQuartzSubsystem::DoesClockExist(const UObject* WorldContextObject, FName ClockName)
{
	return FindClock(ClockName) != nullptr;
}

bool UQuartzSubsystem::IsClockRunning(const UObject* WorldContextObject, FName ClockName)
{
	const Audio::FQuartzClock* const Clock = FindClock(ClockName);
	return Clock != nullptr && Clock->IsRunning();
}
