// The character's movement: walking on a flat floor, falling under gravity
// after a jump or a step off, and crouching.
//
// Models the engine's UCharacterMovementComponent in a minimal form:
// walking moves at the walk speed along the pawn's pending input (or a
// path-following velocity), falling keeps its horizontal velocity, gains
// gravity and lands back on the height it left the floor at; crouching
// follows bWantsToCrouch while walking. Leaves out floor finding and
// collision (there is no sweep), acceleration and braking, swimming, flying
// and root motion.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/NavMovementComponent.h"

class ACharacter;

/** Movement modes; the values are the engine's. */
UENUM(BlueprintType)
enum EMovementMode : uint8
{
	MOVE_None = 0,
	MOVE_Walking = 1,
	MOVE_Falling = 3,
};

UCLASS()
class ENGINE_API UCharacterMovementComponent : public UNavMovementComponent
{
	DECLARE_UCLASS(UCharacterMovementComponent, UNavMovementComponent)
public:
	UFUNCTION(BlueprintCallable)
	virtual void SetMovementMode(EMovementMode NewMovementMode);

	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsFalling() const { return MovementMode == MOVE_Falling; }

	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsMovingOnGround() const { return MovementMode == MOVE_Walking; }

	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsCrouching() const;

	/** True when the agent properties allow crouching. */
	bool CanEverCrouch() const { return NavAgentProps.bCanCrouch; }

	/** Starts a jump: upward JumpZVelocity and falling. False when the character cannot leave the ground. */
	virtual bool DoJump();

	/** The walking speed now: crouched or not. */
	float GetMaxSpeed() const override;

	/** Gravity along Z in units per second squared. */
	float GetGravityZ() const { return -980.0f * GravityScale; }

	UCharacterMovementComponent();

	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(BlueprintReadOnly)
	TEnumAsByte<EMovementMode> MovementMode = MOVE_Walking;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MaxWalkSpeed = 600.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MaxWalkSpeedCrouched = 300.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float JumpZVelocity = 420.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float GravityScale = 1.0f;

	/** Set by ACharacter::Crouch and cleared by UnCrouch; applied while walking. */
	UPROPERTY(BlueprintReadOnly)
	bool bWantsToCrouch = false;

private:
	ACharacter* GetCharacterOwner() const;
	void UpdateCrouch();
	void MoveWalking(float DeltaTime, const FVector& Input);
	void MoveFalling(float DeltaTime);

	/** The floor height the character left when it started falling. */
	float FloorZ = 0.0f;
};
