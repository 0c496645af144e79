// A view of the scene, as game code builds and reads it: the projection data
// of a player's view, the view family a view belongs to and the view's
// matrices and frustum. Views use the engine's axes: world X (forward), Y
// (right) and Z (up) become view Z, X and Y through the axis swap that
// MakeViewRotationMatrix applies. Left out: drawing, show-flag contents, view
// states, stereo passes and post-process settings.
#pragma once

#include "CoreMinimal.h"
#include "ConvexVolume.h"

class FRenderTarget;
class FSceneInterface;

/** Which eye a view is for; the game draws full views only. */
enum EStereoscopicPass
{
	eSSP_FULL,
	eSSP_LEFT_EYE,
	eSSP_RIGHT_EYE,
};

/** The world-to-view rotation of a camera turned by ViewRotation, with the engine's axis swap. */
ENGINE_API FMatrix MakeViewRotationMatrix(const FRotator& ViewRotation);

/** Where a view looks from, how it is turned and how it projects. */
struct ENGINE_API FSceneViewProjectionData
{
	FVector ViewOrigin = FVector::ZeroVector;
	/** World to view rotation, axis swap included. */
	FMatrix ViewRotationMatrix;
	FMatrix ProjectionMatrix;

	/** Translation to the origin, then the view rotation, then the projection. */
	FMatrix ComputeViewProjectionMatrix() const;
};

/** The engine's show flags; only their existence is modelled. */
struct FEngineShowFlags
{
};

/** Views drawn together into one render target. */
class ENGINE_API FSceneViewFamily
{
public:
	struct ConstructionValues
	{
		ConstructionValues(const FRenderTarget* InRenderTarget, FSceneInterface* InScene,
						   const FEngineShowFlags& InEngineShowFlags)
			: RenderTarget(InRenderTarget), Scene(InScene), EngineShowFlags(InEngineShowFlags)
		{
		}

		ConstructionValues& SetWorldTimes(float InCurrentWorldTime, float InDeltaWorldTime, float InCurrentRealTime)
		{
			CurrentWorldTime = InCurrentWorldTime;
			DeltaWorldTime = InDeltaWorldTime;
			CurrentRealTime = InCurrentRealTime;
			return *this;
		}

		ConstructionValues& SetRealtimeUpdate(bool bValue)
		{
			bRealtimeUpdate = bValue;
			return *this;
		}

		const FRenderTarget* RenderTarget;
		FSceneInterface* Scene;
		FEngineShowFlags EngineShowFlags;
		float CurrentWorldTime = 0.f;
		float DeltaWorldTime = 0.f;
		float CurrentRealTime = 0.f;
		bool bRealtimeUpdate = false;
	};

	explicit FSceneViewFamily(const ConstructionValues& Values);

	const FRenderTarget* RenderTarget;
	FSceneInterface* Scene;
	FEngineShowFlags EngineShowFlags;
	float CurrentWorldTime;
	float DeltaWorldTime;
	float CurrentRealTime;
	bool bRealtimeUpdate;
	/** The family's views; a FSceneViewFamilyContext owns them. */
	TArray<const class FSceneView*> Views;
};

/** A view family that owns the views added to it, freeing them with itself. */
class ENGINE_API FSceneViewFamilyContext : public FSceneViewFamily
{
public:
	explicit FSceneViewFamilyContext(const ConstructionValues& Values) : FSceneViewFamily(Values) {}
	FSceneViewFamilyContext(const FSceneViewFamilyContext&) = delete;
	FSceneViewFamilyContext& operator=(const FSceneViewFamilyContext&) = delete;
	~FSceneViewFamilyContext();
};

/** The matrices of a view. */
struct ENGINE_API FViewMatrices
{
	const FMatrix& GetViewMatrix() const { return ViewMatrix; }
	const FMatrix& GetProjectionMatrix() const { return ProjectionMatrix; }
	const FMatrix& GetViewProjectionMatrix() const { return ViewProjectionMatrix; }
	const FVector& GetViewOrigin() const { return ViewOrigin; }

	FMatrix ViewMatrix;
	FMatrix ProjectionMatrix;
	FMatrix ViewProjectionMatrix;
	FVector ViewOrigin = FVector::ZeroVector;
};

/** What a view is made from: its projection data and its family. */
struct FSceneViewInitOptions : public FSceneViewProjectionData
{
	const FSceneViewFamily* ViewFamily = nullptr;
};

/** One view: its matrices and the frustum culling uses (no near plane). */
class ENGINE_API FSceneView
{
public:
	explicit FSceneView(const FSceneViewInitOptions& InitOptions);

	const FSceneViewFamily* Family;
	FViewMatrices ViewMatrices;
	FConvexVolume ViewFrustum;
};
