#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Jiggle/HV_JiggleSimulation.h"
#include "Jiggle/VQ_BoneForwardAxis.h"
#include "Jiggle/VQ_JiggleBonePhysicsSettings.h"
#include "Jiggle/VQ_PlanarConstraint.h"

/**
 * Makes the component, and everything attached below it, sway like a loose
 * part: it simulates the tip of a virtual bone of DummyBoneLength along
 * BoneForwardAxis and turns the component each tick so that the axis points at
 * the tip. Only the world rotation changes; location and scale follow the
 * attachment. Ticks every frame on the game thread.
 */
UCLASS(Blueprintable, meta = (BlueprintSpawnableComponent))
class WRENHOLLOW_API UHV_JiggleComponent : public USceneComponent
{
	DECLARE_UCLASS(UHV_JiggleComponent, USceneComponent)
public:
	UHV_JiggleComponent();

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVQ_JiggleBonePhysicsSettings PhysicsSettings;

	/** Length of the virtual bone. */
	UPROPERTY(EditAnywhere)
	float DummyBoneLength = 10.f;

	/** Larger per-frame moves of the rest point (local units) are not followed. */
	UPROPERTY(EditAnywhere)
	float TeleportDistanceThreshold = 10.f;

	/** Acceleration applied to the tip. */
	UPROPERTY(EditAnywhere)
	FVector Gravity = FVector::ZeroVector;

	/** Samples the scene's wind. */
	UPROPERTY(EditAnywhere)
	bool bEnableWind = false;

	UPROPERTY(EditAnywhere)
	float WindScale = 1.f;

	/** Factor on the wind velocity. */
	UPROPERTY(EditAnywhere)
	float TargetFramerate = 60.f;

	/** Holds StartingRelativeLocation instead of simulating. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDisablePhysics = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EVQ_PlanarConstraint PlanarConstraint = EVQ_PlanarConstraint::None;

	/** The relative transform at start (recorded at BeginPlay). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FTransform StartingRelativeLocation;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EVQ_BoneForwardAxis BoneForwardAxis = EVQ_BoneForwardAxis::Y_Negative;

	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	/** The simulation state (tip, rest pose, previous frame); for inspection. */
	const FHV_JiggleSimulation& GetSimulation() const { return Simulation; }

private:
	FHV_JiggleTuning MakeTuning() const;

	FHV_JiggleSimulation Simulation;
};
