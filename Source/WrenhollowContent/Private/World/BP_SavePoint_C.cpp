/*
 * Offers a teleport destination whose position lives in its location data asset. Begin play writes
 * the actor's transform into that asset, and a later teleport reads it back from there. The asset
 * is the shared state between the two, and without one both steps do nothing.
 */
#include "World/BP_SavePoint_C.h"

#include "Components/SceneComponent.h"
#include "Levels/HV_LocationData.h"

IMPLEMENT_UCLASS(ABP_SavePoint_C, "/Script/WrenhollowContent")
{
	Builder.Interface<IHV_Destination>();
	Builder.Property(TEXT("LocationData"), &ABP_SavePoint_C::LocationData,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.ScriptOverride(TEXT("ReceiveBeginPlay"), &ABP_SavePoint_C::ReceiveBeginPlay);
	Builder.ScriptOverride(TEXT("GetLocationData"), &ABP_SavePoint_C::GetLocationData);
	Builder.ScriptOverride(TEXT("UpdateTeleportTransform"), &ABP_SavePoint_C::UpdateTeleportTransform);
	Builder.ScriptOverride(TEXT("ReceiveTeleport"), &ABP_SavePoint_C::ReceiveTeleport);
}

ABP_SavePoint_C::ABP_SavePoint_C()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
}

void ABP_SavePoint_C::ReceiveBeginPlay()
{
	// Called through the interface's Execute function, so a script override of the event is
	// honoured.
	IHV_Destination::Execute_UpdateTeleportTransform(this);
}

UHV_LocationData* ABP_SavePoint_C::GetLocationData()
{
	return LocationData;
}

void ABP_SavePoint_C::UpdateTeleportTransform()
{
	if (LocationData != nullptr)
	{
		// Save points sharing one asset overwrite each other here, and the last to update sets the
		// destination.
		LocationData->TeleportDestTransform = GetActorTransform();
	}
}

void ABP_SavePoint_C::ReceiveTeleport(AActor* Actor, FName Mode)
{
	if (Actor != nullptr && LocationData != nullptr)
	{
		// Uses the stored transform, so moving the save point has no effect until
		// UpdateTeleportTransform runs again. Rotation and scale are applied along with location.
		Actor->SetActorTransform(LocationData->TeleportDestTransform);
	}
}
