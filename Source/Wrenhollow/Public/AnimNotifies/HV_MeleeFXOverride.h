#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

class UNiagaraSystem;

/** A script's change to one spawn of a Niagara notify: another system and a placement added to the notify's. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_MeleeFXOverride
{
	DECLARE_USTRUCT(FHV_MeleeFXOverride)

	/** The override applies. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bEnabled = false;

	/** The system spawned instead of the notify's template; none keeps the template. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UNiagaraSystem* FXOverride = nullptr;

	/** Not read by the native code. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FXLifetime = 0.2f;

	/** Added to the notify's offsets and multiplied into its scale. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FTransform FXOffset = FTransform::Identity;

	/** Not read by the native code. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor FXColor1 = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);

	/** Not read by the native code. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor FXColor2 = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
};
