// A world's rendering scene, as game code asks it things. Only the wind is
// modelled: one directional wind, set by tests through SceneTestHooks.h, the
// same at every position. Without wind the direction is +X and every speed 0.
// Left out: primitives, lights and everything that draws.
#pragma once

#include "CoreMinimal.h"

class ENGINE_API FSceneInterface
{
public:
	FSceneInterface() = default;
	FSceneInterface(const FSceneInterface&) = delete;
	FSceneInterface& operator=(const FSceneInterface&) = delete;
	virtual ~FSceneInterface() = default;

	/** The wind at Position: its unit direction, speed and gust range. */
	virtual void GetWindParameters(const FVector& Position, FVector& OutDirection, float& OutSpeed,
								   float& OutMinGustAmt, float& OutMaxGustAmt) const;

private:
	friend struct FSceneWindAccess;

	FVector WindDirection = FVector(1.f, 0.f, 0.f);
	float WindSpeed = 0.f;
	float WindMinGust = 0.f;
	float WindMaxGust = 0.f;
};
