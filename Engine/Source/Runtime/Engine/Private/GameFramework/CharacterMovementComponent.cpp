/*
 * Moves a character by one of two simple models, walking or falling, chosen by MovementMode. A
 * tick takes the pawn's input, applies the crouch wish, moves the updated component and drops the
 * requested velocity. SetMovementMode joins the two models: it records the floor height when a
 * fall begins and tells the character when walking starts. Jumps come in through DoJump, and
 * MoveFalling ends them by switching back to walking.
 */
#include "GameFramework/CharacterMovementComponent.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Character.h"

IMPLEMENT_UENUM(EMovementMode, "/Script/Engine")
{
	Builder.Entry(TEXT("MOVE_None"), MOVE_None);
	Builder.Entry(TEXT("MOVE_Walking"), MOVE_Walking);
	Builder.Entry(TEXT("MOVE_Falling"), MOVE_Falling);
}

IMPLEMENT_UCLASS(UCharacterMovementComponent, "/Script/Engine")
{
	using ThisClass = UCharacterMovementComponent;
	Builder.Function(TEXT("SetMovementMode"), &ThisClass::SetMovementMode, FUNC_BlueprintCallable,
					 {TEXT("NewMovementMode")});
	Builder.Function(TEXT("IsFalling"), &ThisClass::IsFalling, FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("IsMovingOnGround"), &ThisClass::IsMovingOnGround,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("IsCrouching"), &ThisClass::IsCrouching, FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Property(TEXT("MovementMode"), &ThisClass::MovementMode, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("MaxWalkSpeed"), &ThisClass::MaxWalkSpeed, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("MaxWalkSpeedCrouched"), &ThisClass::MaxWalkSpeedCrouched, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("JumpZVelocity"), &ThisClass::JumpZVelocity, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("GravityScale"), &ThisClass::GravityScale, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bWantsToCrouch"), &ThisClass::bWantsToCrouch, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

UCharacterMovementComponent::UCharacterMovementComponent()
{
	NavAgentProps.bCanJump = true;
	NavAgentProps.bCanWalk = true;
}

ACharacter* UCharacterMovementComponent::GetCharacterOwner() const
{
	return Cast<ACharacter>(GetOwner());
}

bool UCharacterMovementComponent::IsCrouching() const
{
	const ACharacter* const Character = GetCharacterOwner();
	return Character != nullptr && Character->bIsCrouched;
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode)
{
	// Setting the current mode again does nothing, so a jump made in mid-air keeps the FloorZ of
	// the first take-off, and Landed is not repeated.
	if (MovementMode == NewMovementMode)
	{
		return;
	}
	if (NewMovementMode == MOVE_Falling && UpdatedComponent != nullptr)
	{
		FloorZ = UpdatedComponent->GetComponentLocation().Z;
	}
	MovementMode = NewMovementMode;
	if (NewMovementMode == MOVE_Walking)
	{
		Velocity.Z = 0.0f;
		if (ACharacter* const Character = GetCharacterOwner())
		{
			Character->Landed();
		}
	}
}

bool UCharacterMovementComponent::DoJump()
{
	if (!NavAgentProps.bCanJump || MovementMode == MOVE_None)
	{
		return false;
	}
	// Max replaces a fall but keeps a faster rise: with JumpZVelocity 420, a speed of -300 becomes
	// 420, while 600 stays 600.
	Velocity.Z = FMath::Max(Velocity.Z, JumpZVelocity);
	SetMovementMode(MOVE_Falling);
	return true;
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
	return IsCrouching() ? MaxWalkSpeedCrouched : MaxWalkSpeed;
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
												FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	ACharacter* const Character = GetCharacterOwner();
	// Input is taken even on ticks that return early below, so it does not pile up. The clamp
	// keeps diagonals from being faster: (1, 1, 0) becomes about (0.71, 0.71, 0), while shorter
	// input stays as it is.
	const FVector Input =
		Character != nullptr ? Character->ConsumeMovementInputVector().GetClampedToMaxSize(1.0f) : FVector::ZeroVector;
	if (UpdatedComponent == nullptr || DeltaTime <= 0.0f)
	{
		ClearRequestedVelocity();
		return;
	}
	// Crouch is settled before moving because GetMaxSpeed depends on it.
	UpdateCrouch();
	if (MovementMode == MOVE_Walking)
	{
		MoveWalking(DeltaTime, Input);
	}
	else if (MovementMode == MOVE_Falling)
	{
		MoveFalling(DeltaTime);
	}
	ClearRequestedVelocity();
}

void UCharacterMovementComponent::UpdateCrouch()
{
	ACharacter* const Character = GetCharacterOwner();
	if (Character == nullptr)
	{
		return;
	}
	// A crouch starts only on the ground; standing up may happen anywhere.
	if (!bWantsToCrouch)
	{
		Character->bIsCrouched = false;
	}
	else if (CanEverCrouch() && IsMovingOnGround())
	{
		Character->bIsCrouched = true;
	}
}

void UCharacterMovementComponent::MoveWalking(float DeltaTime, const FVector& Input)
{
	const FVector Planar(Input.X, Input.Y, 0.0f);
	// A requested velocity wins over the input. There is no acceleration: speed follows the input
	// at once, and zero input means a standstill.
	Velocity =
		HasRequestedVelocity() ? GetRequestedVelocity().GetClampedToMaxSize(GetMaxSpeed()) : Planar * GetMaxSpeed();
	Velocity.Z = 0.0f;
	UpdatedComponent->SetWorldLocation(UpdatedComponent->GetComponentLocation() + Velocity * DeltaTime);
}

void UCharacterMovementComponent::MoveFalling(float DeltaTime)
{
	Velocity.Z += GetGravityZ() * DeltaTime;
	FVector Location = UpdatedComponent->GetComponentLocation() + Velocity * DeltaTime;
	// FloorZ is the height recorded when the fall began; no surface is searched for. With FloorZ
	// 100, a height of 103, Velocity.Z -48 after gravity and DeltaTime 0.1, the step gives 98.2,
	// which is put back to 100.
	const bool bLanded = Velocity.Z <= 0.0f && Location.Z <= FloorZ;
	if (bLanded)
	{
		Location.Z = FloorZ;
	}
	UpdatedComponent->SetWorldLocation(Location);
	if (bLanded)
	{
		// The switch comes after the move because it calls Landed, which then finds the character
		// at its final height.
		SetMovementMode(MOVE_Walking);
	}
}
