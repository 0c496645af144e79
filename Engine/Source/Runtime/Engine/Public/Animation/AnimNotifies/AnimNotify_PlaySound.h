// The engine's sound notify, with the studio's change: scripts choose the
// sound (GetSound) and adjust the spawned audio component
// (ModifyAudioComponent), and a pawn's sound is lifted to the middle of its
// capsule unless it follows a socket.
//
// Models UAnimNotify_PlaySound as changed. Notify does not raise
// Received_Notify. Leaves out the editor's preview of the sound.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class UAudioComponent;
class USoundBase;

UCLASS(Const, Config = Game, meta = (DisplayName = "Play Sound"))
class ENGINE_API UAnimNotify_PlaySound : public UAnimNotify
{
	DECLARE_UCLASS(UAnimNotify_PlaySound, UAnimNotify)
public:
	/**
	 * Plays GetSound's sound for MeshComp: nothing without a sound or mesh,
	 * or for an indefinitely looping sound. Following sounds attach to
	 * AttachName; others play at the mesh with its rotation. Then
	 * ModifyAudioComponent gets the spawned component.
	 */
	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	/** Which sound to play; the notify's Sound by default. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	USoundBase* GetSound(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const;
	virtual USoundBase* GetSound_Implementation(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const;

	/** Adjusts the audio component just spawned; does nothing by default. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	void ModifyAudioComponent(UAudioComponent* Comp, USkeletalMeshComponent* MeshComp,
							  UAnimSequenceBase* Animation) const;
	virtual void ModifyAudioComponent_Implementation(UAudioComponent* Comp, USkeletalMeshComponent* MeshComp,
													 UAnimSequenceBase* Animation) const
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	USoundBase* Sound = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float VolumeMultiplier = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float PitchMultiplier = 1.0f;

	/** Attach the sound to the mesh (at AttachName) so that it moves with it. */
	UPROPERTY(EditAnywhere)
	bool bFollow = false;

	UPROPERTY(EditAnywhere)
	FName AttachName;

private:
	/** (0, 0, scaled capsule half height) for a pawn on a capsule whose sound does not follow a socket. */
	FVector CapsuleOffset(const USkeletalMeshComponent* MeshComp) const;
};
