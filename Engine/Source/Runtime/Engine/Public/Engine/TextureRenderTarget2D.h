// A 2D render target: a size, a clear colour and a resource that the render
// thread initialises. Left out: formats, mips, addressing and reading pixels
// back.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TextureRenderTarget.h"

UCLASS()
class ENGINE_API UTextureRenderTarget2D : public UTextureRenderTarget
{
	DECLARE_UCLASS(UTextureRenderTarget2D, UTextureRenderTarget)
public:
	/** Sets the size and makes the resource for it. */
	void InitAutoFormat(uint32 InSizeX, uint32 InSizeY);

	/**
	 * Nothing when the size is unchanged; otherwise stores the new size and
	 * replaces the resource (UpdateResource).
	 */
	void ResizeTarget(uint32 InSizeX, uint32 InSizeY);

	/** Width in pixels. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	int32 SizeX = 1;

	/** Height in pixels. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	int32 SizeY = 1;

	/** The colour the target is cleared to. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FLinearColor ClearColor = FLinearColor(0.f, 1.f, 0.f, 1.f);

protected:
	/** A resource of SizeX by SizeY; none when either is 0 or less. */
	TSharedPtr<FTextureResource> CreateResource() const override;
};
