/*
 * Gives Blueprints a canvas sized to a render target. The begin call fills in the canvas, its size
 * and a context that ties canvas and target together; the context is then meant for the matching
 * end call.
 */
#include "Kismet/KismetRenderingLibrary.h"

#include "Engine/Canvas.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"

IMPLEMENT_USTRUCT(FDrawToRenderTargetContext, "/Script/Engine") {}

IMPLEMENT_UCLASS(UKismetRenderingLibrary, "/Script/Engine")
{
	Builder.Function(
		TEXT("BeginDrawCanvasToRenderTarget"), &UKismetRenderingLibrary::BeginDrawCanvasToRenderTarget,
		FUNC_BlueprintCallable,
		{TEXT("WorldContextObject"), TEXT("TextureRenderTarget"), TEXT("Canvas"), TEXT("Size"), TEXT("Context")});
	Builder.Function(TEXT("EndDrawCanvasToRenderTarget"), &UKismetRenderingLibrary::EndDrawCanvasToRenderTarget,
					 FUNC_BlueprintCallable, {TEXT("WorldContextObject"), TEXT("Context")});
}

void UKismetRenderingLibrary::BeginDrawCanvasToRenderTarget(UObject* WorldContextObject,
															UTextureRenderTarget2D* TextureRenderTarget,
															UCanvas*& Canvas, FVector2D& Size,
															FDrawToRenderTargetContext& Context)
{
	// Outputs are cleared first, so an early return leaves a null canvas, a zero size and an empty
	// context, not values from an earlier call.
	Canvas = nullptr;
	Size = FVector2D::ZeroVector;
	Context = FDrawToRenderTargetContext();
	UWorld* const World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	// A target whose resource has not been created is refused just like a null one.
	if (World == nullptr || TextureRenderTarget == nullptr || TextureRenderTarget->GetResource() == nullptr)
	{
		return;
	}
	// The canvas is obtained from the world, not created here, and Init fits it to this target's
	// dimensions.
	Canvas = World->GetCanvasForDrawMaterialToRenderTarget();
	Canvas->Init(TextureRenderTarget->SizeX, TextureRenderTarget->SizeY);
	Size = FVector2D(float(TextureRenderTarget->SizeX), float(TextureRenderTarget->SizeY));
	Context.RenderTarget = TextureRenderTarget;
	Context.Canvas = Canvas;
}

void UKismetRenderingLibrary::EndDrawCanvasToRenderTarget(UObject* WorldContextObject,
														  const FDrawToRenderTargetContext& Context)
{
	// The recorded calls stay on the canvas for inspection until the next begin.
}
