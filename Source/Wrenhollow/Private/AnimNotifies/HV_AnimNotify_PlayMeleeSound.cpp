/*
 * Plays a notify's sound once, with a volume and pitch that a script can decide from the mesh and
 * animation. Notify picks the sound with GetSound, asks GetSoundConfiguration for the levels,
 * plays it attached or at a fixed point, and then raises Received_Notify.
 */
#include "AnimNotifies/HV_AnimNotify_PlayMeleeSound.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"

IMPLEMENT_UCLASS(UHV_AnimNotify_PlayMeleeSound, "/Script/Wrenhollow")
{
	// The name must match the one GetSoundConfiguration passes to ProcessNativeEvent.
	Builder.Function(TEXT("GetSoundConfiguration"),
					 &UHV_AnimNotify_PlayMeleeSound::GetSoundConfiguration_Implementation, FUNC_BlueprintNativeEvent,
					 {TEXT("Volume"), TEXT("Pitch"), TEXT("MeshComp"), TEXT("Animation")});
}

void UHV_AnimNotify_PlayMeleeSound::GetSoundConfiguration(float& Volume, float& Pitch, USkeletalMeshComponent* MeshComp,
														  UAnimSequenceBase* Animation) const
{
	ProcessNativeEvent(this, TEXT("GetSoundConfiguration"),
					   &UHV_AnimNotify_PlayMeleeSound::GetSoundConfiguration_Implementation, Volume, Pitch, MeshComp,
					   Animation);
}

void UHV_AnimNotify_PlayMeleeSound::GetSoundConfiguration_Implementation(float& Volume, float& Pitch,
																		 USkeletalMeshComponent* MeshComp,
																		 UAnimSequenceBase* Animation) const
{
	Volume = VolumeMultiplier;
	Pitch = PitchMultiplier;
}

void UHV_AnimNotify_PlayMeleeSound::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	USoundBase* const Chosen = GetSound(MeshComp, Animation);
	if (Chosen != nullptr && MeshComp != nullptr)
	{
		// A looping sound started here would never end by itself, so it is not played. The return
		// also skips Received_Notify.
		if (Chosen->IsLooping())
		{
			return;
		}
		float Volume = 1.0f;
		float Pitch = 1.0f;
		GetSoundConfiguration(Volume, Pitch, MeshComp, Animation);
		if (bFollow)
		{
			// Zero offsets with SnapToTarget put the sound exactly on AttachName. The false lets
			// it play on if the mesh is destroyed, and the final true removes the audio component
			// once it has finished.
			UGameplayStatics::SpawnSoundAttached(Chosen, MeshComp, AttachName, FVector::ZeroVector,
												 FRotator::ZeroRotator, EAttachLocation::SnapToTarget, false, Volume,
												 Pitch, 0.0f, nullptr, nullptr, true);
		}
		else
		{
			// The location is read once, so the sound stays behind when the mesh moves on.
			UGameplayStatics::PlaySoundAtLocation(MeshComp, Chosen, MeshComp->GetComponentLocation(),
												  FRotator::ZeroRotator, Volume, Pitch, 0.0f, nullptr, nullptr,
												  nullptr);
		}
	}
	Received_Notify(MeshComp, Animation);
}
