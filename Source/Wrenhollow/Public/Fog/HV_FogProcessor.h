#pragma once

#include "CoreMinimal.h"
#include "Fog/HV_FrustumContainer.h"
#include "GameFramework/Actor.h"

class UHV_FogLightComponent;
class UMaterialInterface;
class UMaterialParameterCollection;
class UTextureRenderTarget2D;

/**
 * The level's fog processor. Every frame it updates every registered fog
 * light's visibility and fades, keeps the nearest wanted lights (at most
 * HV.MaxFogLights, clamped to 1-64) in VisibleLights with smooth hand-over,
 * writes them to the world's instance of Params ("DrawCount" and two vectors
 * per slot) and redraws LightTarget with RTDataMaterialBase. Placed as a
 * script subclass with the assets filled in; lights register themselves.
 */
UCLASS(Abstract, Blueprintable)
class WRENHOLLOW_API AHV_FogProcessor : public AActor
{
	DECLARE_UCLASS(AHV_FogProcessor, AActor)
public:
	AHV_FogProcessor();

	/** The light budget: HV.MaxFogLights clamped to 1-64, read at every call. */
	static int32 GetLightBudget();

	/** Writes "DrawCount", selects the drawn lights and redraws LightTarget. */
	void UpdateFogLights(float DeltaSeconds, const FVector& CameraLocation, const FHV_FrustumContainer& Frustum);

	/** Updates every registered light against Frustum, a copy taken for this pass, and rebuilds the drawn set. */
	void SelectFogLights(float DeltaSeconds, const FVector& CameraLocation, const FConvexVolume& Frustum);

	/** Writes "DrawCount" and the position and parameter vectors of every slot of the budget. */
	void WriteFogParameters();

	/** Takes Light out of VisibleLights (every occurrence, order kept) and clears its flag. */
	void RemoveVisibleLight(UHV_FogLightComponent* Light);

	const TArray<UHV_FogLightComponent*>& GetFogLightComps() const { return FogLightComps; }
	const TArray<UHV_FogLightComponent*>& GetVisibleLights() const { return VisibleLights; }

	/** Render target redrawn every frame. */
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	UTextureRenderTarget2D* LightTarget = nullptr;

	/** Material drawn over the whole render target; it reads Params. */
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	UMaterialInterface* RTDataMaterialBase = nullptr;

	/** Collection whose world instance receives the light data. */
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	UMaterialParameterCollection* Params = nullptr;

	void Tick(float DeltaSeconds) override;

protected:
	/** Every registered fog light; the lights add and remove themselves. */
	UPROPERTY(VisibleAnywhere, Transient)
	TArray<UHV_FogLightComponent*> FogLightComps;

	/** The lights drawn, in the order they were added. */
	UPROPERTY(VisibleAnywhere, Transient)
	TArray<UHV_FogLightComponent*> VisibleLights;

private:
	friend class UHV_FogLightComponent;

	/** Slots 0-63 carry positions, 64-127 parameters: slot i uses names i and i + 64. */
	static constexpr int32 MaxSlots = 64;

	/** Drops null and pending-kill entries, order kept. */
	static void PurgeDeadLights(TArray<UHV_FogLightComponent*>& Lights);

	/** "Vector0" ... "Vector127", built once. */
	TArray<FName> VectorParameterNames;

	/** The candidates of the current frame; kept to reuse its memory. */
	TArray<UHV_FogLightComponent*> Candidates;
	// The pass's copy of the frustum, kept so that copying it reuses its storage.
	FConvexVolume FrustumCopy;
};
