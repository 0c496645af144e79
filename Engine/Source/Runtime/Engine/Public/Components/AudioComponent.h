// A sound playing in the world, at a place or attached to a component.
//
// Stand-in for the engine's UAudioComponent. Play hands the sound to the
// component's audio device as an active sound, which the device advances
// and parses every frame; when every part of the sound has played, or on
// Stop, the component fires OnAudioFinished and destroys itself when
// bAutoDestroy is set. PlayQuantized holds the play for a Quartz clock: the
// device's clocks (the AudioMixer module's) start it at the boundary; a
// device without clocks, or no clock handle, plays at once. Fades are
// recorded on the active sound, not rendered.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Sound/QuartzQuantizationUtilities.h"
#include "UObject/ScriptDelegates.h"

class FAudioDevice;
class UQuartzClockHandle;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;

/** The shape of a volume fade. */
UENUM(BlueprintType)
enum class EAudioFaderCurve : uint8
{
	Linear,
	Logarithmic,
	SCurve,
	Sin,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnAudioFinished);

/** A play PlayQuantized hands to the clock it waits for. */
struct FQuartzQuantizedPlay
{
	FQuartzQuantizationBoundary Boundary;
	FOnQuartzCommandEventBP Delegate;
	float StartTime = 0.0f;
	float FadeInDuration = 0.0f;
	float FadeVolumeLevel = 1.0f;
	EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear;
};

UCLASS(ClassGroup = Audio, meta = (BlueprintSpawnableComponent))
class ENGINE_API UAudioComponent : public USceneComponent
{
	DECLARE_UCLASS(UAudioComponent, USceneComponent)
public:
	/** The live component of that id, or null. */
	static UAudioComponent* GetAudioComponentFromID(uint64 AudioComponentID);

	/** Starts the sound StartTime seconds in, restarting it when it plays already. */
	UFUNCTION(BlueprintCallable)
	void Play(float StartTime = 0.0f);

	/**
	 * Plays the sound when InClockHandle's clock reaches InQuantizationBoundary
	 * (held until the clock starts); without a clock to wait for it plays at
	 * once. The fade arguments are recorded on the active sound. Native only
	 * here: the handle's class belongs to the AudioMixer module.
	 */
	void PlayQuantized(const UObject* WorldContextObject, UQuartzClockHandle*& InClockHandle,
					   FQuartzQuantizationBoundary& InQuantizationBoundary, const FOnQuartzCommandEventBP& InDelegate,
					   float InStartTime = 0.0f, float InFadeInDuration = 0.0f, float InFadeVolumeLevel = 1.0f,
					   EAudioFaderCurve InFadeCurve = EAudioFaderCurve::Linear);

	/** Stops the sound (or the play waiting for a clock) and fires OnAudioFinished. */
	UFUNCTION(BlueprintCallable)
	void Stop();

	/** True from Play (or PlayQuantized) until the sound finishes or stops. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsPlaying() const { return bIsPlaying; }

	UFUNCTION(BlueprintCallable)
	void SetSound(USoundBase* NewSound);

	/** Also applies to the active sound at once. */
	UFUNCTION(BlueprintCallable)
	void SetVolumeMultiplier(float NewVolumeMultiplier);

	UFUNCTION(BlueprintCallable)
	void SetPitchMultiplier(float NewPitchMultiplier);

	/** The device the component plays on: its own, else its world's (null in a world without audio). */
	FAudioDevice* GetAudioDevice() const;

	/** The id the component's active sounds carry; unique for the process. */
	uint64 GetAudioComponentID() const { return AudioComponentID; }

	/** The play held for a clock has reached its boundary: plays it now (nothing when it was stopped). */
	void StartQuantizedPlay(const FQuartzQuantizedPlay& QuantizedPlay);

	/** The device's report that the sound ended: fires OnAudioFinished (not when it failed to start), then
	 * auto-destroys. */
	void PlaybackCompleted(bool bFailedToStart);

	UAudioComponent();

	void OnUnregister() override;
	void BeginDestroy() override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	USoundBase* Sound = nullptr;

	/** The concurrency settings the sound plays under. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSet<USoundConcurrency*> ConcurrencySet;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	USoundAttenuation* AttenuationSettings = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float VolumeMultiplier = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PitchMultiplier = 1.0f;

	/** Replaces the sound's priority with Priority. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bOverridePriority = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Priority = 1.0f;

	/** Placed in the world (true) or heard flat, like music. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bAllowSpatialization = true;

	/** A sound of the interface: it keeps playing while the game is paused. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bIsUISound = false;

	/** Destroy the component once the sound ends. */
	UPROPERTY()
	bool bAutoDestroy = false;

	/** Stop when the owning actor (or the component it is attached to) goes away. */
	UPROPERTY()
	bool bStopWhenOwnerDestroyed = true;

	/** Fired when the sound ends, played out or stopped. */
	UPROPERTY(BlueprintAssignable)
	FOnAudioFinished OnAudioFinished;

	/** The device chosen at creation (0: the world's or the main device). */
	uint32 AudioDeviceID = 0;

private:
	/** Hands the sound to the device now; false when there is nothing to play on. */
	bool PlayInternal(float StartTime, float FadeInDuration, float FadeVolumeLevel);
	/** Ends the active sound or the waiting play, without the finish report. */
	bool CancelPlayback();

	uint64 AudioComponentID = 0;
	/** The device the current play (or the play waiting for a clock) is on; 0 when none. */
	uint32 PlayingDeviceID = 0;
	bool bIsPlaying = false;
	/** A play waits for a clock. */
	bool bWaitingForClock = false;
	/** PlaybackCompleted is running (it may destroy the component, which stops it again). */
	bool bCompleting = false;
};
