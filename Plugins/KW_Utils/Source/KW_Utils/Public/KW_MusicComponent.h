#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"

class UAudioComponent;
class UQuartzClockHandle;
class USoundConcurrency;
class USoundCue;

/**
 * Plays a piece of music given as a sound cue made of an intro and a loop.
 * BeginPlay takes the two waves from the cue's first delay concatenator (a
 * looping wave is the loop, another the intro; without one, the cue's first
 * wave player), plays each as its own non-spatialised interface sound at the
 * cue's volume, and holds both on a 240 BPM Quartz clock named after the cue
 * so that the loop starts on the beat after the intro; the clock starts
 * only when both parts exist. When every part it started has finished, the
 * component destroys itself; EndPlay deletes the clock (clocks are shared by
 * name: two components of one cue share one). Ticks while paused.
 */
UCLASS(ClassGroup = (Custom), Config = Engine, meta = (BlueprintSpawnableComponent))
class KW_UTILS_API UKW_MusicComponent : public UActorComponent
{
	DECLARE_UCLASS(UKW_MusicComponent, UActorComponent)
public:
	/** Sets both parts to Volume times the cue's volume multiplier; missing parts are skipped. */
	UFUNCTION(BlueprintCallable)
	void SetVolume(float Volume);

	/** Stops both parts, each if present. */
	UFUNCTION(BlueprintCallable)
	void Stop();

	/** The intro's finish event; destroys the component once the loop has finished too. */
	UFUNCTION()
	void OnIntroFinished();

	/** The loop's finish event; destroys the component once the intro has finished too. */
	UFUNCTION()
	void OnLoopFinished();

	UAudioComponent* GetIntroComponent() const { return IntroComponent; }
	UAudioComponent* GetLoopComponent() const { return LoopComponent; }
	UQuartzClockHandle* GetClockHandle() const { return ClockHandle; }

	UKW_MusicComponent();

	/** The music to play. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, meta = (ExposeOnSpawn = true))
	USoundCue* Cue = nullptr;

	/** Concurrency settings for both audio components. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, meta = (ExposeOnSpawn = true))
	USoundConcurrency* Concurrency = nullptr;

	~UKW_MusicComponent() override;
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	/** Destroys the component when both parts have finished. */
	void DestroyWhenBothFinished();

	/** Held so that the collector keeps the clock's handle. */
	UPROPERTY()
	UQuartzClockHandle* ClockHandle = nullptr;

	UPROPERTY(Instanced)
	UAudioComponent* IntroComponent = nullptr;

	UPROPERTY(Instanced)
	UAudioComponent* LoopComponent = nullptr;

	bool bIntroFinished = false;
	bool bLoopFinished = false;
	/** Replaced at play start by the cue's own volume multiplier. */
	float CueVolumeMultiplier = 0.75f;
};
