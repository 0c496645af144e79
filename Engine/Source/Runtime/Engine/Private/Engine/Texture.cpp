/*
 * Manages a texture's render resource: an update drops the old one before creating the next, and
 * destruction releases it. The base class creates none; subclasses override CreateResource.
 */
#include "Engine/Texture.h"

#include "RenderingThread.h"
#include "TextureResource.h"

IMPLEMENT_UCLASS(UTexture, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Property(TEXT("NeverStream"), &UTexture::NeverStream, CPF_Edit);
}

void UTexture::UpdateResource()
{
	++UpdateResourceCount;
	ReleaseResource();
	Resource = CreateResource();
	BeginInitResource(Resource);
}

void UTexture::ReleaseResource()
{
	Resource.Reset();
}

void UTexture::BeginDestroy()
{
	ReleaseResource();
	Super::BeginDestroy();
}

TSharedPtr<FTextureResource> UTexture::CreateResource() const
{
	return nullptr;
}
