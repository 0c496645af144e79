/*
 * Creates transient 2D textures with a single mip, and makes their render resource from the stored
 * size.
 */
#include "Engine/Texture2D.h"

#include "TextureResource.h"
#include "UObject/Package.h"

#include <cstdint>

IMPLEMENT_UCLASS(UTexture2D, "/Script/Engine") {}

UTexture2D* UTexture2D::CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, const FName InName)
{
	const int32 BytesPerPixel = GetPixelFormatBytes(InFormat);
	// Widened to 64 bits before multiplying: 32768 by 16384 at 4 bytes is 2147483648, one more
	// than INT32_MAX, and is refused. A format of unknown size is refused too.
	if (InSizeX <= 0 || InSizeY <= 0 || BytesPerPixel == 0 || int64(InSizeX) * InSizeY * BytesPerPixel > INT32_MAX)
	{
		return nullptr;
	}
	UTexture2D* const Texture = NewObject<UTexture2D>(GetTransientPackage(), InName, RF_Transient);
	Texture->PlatformData = new FTexturePlatformData();
	Texture->PlatformData->SizeX = InSizeX;
	Texture->PlatformData->SizeY = InSizeY;
	Texture->PlatformData->PixelFormat = InFormat;
	FTexture2DMipMap& Mip = Texture->PlatformData->Mips.AddDefaulted_GetRef();
	Mip.SizeX = InSizeX;
	Mip.SizeY = InSizeY;
	Mip.BulkData.Lock(LOCK_READ_WRITE);
	// Only sizes the storage; no pixel values are written here.
	Mip.BulkData.Realloc(int64(InSizeX) * InSizeY * BytesPerPixel);
	Mip.BulkData.Unlock();
	return Texture;
}

UTexture2D::~UTexture2D()
{
	// The texture owns its platform data, allocated in CreateTransient.
	delete PlatformData;
}

TSharedPtr<FTextureResource> UTexture2D::CreateResource() const
{
	if (GetSizeX() <= 0 || GetSizeY() <= 0)
	{
		return nullptr;
	}
	return MakeShared<FTextureResource>(uint32(GetSizeX()), uint32(GetSizeY()));
}
