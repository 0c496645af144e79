/*
 * Feeds the enemy's animation graph: each frame it copies movement and behaviour flags from the
 * owning enemy, works out an up or down aim angle toward the player, and eases a hit wobble.
 * HitImpulse() sets HitJiggleTarget; the frame update then pulls HitJiggle toward that target
 * while the target itself sinks back to zero, so a hit flares and fades without a timer. All of
 * this needs the cached CharacterReference, and a frame without one leaves the values as they
 * were.
 */
#include "Enemy/HV_EnemyAnimInstanceBase.h"

#include "Components/SkeletalMeshComponent.h"
#include "Enemy/HV_EnemyCharacterBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"

IMPLEMENT_UCLASS(UHV_EnemyAnimInstanceBase, "/Script/Wrenhollow")
{
	using ThisClass = UHV_EnemyAnimInstanceBase;
	Builder.ClassFlags(CLASS_Transient);
	Builder.Function(TEXT("HitImpulse"), &ThisClass::HitImpulse, FUNC_None,
					 {TEXT("Impulse"), TEXT("HitLocation"), TEXT("IntensityPercent")});
	Builder.Function(TEXT("UpdateAimAngle"), &ThisClass::UpdateAimAngle_Implementation, FUNC_BlueprintNativeEvent);
	Builder.Property(TEXT("CharacterReference"), &ThisClass::CharacterReference,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bIsMoving"), &ThisClass::bIsMoving, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bIsChasing"), &ThisClass::bIsChasing, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bIsFalling"), &ThisClass::bIsFalling, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bIsAggro"), &ThisClass::bIsAggro, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bIsWandering"), &ThisClass::bIsWandering, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("CurrentAimAngle"), &ThisClass::CurrentAimAngle, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("HitJiggle"), &ThisClass::HitJiggle, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("MaxImpulseAngleY"), &ThisClass::MaxImpulseAngleY,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("MaxImpulseAngleX"), &ThisClass::MaxImpulseAngleX,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

namespace
{
// Compared with a squared length, this corresponds to a length of 0.0001 units.
constexpr float SmallSquaredLength = 1e-8f;
// RInterpTo covers about DeltaTime * speed of the remaining gap. At 0.016 s that is 0.32 for the
// jiggle and 0.056 for its target, so the jiggle nearly catches the target before it has faded.
constexpr float JiggleSpeed = 20.0f;
constexpr float JiggleRelaxSpeed = 3.5f;

// The engine's RandHelper(2): 1 gives -1, 0 gives +1.
float RandomSign()
{
	return FMath::RandHelper(2) == 1 ? -1.0f : 1.0f;
}

// A signed angle between 1 and 1.5 times Base: sign first, then magnitude.
float JiggleAngle(float Base)
{
	const float Sign = RandomSign();
	// With Base 10 and FRand() 0.5 this is 10 + 5 * 0.5 = 12.5, up to the sign. A Base of zero
	// gives zero.
	return Sign * (Base + (1.5f * Base - Base) * FMath::FRand());
}

// Actor is dereferenced unchecked, so callers must pass a valid one. An actor without a root
// component counts as standing at the world origin.
FVector RootLocationOf(const AActor* Actor)
{
	const USceneComponent* const Root = Actor->GetRootComponent();
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}
} // namespace

void UHV_EnemyAnimInstanceBase::NativeInitializeAnimation()
{
	Super::NativeInitializeAnimation();
	CacheCharacterReference();
}

void UHV_EnemyAnimInstanceBase::CacheCharacterReference()
{
	// The cast gives null when there is no owning pawn or it is another class;
	// NativeUpdateAnimation() then tries again each frame.
	CharacterReference = Cast<AHV_EnemyCharacterBase>(TryGetPawnOwner());
}

