/*
 * Adds a script hook to a static mesh component that fires whenever the component registers.
 */
#include "World/HV_ConfigurableStaticMeshComponent.h"

IMPLEMENT_UCLASS(UHV_ConfigurableStaticMeshComponent, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Event<void()>(TEXT("BP_Registered"), FUNC_BlueprintImplementableEvent);
}

UHV_ConfigurableStaticMeshComponent::UHV_ConfigurableStaticMeshComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UHV_ConfigurableStaticMeshComponent::BP_Registered()
{
	ProcessImplementableEvent<void>(this, TEXT("BP_Registered"));
}

void UHV_ConfigurableStaticMeshComponent::OnRegister()
{
	Super::OnRegister();
	// Runs after Super so that the script sees a registered component; re-registering fires it
	// again.
	BP_Registered();
}
