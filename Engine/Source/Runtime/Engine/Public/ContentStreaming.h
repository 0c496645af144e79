// The engine's texture and mesh streaming manager, as game code feeds it: the
// views streaming should prepare for. Here nothing streams: the views are
// recorded for tests (StreamingManagerTestHooks.h). Left out: budgets,
// priorities and every per-asset operation.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;

class ENGINE_API IStreamingManager
{
public:
	/** The process's streaming manager. */
	static IStreamingManager& Get();

	virtual ~IStreamingManager() = default;

	/**
	 * Asks streaming to prepare for a view at ViewOrigin. ScreenSize is the
	 * view's width in pixels, FOVScreenSize that width over tan(FOV / 2);
	 * BoostFactor raises the wanted resolution; Duration is in seconds (0: this
	 * frame only); ActorToBoost, when set, gets its textures first.
	 */
	virtual void AddViewInformation(const FVector& ViewOrigin, float ScreenSize, float FOVScreenSize,
									float BoostFactor = 1.0f, bool bOverrideLocation = false, float Duration = 0.0f,
									TWeakObjectPtr<AActor> ActorToBoost = TWeakObjectPtr<AActor>()) = 0;
};
