// A place in the world that camera shakes can start from.
//
// Stand-in for the engine's UCameraShakeSourceComponent: the shake class and
// attenuation radii are kept for the camera manager and content; the
// attenuation itself is not applied.
#pragma once

#include "Camera/CameraShakeBase.h"
#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

UCLASS(ClassGroup = Camera, meta = (BlueprintSpawnableComponent))
class ENGINE_API UCameraShakeSourceComponent : public USceneComponent
{
	DECLARE_UCLASS(UCameraShakeSourceComponent, USceneComponent)
public:
	/** Full-strength radius around the source. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float InnerAttenuationRadius = 100.0f;

	/** Radius beyond which the shake is not felt. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float OuterAttenuationRadius = 1000.0f;

	/** The shake this source plays by default. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSubclassOf<UCameraShakeBase> CameraShake;

	UPROPERTY(EditAnywhere)
	bool bAutoStart = false;
};
