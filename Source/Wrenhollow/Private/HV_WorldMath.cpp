/*
 * Vector helpers that answer with the zero vector when there is no actor, no root component or no
 * usable direction.
 */
#include "HV_WorldMath.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

FVector HV::ActorLocationOf(const AActor* Actor)
{
	const USceneComponent* const Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

FVector HV::SafeUnitVector(const FVector& Vector)
{
	const float SizeSquared = Vector.SizeSquared();
	// Returning early keeps the rounding of the inverse square root out of a vector that needs no
	// scaling.
	if (SizeSquared == 1.f)
	{
		return Vector;
	}
	return SizeSquared < 1e-8f ? FVector::ZeroVector : Vector * FMath::InvSqrt(SizeSquared);
}
