// A sound node that refers to an asset by path and loads it when asked.
//
// Models the engine's USoundNodeAssetReferencer: LoadAsset resolves the
// reference into the node's loaded pointer. Leaves out asynchronous loading.
#pragma once

#include "CoreMinimal.h"
#include "Sound/SoundNode.h"

UCLASS(Abstract)
class ENGINE_API USoundNodeAssetReferencer : public USoundNode
{
	DECLARE_UCLASS(USoundNodeAssetReferencer, USoundNode)
public:
	/** Loads the referenced asset (a missing one leaves the node without it). */
	virtual void LoadAsset() {}

	/** Drops the loaded asset, keeping the reference. */
	virtual void ClearAssetReferences() {}
};