void UHV_EnemyAnimInstanceBase::NativeUpdateAnimation(float DeltaSeconds)
{
	Super::NativeUpdateAnimation(DeltaSeconds);
	if (CharacterReference == nullptr)
	{
		CacheCharacterReference();
	}
	const AHV_EnemyCharacterBase* const Enemy = CharacterReference;
	if (Enemy == nullptr)
	{
		return;
	}
	const UCharacterMovementComponent* const Movement = Enemy->GetCharacterMovement();
	// The squared speed avoids a square root. Velocity (0.6, 0.6, 0) gives 0.72 and counts as
	// standing still; vertical speed counts too.
	bIsMoving = Movement != nullptr && Movement->Velocity.SizeSquared() > 1.0f;
	bIsChasing = Enemy->bIsChasing;
	bIsFalling = (Movement != nullptr && Movement->IsFalling()) || Enemy->bIsJumping;
	bIsAggro = Enemy->bAggrod;
	bIsWandering = Enemy->bIsWandering;
	UpdateAimAngle();
	// The order matters: the jiggle first chases the target at its present strength, and the
	// target relaxes afterwards. Swapped, the first frame after a hit would already chase a
	// weakened target.
	HitJiggle = FMath::RInterpTo(HitJiggle, HitJiggleTarget, DeltaSeconds, JiggleSpeed);
	HitJiggleTarget = FMath::RInterpTo(HitJiggleTarget, FRotator::ZeroRotator, DeltaSeconds, JiggleRelaxSpeed);
}

void UHV_EnemyAnimInstanceBase::UpdateAimAngle()
{
	ProcessNativeEvent(this, TEXT("UpdateAimAngle"), &ThisClass::UpdateAimAngle_Implementation);
}

void UHV_EnemyAnimInstanceBase::UpdateAimAngle_Implementation()
{
	const APawn* const Player = UGameplayStatics::GetPlayerPawn(CharacterReference, 0);
	if (Player == nullptr || CharacterReference == nullptr)
	{
		return;
	}
	const FVector ToPlayer = RootLocationOf(Player) - RootLocationOf(CharacterReference);
	const float SquaredLength = ToPlayer.SizeSquared();
	float Z = ToPlayer.Z;
	// Two roots at practically the same point have no direction, so the aim goes level instead of
	// dividing by almost zero.
	if (SquaredLength < SmallSquaredLength)
	{
		Z = 0.0f;
	}
	else if (SquaredLength != 1.0f)
	{
		Z = ToPlayer.Z / FMath::Sqrt(SquaredLength);
	}
	// Z is now the sine of the elevation. Level gives acos(0) - 90 = 0, Z = 0.5 gives 120 - 90 =
	// 30, and straight down gives -90. The clamp keeps rounding from pushing acos outside its
	// domain.
	CurrentAimAngle = FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(-Z, -1.0f, 1.0f))) - 90.0f;
}

void UHV_EnemyAnimInstanceBase::HitImpulse(FVector Impulse, FVector HitLocation, float IntensityPercent)
{
	// A hit without a direction borrows the mesh's own X axis, or world forward when there is no
	// mesh.
	if (Impulse.Size() <= SmallSquaredLength)
	{
		const USkeletalMeshComponent* const Mesh = GetOwningComponent();
		Impulse = Mesh != nullptr ? Mesh->GetComponentTransform().GetRotation().GetAxisX() : FVector::ForwardVector;
	}
	if (Impulse.SizeSquared() > SmallSquaredLength)
	{
		Impulse = Impulse.GetSafeNormal();
	}
	// IntensityPercent is a plain factor, with 1 as full strength. A MaxImpulseAngleX of 10 at 0.5
	// gives a base of 5, so the angle lands between 5 and 7.5 degrees either way.
	const float PitchYaw = JiggleAngle(MaxImpulseAngleX * IntensityPercent);
	const float Roll = JiggleAngle(MaxImpulseAngleY * IntensityPercent);
	// FRotator takes pitch, yaw, roll, and the first two share one random angle. Assigning rather
	// than adding means a second hit replaces the first instead of piling up.
	HitJiggleTarget = FRotator(PitchYaw, PitchYaw, -Impulse.Size() * Roll);
}
