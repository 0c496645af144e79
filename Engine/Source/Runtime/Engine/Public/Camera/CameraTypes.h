// The camera's view description and the spaces a camera shake can play in.
//
// Models the engine's FMinimalViewInfo (location, rotation, field of view)
// and ECameraShakePlaySpace. Leaves out projection modes, post-process
// settings and aspect ratio.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** The space a camera shake's offsets are applied in. */
UENUM(BlueprintType)
enum class ECameraShakePlaySpace : uint8
{
	CameraLocal,
	World,
	UserDefined,
};

/** What a camera sees from: the point of view. */
USTRUCT(BlueprintType)
struct ENGINE_API FMinimalViewInfo
{
	DECLARE_USTRUCT(FMinimalViewInfo)

	bool operator==(const FMinimalViewInfo& Other) const = default;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector Location = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FRotator Rotation = FRotator::ZeroRotator;

	/** Horizontal field of view in degrees. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FOV = 90.0f;
};
