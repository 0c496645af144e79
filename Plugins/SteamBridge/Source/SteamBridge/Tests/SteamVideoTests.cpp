// The video wrapper's two-call OPF text and the screenshots wrapper's arguments.
#include "SteamBridgeTestFixture.h"

#include "SteamScreenshots.h"
#include "SteamVideo.h"

#include <cstring>
#include <vector>

namespace
{
class SteamVideoFunctions : public FSteamBridgeTest
{
protected:
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}
};

TEST_F(SteamVideoFunctions, TheOPFTextIsAskedForItsSizeFirst)
{
	const char Text[] = "{\"opf\":\"\xc3\xa9\"}";
	std::vector<int32> Sizes;
	ASSERT_TRUE(Control().SetOutWriter("ISteamVideo::GetOPFStringForApp",
									   [&](const FSteamworksCallArgs& Args)
									   {
										   int32* const Size = Args.Arg<int32*>(2);
										   Sizes.push_back(*Size);
										   char* const Buffer = Args.Arg<char*>(1);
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
	EXPECT_EQ(Sizes, (std::vector<int32>{0, static_cast<int32>(sizeof(Text))}));
	EXPECT_PRED2(ExactlyEqual, OPF, TEXT("{\"opf\":\"\u00e9\"}"));
	EXPECT_EQ(LastArg("unVideoAppID")->Text, "4294967295");

	const bool bFalse = false;
	ASSERT_TRUE(Control().SetOutWriter("ISteamVideo::GetOPFStringForApp", nullptr));
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamVideo::GetOPFStringForApp", bFalse));
	Control().ClearCallLog();
	EXPECT_FALSE(USteamVideo::GetSteamVideo()->GetOPFStringForApp(5, OPF));
	EXPECT_PRED2(ExactlyEqual, OPF, TEXT("{\"opf\":\"\u00e9\"}")) << "a failed size query keeps the text";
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
	Screenshots->TagPublishedFile(FScreenshotHandle(1), FPublishedFileId(0xFFFFFFFFFFFFFFFFULL));
	EXPECT_EQ(LastArg("unPublishedFileID")->Text, "18446744073709551615");
}
} // namespace
