/*
 * Skeletal mesh component whose constructor turns off ticking in the editor.
 */
#include "HV_NoEdTickSkeletalMeshComponent.h"

IMPLEMENT_UCLASS(UHV_NoEdTickSkeletalMeshComponent, "/Script/Wrenhollow") {}

UHV_NoEdTickSkeletalMeshComponent::UHV_NoEdTickSkeletalMeshComponent()
{
	bTickInEditor = false;
}
