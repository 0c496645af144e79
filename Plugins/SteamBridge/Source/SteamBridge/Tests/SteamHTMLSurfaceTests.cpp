// The HTML surface wrapper: arguments in Steam's order, and the paint event, which hands scripts
// the page's geometry and an empty pixel text without reading the pixels.
#include "SteamBridgeTestFixture.h"
#include "SteamEventRecorder.h"

#include "SteamHTMLSurface.h"

#include <memory>
#include <vector>

namespace
{
class SteamHTMLSurfaceFunctions : public FSteamBridgeTest
{
protected:
	// Finds an argument by name in the newest logged call, or gives null when nothing was logged.
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamHTMLSurface* HTML() const { return USteamHTMLSurface::GetSteamHTMLSurface(); }
};

TEST_F(SteamHTMLSurfaceFunctions, ArgumentsReachSteamInItsOrder)
{
	// The caller gives no system-key flag, so the wrapper supplies false itself. Both the handle
	// and the key code -1 must arrive with all 32 bits set.
	HTML()->KeyDown(FHHTMLBrowser(0xFFFFFFFFu), -1, ESteamHTMLKeyModifiers::ShiftDown);
	EXPECT_EQ(LastArg("bIsSystemKey")->Text, "false");
	EXPECT_EQ(LastArg("nNativeKeyCode")->Text, "4294967295");
	EXPECT_EQ(LastArg("eHTMLKeyModifiers")->Text, "4");
	EXPECT_EQ(LastArg("unBrowserHandle")->Text, "4294967295");
	HTML()->SetCookie(TEXT("example.org"), TEXT("k"), TEXT("v"), TEXT(""), -1, true, false);
	EXPECT_EQ(LastArg("pchPath")->Text, "") << "an empty text, not the default path";
	EXPECT_EQ(LastArg("nExpires")->Text, "4294967295");
	EXPECT_EQ(LastArg("bHTTPOnly")->Text, "false");
	HTML()->SetPageScaleFactor(FHHTMLBrowser(1), 1.5f, 10, 20);
	EXPECT_EQ(LastArg("flZoom")->Text, "1.5");
	EXPECT_EQ(LastArg("nPointY")->Text, "20");
}

TEST_F(SteamHTMLSurfaceFunctions, PaintsCarryTheirGeometryAndAnEmptyPixelText)
{
	USteamEventRecorder* const Recorder = NewObject<USteamEventRecorder>();
	Recorder->AddToRoot();
	Recorder->BindEveryEvent(HTML());
	// Pixels with no zero byte anywhere, in a buffer of exactly width x height x 4 bytes.
	const uint32 Width = 1024;
	const uint32 Height = 768;
	// The buffer is 3145728 bytes with no terminator, so a wrapper that treated it as text would
	// read past its end. It lives until the test returns, which keeps the pointer in the queued
	// event valid through Pump.
	const std::unique_ptr<char[]> Pixels(new char[Width * Height * 4]);
	std::memset(Pixels.get(), 'p', Width * Height * 4);
	HTML_NeedsPaint_t Paint{};
	Paint.unBrowserHandle = 3;
	Paint.pBGRA = Pixels.get();
	Paint.unWide = Width;
	Paint.unTall = Height;
	Paint.unUpdateX = 1;
	Paint.unUpdateY = 2;
	Paint.unUpdateWide = 30;
	Paint.unUpdateTall = 40;
	Paint.unScrollX = 5;
	Paint.unScrollY = 6;
	Paint.flPageScale = 1.25f;
	// Scripts receive the serial as a signed number, so these bits show up as -1 in the recorded
	// text.
	Paint.unPageSerial = 0xFFFFFFFFu;
	ASSERT_TRUE(SteamworksEnqueue(Control(), Paint));
	Pump();
	Recorder->RemoveFromRoot();
	ASSERT_EQ(Recorder->Calls.Num(), 1);
	// Sizes put the height in X and the width in Y: 1024 x 768 becomes (X=768,Y=1024) and 30 x 40
	// becomes (X=40,Y=30). Positions keep their order, as (1, 2) and (5, 6) show. The gap after
	// the handle is the empty pixel text.
	EXPECT_PRED2(ExactlyEqual, Recorder->Calls[0],
				 TEXT("m_OnHTMLNeedsPaint(3, , (X=768,Y=1024), (X=1,Y=2), (X=40,Y=30), (X=5,Y=6), 1.25, -1)"));
}

TEST_F(SteamHTMLSurfaceFunctions, TheStatusEventNamesItsHandleAsDeclared)
{
	const FMulticastDelegateProperty* const Event = CastField<FMulticastDelegateProperty>(
		USteamHTMLSurface::StaticClass()->FindPropertyByName(TEXT("m_OnHTMLStatusText")));
	// Both pointers are checked with ASSERT because the last line dereferences them.
	ASSERT_NE(Event, nullptr);
	ASSERT_NE(Event->SignatureFunction, nullptr);
	// The name is compared letter for letter, so respelling the delegate's first parameter fails
	// here.
	EXPECT_PRED2(ExactlyEqual, Event->SignatureFunction->GetParameters()[0]->GetName(), TEXT("BrowerHandle"));
}
} // namespace
