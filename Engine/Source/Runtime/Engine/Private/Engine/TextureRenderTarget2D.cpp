/*
 * Sizes a 2D render target and rebuilds its resource to match. InitAutoFormat stores the size and
 * calls UpdateResource, which reaches CreateResource below.
 */
#include "Engine/TextureRenderTarget2D.h"

#include "TextureResource.h"

IMPLEMENT_UCLASS(UTextureRenderTarget2D, "/Script/Engine")
{
	Builder.Property(TEXT("SizeX"), &UTextureRenderTarget2D::SizeX,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("SizeY"), &UTextureRenderTarget2D::SizeY,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("ClearColor"), &UTextureRenderTarget2D::ClearColor,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

void UTextureRenderTarget2D::InitAutoFormat(uint32 InSizeX, uint32 InSizeY)
{
	SizeX = int32(InSizeX);
	SizeY = int32(InSizeY);
	UpdateResource();
}

void UTextureRenderTarget2D::ResizeTarget(uint32 InSizeX, uint32 InSizeY)
{
	// An unchanged size returns early, so the existing resource is kept.
	if (uint32(SizeX) == InSizeX && uint32(SizeY) == InSizeY)
	{
		return;
	}
	InitAutoFormat(InSizeX, InSizeY);
}

TSharedPtr<FTextureResource> UTextureRenderTarget2D::CreateResource() const
{
	// A size not yet set, or one that turned negative in the cast to int32, gives no resource.
	if (SizeX <= 0 || SizeY <= 0)
	{
		return nullptr;
	}
	return MakeShared<FTextureResource>(uint32(SizeX), uint32(SizeY));
}
