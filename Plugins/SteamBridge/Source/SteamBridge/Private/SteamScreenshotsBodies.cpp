// The functions of USteamScreenshots with their own algorithm; the others are generated from the tables.
#include "SteamScreenshots.h"

#include "Engine/Texture2D.h"

FScreenshotHandle USteamScreenshots::WriteScreenshot(UTexture2D* Image) const
{
	ISteamScreenshots* const Interface = SteamScreenshots();
	const FTexturePlatformData* const PlatformData = Image != nullptr ? Image->PlatformData : nullptr;
	if (Interface == nullptr || PlatformData == nullptr || PlatformData->Mips.Num() == 0)
	{
		return FScreenshotHandle();
	}
	// Steam reads width x height tightly packed 24-bit RGB pixels: the mip must hold at least that
	// many bytes, which are passed as the texture stores them.
	const FByteBulkData& BulkData = PlatformData->Mips[0].BulkData;
	const int64 ByteCount = BulkData.GetBulkDataSize();
	if (PlatformData->SizeX <= 0 || PlatformData->SizeY <= 0 ||
		ByteCount < int64(PlatformData->SizeX) * PlatformData->SizeY * 3 || ByteCount > UINT32_MAX)
	{
		return FScreenshotHandle();
	}
	const void* const Pixels = BulkData.LockReadOnly();
	const ScreenshotHandle Handle = Interface->WriteScreenshot(
		const_cast<void*>(Pixels), static_cast<uint32>(ByteCount), PlatformData->SizeX, PlatformData->SizeY);
	BulkData.Unlock();
	return FScreenshotHandle(Handle);
}
