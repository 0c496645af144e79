// A walking pawn: a capsule root, a skeletal mesh and the character's
// movement, with jumping and crouching.
//
// Models the engine's ACharacter in a minimal form: the three default
// sub-objects under the engine's names (a subclass may change the mesh's
// class with SetDefaultSubobjectClass), movement input, the jump rules of
// CanJumpInternal (on the ground or falling with jumps left, not crouched,
// within the jump count, and within the hold time while a jump is held) and
// crouching through the movement component. Leaves out root motion,
// networking and based movement.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"

class UCapsuleComponent;
class UCharacterMovementComponent;
class USkeletalMeshComponent;

UCLASS(Blueprintable)
class ENGINE_API ACharacter : public APawn
{
	DECLARE_UCLASS(ACharacter, APawn)
public:
	/** Names of the default sub-objects, for SetDefaultSubobjectClass. */
	static const FName MeshComponentName;
	static const FName CharacterMovementComponentName;
	static const FName CapsuleComponentName;

	USkeletalMeshComponent* GetMesh() const { return Mesh; }
	UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
	UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }

	/** Presses jump: the character jumps at its next tick when it can. */
	UFUNCTION(BlueprintCallable)
	virtual void Jump();

	/** Releases jump. */
	UFUNCTION(BlueprintCallable)
	virtual void StopJumping();

	/** Whether a jump may start (or a held jump go on) now: CanJumpInternal, which scripts may override. */
	UFUNCTION(BlueprintCallable)
	bool CanJump() const;

	UFUNCTION(BlueprintCallable)
	virtual void Crouch();

	UFUNCTION(BlueprintCallable)
	virtual void UnCrouch();

	/** Called by the movement component when a fall ends on the floor: the jump count starts again. */
	virtual void Landed();

	explicit ACharacter(const FObjectInitializer& ObjectInitializer);

	/** Jumps allowed before landing. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 JumpMaxCount = 1;

	/** Seconds a held jump keeps its upward speed; 0 for a fixed jump. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float JumpMaxHoldTime = 0.0f;

	/** Jumps made since the last landing. */
	UPROPERTY(BlueprintReadOnly)
	int32 JumpCurrentCount = 0;

	/** Seconds the current jump has been held. */
	UPROPERTY(BlueprintReadOnly)
	float JumpKeyHoldTime = 0.0f;

	UPROPERTY(BlueprintReadOnly)
	bool bPressedJump = false;

	UPROPERTY(BlueprintReadOnly)
	bool bIsCrouched = false;

	/** True while the current jump is being held. */
	bool bWasJumping = false;

	void Tick(float DeltaSeconds) override;

	/** The movement component's velocity. */
	FVector GetVelocity() const override;

protected:
	/** The native jump rule; scripts override the event CanJumpInternal. */
	UFUNCTION(BlueprintNativeEvent)
	bool CanJumpInternal() const;
	virtual bool CanJumpInternal_Implementation() const;

private:
	/** Starts or holds the pressed jump; runs before movement each tick. */
	void CheckJumpInput(float DeltaSeconds);

	UPROPERTY()
	UCapsuleComponent* CapsuleComponent = nullptr;

	UPROPERTY()
	USkeletalMeshComponent* Mesh = nullptr;

	UPROPERTY()
	UCharacterMovementComponent* CharacterMovement = nullptr;
};
