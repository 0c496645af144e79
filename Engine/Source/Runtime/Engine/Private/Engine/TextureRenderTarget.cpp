/*
 * Registers the render target base class, abstract and without properties here.
 */
#include "Engine/TextureRenderTarget.h"

IMPLEMENT_UCLASS(UTextureRenderTarget, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}
