/*
 * Gives an actor a target location that a Blueprint can override. GetTargetLocation calls the
 * GetBPTargetLocation event, which dispatches to a script override or to the native default, the
 * actor's own location whoever asks.
 */
#include "World/HV_Actor.h"

IMPLEMENT_UCLASS(AHV_Actor, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Function(TEXT("GetBPTargetLocation"), &AHV_Actor::GetBPTargetLocation_Implementation,
					 FUNC_BlueprintNativeEvent, {TEXT("RequestedBy")});
}

AHV_Actor::AHV_Actor()
{
	PrimaryActorTick.bCanEverTick = true;
}

FVector AHV_Actor::GetBPTargetLocation(AActor* RequestedBy) const
{
	return ProcessNativeEvent(this, TEXT("GetBPTargetLocation"), &AHV_Actor::GetBPTargetLocation_Implementation,
							  RequestedBy);
}

FVector AHV_Actor::GetBPTargetLocation_Implementation(AActor* RequestedBy) const
{
	return GetActorLocation();
}

FVector AHV_Actor::GetTargetLocation(AActor* RequestedBy) const
{
	return GetBPTargetLocation(RequestedBy);
}
