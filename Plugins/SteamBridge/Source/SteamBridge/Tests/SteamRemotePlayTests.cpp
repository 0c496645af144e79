// The remote-play and music wrappers' conversions of Steam's answers.
#include "SteamBridgeTestFixture.h"

#include "SteamMusic.h"
#include "SteamRemotePlay.h"

namespace
{
// Programs Steam's answers for remote play and music and checks what the wrappers make of them:
// session ids change sign but not bits, form factors shrink to one byte, and volumes pass through.
// There is no helper for arguments; the one test that needs the log reads it directly.
class SteamRemotePlayFunctions : public FSteamBridgeTest
{
protected:
	USteamRemotePlay* RemotePlay() const { return USteamRemotePlay::GetSteamRemotePlay(); }
};

TEST_F(SteamRemotePlayFunctions, SessionIdsKeepTheirBitsAndResolutionsTheirAxes)
{
	ASSERT_TRUE(
		SteamworksProgramReturn(Control(), "ISteamRemotePlay::GetSessionID", RemotePlaySessionID_t(0x80000005u)));
	// 0x80000005 is 2147483653; less 2^32 that is -2147483643.
	EXPECT_EQ(RemotePlay()->GetSessionID(0), -2147483643);
	ASSERT_TRUE(Control().SetOutWriter("ISteamRemotePlay::BGetSessionClientResolution",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<RemotePlaySessionID_t>(0), 0xFFFFFFFFu);
										   *Args.Arg<int32*>(1) = 1920;
										   *Args.Arg<int32*>(2) = 1080;
										   Args.Result<bool>() = false;
									   }));
	// Starts with equal axes unlike either answer, so untouched or swapped values would show.
	FIntPoint Resolution(7, 7);
	EXPECT_FALSE(RemotePlay()->BGetSessionClientResolution(-1, Resolution));
	EXPECT_EQ(Resolution, FIntPoint(1920, 1080)) << "written whatever Steam answers";
	// 0x104 lies outside one byte; its low byte is 4, the TV entry.
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamRemotePlay::GetSessionClientFormFactor",
										static_cast<ESteamDeviceFormFactor>(0x104)));
	EXPECT_EQ(RemotePlay()->GetSessionClientFormFactor(1), ESteamDeviceFormFactor_::TV) << "narrowed to its byte";
}

TEST_F(SteamRemotePlayFunctions, MusicForwardsTheVolumeAndTheStatus)
{
	USteamMusic* const Music = USteamMusic::GetSteamMusic();
	// 0.25 and 0.5 are exact in binary, so neither the logged text nor the comparison below needs
	// a tolerance.
	Music->SetVolume(0.25f);
	EXPECT_EQ(Control().GetCallLog().back().Find("flVolume")->Text, "0.25");
	ASSERT_TRUE(
		SteamworksProgramReturn(Control(), "ISteamMusic::GetPlaybackStatus", static_cast<AudioPlayback_Status>(2)));
	EXPECT_EQ(Music->GetPlaybackStatus(), ESteamAudioPlaybackStatus::Paused);
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamMusic::GetVolume", 0.5f));
	EXPECT_EQ(Music->GetVolume(), 0.5f);
}
} // namespace
