/*
 * Builds the projection and the scene view for a local player from the cached camera view and the
 * viewport size. CalcSceneView relies on GetProjectionData for both the matrices and the validity
 * checks, then adds the new view to the family.
 */
#include "Camera/PlayerCameraManager.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "Math/PerspectiveMatrix.h"
#include "UnrealClient.h"

namespace
{
/** The engine's near clipping plane, in world units. */
constexpr float NearClippingPlane = 10.f;
} // namespace

bool ULocalPlayer::GetProjectionData(FViewport* Viewport, EStereoscopicPass StereoPass,
									 FSceneViewProjectionData& ProjectionData) const
{
	const APlayerCameraManager* const Camera =
		PlayerController != nullptr ? PlayerController->PlayerCameraManager : nullptr;
	if (Viewport == nullptr || Camera == nullptr)
	{
		return false;
	}
	const FIntPoint Size = Viewport->GetSizeXY();
	if (Size.X <= 0 || Size.Y <= 0)
	{
		return false;
	}
	const FMinimalViewInfo& View = Camera->GetCameraCachePOV();
	// The clamp keeps the half angle above zero and below 90 degrees, where the tangent has no
	// finite value.
	const float HalfFOV = FMath::DegreesToRadians(FMath::Clamp(View.FOV, 0.001f, 179.9f) * 0.5f);
	const float Width = float(Size.X);
	const float Height = float(Size.Y);
	// With the major axis setting, a square viewport counts as wide. When the angle spans the
	// height, 90 degrees at 1920 by 1080 gives atan(1 * 1.778), about 60.6 degrees for the
	// horizontal half.
	const bool bFOVAcrossHeight = AspectRatioAxisConstraint == AspectRatio_MaintainYFOV ||
								  (AspectRatioAxisConstraint == AspectRatio_MajorAxisFOV && Height > Width);
	// The matrix takes the horizontal half angle; a vertical one is widened by the aspect ratio.
	const float HalfFOVX = bFOVAcrossHeight ? FMath::Atan(FMath::Tan(HalfFOV) * Width / Height) : HalfFOV;
	ProjectionData.ViewOrigin = View.Location;
	ProjectionData.ViewRotationMatrix = MakeViewRotationMatrix(View.Rotation);
	ProjectionData.ProjectionMatrix = FReversedZPerspectiveMatrix(HalfFOVX, Width, Height, NearClippingPlane);
	return true;
}

FSceneView* ULocalPlayer::CalcSceneView(FSceneViewFamily* ViewFamily, FVector& OutViewLocation,
										FRotator& OutViewRotation, FViewport* Viewport, EStereoscopicPass StereoPass)
{
	FSceneViewInitOptions Options;
	if (ViewFamily == nullptr || !GetProjectionData(Viewport, StereoPass, Options))
	{
		return nullptr;
	}
	// The controller and camera were checked by GetProjectionData, so they can be used directly
	// here.
	const FMinimalViewInfo& View = PlayerController->PlayerCameraManager->GetCameraCachePOV();
	OutViewLocation = View.Location;
	OutViewRotation = View.Rotation;
	Options.ViewFamily = ViewFamily;
	FSceneView* const SceneView = new FSceneView(Options);
	ViewFamily->Views.Add(SceneView);
	return SceneView;
}
