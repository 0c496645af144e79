// The input wrapper's list functions, LED colours and masks, and the low bits of its integers.
#include "SteamBridgeTestFixture.h"

#include "SteamInput.h"

#include <cstring>
#include <vector>

namespace
{
// Checks how the input wrapper narrows and widens numbers on their way to Steam and back. Tests
// either read the newest log entry after a call or install a writer that plays Steam's side of a
// list function. Many inputs lie just outside the range of the Steam type, so that the expected
// text tells truncation from clamping.
class SteamInputFunctions : public FSteamBridgeTest
{
protected:
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamInput* Input() const { return USteamInput::GetSteamInput(); }
};

TEST_F(SteamInputFunctions, ListsAppendWhatSteamWroteWithinTheirLimits)
{
	// One handle is already held, so that appending, replacing and clearing give different
	// lengths. Nothing is programmed for the function yet, and it answers 0.
	TArray<FInputHandle> Handles = {FInputHandle(9)};
	EXPECT_EQ(Input()->GetConnectedControllers(Handles), 0);
	EXPECT_EQ(Handles.Num(), 1) << "no controller leaves the array as it was";

	ASSERT_TRUE(Control().SetOutWriter("ISteamInput::GetConnectedControllers",
									   [](const FSteamworksCallArgs& Args)
									   {
										   Args.Arg<InputHandle_t*>(0)[0] = ~0ULL;
										   Args.Result<int32>() = 1;
									   }));
	EXPECT_EQ(Input()->GetConnectedControllers(Handles), 1);
	// The second call repeats the first on purpose: 1 handle held, plus 1, plus 1 makes 3, and the
	// duplicate value is kept.
	EXPECT_EQ(Input()->GetConnectedControllers(Handles), 1);
	ASSERT_EQ(Handles.Num(), 3);
	EXPECT_EQ(Handles[2].Value, ~0ULL);

	ASSERT_TRUE(Control().SetOutWriter("ISteamInput::GetDigitalActionOrigins",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EInputActionOrigin* const Origins = Args.Arg<EInputActionOrigin*>(3);
										   // Eight entries fill the caller's buffer; a ninth would
										   // overrun it. The answer of 50 below claims more than
										   // was written, so the wrapper has to bound its copy by
										   // the limit while still returning 50.
										   for (int32 Index = 0; Index < 8; ++Index)
										   {
											   Origins[Index] = static_cast<EInputActionOrigin>(0x100 + Index);
										   }
										   Args.Result<int32>() = 50;
									   }));
	TArray<ESteamInputActionOrigin> Origins;
	EXPECT_EQ(Input()->GetDigitalActionOrigins(FInputHandle(1), FInputActionSetHandle(2), FInputDigitalActionHandle(3),
											   Origins),
			  50);
	ASSERT_EQ(Origins.Num(), 8) << "never more than the origin limit";
	// The last origin written is 0x107, whose low byte is 7.
	EXPECT_EQ(static_cast<int32>(Origins[7]), 7) << "each origin narrowed to its low byte";
}

TEST_F(SteamInputFunctions, LEDColoursAreTruncatedChannelsAndAFlagMask)
{
	// Channels lose their fraction and then keep the low byte: 0.5 gives 0, 2.9 gives 2, 256 gives
	// 0 and -1 gives 255. 1e20 fits no 64-bit integer and is expected as 0. In the mask SetColor
	// adds 1 and RestoreUserDefault 2, so both give 3 and an empty list 0.
	const struct
	{
		FLinearColor Color;
		TArray<ESteamControllerLEDFlag_> Flags;
		const char* R;
		const char* G;
		const char* Mask;
	} Cases[] = {
		{FLinearColor(1.0f, 0.5f, 0.0f), {}, "1", "0", "0"},
		{FLinearColor(255.0f, 128.0f, 0.0f), {ESteamControllerLEDFlag_::RestoreUserDefault}, "255", "128", "2"},
		{FLinearColor(256.0f, -1.0f, 0.0f),
		 {ESteamControllerLEDFlag_::SetColor, ESteamControllerLEDFlag_::RestoreUserDefault},
		 "0",
		 "255",
		 "3"},
		{FLinearColor(1e20f, 2.9f, 0.0f), {ESteamControllerLEDFlag_::SetColor}, "0", "2", "1"},
	};
	for (const auto& Case : Cases)
	{
		Input()->SetLEDColor(FInputHandle(4), Case.Color, Case.Flags);
		EXPECT_EQ(LastArg("nColorR")->Text, Case.R);
		EXPECT_EQ(LastArg("nColorG")->Text, Case.G);
		EXPECT_EQ(LastArg("nFlags")->Text, Case.Mask);
	}
	Input()->SetLEDColorU(FInputHandle(4), 255, 128, 0, {});
	EXPECT_EQ(LastArg("nColorR")->Text, "255");
	EXPECT_EQ(LastArg("nColorG")->Text, "128");
	EXPECT_EQ(LastArg("nFlags")->Text, "0");
}

