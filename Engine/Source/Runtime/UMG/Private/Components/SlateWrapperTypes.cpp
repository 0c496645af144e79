/*
 * Registers the EStretch values under their text names, so that the image decorator can turn a
 * run's stretch text, such as "ScaleToFill", into a value.
 */
#include "Components/SlateWrapperTypes.h"

#include "UObject/Class.h"

IMPLEMENT_UENUM_NAMESPACED(EStretch, "/Script/UMG")
{
	Builder.Entry(TEXT("None"), EStretch::None)
		.Entry(TEXT("Fill"), EStretch::Fill)
		.Entry(TEXT("ScaleToFit"), EStretch::ScaleToFit)
		.Entry(TEXT("ScaleToFitX"), EStretch::ScaleToFitX)
		.Entry(TEXT("ScaleToFitY"), EStretch::ScaleToFitY)
		.Entry(TEXT("ScaleToFill"), EStretch::ScaleToFill)
		.Entry(TEXT("ScaleBySafeZone"), EStretch::ScaleBySafeZone)
		.Entry(TEXT("UserSpecified"), EStretch::UserSpecified);
}
