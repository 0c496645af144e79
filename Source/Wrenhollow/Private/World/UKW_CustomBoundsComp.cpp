/*
 * Registers a component with ticking switched off, whose bounds are those its parent class
 * calculates.
 */
#include "World/UKW_CustomBoundsComp.h"

IMPLEMENT_UCLASS(UUKW_CustomBoundsComp, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
}

UUKW_CustomBoundsComp::UUKW_CustomBoundsComp()
{
	PrimaryComponentTick.bCanEverTick = false;
}

FBoxSphereBounds UUKW_CustomBoundsComp::CalcBounds(const FTransform& LocalToWorld) const
{
	return Super::CalcBounds(LocalToWorld);
}
