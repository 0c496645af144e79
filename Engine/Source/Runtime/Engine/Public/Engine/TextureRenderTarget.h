// The base of textures that are drawn into at run time. Left out: gamma,
// mip generation and the render-target formats.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"

UCLASS(Abstract)
class ENGINE_API UTextureRenderTarget : public UTexture
{
	DECLARE_UCLASS(UTextureRenderTarget, UTexture)
};
