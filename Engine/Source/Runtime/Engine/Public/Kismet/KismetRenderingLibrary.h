// Script functions for drawing into render targets through a canvas. The
// canvas records its draw calls (Engine/Canvas.h); nothing is rasterised.
// Left out: clearing, reading pixels back, exporting and creating render
// targets.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class UCanvas;
class UTextureRenderTarget2D;

/** What a BeginDrawCanvasToRenderTarget hands to its EndDrawCanvasToRenderTarget. */
USTRUCT(BlueprintType)
struct ENGINE_API FDrawToRenderTargetContext
{
	DECLARE_USTRUCT(FDrawToRenderTargetContext)

	UTextureRenderTarget2D* RenderTarget = nullptr;
	UCanvas* Canvas = nullptr;
};

UCLASS()
class ENGINE_API UKismetRenderingLibrary : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKismetRenderingLibrary, UBlueprintFunctionLibrary)
public:
	/**
	 * Starts drawing into TextureRenderTarget: Canvas is the world's canvas for
	 * render targets, cleared of earlier calls and sized to the target, and
	 * Size the target's size. Without a world, a target or the target's
	 * resource Canvas is null, Size (0, 0) and nothing is drawn.
	 */
	UFUNCTION(BlueprintCallable)
	static void BeginDrawCanvasToRenderTarget(UObject* WorldContextObject, UTextureRenderTarget2D* TextureRenderTarget,
											  UCanvas*& Canvas, FVector2D& Size, FDrawToRenderTargetContext& Context);

	/** Ends the drawing Context started; nothing for an empty context. */
	UFUNCTION(BlueprintCallable)
	static void EndDrawCanvasToRenderTarget(UObject* WorldContextObject, const FDrawToRenderTargetContext& Context);
};
