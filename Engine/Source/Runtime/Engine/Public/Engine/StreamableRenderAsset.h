// An asset whose mip or level-of-detail levels the engine streams in and out
// (textures, meshes). Here streaming does not exist: requests to keep every
// level resident are recorded so that callers can be checked. Left out: the
// streaming state, budgets and priorities.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

/** One call of SetForceMipLevelsToBeResident, as recorded. */
struct FForceMipLevelsResidentRequest
{
	float Seconds = 0.f;
	int32 CinematicTextureGroups = 0;
};

UCLASS(Abstract)
class ENGINE_API UStreamableRenderAsset : public UObject
{
	DECLARE_UCLASS(UStreamableRenderAsset, UObject)
public:
	/**
	 * Asks for every level to stay resident for Seconds; CinematicTextureGroups
	 * is a bit mask of texture groups that also keep their cinematic levels.
	 */
	virtual void SetForceMipLevelsToBeResident(float Seconds, int32 CinematicTextureGroups = 0);

	/** Every request made so far, oldest first. */
	const TArray<FForceMipLevelsResidentRequest>& GetForceMipLevelsResidentRequests() const
	{
		return ForceMipLevelsResidentRequests;
	}

private:
	TArray<FForceMipLevelsResidentRequest> ForceMipLevelsResidentRequests;
};
