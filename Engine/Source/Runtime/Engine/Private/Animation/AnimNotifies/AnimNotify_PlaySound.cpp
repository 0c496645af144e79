/*
 * Plays a sound when an animation reaches this notify. Notify asks GetSound for the asset, works
 * out a capsule-based offset, spawns the sound either attached to the mesh or at a fixed world
 * position, then hands the new component to ModifyAudioComponent. GetSound and
 * ModifyAudioComponent are script events, so a Blueprint subclass can swap the sound or adjust the
 * component without replacing Notify.
 */
#include "Animation/AnimNotifies/AnimNotify_PlaySound.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/AudioComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"

IMPLEMENT_UCLASS(UAnimNotify_PlaySound, "/Script/Engine")
{
	using ThisClass = UAnimNotify_PlaySound;
	Builder.ClassFlags(CLASS_Const | CLASS_Config).ConfigName(TEXT("Game"));
	// Native events carry a C++ body that a Blueprint may override, which is why the
	// _Implementation methods are the ones bound below.
	constexpr EFunctionFlags ScriptEvent = FUNC_BlueprintCallable | FUNC_BlueprintNativeEvent;
	Builder.Function(TEXT("GetSound"), &ThisClass::GetSound_Implementation, ScriptEvent,
					 {TEXT("MeshComp"), TEXT("Animation")});
	Builder.Function(TEXT("ModifyAudioComponent"), &ThisClass::ModifyAudioComponent_Implementation, ScriptEvent,
					 {TEXT("Comp"), TEXT("MeshComp"), TEXT("Animation")});
	Builder.Property(TEXT("Sound"), &ThisClass::Sound, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("VolumeMultiplier"), &ThisClass::VolumeMultiplier,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("PitchMultiplier"), &ThisClass::PitchMultiplier,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bFollow"), &ThisClass::bFollow, CPF_Edit);
	Builder.Property(TEXT("AttachName"), &ThisClass::AttachName, CPF_Edit);
}

USoundBase* UAnimNotify_PlaySound::GetSound(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const
{
	static const FName NAME_GetSound(TEXT("GetSound"));
	// Dispatches by event name with the native body supplied, so the name must stay equal to the
	// one registered above.
	return ProcessNativeEvent(this, NAME_GetSound, &UAnimNotify_PlaySound::GetSound_Implementation, MeshComp,
							  Animation);
}

USoundBase* UAnimNotify_PlaySound::GetSound_Implementation(USkeletalMeshComponent* MeshComp,
														   UAnimSequenceBase* Animation) const
{
	return Sound;
}

void UAnimNotify_PlaySound::ModifyAudioComponent(UAudioComponent* Comp, USkeletalMeshComponent* MeshComp,
												 UAnimSequenceBase* Animation) const
{
	static const FName NAME_ModifyAudioComponent(TEXT("ModifyAudioComponent"));
	ProcessNativeEvent(this, NAME_ModifyAudioComponent, &UAnimNotify_PlaySound::ModifyAudioComponent_Implementation,
					   Comp, MeshComp, Animation);
}

// Gives the height to add to the sound position. MeshComp must not be null; Notify checks it
// first. A pawn whose root capsule has half-height 88 and Z scale 2 yields (0, 0, 176).
FVector UAnimNotify_PlaySound::CapsuleOffset(const USkeletalMeshComponent* MeshComp) const
{
	const APawn* const Pawn = Cast<APawn>(MeshComp->GetOwner());
	const bool bFollowsSocket = bFollow && !AttachName.IsNone();
	const UCapsuleComponent* const Capsule =
		Pawn != nullptr ? Cast<UCapsuleComponent>(Pawn->GetRootComponent()) : nullptr;
	// A sound that follows a named socket takes its place from that socket, so no capsule height
	// is added.
	if (Capsule == nullptr || bFollowsSocket)
	{
		return FVector::ZeroVector;
	}
	return FVector(0.0f, 0.0f, Capsule->GetComponentScale().Z * Capsule->GetUnscaledCapsuleHalfHeight());
}

void UAnimNotify_PlaySound::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	USoundBase* const Chosen = GetSound(MeshComp, Animation);
	// Looping sounds are refused because the spawned component is not kept here, leaving nothing
	// to stop it later.
	if (Chosen == nullptr || MeshComp == nullptr || Chosen->IsLooping())
	{
		return;
	}
	const FVector Offset = CapsuleOffset(MeshComp);
	// The final true in both calls is auto-destroy, so the component cleans itself up after
	// playing.
	UAudioComponent* const Spawned =
		bFollow ? UGameplayStatics::SpawnSoundAttached(Chosen, MeshComp, AttachName, Offset, FRotator::ZeroRotator,
													   EAttachLocation::SnapToTarget, false, VolumeMultiplier,
													   PitchMultiplier, 0.0f, nullptr, nullptr, true)
				: UGameplayStatics::SpawnSoundAtLocation(MeshComp, Chosen, MeshComp->GetComponentLocation() + Offset,
														 MeshComp->GetComponentRotation(), VolumeMultiplier,
														 PitchMultiplier, 0.0f, nullptr, nullptr, true);
	// Spawning can yield no component, for example without an audio device, so the event runs only
	// for a real one.
	if (Spawned != nullptr)
	{
		ModifyAudioComponent(Spawned, MeshComp, Animation);
	}
}
