/*
 * A separate tick that copies an animation curve into the enemy's rotation modifier. It reads the
 * curve from the mesh's anim instance, shifts it by one and applies a lower limit. When the enemy,
 * mesh or anim instance is not usable, it returns early and the previous modifier stays in force.
 */
#include "Enemy/EnemySecondaryTickFunction.h"

#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Enemy/HV_EnemyCharacterBase.h"

IMPLEMENT_USTRUCT(FEnemySecondaryTickFunction, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Target"), &FEnemySecondaryTickFunction::Target);
}

namespace
{
constexpr float MinRotationModifier = 0.001f;
const FName RotationSpeedCurve(TEXT("RotationSpeedModifier"));
} // namespace

void FEnemySecondaryTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType, ENamedThreads::Type CurrentThread,
											  const FGraphEventRef& MyCompletionGraphEvent)
{
	AHV_EnemyCharacterBase* const Enemy = Target;
	if (Enemy == nullptr || Enemy->IsActorBeingDestroyed() || Enemy->IsUnreachable())
	{
		return;
	}
	// In an editor viewport without a running game, the enemy is updated only if it asks for that.
	if (TickType == LEVELTICK_ViewportsOnly && !Enemy->ShouldTickIfViewportsOnly())
	{
		return;
	}
	const USkeletalMeshComponent* const MeshComponent = Enemy->GetMesh();
	const UAnimInstance* const Anim = MeshComponent != nullptr ? MeshComponent->GetAnimInstance() : nullptr;
	if (Anim == nullptr)
	{
		return;
	}
	// The curve is an offset from normal speed: 0, also returned for a missing curve, gives 1, and
	// -0.5 gives 0.5. At -1 or below the result is held at 0.001, so the modifier stays positive.
	Enemy->AnimCurveRotationModifier = FMath::Max(Anim->GetCurveValue(RotationSpeedCurve) + 1.0f, MinRotationModifier);
}

FString FEnemySecondaryTickFunction::DiagnosticMessage()
{
	return Target != nullptr ? Target->GetFullName() + TEXT("[PostUpdateTick]") : FString(TEXT("[PostUpdateTick]"));
}
