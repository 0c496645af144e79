/*
 * Records requests to keep mip levels resident; each call appends a new entry and leaves earlier
 * ones unchanged.
 */
#include "Engine/StreamableRenderAsset.h"

IMPLEMENT_UCLASS(UStreamableRenderAsset, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}

void UStreamableRenderAsset::SetForceMipLevelsToBeResident(float Seconds, int32 CinematicTextureGroups)
{
	ForceMipLevelsResidentRequests.Add(FForceMipLevelsResidentRequest{Seconds, CinematicTextureGroups});
}
