/*
 * Turns jump and crouch requests into character state, while a movement component does the moving.
 * Jump and StopJumping just record the key; each Tick then runs CheckJumpInput, which asks CanJump
 * and either starts a jump through DoJump or prolongs the current one. The movement component
 * calls Landed when it enters walking, and that starts the jump count afresh. Crouch and UnCrouch
 * set a wish on the component, which later writes bIsCrouched back here.
 */
#include "GameFramework/Character.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "GameFramework/CharacterMovementComponent.h"

const FName ACharacter::MeshComponentName(TEXT("CharacterMesh0"));
const FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));
const FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));

IMPLEMENT_UCLASS(ACharacter, "/Script/Engine")
{
	Builder.Function(TEXT("Jump"), &ACharacter::Jump, FUNC_BlueprintCallable);
	Builder.Function(TEXT("StopJumping"), &ACharacter::StopJumping, FUNC_BlueprintCallable);
	Builder.Function(TEXT("CanJump"), &ACharacter::CanJump, FUNC_BlueprintCallable);
	Builder.Function(TEXT("Crouch"), &ACharacter::Crouch, FUNC_BlueprintCallable);
	Builder.Function(TEXT("UnCrouch"), &ACharacter::UnCrouch, FUNC_BlueprintCallable);
	Builder.Property(TEXT("JumpMaxCount"), &ACharacter::JumpMaxCount, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("JumpMaxHoldTime"), &ACharacter::JumpMaxHoldTime, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("JumpCurrentCount"), &ACharacter::JumpCurrentCount,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("JumpKeyHoldTime"), &ACharacter::JumpKeyHoldTime,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bPressedJump"), &ACharacter::bPressedJump, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bIsCrouched"), &ACharacter::bIsCrouched, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	// Blueprints may override this event. The name must match the FName used in CanJumpInternal,
	// and the _Implementation method is the native body.
	Builder.Function(TEXT("CanJumpInternal"), &ACharacter::CanJumpInternal_Implementation, FUNC_BlueprintNativeEvent);
	Builder.Property(TEXT("CapsuleComponent"), &ACharacter::CapsuleComponent);
	Builder.Property(TEXT("Mesh"), &ACharacter::Mesh);
	Builder.Property(TEXT("CharacterMovement"), &ACharacter::CharacterMovement);
}

ACharacter::ACharacter(const FObjectInitializer& ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;
	// The capsule comes first because the movement component moves it and the mesh attaches to it.
	CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
	CapsuleComponent->SetCapsuleSize(34.0f, 88.0f);
	// A character collides as a pawn; a project's "Pawn" profile may say more.
	CapsuleComponent->SetCollisionObjectType(ECC_Pawn);
	CapsuleComponent->SetCollisionProfileName(UCollisionProfile::Pawn_ProfileName);
	// Characters walk on the navigation mesh; they do not shape it.
	CapsuleComponent->SetCanEverAffectNavigation(false);
	SetRootComponent(CapsuleComponent);

	CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
	CharacterMovement->SetUpdatedComponent(CapsuleComponent);

	Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(MeshComponentName);
	Mesh->SetupAttachment(CapsuleComponent);
}

void ACharacter::Jump()
{
	bPressedJump = true;
	JumpKeyHoldTime = 0.0f;
}

void ACharacter::StopJumping()
{
	bPressedJump = false;
	// Clearing bWasJumping ends the hold, so the next press counts as a new jump instead of
	// prolonging this one.
	bWasJumping = false;
	JumpKeyHoldTime = 0.0f;
}

bool ACharacter::CanJump() const
{
	return CanJumpInternal();
}

bool ACharacter::CanJumpInternal() const
{
	static const FName NAME_CanJumpInternal(TEXT("CanJumpInternal"));
	return ProcessNativeEvent(this, NAME_CanJumpInternal, &ACharacter::CanJumpInternal_Implementation);
}

bool ACharacter::CanJumpInternal_Implementation() const
{
	if (bIsCrouched || CharacterMovement == nullptr)
	{
		return false;
	}
	const bool bGrounded = CharacterMovement->IsMovingOnGround();
	// In the air only a jump already made leaves further jumps of the count.
	if (!bGrounded && !(CharacterMovement->IsFalling() && JumpCurrentCount > 0))
	{
		return false;
	}
	// A held jump is judged by time. The count test is <= because the jump in progress is already
	// counted: with JumpMaxCount 1 the count is 1 here, and < would cut the hold off at once.
	if (bWasJumping && JumpMaxHoldTime > 0.0f)
	{
		return bPressedJump && JumpKeyHoldTime < JumpMaxHoldTime && JumpCurrentCount <= JumpMaxCount;
	}
	// With JumpMaxCount 2, counts 0 and 1 pass and 2 is refused.
	return JumpCurrentCount < JumpMaxCount;
}

void ACharacter::Crouch()
{
	if (CharacterMovement != nullptr && CharacterMovement->CanEverCrouch())
	{
		CharacterMovement->bWantsToCrouch = true;
	}
}

void ACharacter::UnCrouch()
{
	// CanEverCrouch is not asked here, so a crouch wish can be withdrawn even after crouching has
	// been disallowed.
	if (CharacterMovement != nullptr)
	{
		CharacterMovement->bWantsToCrouch = false;
	}
}

void ACharacter::Landed()
{
	JumpCurrentCount = 0;
	bWasJumping = false;
	JumpKeyHoldTime = 0.0f;
}

FVector ACharacter::GetVelocity() const
{
	return CharacterMovement != nullptr ? CharacterMovement->Velocity : Super::GetVelocity();
}

void ACharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	CheckJumpInput(DeltaSeconds);
}

void ACharacter::CheckJumpInput(float DeltaSeconds)
{
	if (!bPressedJump || CharacterMovement == nullptr)
	{
		return;
	}
	if (!CanJump())
	{
		return;
	}
	// The time is added after CanJump has passed, so the last step may overshoot: with a limit of
	// 0.25 and ticks of 0.1, three ticks hold, ending at 0.3, and the fourth is refused.
	if (bWasJumping && JumpMaxHoldTime > 0.0f)
	{
		// Holding: keep the jump's upward speed until the hold time runs out.
		JumpKeyHoldTime += DeltaSeconds;
		CharacterMovement->Velocity.Z = FMath::Max(CharacterMovement->Velocity.Z, CharacterMovement->JumpZVelocity);
		return;
	}
	if (CharacterMovement->DoJump())
	{
		++JumpCurrentCount;
		bWasJumping = true;
		// Without a hold time one press gives one jump. Left set, bPressedJump would spend the
		// next jump of the count on a following tick.
		if (JumpMaxHoldTime <= 0.0f)
		{
			bPressedJump = false;
		}
	}
}
