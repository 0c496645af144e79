#include "Components/AudioComponent.h"

#include "Sound/SoundBase.h"

IMPLEMENT_UCLASS(UAudioComponent, "/Script/Engine")
{
	using ThisClass = UAudioComponent;
	Builder.Function(TEXT("Play"), &ThisClass::Play, FUNC_BlueprintCallable, {TEXT("StartTime")});
	Builder.Function(TEXT("Stop"), &ThisClass::Stop, FUNC_BlueprintCallable);
	Builder.Function(TEXT("IsPlaying"), &ThisClass::IsPlaying, FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("SetVolumeMultiplier"), &ThisClass::SetVolumeMultiplier, FUNC_BlueprintCallable,
					 {TEXT("NewVolumeMultiplier")});
	Builder.Function(TEXT("SetPitchMultiplier"), &ThisClass::SetPitchMultiplier, FUNC_BlueprintCallable,
					 {TEXT("NewPitchMultiplier")});
	Builder.Property(TEXT("Sound"), &ThisClass::Sound, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("VolumeMultiplier"), &ThisClass::VolumeMultiplier, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PitchMultiplier"), &ThisClass::PitchMultiplier, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bAutoDestroy"), &ThisClass::bAutoDestroy);
	Builder.Property(TEXT("bStopWhenOwnerDestroyed"), &ThisClass::bStopWhenOwnerDestroyed);
}

void UAudioComponent::Play(float StartTime)
{
	bIsPlaying = Sound != nullptr;
}

void UAudioComponent::Stop()
{
	bIsPlaying = false;
}
