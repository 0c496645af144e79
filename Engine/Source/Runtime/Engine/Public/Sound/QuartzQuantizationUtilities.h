// The vocabulary of Quartz, the audio engine's sample-accurate clocks:
// musical durations, time signatures, clock settings, the boundary a
// command waits for, and the event delegate of a command.
//
// Models the engine's QuartzQuantizationUtilities.h. The clocks themselves,
// their subsystem and their handles are the AudioMixer module's; the audio
// component takes these types to hold a play for a clock.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/ScriptDelegates.h"

/** Musical durations a command can wait for. */
UENUM(BlueprintType)
enum class EQuartzCommandQuantization : uint8
{
	Bar,
	Beat,
	ThirtySecondNote,
	SixteenthNote,
	EighthNote,
	QuarterNote,
	HalfNote,
	WholeNote,
	DottedSixteenthNote,
	DottedEighthNote,
	DottedQuarterNote,
	DottedHalfNote,
	DottedWholeNote,
	SixteenthNoteTriplet,
	EighthNoteTriplet,
	QuarterNoteTriplet,
	HalfNoteTriplet,
	/** The clock's finest step (a thirty-second note). */
	Tick,
	/** No waiting: the command runs as soon as the clock lets it. */
	None,
};

/** What a boundary's multiple is counted from. */
UENUM(BlueprintType)
enum class EQuarztQuantizationReference : uint8
{
	/** Multiples of the duration measured from the start of the current bar. */
	BarRelative,
	/** Multiples of the duration measured from the clock's start. */
	TransportRelative,
	/** The duration times the multiplier, counted from when the command is queued. */
	CurrentTimeRelative,
};

/** The note value one beat of a time signature lasts. */
UENUM(BlueprintType)
enum class EQuartzTimeSignatureQuantization : uint8
{
	HalfNote,
	QuarterNote,
	EighthNote,
	SixteenthNote,
	ThirtySecondNote,
};

/** What a command's delegate is told. */
UENUM(BlueprintType)
enum class EQuartzCommandDelegateSubType : uint8
{
	CommandOnFailedToQueue,
	CommandOnQueued,
	CommandOnCanceled,
	CommandOnAboutToStart,
	CommandOnStarted,
};

/** One step of a time signature's pulse override. */
USTRUCT(BlueprintType)
struct ENGINE_API FQuartzPulseOverrideStep
{
	DECLARE_USTRUCT(FQuartzPulseOverrideStep)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 NumberOfPulses = 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EQuartzCommandQuantization PulseDuration = EQuartzCommandQuantization::Beat;
};

/** Beats per bar and the note value of a beat. */
USTRUCT(BlueprintType)
struct ENGINE_API FQuartzTimeSignature
{
	DECLARE_USTRUCT(FQuartzTimeSignature)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 NumBeats = 4;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EQuartzTimeSignatureQuantization BeatType = EQuartzTimeSignatureQuantization::QuarterNote;

	/** Pulses of other lengths within a bar (kept; beats stay even here). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FQuartzPulseOverrideStep> OptionalPulseOverride;
};

/** How a clock is made. */
USTRUCT(BlueprintType)
struct ENGINE_API FQuartzClockSettings
{
	DECLARE_USTRUCT(FQuartzClockSettings)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FQuartzTimeSignature TimeSignature;

	/** The clock survives the end of the world that made it. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bIgnoreLevelChange = false;
};

/**
 * When a command runs: at Multiplier times the Quantization duration,
 * counted from CountingReferencePoint; with bFireOnClockStart a command
 * queued on a stopped clock runs as the clock starts.
 */
USTRUCT(BlueprintType)
struct ENGINE_API FQuartzQuantizationBoundary
{
	DECLARE_USTRUCT(FQuartzQuantizationBoundary)

	FQuartzQuantizationBoundary() = default;
	FQuartzQuantizationBoundary(
		EQuartzCommandQuantization InQuantization, float InMultiplier = 1.0f,
		EQuarztQuantizationReference InCountingReferencePoint = EQuarztQuantizationReference::BarRelative,
		bool bInFireOnClockStart = true)
		: Quantization(InQuantization), Multiplier(InMultiplier), CountingReferencePoint(InCountingReferencePoint),
		  bFireOnClockStart(bInFireOnClockStart)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EQuartzCommandQuantization Quantization = EQuartzCommandQuantization::Bar;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Multiplier = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EQuarztQuantizationReference CountingReferencePoint = EQuarztQuantizationReference::BarRelative;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bFireOnClockStart = true;

	/** A command queued on a stopped clock is dropped instead of waiting. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bCancelCommandIfClockIsNotRunning = false;
};

/** The script's delegate of one Quartz command: what happened to it, and the clock's name. */
DECLARE_DYNAMIC_DELEGATE_TwoParams(FOnQuartzCommandEventBP, EQuartzCommandDelegateSubType, EventType, FName, Name);
