#pragma once

#include "Animation/AnimNotifies/AnimNotify_PlaySound.h"
#include "CoreMinimal.h"

/**
 * A sound notify for melee swings whose volume and pitch come from the
 * script event GetSoundConfiguration. It plays GetSound's sound at the mesh
 * origin (no capsule lift) or attached to AttachName when following, never
 * an indefinitely looping one, and then raises Received_Notify (also
 * without a sound or mesh; not for a looping sound). It does not raise
 * ModifyAudioComponent.
 */
UCLASS(meta = (DisplayName = "Play Melee Sound"))
class WRENHOLLOW_API UHV_AnimNotify_PlayMeleeSound : public UAnimNotify_PlaySound
{
	DECLARE_UCLASS(UHV_AnimNotify_PlayMeleeSound, UAnimNotify_PlaySound)
public:
	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	/** The volume and pitch to play with; the notify's multipliers by default. */
	UFUNCTION(BlueprintNativeEvent)
	void GetSoundConfiguration(float& Volume, float& Pitch, USkeletalMeshComponent* MeshComp,
							   UAnimSequenceBase* Animation) const;
	virtual void GetSoundConfiguration_Implementation(float& Volume, float& Pitch, USkeletalMeshComponent* MeshComp,
													  UAnimSequenceBase* Animation) const;
};
