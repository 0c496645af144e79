// A brush: how a widget draws an image. Models the engine's FSlateBrush as
// data only (the image resource, its size and tint) so that assets can hold
// one. Leaves out drawing, margins, tiling, mirroring and the resource handle.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;

USTRUCT(BlueprintType)
struct SLATECORE_API FSlateBrush
{
	DECLARE_USTRUCT(FSlateBrush)

	/** Size of the image in slate units. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector2D ImageSize = FVector2D(32.0f, 32.0f);

	/** Tint of the image. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor TintColor = FLinearColor::White;

	/** The texture or material drawn; none draws nothing. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UObject* ResourceObject = nullptr;

	bool operator==(const FSlateBrush& Other) const = default;
};
