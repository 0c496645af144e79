/*
 * Registers the shake play spaces and the view description of location, rotation and field of
 * view, so that other reflected types and Blueprint can use them by name.
 */
#include "Camera/CameraTypes.h"

IMPLEMENT_UENUM(ECameraShakePlaySpace, "/Script/Engine")
{
	Builder.Entry(TEXT("CameraLocal"), ECameraShakePlaySpace::CameraLocal);
	Builder.Entry(TEXT("World"), ECameraShakePlaySpace::World);
	Builder.Entry(TEXT("UserDefined"), ECameraShakePlaySpace::UserDefined);
}

IMPLEMENT_USTRUCT(FMinimalViewInfo, "/Script/Engine")
{
	Builder.Property(TEXT("Location"), &FMinimalViewInfo::Location, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Rotation"), &FMinimalViewInfo::Rotation, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FOV"), &FMinimalViewInfo::FOV, CPF_Edit | CPF_BlueprintVisible);
}
