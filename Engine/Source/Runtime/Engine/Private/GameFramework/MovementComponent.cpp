/*
 * Gives movement components the scene component they act on: the one set explicitly, or else the
 * owner's root component, chosen at registration.
 */
#include "GameFramework/MovementComponent.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

IMPLEMENT_UCLASS(UMovementComponent, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Function(TEXT("SetUpdatedComponent"), &UMovementComponent::SetUpdatedComponent, FUNC_BlueprintCallable,
					 {TEXT("NewUpdatedComponent")});
	Builder.Property(TEXT("UpdatedComponent"), &UMovementComponent::UpdatedComponent,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
	Builder.Property(TEXT("Velocity"), &UMovementComponent::Velocity, CPF_BlueprintVisible);
}

UMovementComponent::UMovementComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
	UpdatedComponent = NewUpdatedComponent;
}

void UMovementComponent::OnRegister()
{
	Super::OnRegister();
	// A component chosen before registration is kept. An owner without a root leaves
	// UpdatedComponent null, so code that uses it must check.
	if (UpdatedComponent == nullptr && GetOwner() != nullptr)
	{
		SetUpdatedComponent(GetOwner()->GetRootComponent());
	}
}
