// The utilities wrapper's functions with their own algorithm and the conversions of its arguments.
#include "SteamBridgeTestFixture.h"

#include "SteamUtils.h"

#include <cstring>
#include <vector>

namespace
{
// Checks the utilities wrapper where it has work of its own: reading image pixels behind existing
// data, shifting failure reasons by one, and converting texts, points and numbers. Images and
// finished calls are set up in the model, while other answers are programmed for one function at a
// time. Output arrays and strings start with old content, which shows whether the wrapper appends
// or replaces. LastArg reads the newest logged call, so it directly follows the call it checks.
class SteamUtilsFunctions : public FSteamBridgeTest
{
protected:
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamUtils* Utils() const { return USteamUtils::GetSteamUtils(); }
};

TEST_F(SteamUtilsFunctions, ImagePixelsAreAppendedBehindWhatTheArrayHeld)
{
	// 32 x 32 pixels of 4 bytes make 4096 bytes. The values wrap at 256, which gives a pattern
	// where a shifted copy shows.
	std::vector<uint8> Pixels(32 * 32 * 4);
	for (size_t Index = 0; Index < Pixels.size(); ++Index)
	{
		Pixels[Index] = static_cast<uint8>(Index * 7);
	}
	Control().SetImage(5, 32, 32, Pixels.data());
	FIntPoint Size;
	EXPECT_TRUE(Utils()->GetImageSize(5, Size));
	EXPECT_EQ(Size, FIntPoint(32, 32));

	TArray<uint8> Buffer = {0xEE};
	EXPECT_TRUE(Utils()->GetImageRGBA(5, Buffer));
	ASSERT_EQ(Buffer.Num(), 4097);
	EXPECT_EQ(Buffer[0], 0xEE);
	// One byte was there before, so the image's last byte sits at 1 + 4095. Its value is 28665
	// modulo 256, which is 249.
	EXPECT_EQ(Buffer[1 + 4095], static_cast<uint8>(4095 * 7));
	EXPECT_TRUE(Utils()->GetImageRGBA(5, Buffer));
	EXPECT_EQ(Buffer.Num(), 1 + 8192) << "a second read appends again";
	// The size sent covers one image, although the array already held 4097 bytes before the second
	// read.
	EXPECT_EQ(LastArg("nDestBufferSize")->Text, "4096");

	Control().ClearCallLog();
	EXPECT_FALSE(Utils()->GetImageRGBA(6, Buffer)) << "an image Steam does not know";
	EXPECT_EQ(Buffer.Num(), 1 + 8192);
	// The wrapper asks for the size first and stops when that fails, so the pixel read is not
	// logged and the array keeps its length.
	ASSERT_EQ(Control().GetCallLog().size(), 1u) << "no read without a size";
	EXPECT_FALSE(Utils()->GetImageSize(6, Size));
}

TEST_F(SteamUtilsFunctions, AFailedPixelReadAppendsZeros)
{
	Control().SetImage(3, 2, 1, std::vector<uint8>(8, 0x55).data());
	const bool bFalse = false;
	// Only the pixel read fails; the size query still answers 2 x 1. The array has then already
	// grown by 2 * 1 * 4 = 8 zero bytes, and it is not cut back.
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamUtils::GetImageRGBA", bFalse));
	TArray<uint8> Buffer = {1};
	EXPECT_FALSE(Utils()->GetImageRGBA(3, Buffer));
	EXPECT_EQ(Buffer, (TArray<uint8>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SteamUtilsFunctions, CallFailureReasonsAreSteamsValuePlusOne)
{
	EXPECT_EQ(Utils()->GetAPICallFailureReason(FSteamAPICall(0x777)), ESteamAPICallFailure_::InvalidHandle)
		<< "a handle Steam never issued";
	LowBatteryPower_t Record{};
	const SteamAPICall_t Call = SteamworksDeliver(Control(), 0, Record);
	ASSERT_NE(Call, 0u);
	// Steam's value for no failure is -1, so adding one gives the 0 that None stands for in the
	// script's enum.
	EXPECT_EQ(Utils()->GetAPICallFailureReason(FSteamAPICall(Call)), ESteamAPICallFailure_::None);
	// The last argument makes this delivery a failed one. Pump runs before its completion is
	// queried.
	const SteamAPICall_t Failed = SteamworksDeliver(Control(), 0, Record, true);
	Pump();
	bool bFailed = false;
	EXPECT_TRUE(Utils()->IsAPICallCompleted(FSteamAPICall(Failed), bFailed));
	EXPECT_TRUE(bFailed);
	EXPECT_EQ(Utils()->GetAPICallFailureReason(FSteamAPICall(Failed)), ESteamAPICallFailure_::NetworkFailure);
	for (const ESteamAPICallFailure Reason :
		 {k_ESteamAPICallFailureSteamGone, k_ESteamAPICallFailureMismatchedCallback})
	{
		// Programming the answer covers reasons the deliveries above do not produce. The handle is
		// then irrelevant, so the successful call's is used again. Steam's 3 for a mismatched
		// callback, for example, must come back as 4.
		ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamUtils::GetAPICallFailureReason", Reason));
		EXPECT_EQ(static_cast<int32>(Utils()->GetAPICallFailureReason(FSteamAPICall(Call))),
				  static_cast<int32>(Reason) + 1);
	}
}

TEST_F(SteamUtilsFunctions, ArgumentsReachSteamInItsOrder)
{
	Utils()->SetOverlayNotificationInset(FIntPoint(10, 20));
	// X is the horizontal inset and Y the vertical one; the different numbers would show a swap.
	EXPECT_EQ(LastArg("nHorizontalInset")->Text, "10");
	EXPECT_EQ(LastArg("nVerticalInset")->Text, "20");

	Utils()->ShowGamepadTextInput(ESteamGamepadTextInputMode::Password, ESteamGamepadTextInputLineMode::MultipleLines,
								  TEXT("Name \u00e9"), TEXT("old"), -1);
	EXPECT_EQ(LastArg("eInputMode")->Text, "1");
	EXPECT_EQ(LastArg("eLineInputMode")->Text, "1");
	EXPECT_EQ(LastArg("pchDescription")->Text, "Name \xc3\xa9");
	// A limit of -1 becomes the largest unsigned 32-bit number.
	EXPECT_EQ(LastArg("unCharMax")->Text, "4294967295");
	EXPECT_EQ(LastArg("pchExistingText")->Text, "old");

	Utils()->InitFilterText();
	// The call gives no options, so 0 is the wrapper's default.
	EXPECT_EQ(LastArg("unFilterOptions")->Text, "0");
	Utils()->ShowFloatingGamepadTextInput(EFloatingGamepadTextInputModeModeNumeric, 1, 2, 3, 4);
	EXPECT_EQ(LastArg("eKeyboardMode")->Text, "3");
	// The four numbers differ, so finding 4 as the height shows that the last argument landed in
	// the last place.
	EXPECT_EQ(LastArg("nTextFieldHeight")->Text, "4");
	Utils()->SetOverlayNotificationPosition(ESteamNotificationPosition::BottomRight);
	EXPECT_EQ(LastArg("eNotificationPosition")->Text, "3");
}

TEST_F(SteamUtilsFunctions, EnteredGamepadTextComesBackUnchanged)
{
	ASSERT_TRUE(Control().SetOutWriter("ISteamUtils::GetEnteredGamepadTextInput",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<uint32>(1), 8192u);
										   // The ten bytes before the terminating zero are six
										   // characters. Reading on to the offered 8192 bytes or
										   // treating bytes as characters would both break the
										   // comparison.
										   std::strcpy(Args.Arg<char*>(0), "gr\xc3\xbc\xc3\x9f \xe6\x97\xa5");
										   Args.Result<bool>() = true;
									   }));
	FString Text = TEXT("before");
	EXPECT_TRUE(Utils()->GetEnteredGamepadTextInput(Text));
	EXPECT_PRED2(ExactlyEqual, Text, TEXT("gr\u00fc\u00df \u65e5"));
}

TEST_F(SteamUtilsFunctions, QueriesForwardSteamsAnswers)
{
	EXPECT_EQ(Utils()->GetAppID(), 480);
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamUtils::GetServerRealTime", uint32(0xFFFFFFFEu)));
	// The unsigned 0xFFFFFFFE keeps its bits and becomes -2.
	EXPECT_EQ(Utils()->GetServerRealTime(), -2);
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamUtils::GetConnectedUniverse", static_cast<EUniverse>(4)));
	EXPECT_EQ(Utils()->GetConnectedUniverse(), ESteamUniverse::Dev);
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamUtils::GetCurrentBatteryPower", uint8(255)));
	// This answer is a single unsigned byte, so 255 stays 255 and does not turn into -1 as the
	// wider values do.
	EXPECT_EQ(Utils()->GetCurrentBatteryPower(), 255);
	EXPECT_PRED2(ExactlyEqual, Utils()->GetIPCountry(), TEXT("")) << "null text is empty";
}
} // namespace
