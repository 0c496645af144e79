/*
 * Builds the matrices that carry world positions to clip space, and the view objects that hold
 * them. Vectors are rows, so products read left to right: move the eye to the origin, rotate into
 * view axes, project.
 */
#include "SceneView.h"

#include "Math/InverseRotationMatrix.h"
#include "Math/TranslationMatrix.h"

FMatrix MakeViewRotationMatrix(const FRotator& ViewRotation)
{
	// World X, Y, Z to view Z, X, Y.
	const FMatrix AxisSwap(FPlane(0.f, 0.f, 1.f, 0.f), FPlane(1.f, 0.f, 0.f, 0.f), FPlane(0.f, 1.f, 0.f, 0.f),
						   FPlane(0.f, 0.f, 0.f, 1.f));
	// The inverse rotation comes first, while the axes are still the world's. With no rotation,
	// world forward (1, 0, 0) picks the first row of AxisSwap and becomes (0, 0, 1), depth in view
	// space.
	return FInverseRotationMatrix(ViewRotation) * AxisSwap;
}

FMatrix FSceneViewProjectionData::ComputeViewProjectionMatrix() const
{
	return FTranslationMatrix(-ViewOrigin) * ViewRotationMatrix * ProjectionMatrix;
}

FSceneViewFamily::FSceneViewFamily(const ConstructionValues& Values)
	: RenderTarget(Values.RenderTarget), Scene(Values.Scene), EngineShowFlags(Values.EngineShowFlags),
	  CurrentWorldTime(Values.CurrentWorldTime), DeltaWorldTime(Values.DeltaWorldTime),
	  CurrentRealTime(Values.CurrentRealTime), bRealtimeUpdate(Values.bRealtimeUpdate)
{
}

// The context owns the views in its list: they must come from new, and nobody else may delete
// them.
FSceneViewFamilyContext::~FSceneViewFamilyContext()
{
	for (const FSceneView* View : Views)
	{
		delete View;
	}
}

FSceneView::FSceneView(const FSceneViewInitOptions& InitOptions) : Family(InitOptions.ViewFamily)
{
	ViewMatrices.ViewOrigin = InitOptions.ViewOrigin;
	ViewMatrices.ViewMatrix = FTranslationMatrix(-InitOptions.ViewOrigin) * InitOptions.ViewRotationMatrix;
	ViewMatrices.ProjectionMatrix = InitOptions.ProjectionMatrix;
	ViewMatrices.ViewProjectionMatrix = InitOptions.ComputeViewProjectionMatrix();
	// Needs the combined matrix assigned just above, so it has to stay last.
	GetViewFrustumBounds(ViewFrustum, ViewMatrices.ViewProjectionMatrix, false);
}
