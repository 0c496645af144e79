/*
 * Stores one directional wind per scene and reports it unchanged for every position. The setter is
 * reached through SceneTestHooks, which forwards to FSceneWindAccess.
 */
#include "SceneInterface.h"

#include "SceneTestHooks.h"

void FSceneInterface::GetWindParameters(const FVector& Position, FVector& OutDirection, float& OutSpeed,
										float& OutMinGustAmt, float& OutMaxGustAmt) const
{
	OutDirection = WindDirection;
	OutSpeed = WindSpeed;
	OutMinGustAmt = WindMinGust;
	OutMaxGustAmt = WindMaxGust;
}

struct FSceneWindAccess
{
	static void Set(FSceneInterface& Scene, const FVector& Direction, float Speed, float MinGust, float MaxGust)
	{
		const FVector Unit = Direction.GetSafeNormal();
		// GetSafeNormal gives zero for a vector too short to normalize, and +X then stands in. (0,
		// 3, 4) is stored as (0, 0.6, 0.8), and (0, 0, 0) as (1, 0, 0).
		Scene.WindDirection = Unit.IsZero() ? FVector(1.f, 0.f, 0.f) : Unit;
		Scene.WindSpeed = Speed;
		Scene.WindMinGust = MinGust;
		Scene.WindMaxGust = MaxGust;
	}
};

namespace SceneTestHooks
{
void SetDirectionalWind(FSceneInterface& Scene, const FVector& Direction, float Speed, float MinGust, float MaxGust)
{
	FSceneWindAccess::Set(Scene, Direction, Speed, MinGust, MaxGust);
}
} // namespace SceneTestHooks
