// A 2D texture with its pixels held on the CPU side: platform data with one
// or more mips, each a block of bulk data. CreateTransient makes one mip of
// zeroed bytes for run-time textures (avatars, screenshots). Left out:
// streaming, compression, virtual textures and cooking.
#pragma once

#include "CoreMinimal.h"
#include "Engine/ByteBulkData.h"
#include "Engine/Texture.h"
#include "PixelFormat.h"

/** One mip level: its size and bytes. */
struct FTexture2DMipMap
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	FByteBulkData BulkData;
};

/** The texture's pixels: the size and format of mip 0 and every mip. */
struct FTexturePlatformData
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	EPixelFormat PixelFormat = PF_Unknown;
	TArray<FTexture2DMipMap> Mips;
};

UCLASS()
class ENGINE_API UTexture2D : public UTexture
{
	DECLARE_UCLASS(UTexture2D, UTexture)
public:
	/**
	 * A texture outside any package with one mip of InSizeX by InSizeY pixels
	 * of InFormat, all bytes 0, and no resource until UpdateResource. Null for
	 * a size of 0 or less, an unknown format or more than 2^31 - 1 bytes.
	 */
	static UTexture2D* CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat = PF_B8G8R8A8,
									   const FName InName = NAME_None);

	~UTexture2D() override;

	/** Width of mip 0; 0 without platform data. */
	int32 GetSizeX() const { return PlatformData != nullptr ? PlatformData->SizeX : 0; }
	/** Height of mip 0; 0 without platform data. */
	int32 GetSizeY() const { return PlatformData != nullptr ? PlatformData->SizeY : 0; }
	EPixelFormat GetPixelFormat() const { return PlatformData != nullptr ? PlatformData->PixelFormat : PF_Unknown; }

	/** The pixels; owned by the texture, null for a texture that has none. */
	FTexturePlatformData* PlatformData = nullptr;

protected:
	/** A resource of mip 0's size; none without platform data. */
	TSharedPtr<FTextureResource> CreateResource() const override;
};
