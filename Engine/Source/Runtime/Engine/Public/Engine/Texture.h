// The base of every texture: owns the texture's render resource, which
// UpdateResource replaces and the stand-in render thread initialises
// (RenderingThread.h). Left out: compression, LOD groups, sRGB, addressing and
// the editor's source art.
#pragma once

#include "CoreMinimal.h"
#include "Engine/StreamableRenderAsset.h"
#include "Templates/SharedPointer.h"

class FTextureResource;

UCLASS(Abstract)
class ENGINE_API UTexture : public UStreamableRenderAsset
{
	DECLARE_UCLASS(UTexture, UStreamableRenderAsset)
public:
	/** The current resource; null before the first UpdateResource and for a texture with nothing to render. */
	FTextureResource* GetResource() const { return Resource.Get(); }

	/**
	 * Releases the current resource and makes a new one from the texture's
	 * current settings, handed to the render thread for initialisation. Every
	 * call is counted.
	 */
	virtual void UpdateResource();

	/** Releases the resource; GetResource is null afterwards. */
	void ReleaseResource();

	/** The number of UpdateResource calls so far. */
	int32 GetUpdateResourceCount() const { return UpdateResourceCount; }

	void BeginDestroy() override;

	/** Keeps the texture's mip levels out of streaming: all of them stay loaded. */
	UPROPERTY(EditAnywhere)
	bool NeverStream = false;

protected:
	/** A resource for the current settings, or null when there is nothing to render. */
	virtual TSharedPtr<FTextureResource> CreateResource() const;

private:
	TSharedPtr<FTextureResource> Resource;
	int32 UpdateResourceCount = 0;
};
