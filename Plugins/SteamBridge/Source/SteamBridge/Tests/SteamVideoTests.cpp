// The video wrapper's two-call OPF text and the screenshots wrapper's arguments and texture writes.
#include "SteamBridgeTestFixture.h"

#include "Engine/Texture2D.h"
#include "SteamScreenshots.h"
#include "SteamVideo.h"

#include <cstring>
#include <vector>

namespace
{
// Checks two wrappers: the video one, which asks for a text's size before fetching it, and the
// screenshot one, which hands a texture's first mip to Steam. Programmed writers and return values
// act as Steam, and the call log shows what arrived and how often. TextureWithMip builds textures
// whose byte count need not fit their format, so the size rules can be tested at their limits.
// LastArg reads the newest logged call only.
class SteamVideoFunctions : public FSteamBridgeTest
{
protected:
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}
};

/** A texture of Width x Height pixels whose one mip holds ByteCount numbered bytes (whatever its format says). */
UTexture2D* TextureWithMip(int32 Width, int32 Height, int64 ByteCount)
{
	UTexture2D* const Texture = NewObject<UTexture2D>();
	Texture->PlatformData = new FTexturePlatformData();
	Texture->PlatformData->SizeX = Width;
	Texture->PlatformData->SizeY = Height;
	Texture->PlatformData->PixelFormat = PF_B8G8R8A8;
	FTexture2DMipMap& Mip = Texture->PlatformData->Mips.AddDefaulted_GetRef();
	Mip.SizeX = Width;
	Mip.SizeY = Height;
	// Bulk data has to be locked before it can be resized or written, and unlocked again before
	// another user can lock it.
	Mip.BulkData.Lock(LOCK_READ_WRITE);
	uint8* const Data = static_cast<uint8*>(Mip.BulkData.Realloc(ByteCount));
	for (int64 Index = 0; Index < ByteCount; ++Index)
	{
		// The numbers wrap at 256 and start at 1, so a buffer of zeros cannot pass for these
		// bytes.
		Data[Index] = static_cast<uint8>(Index * 7 + 1);
	}
	Mip.BulkData.Unlock();
	return Texture;
}

TEST_F(SteamVideoFunctions, TheOPFTextIsAskedForItsSizeFirst)
{
	// The array includes its terminating zero, so its size is 12 bytes of text plus 1, which makes
	// 13.
	const char Text[] = "{\"opf\":\"\xc3\xa9\"}";
	std::vector<int32> Sizes;
	ASSERT_TRUE(Control().SetOutWriter("ISteamVideo::GetOPFStringForApp",
									   [&](const FSteamworksCallArgs& Args)
									   {
										   int32* const Size = Args.Arg<int32*>(2);
										   // The incoming size is recorded before the writer
										   // overwrites it.
										   Sizes.push_back(*Size);
										   char* const Buffer = Args.Arg<char*>(1);
										   // A null buffer marks the size query; with a buffer,
										   // the text is copied up to the capacity given.
										   if (Buffer == nullptr)
										   {
											   *Size = sizeof(Text);
										   }
										   else
										   {
											   std::memcpy(Buffer, Text, FMath::Min<size_t>(*Size, sizeof(Text)));
										   }
										   Args.Result<bool>() = true;
									   }));
	FString OPF = TEXT("old");
	EXPECT_TRUE(USteamVideo::GetSteamVideo()->GetOPFStringForApp(-1, OPF));
	// The first call offers 0 bytes and the second exactly the 13 that Steam asked for.
	EXPECT_EQ(Sizes, (std::vector<int32>{0, static_cast<int32>(sizeof(Text))}));
	EXPECT_PRED2(ExactlyEqual, OPF, TEXT("{\"opf\":\"\u00e9\"}"));
	EXPECT_EQ(LastArg("unVideoAppID")->Text, "4294967295");

	const bool bFalse = false;
	// The writer has to go first, because it would set the result to true itself. After that the
	// programmed false decides, and no size is written.
	ASSERT_TRUE(Control().SetOutWriter("ISteamVideo::GetOPFStringForApp", nullptr));
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamVideo::GetOPFStringForApp", bFalse));
	Control().ClearCallLog();
	EXPECT_FALSE(USteamVideo::GetSteamVideo()->GetOPFStringForApp(5, OPF));
	EXPECT_PRED2(ExactlyEqual, OPF, TEXT("{\"opf\":\"\u00e9\"}")) << "a failed size query keeps the text";
	// One logged call proves that the text is not fetched after a failed size query.
	EXPECT_EQ(Control().GetCallLog().size(), 1u);
}

