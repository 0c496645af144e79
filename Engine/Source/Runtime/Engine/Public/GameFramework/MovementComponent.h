// The base of components that move another component of their actor.
//
// Models the engine's UMovementComponent: the updated component (the
// owner's root unless set) and the velocity. Leaves out sweeping moves,
// plane constraints and physics volumes.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class USceneComponent;

UCLASS(Abstract)
class ENGINE_API UMovementComponent : public UActorComponent
{
	DECLARE_UCLASS(UMovementComponent, UActorComponent)
public:
	/** Moves NewUpdatedComponent from now on; may be null. */
	UFUNCTION(BlueprintCallable)
	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);

	/** The component moved; null until registered on an actor with a root. */
	UPROPERTY(BlueprintReadOnly, Transient)
	USceneComponent* UpdatedComponent = nullptr;

	/** Current velocity in units per second. */
	UPROPERTY(BlueprintReadWrite)
	FVector Velocity = FVector::ZeroVector;

	/** The fastest the component moves now, in units per second. */
	virtual float GetMaxSpeed() const { return 0.0f; }

	UMovementComponent();

	/** Takes the owner's root as the updated component when none is set. */
	void OnRegister() override;
};
