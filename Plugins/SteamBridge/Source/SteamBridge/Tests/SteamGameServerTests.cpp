// The game-server wrappers: ticket buffers, the public address, port bits, the stat forms, and a
// login token and server password that reach Steam and are never written anywhere.
#include "SteamBridgeTestFixture.h"
#include "SteamEventRecorder.h"

#include "SteamGameServer.h"
#include "SteamGameServerStats.h"
#include "SteamFriends.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
class SteamGameServerFunctions : public FSteamBridgeTest
{
protected:
	void SetUp() override
	{
		// A fatal assertion only returns from the function it is in. Without this wrapper, a
		// failed base set-up would fall through to the next line, which needs the library and the
		// engine.
		ASSERT_NO_FATAL_FAILURE(FSteamBridgeTest::SetUp());
		// The server interfaces need a running game server, which the base fixture does not start.
		ASSERT_TRUE(Control().StartGameServer(0x0A010203u, 27015, 27016));
	}

	// Reads from the newest logged call, so it belongs directly after the wrapper call being
	// checked.
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamGameServer* Server() const { return USteamGameServer::GetSteamGameServer(); }
};

TEST_F(SteamGameServerFunctions, TicketsAreAsLongAsSteamWroteAndGoBackPaddedToTheBuffer)
{
	ASSERT_TRUE(Control().SetOutWriter("ISteamGameServer::GetAuthSessionTicket",
									   [](const FSteamworksCallArgs& Args)
									   {
										   // The wrapper offers its own 8192-byte buffer, whatever
										   // length the caller's array has.
										   EXPECT_EQ(Args.Arg<int32>(1), 8192);
										   std::memset(Args.Arg<void*>(0), 0xAB, 240);
										   *Args.Arg<uint32*>(2) = 240;
										   Args.Result<HAuthTicket>() = 12;
									   }));
	TArray<uint8> Ticket;
	// The array starts longer than the buffer and full of ones, so the result shows that old
	// contents are replaced and not appended to: 9000 entries become 240.
	Ticket.Init(1, 9000);
	EXPECT_EQ(Server()->GetAuthSessionTicket(Ticket).Value, 12u);
	ASSERT_EQ(Ticket.Num(), 240);

	ASSERT_TRUE(Control().SetOutWriter("ISteamGameServer::BeginAuthSession",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<int32>(1), 8192);
										   const uint8* const Bytes =
											   static_cast<const uint8*>(Args.Arg<const void*>(0));
										   // Byte 239 is the ticket's last; from 240 on, the
										   // buffer must be zero up to its end at 8191.
										   EXPECT_EQ(Bytes[239], 0xAB);
										   EXPECT_EQ(Bytes[240], 0);
										   EXPECT_EQ(Bytes[8191], 0);
										   Args.Result<EBeginAuthSessionResult>() =
											   static_cast<EBeginAuthSessionResult>(5);
									   }));
	EXPECT_EQ(Server()->BeginAuthSession(Ticket, FSteamID(7)), ESteamBeginAuthSessionResult::ExpiredTicket);
	EXPECT_EQ(LastArg("cbAuthTicket")->Text, "8192");
	// The checks above have to go before the next call, because a ticket of 9000 bytes has 0xCC at
	// index 240 and not zero.
	ASSERT_TRUE(Control().SetOutWriter("ISteamGameServer::BeginAuthSession", nullptr));
	TArray<uint8> Long;
	Long.Init(0xCC, 9000);
	Server()->BeginAuthSession(Long, FSteamID(7));
	// The log shows two hex digits for each byte, so 8192 bytes make 16384 characters.
	EXPECT_EQ(LastArg("pAuthTicket")->Text.size(), 8192u * 2) << "a longer ticket is cut";
}

TEST_F(SteamGameServerFunctions, AddressesPortsAndStatFormsKeepTheirBits)
{
	SteamIPAddress_t Address{};
	Address.m_unIPv4 = 0x0A010203u;
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamGameServer::GetPublicIP", Address));
	EXPECT_PRED2(ExactlyEqual, Server()->GetPublicIP(), TEXT("10.1.2.3"));
	// The port is cut to 16 bits: 70000 - 65536 = 4464.
	Server()->SetSpectatorPort(70000);
	EXPECT_EQ(LastArg("unSpectatorPort")->Text, "4464");
	Server()->EnableHeartbeats(true);
	EXPECT_EQ(Control().GetCallLog().back().Key, "ISteamGameServer::SetAdvertiseServerActive");

	USteamGameServerStats* const Stats = USteamGameServerStats::GetSteamGameServerStats();
	Stats->UpdateUserAvgRateStat(FSteamID(1), TEXT("rate"), 2.0f, 1.5f);
	EXPECT_EQ(LastArg("dSessionLength")->Text, "1.5");
	Stats->SetUserStatInt(FSteamID(1), TEXT("kills"), -4);
	// Both stat setters reach one overloaded library method, and the suffix of the key tells which
	// overload was chosen.
	EXPECT_EQ(Control().GetCallLog().back().Key, "ISteamGameServerStats::SetUserStat@Int32");
	EXPECT_EQ(LastArg("nData")->Text, "-4");
	Stats->SetUserStatFloat(FSteamID(1), TEXT("dist"), 0.5f);
	EXPECT_EQ(Control().GetCallLog().back().Key, "ISteamGameServerStats::SetUserStat@Float");
}

TEST_F(SteamGameServerFunctions, SecretsReachSteamAndAreNeverPrinted)
{
	const std::string Token = "token-5f2e9c";
	const std::string Password = "pass-7d41aa";
	// Capturing starts before the login and ends after the pump, so it covers both the token's way
	// in and the password's way out.
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	Server()->LogOn(UTF8_TO_TCHAR(Token.c_str()));
	// Copied at once, since later library calls would become the newest in the log.
	const std::string Passed = LastArg("pszToken")->Text;
	USteamEventRecorder* const Recorder = NewObject<USteamEventRecorder>();
	// Rooted so that garbage collection cannot take the recorder while the frame runs. It is
	// released before the assertions, because a failed ASSERT leaves the test early.
	Recorder->AddToRoot();
	Recorder->BindEveryEvent(USteamFriends::GetSteamFriends());
	GameServerChangeRequested_t Change{};
	std::strcpy(Change.m_rgchServer, "10.0.0.1");
	std::strcpy(Change.m_rgchPassword, Password.c_str());
	// The change is only queued here; the listener hears of it when Pump runs a frame.
	ASSERT_TRUE(SteamworksEnqueue(Control(), Change));
	Pump();
	const std::string Printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
	Recorder->RemoveFromRoot();
	EXPECT_EQ(Passed, Token);
	ASSERT_EQ(Recorder->Calls.Num(), 1);
	EXPECT_TRUE(Recorder->Calls[0].Contains(UTF8_TO_TCHAR(Password.c_str()))) << "scripts receive the password";
	EXPECT_EQ(Printed.find(Token), std::string::npos);
	EXPECT_EQ(Printed.find(Password), std::string::npos);
}
} // namespace
