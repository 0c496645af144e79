/*
 * Broadcasts OnTick to its Blueprint listeners on each component tick, after the base class has
 * ticked, so their work runs at this component's place in the frame.
 */
#include "TickGroupComponent.h"

IMPLEMENT_UCLASS(UTickGroupComponent, "/Script/KW_Utils")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("OnTick"), &UTickGroupComponent::OnTick,
					 CPF_BlueprintAssignable | CPF_NativeAccessSpecifierProtected);
}

UTickGroupComponent::UTickGroupComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UTickGroupComponent::TickComponent(float DeltaTime, ELevelTick TickType,
										FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	OnTick.Broadcast();
}
