/*
 * Runs a script event once for each component object as it is created.
 */
#include "World/KW_ActorComponent.h"

IMPLEMENT_UCLASS(UKW_ActorComponent, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Event<void()>(TEXT("ConstructionScript"), FUNC_BlueprintImplementableEvent);
}

UKW_ActorComponent::UKW_ActorComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UKW_ActorComponent::ConstructionScript()
{
	ProcessImplementableEvent<void>(this, TEXT("ConstructionScript"));
}

void UKW_ActorComponent::PostInitProperties()
{
	Super::PostInitProperties();
	// This comes before registration and before saved values are loaded, so the script cannot rely
	// on either.
	ConstructionScript();
}