TEST_F(SteamVideoFunctions, ScreenshotsPassTheSizeAsWidthThenHeight)
{
	USteamScreenshots* const Screenshots = USteamScreenshots::GetSteamScreenshots();
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamScreenshots::AddScreenshotToLibrary", ScreenshotHandle(7)));
	EXPECT_EQ(Screenshots->AddScreenshotToLibrary(TEXT("a.jpg"), TEXT(""), FIntPoint(1920, 1080)).Value, 7u);
	EXPECT_EQ(LastArg("nWidth")->Text, "1920");
	EXPECT_EQ(LastArg("nHeight")->Text, "1080");
	EXPECT_EQ(LastArg("pchThumbnailFilename")->Text, "");
	Screenshots->AddVRScreenshotToLibrary(static_cast<ESteamVRScreenshotType>(3), TEXT("l.jpg"), TEXT("r.jpg"));
	EXPECT_EQ(LastArg("eType")->Text, "3");
	// An id with all 64 bits set would show a cut to 32 bits or a signed conversion.
	Screenshots->TagPublishedFile(FScreenshotHandle(1), FPublishedFileId(0xFFFFFFFFFFFFFFFFULL));
	EXPECT_EQ(LastArg("unPublishedFileID")->Text, "18446744073709551615");
}
TEST_F(SteamVideoFunctions, AScreenshotIsTheFirstMipsBytesAsTheTextureStoresThem)
{
	USteamScreenshots* const Screenshots = USteamScreenshots::GetSteamScreenshots();
	// The handle has its top bit set, so it also shows that the result stays unsigned.
	ASSERT_TRUE(
		SteamworksProgramReturn(Control(), "ISteamScreenshots::WriteScreenshot", ScreenshotHandle(0x80000001u)));
	// A transient texture (4 bytes a pixel) and one laid out as tightly packed 24-bit pixels.
	UTexture2D* const Transient = UTexture2D::CreateTransient(3, 2);
	ASSERT_NE(Transient, nullptr);
	// For 3 x 2 pixels the first texture holds 24 bytes and the second 3 * 2 * 3 = 18, and both
	// sizes are accepted.
	for (UTexture2D* const Texture : {Transient, TextureWithMip(3, 2, 18)})
	{
		const FByteBulkData& BulkData = Texture->PlatformData->Mips[0].BulkData;
		const uint8* const Bytes = static_cast<const uint8*>(BulkData.LockReadOnly());
		const std::vector<uint8> Expected(Bytes, Bytes + BulkData.GetBulkDataSize());
		// The test's own lock must be released before the call, because the wrapper locks the same
		// mip.
		BulkData.Unlock();
		Control().ClearCallLog();
		EXPECT_EQ(Screenshots->WriteScreenshot(Texture).Value, 0x80000001u);
		ASSERT_EQ(Control().GetCallLog().size(), 1u);
		// The bytes must arrive in the order they are stored, with no channels swapped or dropped.
		EXPECT_EQ(LastArg("pubRGB")->Bytes, Expected);
		EXPECT_EQ(LastArg("cubRGB")->Text, std::to_string(Expected.size()));
		EXPECT_EQ(LastArg("nWidth")->Text, "3");
		EXPECT_EQ(LastArg("nHeight")->Text, "2");
		EXPECT_FALSE(BulkData.IsLocked()) << "the mip is unlocked after the write";
	}
}

TEST_F(SteamVideoFunctions, AScreenshotWithoutPixelsEnoughForItsSizeReachesNoSteam)
{
	USteamScreenshots* const Screenshots = USteamScreenshots::GetSteamScreenshots();
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamScreenshots::WriteScreenshot", ScreenshotHandle(9)));
	// 12 bytes are just enough for 2 x 2 pixels of 3 bytes, so removing the mip is the only reason
	// for this texture to be refused.
	UTexture2D* const NoMip = TextureWithMip(2, 2, 12);
	NoMip->PlatformData->Mips.Reset();
	// The limit is three bytes a pixel: 2 x 2 needs 12, so 11 fail, and 4 x 4 needs 48 where one
	// byte a pixel gives 16. For -2 x -3 the product is a positive 6, and 18 bytes would satisfy
	// it, so the signs have to be checked on their own. An empty image fails although it needs no
	// bytes.
	const struct
	{
		const char* What;
		UTexture2D* Image;
	} Cases[] = {
		{"no texture", nullptr},
		{"no platform data", NewObject<UTexture2D>()},
		{"no mip", NoMip},
		{"one byte short of 24-bit pixels", TextureWithMip(2, 2, 11)},
		{"one byte a pixel", UTexture2D::CreateTransient(4, 4, PF_G8)},
		{"no pixels", TextureWithMip(0, 5, 0)},
		{"a negative size", TextureWithMip(-2, -3, 18)},
	};
	for (const auto& Case : Cases)
	{
		Control().ClearCallLog();
		// Steam would have answered 9, so a handle of 0 comes from the wrapper itself.
		EXPECT_EQ(Screenshots->WriteScreenshot(Case.Image).Value, 0u) << Case.What;
		EXPECT_TRUE(Control().GetCallLog().empty()) << Case.What;
	}
}
} // namespace
