/*
 * Turns navigation requests into movement state: a direct move is stored as a velocity for later
 * use, while a path move becomes ordinary pawn input.
 */
#include "GameFramework/NavMovementComponent.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Pawn.h"

IMPLEMENT_UCLASS(UNavMovementComponent, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Property(TEXT("NavAgentProps"), &UNavMovementComponent::NavAgentProps,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bUseAccelerationForPaths"), &UNavMovementComponent::bUseAccelerationForPaths, CPF_Edit);
	Builder.Property(TEXT("bUseFixedBrakingDistanceForPaths"), &UNavMovementComponent::bUseFixedBrakingDistanceForPaths,
					 CPF_Edit);
	Builder.Property(TEXT("FixedPathBrakingDistance"), &UNavMovementComponent::FixedPathBrakingDistance, CPF_Edit);
}

// Marks "no location"; callers of GetActorFeetLocation must test for it before doing arithmetic
// with the result.
const FVector UNavMovementComponent::InvalidLocation(MAX_FLT, MAX_FLT, MAX_FLT);

FVector UNavMovementComponent::GetActorFeetLocation() const
{
	if (UpdatedComponent == nullptr)
	{
		return InvalidLocation;
	}
	const UPrimitiveComponent* const Primitive = Cast<UPrimitiveComponent>(UpdatedComponent);
	// Half the height of the bounds is taken off the component's location: at Z 100 with an extent
	// of 88 the feet are at 12. A component that is not a primitive has no such bounds here, so
	// its own location is returned.
	const float HalfHeight = Primitive != nullptr ? Primitive->Bounds.BoxExtent.Z : 0.0f;
	return UpdatedComponent->GetComponentLocation() - FVector(0.0f, 0.0f, HalfHeight);
}

// Only records the request, and a newer one replaces it; nothing moves in this call.
void UNavMovementComponent::RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed)
{
	RequestedVelocity = MoveVelocity;
	bHasRequestedVelocity = true;
	bRequestedMoveWithMaxSpeed = bForceMaxSpeed;
}

void UNavMovementComponent::RequestPathMove(const FVector& MoveInput)
{
	// Without a pawn as owner the input is dropped.
	if (APawn* const Pawn = Cast<APawn>(GetOwner()))
	{
		Pawn->AddMovementInput(MoveInput);
	}
}
