// The HTTP wrapper's arguments: the method's value, unsigned numbers and the one-byte buffers.
#include "SteamBridgeTestFixture.h"

#include "SteamHTTP.h"
#include "SteamIDUtils.h"

#include <functional>
#include <vector>

namespace
{
// Runs the HTTP wrapper against the fixture's recording Steam and checks both directions.
// Arguments are read back as text from the call log straight after a wrapper call; outputs come
// from an out writer or a programmed return, installed beforehand under the interface and method
// name. Negative inputs are chosen so that their unsigned reading shows the full width of the
// Steam parameter.
class SteamHTTPFunctions : public FSteamBridgeTest
{
protected:
	// Looks at the newest logged call alone, so read it before the next wrapper call. Null when
	// nothing has been logged.
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamHTTP* HTTP() const { return USteamHTTP::GetSteamHTTP(); }
};

TEST_F(SteamHTTPFunctions, RequestsPassTheirMethodAndUnsignedNumbers)
{
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamHTTP::CreateHTTPRequest", HTTPRequestHandle(0xFFFFFFFFu)));
	const FHTTPRequestHandle Request =
		HTTP()->CreateHTTPRequest(ESteamHTTPMethod::POST, TEXT("https://x.example/\u00e9"));
	EXPECT_EQ(Request.Value, 0xFFFFFFFFu);
	EXPECT_EQ(LastArg("eHTTPRequestMethod")->Text, "3");
	// U+00E9 takes two bytes in UTF-8, c3 a9.
	EXPECT_EQ(LastArg("pchAbsoluteURL")->Text, "https://x.example/\xc3\xa9");
	// -1 is widened with its sign to 64 bits, giving 2^64 - 1; stopping at 32 bits would log
	// 4294967295 instead.
	HTTP()->SetHTTPRequestContextValue(Request, -1);
	EXPECT_EQ(LastArg("ulContextValue")->Text, "18446744073709551615");
	EXPECT_EQ(LastArg("hRequest")->Text, "4294967295");
	HTTP()->SetHTTPRequestAbsoluteTimeoutMS(Request, -2);
	EXPECT_EQ(LastArg("unMilliseconds")->Text, "4294967294");
	uint8 Byte = 0;
	HTTP()->GetHTTPStreamingResponseBodyData(Request, -1, Byte);
	EXPECT_EQ(LastArg("cOffset")->Text, "4294967295");

	// The call handle needs 33 bits: cut to 32, 0x100000001 would come back as 1.
	ASSERT_TRUE(Control().SetOutWriter("ISteamHTTP::SendHTTPRequest",
									   [](const FSteamworksCallArgs& Args)
									   {
										   *Args.Arg<SteamAPICall_t*>(1) = 0x100000001ULL;
										   Args.Result<bool>() = true;
									   }));
	FSteamAPICall Call;
	EXPECT_TRUE(HTTP()->SendHTTPRequest(Request, Call));
	EXPECT_EQ(Call.Value, 0x100000001ULL);
}

TEST_F(SteamHTTPFunctions, ByteBuffersAreOneByteLong)
{
	const FHTTPRequestHandle Request(4);
	// Buffer and Size are argument positions in the Steam call. The streaming read has its offset
	// at position 1, which puts both one further along than in the plain body read.
	const struct
	{
		const char* Key;
		size_t Buffer;
		size_t Size;
		std::function<bool(uint8&)> Call;
	} Cases[] = {
		{"ISteamHTTP::GetHTTPResponseHeaderValue", 2, 3,
		 [&](uint8& Byte) { return HTTP()->GetHTTPResponseHeaderValue(Request, TEXT("Date"), Byte); }},
		{"ISteamHTTP::GetHTTPResponseBodyData", 1, 2,
		 [&](uint8& Byte) { return HTTP()->GetHTTPResponseBodyData(Request, Byte); }},
		{"ISteamHTTP::GetHTTPStreamingResponseBodyData", 2, 3,
		 [&](uint8& Byte) { return HTTP()->GetHTTPStreamingResponseBodyData(Request, 0, Byte); }},
	};
	for (const auto& Case : Cases)
	{
		ASSERT_TRUE(Control().SetOutWriter(Case.Key,
										   [&Case](const FSteamworksCallArgs& Args)
										   {
											   // The output is a single uint8, so the size told to
											   // Steam has to be 1; a larger one would let Steam
											   // write past it.
											   EXPECT_EQ(Args.Arg<uint32>(Case.Size), 1u) << Case.Key;
											   *Args.Arg<uint8*>(Case.Buffer) = 0xA5;
											   Args.Result<bool>() = true;
										   }));
		uint8 Byte = 0;
		EXPECT_TRUE(Case.Call(Byte)) << Case.Key;
		EXPECT_EQ(Byte, 0xA5) << Case.Key;
	}
	uint8 Body = 0x7F;
	HTTP()->SetHTTPRequestRawPostBody(Request, TEXT("text/plain"), Body);
	// The log shows a buffer as hex, two digits to the byte, so a longer body would give a longer
	// text.
	EXPECT_EQ(LastArg("pubBody")->Text, "7f") << "the body is exactly the one byte";
	EXPECT_EQ(LastArg("unBodyLen")->Text, "1");
}

TEST_F(SteamHTTPFunctions, TheIdUtilitiesClassIsAPlainReflectedObject)
{
	UClass* const Class = USteamIDUtils::StaticClass();
	EXPECT_PRED2(ExactlyEqual, Class->GetName(), TEXT("SteamIDUtils"));
	EXPECT_PRED2(ExactlyEqual, Class->GetPackageName(), TEXT("/Script/SteamBridge"));
	EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
	EXPECT_EQ(Class->GetOwnFunctions().Num(), 0);
	EXPECT_EQ(Class->GetOwnProperties().Num(), 0);
	EXPECT_NE(NewObject<USteamIDUtils>(), nullptr);
}
} // namespace
