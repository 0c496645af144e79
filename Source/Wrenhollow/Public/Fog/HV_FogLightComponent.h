#pragma once

#include "Components/StaticMeshComponent.h"
#include "CoreMinimal.h"

class AHV_FogProcessor;
struct FConvexVolume;

/**
 * A mesh that punches light into the fog. It registers with the first fog
 * processor of its world, which drives it every frame (UpdateFogVisibility)
 * and draws it while it is among the nearest wanted lights. The mesh itself is
 * not drawn in the main pass. Scripts subclass it and copy their properties to
 * their materials in SyncProperties.
 */
UCLASS(Abstract, Blueprintable)
class WRENHOLLOW_API UHV_FogLightComponent : public UStaticMeshComponent
{
	DECLARE_UCLASS(UHV_FogLightComponent, UStaticMeshComponent)
public:
	UHV_FogLightComponent();

	/** Raised at the end of OnRegister; scripts only. */
	UFUNCTION(BlueprintImplementableEvent)
	void SyncProperties();

	/**
	 * The frame's step, run by the processor: the distance fade, culling (not
	 * visible, too faint, owner hidden, beyond MaxDrawDist or outside Frustum),
	 * the fade towards 1 while drawn within the budget, else towards 0, and
	 * whether the light wants to be drawn.
	 */
	void UpdateFogVisibility(float DeltaSeconds, const FConvexVolume& Frustum, const FVector& CameraLocation);

	/** World scale X times BaseRadius. */
	float GetLightRadius() const;

	/** Whether the sphere of the component's bounds radius at its location meets Frustum. */
	bool IsInFrustum(const FConvexVolume& Frustum) const;

	/** The processor this light registered with; null when none was found. */
	UPROPERTY(Transient)
	AHV_FogProcessor* OwningProcessor = nullptr;

	/** Beyond this distance the light is culled; the distance fade ends here. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MaxDrawDist = 5000.f;

	/** Handed to the fog material as the light's exponent. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float LightExponent = 1.f;

	/** The current fade-in/out factor, driven by the processor. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Fade = 1.f;

	bool bWithinLightBudget = true;
	bool bInVisibleLights = false;
	bool bFadedOut = false;
	bool bWantsDraw = false;
	bool bCulled = false;
	/** The light's radius at world scale 1. */
	float BaseRadius = 50.f;
	/** 1 up to the fade start, falling to 0 at MaxDrawDist. */
	float DistanceFade = 1.f;

	void OnRegister() override;
	void BeginPlay() override;
	void DestroyComponent(bool bPromoteChildren = false) override;
	void OnComponentCreated() override;
	void OnVisibilityChanged() override;
	void OnHiddenInGameChanged() override;

protected:
	/** Strength; 0.001 or less culls the light. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Opacity = 1.f;

	/** Negates the strength handed to the material. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool InvertFogMask = false;

private:
	friend class AHV_FogProcessor;

	/** Finds the world's first fog processor and joins its lights. */
	void RegisterWithProcessor();

	/** Joins (at full fade) or leaves the processor's lights as the component is shown or hidden. */
	void HandleVisibilityChanged();

	/** Sets DistanceFade for a light D away from the camera. */
	void UpdateDistanceFade(float Distance);

	bool ShouldCull(const FConvexVolume& Frustum, float Distance) const;
};
