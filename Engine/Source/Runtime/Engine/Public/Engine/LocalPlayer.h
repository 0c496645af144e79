// A player on this machine; owns the local-player subsystems and plays
// through its player controller, seen through its viewport client. Left out:
// split screen and stereo views.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "Engine/Player.h"
#include "SceneView.h"

class FViewport;
class UGameViewportClient;

/** Which field of view a view keeps when the viewport's aspect ratio changes. */
UENUM()
enum EAspectRatioAxisConstraint : int
{
	/** The field of view spans the height. */
	AspectRatio_MaintainYFOV,
	/** The field of view spans the width. */
	AspectRatio_MaintainXFOV,
	/** The field of view spans the longer side. */
	AspectRatio_MajorAxisFOV,
	AspectRatio_MAX,
};

UCLASS(Config = Engine, Transient)
class ENGINE_API ULocalPlayer : public UPlayer
{
	DECLARE_UCLASS(ULocalPlayer, UPlayer)
public:
	/** Creates the local-player subsystems. */
	virtual void PlayerAdded();

	/** Deinitialises the local-player subsystems. */
	virtual void PlayerRemoved();

	/**
	 * The player's view through Viewport: from the camera manager's point of
	 * view at its last update (location, rotation, and field of view across
	 * the side AspectRatioAxisConstraint says), with a near plane of 10 and no
	 * far plane. False without a viewport of some size, a controller or its
	 * camera manager.
	 */
	bool GetProjectionData(FViewport* Viewport, EStereoscopicPass StereoPass,
						   FSceneViewProjectionData& ProjectionData) const;

	/**
	 * The player's view for ViewFamily, built from GetProjectionData and added
	 * to the family's views (a FSceneViewFamilyContext frees them); OutViewLocation and OutViewRotation receive
	 * the camera's pose. Null (outputs untouched) when there is no projection.
	 */
	virtual FSceneView* CalcSceneView(FSceneViewFamily* ViewFamily, FVector& OutViewLocation,
									  FRotator& OutViewRotation, FViewport* Viewport,
									  EStereoscopicPass StereoPass = eSSP_FULL);

	/** The subsystem of class T (or of a subclass of T), or null. */
	template <typename T>
	T* GetSubsystem() const
	{
		return SubsystemCollection.GetSubsystem<T>();
	}

	/** The platform controller (player slot) whose devices this player uses; 0 for the first player. */
	int32 GetControllerId() const { return ControllerId; }
	void SetControllerId(int32 NewControllerId) { ControllerId = NewControllerId; }

	/** The client of the window this player is seen in; null without a window. */
	UPROPERTY()
	UGameViewportClient* ViewportClient = nullptr;

	/** Which field of view the player's view keeps. */
	UPROPERTY(Config)
	TEnumAsByte<EAspectRatioAxisConstraint> AspectRatioAxisConstraint = AspectRatio_MaintainXFOV;

private:
	FSubsystemCollection<ULocalPlayerSubsystem> SubsystemCollection;
	int32 ControllerId = 0;
};
