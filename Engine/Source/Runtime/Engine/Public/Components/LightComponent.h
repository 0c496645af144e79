// A light as the world layer sees it (stand-in): the distance fields that
// decide when it is drawn. Lighting itself is the renderer's.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

UCLASS(Abstract)
class ENGINE_API ULightComponent : public USceneComponent
{
	DECLARE_UCLASS(ULightComponent, USceneComponent)
public:
	/** Beyond this distance the light is not drawn; 0 draws it at any distance. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float MaxDrawDistance = 0.0f;

	/** The range over which the light fades out before MaxDrawDistance. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float MaxDistanceFadeRange = 0.0f;
};
