/*
 * Plays a cue's intro once and then its loop, timed by a Quartz clock so that the loop follows the
 * intro. BeginPlay takes the waves out of the cue, creates an audio component for each and queues
 * them on the clock before starting it. From then on the finished callbacks drive the lifetime:
 * once both parts are over, the component destroys itself, and EndPlay deletes the clock. A cue
 * with only one of the two waves plays it at once, without waiting for the clock.
 */
#include "KW_MusicComponent.h"

#include "AudioDevice.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "KW_SoundNodeDelayConcatenator.h"
#include "Quartz/AudioMixerClockHandle.h"
#include "Quartz/QuartzSubsystem.h"
#include "Sound/SoundConcurrency.h"
#include "Sound/SoundCue.h"
#include "Sound/SoundNodeWavePlayer.h"
#include "Sound/SoundWave.h"

IMPLEMENT_UCLASS(UKW_MusicComponent, "/Script/KW_Utils")
{
	using ThisClass = UKW_MusicComponent;
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Function(TEXT("SetVolume"), &ThisClass::SetVolume, FUNC_BlueprintCallable, {TEXT("Volume")});
	Builder.Function(TEXT("Stop"), &ThisClass::Stop, FUNC_BlueprintCallable);
	// Dynamic delegates bind by function name, so both finished callbacks must be registered here
	// for the bindings in BeginPlay to work.
	Builder.Function(TEXT("OnIntroFinished"), &ThisClass::OnIntroFinished);
	Builder.Function(TEXT("OnLoopFinished"), &ThisClass::OnLoopFinished);
	Builder.Property(TEXT("Cue"), &ThisClass::Cue, CPF_Edit | CPF_BlueprintVisible | CPF_ExposeOnSpawn);
	Builder.Property(TEXT("Concurrency"), &ThisClass::Concurrency, CPF_Edit | CPF_BlueprintVisible | CPF_ExposeOnSpawn);
	// Registering the object pointers lets the garbage collector see them, which keeps the clock
	// handle and the audio components from being collected while in use.
	Builder.Property(TEXT("ClockHandle"), &ThisClass::ClockHandle);
	Builder.Property(TEXT("IntroComponent"), &ThisClass::IntroComponent, CPF_InstancedReference | CPF_ExportObject);
	Builder.Property(TEXT("LoopComponent"), &ThisClass::LoopComponent, CPF_InstancedReference | CPF_ExportObject);
}

namespace
{
/** The clock's tempo: four beats to the second. */
constexpr float MusicBeatsPerMinute = 240.0f;

/** Above every other sound, so that music is never the one dropped. */
constexpr float MusicPriority = 9999.0f;

/** The intro and loop waves of a cue. */
struct FMusicWaves
{
	USoundWave* Intro = nullptr;
	USoundWave* Loop = nullptr;

	/** Files Wave under the part it is: a looping wave is the loop. A later wave replaces an earlier one. */
	void Take(const USoundNode* Node)
	{
		const USoundNodeWavePlayer* const Player = Cast<USoundNodeWavePlayer>(Node);
		USoundWave* const Wave = Player != nullptr ? Player->GetSoundWave() : nullptr;
		if (Wave != nullptr)
		{
			(Wave->IsLooping() ? Loop : Intro) = Wave;
		}
	}

	bool IsEmpty() const { return Intro == nullptr && Loop == nullptr; }
};

// Looks at the inputs of the first concatenator found, and falls back to the cue's first node when
// there is none or it yields no wave. The result may be empty or hold just one part.
FMusicWaves FindMusicWaves(USoundCue& Cue)
{
	FMusicWaves Waves;
	TArray<UKW_SoundNodeDelayConcatenator*> Concatenators;
	Cue.RecursiveFindNode<UKW_SoundNodeDelayConcatenator>(Cue.FirstNode, Concatenators);
	if (Concatenators.Num() > 0)
	{
		for (const USoundNode* const Input : Concatenators[0]->ChildNodes)
		{
			Waves.Take(Input);
		}
	}
	if (Waves.IsEmpty())
	{
		Waves.Take(Cue.FirstNode);
	}
	return Waves;
}

/** Plays both parts flat and never culls them: music, heard while paused. */
void SetUpMusicPart(UAudioComponent& Part, float Volume)
{
	Part.SetVolumeMultiplier(Volume);
	Part.bAllowSpatialization = false;
	Part.bIsUISound = true;
	// A part destroys itself when it finishes, which is why SetVolume and Stop test both pointers
	// with IsValid.
	Part.bAutoDestroy = true;
	Part.bOverridePriority = true;
	Part.Priority = MusicPriority;
}
} // namespace

UKW_MusicComponent::UKW_MusicComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bTickEvenWhenPaused = true;
}

UKW_MusicComponent::~UKW_MusicComponent() = default;