TEST_F(SteamInputFunctions, IntegersKeepTheirLowBits)
{
	// The speeds are 16 bits wide: 70000 - 65536 = 4464, and -1 becomes 65535.
	Input()->TriggerVibration(FInputHandle(1), 70000, -1);
	EXPECT_EQ(LastArg("usLeftSpeed")->Text, "4464");
	EXPECT_EQ(LastArg("usRightSpeed")->Text, "65535");
	Input()->TriggerRepeatedHapticPulse(FInputHandle(1), ESteamControllerPad_::Right, 1, 2, 65539);
	EXPECT_EQ(LastArg("eTargetPad")->Text, "1");
	// 65539 - 65536 = 3, the repeat count modulo 2^16.
	EXPECT_EQ(LastArg("unRepeat")->Text, "3");
	// The call above passes no flags; the wrapper fills this argument in with 0.
	EXPECT_EQ(LastArg("nFlags")->Text, "0");
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamInput::GetRemotePlaySessionID", uint32(0x80000000u)));
	// Bit 31 alone, read as signed, is the lowest int32, so large session ids come back negative.
	EXPECT_EQ(Input()->GetRemotePlaySessionID(FInputHandle(1)), std::numeric_limits<int32>::min());
	Input()->Init();
	EXPECT_EQ(LastArg("bExplicitlyCallRunFrame")->Text, "false");
	Input()->GetGlyphForActionOrigin(static_cast<ESteamInputActionOrigin>(5), ESteamInputGlyphSize_Medium);
	EXPECT_EQ(LastArg("eSize")->Text, "1");
	EXPECT_EQ(LastArg("unFlags")->Text, "0");
	// A hex escape runs on for as long as hex digits follow; the p after \xb6 is none, so the
	// escape ends there.
	const char* const Label = "Kn\xc3\xb6pfchen";
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamInput::GetStringForActionOrigin", Label));
	EXPECT_PRED2(ExactlyEqual, Input()->GetStringForActionOrigin(static_cast<ESteamInputActionOrigin>(1)),
				 TEXT("Kn\u00f6pfchen"));
}

TEST_F(SteamInputFunctions, MotionDataKeepsTheRecordsOrder)
{
	// The ten floats are laid over the start of the record, so the test depends on its field
	// order: the quaternion as X, Y, Z, W, then three accelerations, then three rotation rates. W
	// is therefore the fourth value, 0.9, not the first.
	InputMotionData_t Motion{};
	const float Values[10] = {0.1f, 0.2f, 0.3f, 0.9f, 1, 2, 3, 4, 5, 6};
	std::memcpy(&Motion, Values, sizeof(Values));
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamInput::GetMotionData", Motion));
	const FSteamInputMotionData Data = Input()->GetMotionData(FInputHandle(1));
	EXPECT_EQ(Data.RotQuat.W, 0.9f);
	EXPECT_EQ(Data.RotQuat.X, 0.1f);
	EXPECT_EQ(Data.PosAccel, FVector(1, 2, 3));
	EXPECT_EQ(Data.RotVel, FVector(4, 5, 6));
}
} // namespace
