/*
 * Tests a target against a list of view cones and reports the strongest sensitivity among those
 * that contain it. EvaluateCones rejects a cone on line of sight, distance or angle, in that order
 * from cheap to costly. GetRealMaxRangeForProfile gives the farthest distance at which a cone
 * could still match, using the same scaling of radius by range.
 */
#include "Enemy/EnemyAwarenessProfile.h"

#include "HV_WorldMath.h"

IMPLEMENT_USTRUCT(FHV_AwarenessCone, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Radius"), &FHV_AwarenessCone::Radius,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("Angle"), &FHV_AwarenessCone::Angle, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("Sensitivity"), &FHV_AwarenessCone::Sensitivity,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bRequireLOS"), &FHV_AwarenessCone::bRequireLOS,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

IMPLEMENT_UCLASS(UEnemyAwarenessProfile, "/Script/Wrenhollow")
{
	Builder.Function(
		TEXT("EvaluateCones"), &UEnemyAwarenessProfile::EvaluateCones, FUNC_BlueprintCallable,
		{TEXT("Viewpoint"), TEXT("TargetLoc"), TEXT("bHasLOS"), TEXT("bPerceivedTarget"), TEXT("MaxRange")});
	Builder.Function(TEXT("GetRealMaxRangeForProfile"), &UEnemyAwarenessProfile::GetRealMaxRangeForProfile,
					 FUNC_BlueprintCallable, {TEXT("BaseRange")});
	Builder.Property(TEXT("HeightRangeMultiplier"), &UEnemyAwarenessProfile::HeightRangeMultiplier,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("AggroCones"), &UEnemyAwarenessProfile::AggroCones,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

float UEnemyAwarenessProfile::EvaluateCones(FTransform Viewpoint, FTransform TargetLoc, bool bHasLOS,
											bool& bPerceivedTarget, float MaxRange) const
{
	bPerceivedTarget = false;
	float Result = 0.f;
	// Only the target's location counts; its rotation and scale are ignored.
	const FVector Delta = TargetLoc.GetLocation() - Viewpoint.GetLocation();
	const FVector Forward = Viewpoint.GetRotation().GetAxisX();
	for (const FHV_AwarenessCone& Cone : AggroCones)
	{
		// Radius is a factor on MaxRange, not a distance: 0.5 with a MaxRange of 2000 reaches 1000
		// units, measured in 3D.
		if ((Cone.bRequireLOS && !bHasLOS) || Delta.Size() > Cone.Radius * MaxRange)
		{
			continue;
		}
		// Angle is measured from the forward axis to one side, so 60 covers 120 degrees in total.
		// At 180 or more every direction matches and the test is skipped.
		if (Cone.Angle < 180.f)
		{
			// Rounding can push the dot product slightly past 1, where Acos has no valid result,
			// hence the clamp.
			const float AngleDegrees =
				FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(Forward | HV::SafeUnitVector(Delta), -1.f, 1.f)));
			if (AngleDegrees > Cone.Angle)
			{
				continue;
			}
		}
		bPerceivedTarget = true;
		// Overlapping cones do not add up: sensitivities 0.3 and 0.8 give 0.8. A matching cone
		// with sensitivity 0 still sets bPerceivedTarget, so the flag and the result must be read
		// separately.
		Result = FMath::Max(Result, Cone.Sensitivity);
	}
	return Result;
}

// Radii of 0.5 and 1.2 with a BaseRange of 1000 give 1200. A profile without cones gives 0.
float UEnemyAwarenessProfile::GetRealMaxRangeForProfile(float BaseRange) const
{
	float LargestRadius = 0.f;
	for (const FHV_AwarenessCone& Cone : AggroCones)
	{
		LargestRadius = FMath::Max(LargestRadius, Cone.Radius);
	}
	return LargestRadius * BaseRange;
}