void UKW_MusicComponent::BeginPlay()
{
	Super::BeginPlay();
	// A part counts as finished until its component has been created. Otherwise a cue without a
	// loop would wait for a callback that never comes, and the component would never be destroyed.
	bIntroFinished = true;
	bLoopFinished = true;
	if (Cue == nullptr)
	{
		return;
	}
	// The waves are played directly and not through the cue, so the cue's own volume has to be
	// applied by hand. It is kept for SetVolume: with a multiplier of 0.5, SetVolume(0.8) sets
	// 0.4.
	CueVolumeMultiplier = Cue->VolumeMultiplier;
	const FMusicWaves Waves = FindMusicWaves(*Cue);
	if (Waves.IsEmpty())
	{
		return;
	}

	if (UQuartzSubsystem* const Quartz = UQuartzSubsystem::Get(GetWorld()))
	{
		FQuartzClockSettings Settings;
		Settings.TimeSignature.NumBeats = 4;
		Settings.TimeSignature.BeatType = EQuartzTimeSignatureQuantization::QuarterNote;
		Settings.bIgnoreLevelChange = false;
		ClockHandle = Quartz->CreateNewClock(this, Cue->GetFName(), Settings, true, true);
	}
	const FOnQuartzCommandEventBP NoDelegate;
	if (ClockHandle != nullptr)
	{
		const FQuartzQuantizationBoundary Now(EQuartzCommandQuantization::None, 1.0f,
											  EQuarztQuantizationReference::BarRelative, true);
		// At 240 beats a minute a beat lasts 60 / 240 = 0.25 seconds, which is where the factor 4
		// in the loop's delay comes from: an intro of 10 seconds spans 40 beats. A change of tempo
		// must change that factor too.
		ClockHandle->SetBeatsPerMinute(this, Now, NoDelegate, ClockHandle, MusicBeatsPerMinute);
	}

	FAudioDevice::FCreateComponentParams Params(GetOwner());
	if (Concurrency != nullptr)
	{
		Params.ConcurrencySet.Add(Concurrency);
	}

	UAudioComponent* const Intro =
		Waves.Intro != nullptr ? FAudioDevice::CreateComponent(Waves.Intro, Params) : nullptr;
	if (Intro != nullptr)
	{
		SetUpMusicPart(*Intro, CueVolumeMultiplier);
		if (Waves.Loop != nullptr)
		{
			FQuartzQuantizationBoundary AtClockStart(EQuartzCommandQuantization::None, 1.0f,
													 EQuarztQuantizationReference::CurrentTimeRelative, true);
			Intro->PlayQuantized(this, ClockHandle, AtClockStart, NoDelegate, 0.0f, 0.0f, 1.0f,
								 EAudioFaderCurve::Linear);
		}
		else
		{
			Intro->Play(0.0f);
		}
		bIntroFinished = false;
		Intro->OnAudioFinished.AddUniqueDynamic(this, &UKW_MusicComponent::OnIntroFinished);
		IntroComponent = Intro;
	}

	UAudioComponent* const Loop = Waves.Loop != nullptr ? FAudioDevice::CreateComponent(Waves.Loop, Params) : nullptr;
	if (Loop != nullptr)
	{
		SetUpMusicPart(*Loop, CueVolumeMultiplier);
		if (Waves.Intro != nullptr)
		{
			// The intro's length in beats (four to the second at this tempo), plus one beat's worth. Without a
			// clock there is no beat to add.
			const float SecondsPerTick = ClockHandle != nullptr ? ClockHandle->GetSecondsPerTick() : 0.0f;
			FQuartzQuantizationBoundary AfterIntro(EQuartzCommandQuantization::Beat,
												   4.0f * Waves.Intro->GetDuration() + SecondsPerTick,
												   EQuarztQuantizationReference::CurrentTimeRelative, false);
			Loop->PlayQuantized(this, ClockHandle, AfterIntro, NoDelegate, 0.0f, 0.0f, 1.0f, EAudioFaderCurve::Linear);
		}
		else
		{
			Loop->Play(0.0f);
		}
		bLoopFinished = false;
		Loop->OnAudioFinished.AddUniqueDynamic(this, &UKW_MusicComponent::OnLoopFinished);
		LoopComponent = Loop;
	}

	if (Waves.Intro != nullptr && Waves.Loop != nullptr && ClockHandle != nullptr)
	{
		// The clock starts last, once both parts are queued, so that the intro's start and the
		// loop's delay are measured from the same moment.
		ClockHandle->StartClock(this, ClockHandle);
	}
}

void UKW_MusicComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Without a world or its Quartz there is no clock to delete.
	if (UQuartzSubsystem* const Quartz = UQuartzSubsystem::Get(GetWorld()))
	{
		Quartz->DeleteClockByHandle(this, ClockHandle);
	}
	Super::EndPlay(EndPlayReason);
}

void UKW_MusicComponent::TickComponent(float DeltaTime, ELevelTick TickType,
									   FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

void UKW_MusicComponent::OnIntroFinished()
{
	bIntroFinished = true;
	DestroyWhenBothFinished();
}

void UKW_MusicComponent::OnLoopFinished()
{
	bLoopFinished = true;
	DestroyWhenBothFinished();
}

// Either part may finish first; the call that finds both flags set destroys the component. A
// looping wave does not end by itself, so with a loop playing it normally takes Stop to get here.
void UKW_MusicComponent::DestroyWhenBothFinished()
{
	if (bIntroFinished && bLoopFinished)
	{
		DestroyComponent(false);
	}
}

// Volume is relative to the cue's own volume and replaces the previous setting, so repeated calls
// do not add up.
void UKW_MusicComponent::SetVolume(float Volume)
{
	for (UAudioComponent* const Part : {IntroComponent, LoopComponent})
	{
		if (IsValid(Part))
		{
			Part->SetVolumeMultiplier(Volume * CueVolumeMultiplier);
		}
	}
}

// Only the parts are stopped here. The flags and the component's destruction follow from their
// finished callbacks.
void UKW_MusicComponent::Stop()
{
	for (UAudioComponent* const Part : {IntroComponent, LoopComponent})
	{
		if (IsValid(Part))
		{
			Part->Stop();
		}
	}
}
