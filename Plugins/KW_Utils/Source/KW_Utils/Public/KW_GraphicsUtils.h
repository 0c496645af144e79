#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class UPrimitiveComponent;
class UTextureRenderTarget2D;

/**
 * Small rendering helpers for scripts: reading one float of a primitive's
 * custom primitive data (current or default), resizing a render target and
 * waiting for a render target's texture to exist on the rendering side.
 * Game thread only.
 */
UCLASS()
class KW_UTILS_API UKW_GraphicsUtils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_GraphicsUtils, UBlueprintFunctionLibrary)
public:
	/** Value = the current custom primitive data at Index; false and 0 without a component or for an index out of
	 * range. */
	UFUNCTION(BlueprintCallable)
	static bool GetCustomPrimitiveData(UPrimitiveComponent* Comp, int32 Index, float& Value);

	/** As GetCustomPrimitiveData, on the component's default custom primitive data. */
	UFUNCTION(BlueprintCallable)
	static bool GetDefaultCustomPrimitiveData(UPrimitiveComponent* Comp, int32 Index, float& Value);

	/**
	 * Resizes RT (nothing when the size is unchanged). Nothing for a null
	 * target or a size of 0 or less, which no render target can have.
	 */
	UFUNCTION(BlueprintCallable)
	static void ResizeRenderTarget(UTextureRenderTarget2D* RT, int32 SizeX, int32 SizeY);

	/**
	 * Blocks until RT's texture exists on the rendering side, checking up to
	 * 1000 times 1 ms apart (about one second at most), then returns whatever
	 * the outcome. Returns at once for a null target.
	 */
	UFUNCTION(BlueprintCallable)
	static void WaitForRTToBeReady(UTextureRenderTarget2D* RT);
};
