/*
 * Drives real requests through the module against servers on the loopback interface and checks
 * both ends: what the server received and what the completion reported. MakeRequest binds a
 * handler that copies the outcome into a shared FCompletionRecord, and the tests tick the engine
 * until that record shows a call, because completions are raised from the ticker. The cases go
 * from plain exchanges through body bounds, cut answers, many requests at once and failures to
 * cancellation and shutdown.
 */
#include "Async/TaskGraphInterfaces.h"
#include "HttpModule.h"
#include "Interfaces/IHttpResponse.h"
#include "Logging/LogCaptureTestHooks.h"
#include "CurlHttpManager.h"
#include "LoopbackHttpServer.h"
#include "ScopedFileDescriptorLimit.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
using FRequestRef = TSharedRef<IHttpRequest, ESPMode::ThreadSafe>;

/** What the completion of one request reported, and how often it ran. */
struct FCompletionRecord
{
	// Counted rather than flagged, so that a completion raised twice is seen.
	int32 Calls = 0;
	bool bWasSuccessful = false;
	bool bOnGameThread = false;
	bool bHadResponse = false;
	// The response fields from here to bContentTruncated keep their defaults when no response
	// came, so a 0 here means no answer and not a status code.
	int32 ResponseCode = 0;
	FString ResponseBody;
	FString ResponseContentType;
	int32 ContentLength = 0;
	bool bContentTruncated = false;
	/** Which request the completion named (not kept: the record is owned by that request's handler). */
	const IHttpRequest* Request = nullptr;
};

// Gives each test its own running engine and the common steps: making a recorded request and
// ticking until it completes.
class FHttpRequestTest : public testing::Test
{
protected:
	/** A request whose completion is written to Record. */
	FRequestRef MakeRequest(const FString& URL, const std::shared_ptr<FCompletionRecord>& Record,
							const FString& Verb = TEXT("GET"))
	{
		FRequestRef Request = FHttpModule::Get().CreateRequest();
		Request->SetURL(URL);
		Request->SetVerb(Verb);
		// The handler shares ownership of the record, so the record stays valid even when the test
		// drops its request or leaves early on a failed assertion.
		Request->OnProcessRequestComplete().BindLambda(
			[Record](FHttpRequestPtr InRequest, FHttpResponsePtr Response, bool bWasSuccessful)
			{
				++Record->Calls;
				Record->bWasSuccessful = bWasSuccessful;
				Record->bOnGameThread = IsInGameThread();
				Record->bHadResponse = Response.IsValid();
				Record->Request = InRequest.Get();
				if (Response.IsValid())
				{
					Record->ResponseCode = Response->GetResponseCode();
					Record->ResponseBody = Response->GetContentAsString();
					Record->ResponseContentType = Response->GetContentType();
					Record->ContentLength = Response->GetContentLength();
					Record->bContentTruncated = Response->IsContentTruncated();
				}
			});
		return Request;
	}

	/** Ticks until Record's completion ran (false after 10 s of real time). */
	bool WaitForCompletion(const std::shared_ptr<FCompletionRecord>& Record, double Seconds = 10.0)
	{
		// Any count above zero ends the wait, so an extra call does not turn into a wait that runs
		// out; tests that care check the exact count themselves.
		return TickEngineUntil(Engine, [&Record] { return Record->Calls > 0; }, Seconds);
	}

	// Built before the test body runs and destroyed after it, so the module is used only while the
	// engine is up, and servers local to a test go away first.
	FTestEngine Engine;
};

// One full exchange checked at both ends, from a lower-case verb to the response kept on the
// request.
TEST_F(FHttpRequestTest, PostSendsItsVerbHeadersAndUtf8BodyAndReceivesTheResponse)
{
	FLoopbackHttpServer Server(200);
	auto Record = std::make_shared<FCompletionRecord>();
	FRequestRef Request = MakeRequest(Server.GetURL(TEXT("/bugs?x=1")), Record, TEXT("post"));
	Request->SetHeader(TEXT("Content-Type"), TEXT("application/json"));
	Request->SetHeader(TEXT("X-First"), TEXT("one"));
	// The same name in another case has to replace the value and not add a second header.
	Request->SetHeader(TEXT("x-first"), TEXT("replaced"));
	// In UTF-8 the accented e takes two bytes, the check mark three and U+1D11E four, so these 20
	// characters become 26 bytes; the Content-Length check below tells bytes from characters.
	Request->SetContentAsString(TEXT("{\"Data\":\"h\u00e9llo \u2713 \U0001D11E\"}"));
	EXPECT_EQ(Request->GetVerb(), TEXT("POST"));

	ASSERT_TRUE(Request->ProcessRequest());
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Processing);
	ASSERT_TRUE(WaitForCompletion(Record));

	const auto Received = Server.GetRequests();
	// Stops here on a wrong count, as the lines below index the first entry.
	ASSERT_EQ(Received.size(), 1u);
	EXPECT_EQ(Received[0].Method, "POST");
	EXPECT_EQ(Received[0].Target, "/bugs?x=1");
	EXPECT_EQ(Received[0].CountHeaders("Content-Type"), 1);
	EXPECT_EQ(Received[0].Header("Content-Type"), "application/json");
	EXPECT_EQ(Received[0].CountHeaders("X-First"), 1);
	EXPECT_EQ(Received[0].Header("X-First"), "replaced");
	// The body follows at once, without a "100 Continue" round trip.
	EXPECT_EQ(Received[0].CountHeaders("Expect"), 0);
	EXPECT_EQ(Received[0].Body, "{\"Data\":\"h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9D\x84\x9E\"}");
	EXPECT_EQ(Received[0].Header("Content-Length"), std::to_string(Received[0].Body.size()));

	EXPECT_EQ(Record->Calls, 1);
	EXPECT_TRUE(Record->bWasSuccessful);
	EXPECT_TRUE(Record->bHadResponse);
	EXPECT_EQ(Record->ResponseCode, 200);
	EXPECT_EQ(Record->ResponseBody, TEXT("ok"));
	EXPECT_EQ(Record->ResponseContentType, TEXT("text/plain"));
	EXPECT_EQ(Record->Request, &Request.Get());
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Succeeded);
	ASSERT_TRUE(Request->GetResponse().IsValid());
	EXPECT_EQ(Request->GetResponse()->GetResponseCode(), 200);
}

// All five verbs are given the same content, to show that GET and HEAD drop it while the other
// three send it, DELETE included.
TEST_F(FHttpRequestTest, EachVerbArrivesAsSentAndOnlyGetAndHeadCarryNoBody)
{
	FLoopbackHttpServer Server(200);
	for (const TCHAR* Verb : {TEXT("GET"), TEXT("HEAD"), TEXT("POST"), TEXT("PUT"), TEXT("DELETE")})
	{
		auto Record = std::make_shared<FCompletionRecord>();
		FRequestRef Request = MakeRequest(Server.GetURL(), Record, Verb);
		Request->SetContentAsString(TEXT("payload"));
		ASSERT_TRUE(Request->ProcessRequest());
		// Waiting inside the loop runs the requests one at a time, so the server's list has the
		// same order as Expected.
		ASSERT_TRUE(WaitForCompletion(Record)) << TCHAR_TO_UTF8(Verb);
		EXPECT_TRUE(Record->bWasSuccessful) << TCHAR_TO_UTF8(Verb);
	}
	const auto Received = Server.GetRequests();
	ASSERT_EQ(Received.size(), 5u);
	const char* const Expected[][2] = {{"GET", ""}, {"HEAD", ""}, {"POST", "payload"}, {"PUT", "payload"},
									   {"DELETE", "payload"}};
	for (size_t Index = 0; Index < Received.size(); ++Index)
	{
		EXPECT_EQ(Received[Index].Method, Expected[Index][0]);
		EXPECT_EQ(Received[Index].Body, Expected[Index][1]) << Expected[Index][0];
	}
}

// A 404 or 500 is a whole response, so it is reported as success together with its code; callers
// must test the code themselves.
TEST_F(FHttpRequestTest, AnyStatusCodeThatArrivesCountsAsSuccess)
{
	for (const int StatusCode : {200, 404, 500})
	{
		FLoopbackHttpServer Server(StatusCode);
		auto Record = std::make_shared<FCompletionRecord>();
		FRequestRef Request = MakeRequest(Server.GetURL(), Record, TEXT("POST"));
		ASSERT_TRUE(Request->ProcessRequest());
		ASSERT_TRUE(WaitForCompletion(Record)) << StatusCode;
		EXPECT_TRUE(Record->bWasSuccessful) << StatusCode;
		EXPECT_EQ(Record->ResponseCode, StatusCode);
		EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Succeeded) << StatusCode;
	}
}

// A body is kept up to the bound and read past it: the response holds its
// beginning and says that it was cut.
TEST_F(FHttpRequestTest, ABodyPastTheBoundIsKeptUpToItAndTheResponseSaysItWasCut)
{
	// Taken from the manager, so the cases follow the bound when it changes: a body of exactly the
	// bound is whole, one byte more is cut.
	constexpr int64 Bound = FCurlHttpManager::MaxKeptContentBytes;
	struct FCase
	{
		const char* Name;
		int64 BodyBytes;
		bool bTruncated;
	};
	const FCase Cases[] = {
		{"empty", 0, false},
		{"the bound", Bound, false},
		{"one byte past the bound", Bound + 1, true},
		{"100 MB", 100 * 1000 * 1000, true},
	};
	for (const FCase& Case : Cases)
	{
		FLoopbackHttpServer Server(200, FLoopbackHttpServer::EMode::LargeBody, Case.BodyBytes);
		auto Record = std::make_shared<FCompletionRecord>();
		FRequestRef Request = MakeRequest(Server.GetURL(), Record);
		Request->SetTimeout(20.0f);
		ASSERT_TRUE(Request->ProcessRequest());
		// Longer than the request's own 20 seconds, so a slow transfer ends as a recorded failure
		// and not as a wait that ran out.
		ASSERT_TRUE(WaitForCompletion(Record, 30.0)) << Case.Name;
		EXPECT_TRUE(Record->bWasSuccessful) << Case.Name;
		// The length counts kept bytes, so past the bound it equals the bound and not the size the
		// server sent.
		EXPECT_EQ(Record->ContentLength, std::min(Case.BodyBytes, Bound)) << Case.Name;
		EXPECT_EQ(Record->bContentTruncated, Case.bTruncated) << Case.Name;
		EXPECT_EQ(Record->ResponseBody, FString::ChrN(int32(std::min(Case.BodyBytes, Bound)), TEXT('x'))) << Case.Name;
	}
}

/** The process's resident memory in bytes. */
int64 ResidentBytes()
{
	// The first two numbers in this Linux file are the total and the resident size, counted in
	// pages. The total is read only to reach the second number; with 4096-byte pages, 1000
	// resident pages make 4,096,000 bytes.
	std::ifstream Statm("/proc/self/statm");
	int64 Pages = 0;
	int64 Resident = 0;
	Statm >> Pages >> Resident;
	return Resident * sysconf(_SC_PAGESIZE);
}

// A chunked body that never ends is read and dropped past the bound until the
// time-out ends the exchange as a failure; memory does not grow with it.
TEST_F(FHttpRequestTest, AnEndlessBodyIsDroppedPastTheBoundUntilTheTimeOut)
{
	// 512 MiB is 16 times the growth allowed at the end of the test.
	constexpr int64 Streamed = 512 * 1024 * 1024;
	FLoopbackHttpServer Server(200, FLoopbackHttpServer::EMode::EndlessChunkedBody, Streamed);
	auto Record = std::make_shared<FCompletionRecord>();
	FRequestRef Request = MakeRequest(Server.GetURL(), Record);
	Request->SetTimeout(2.0f);
	const int64 Before = ResidentBytes();
	// Starts at Before, so the difference checked below cannot be negative.
	int64 Most = Before;
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(TickEngineUntil(
		Engine,
		[&]
		{
			// Sampled each time the condition is tested, since memory freed on completion would
			// hide the peak from a single reading at the end.
			Most = std::max(Most, ResidentBytes());
			return Record->Calls > 0;
		},
		15.0));
	// Part of a body may have arrived, but a body without an end is not a whole response, so none
	// is handed over.
	EXPECT_FALSE(Record->bWasSuccessful);
	EXPECT_FALSE(Record->bHadResponse);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
	EXPECT_LT(Most - Before, 32 * 1024 * 1024) << "resident memory grew by " << (Most - Before) << " bytes";
}

// Only a response whose status line and headers arrived whole is one: an
// answer cut before their end is a failure with a warning, whatever came.
TEST_F(FHttpRequestTest, AnAnswerCutBeforeTheEndOfItsHeadersIsAFailure)
{
	// Used only to compute where to cut: the server is given a byte count and not this text, so
	// its own answer must match it for the case names to hold.
	const std::string Whole = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\n";
	struct FCase
	{
		const char* Name;
		size_t Sent;
	};
	// Traced on the text above, 5 bytes leave "HTTP/", 12 leave "HTTP/1.1 200", the third cut
	// falls after 17 bytes, the fourth ends in "tex", and the last lacks just the final line break
	// that closes the headers.
	const FCase Cases[] = {
		{"inside the protocol name", 5},
		{"inside the status line", 12},
		{"after the status line", Whole.find("\r\n") + 2},
		{"inside a header", Whole.find("text/") + 3},
		{"before the empty line", Whole.size() - 2},
	};
	for (const FCase& Case : Cases)
	{
		FLoopbackHttpServer Server(200, FLoopbackHttpServer::EMode::CutShort, int64(Case.Sent));
		// Made anew for each case, so the one warning counted below belongs to this request alone.
		FScopedLogCapture Capture;
		auto Record = std::make_shared<FCompletionRecord>();
		FRequestRef Request = MakeRequest(Server.GetURL(), Record);
		ASSERT_TRUE(Request->ProcessRequest());
		ASSERT_TRUE(WaitForCompletion(Record)) << Case.Name;
		EXPECT_FALSE(Record->bWasSuccessful) << Case.Name;
		EXPECT_FALSE(Record->bHadResponse) << Case.Name;
		EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed) << Case.Name;
		EXPECT_EQ(Capture.Count(FName(TEXT("LogHttp")), ELogVerbosity::Warning, TEXT("failed")), 1) << Case.Name;
	}
}

// Many requests at once share a few connections: the rest wait in libcurl's
// queue, so they all complete even when the process may open few files.
TEST_F(FHttpRequestTest, AThousandRequestsWithFewDescriptorsAllCompleteOnAFewConnections)
{
	FLoopbackHttpServer Server(200);
	constexpr int32 Requests = 1000;
	std::vector<std::shared_ptr<FCompletionRecord>> Records;
	std::vector<FRequestRef> InFlight;
	{
		// The limit object lives through both starting and waiting, as sockets are opened during
		// the wait too. With 128 descriptors the process cannot hold 1000 sockets, so a connection
		// for each request would not work.
		const FScopedFileDescriptorLimit Limit(128);
		ASSERT_TRUE(Limit.IsSet());
		for (int32 Index = 0; Index < Requests; ++Index)
		{
			Records.push_back(std::make_shared<FCompletionRecord>());
			InFlight.push_back(MakeRequest(Server.GetURL(), Records.back(), TEXT("POST")));
			InFlight.back()->SetTimeout(30.0f);
			ASSERT_TRUE(InFlight.back()->ProcessRequest());
		}
		ASSERT_TRUE(TickEngineUntil(
			Engine,
			[&Records] { return std::all_of(Records.begin(), Records.end(), [](const auto& Record) { return Record->Calls > 0; }); },
			60.0));
	}
	// Completing is not enough: a request that failed for want of a descriptor completes as well,
	// so successes are counted apart.
	const int32 Succeeded = int32(std::count_if(Records.begin(), Records.end(),
												[](const auto& Record) { return Record->bWasSuccessful; }));
	EXPECT_EQ(Succeeded, Requests);
	EXPECT_EQ(Server.GetRequestCount(), Requests);
	// Checks the sharing itself and not just its outcome: the server's highest number of
	// simultaneous connections must stay within the manager's maximum.
	EXPECT_LE(Server.GetMostConnectionsAtOnce(), int(FCurlHttpManager::MaxConnections));
}

TEST_F(FHttpRequestTest, NoExchangeMeansFailureWithoutAResponse)
{
	// A port with no listener, so the address is valid and only the connection is refused.
	const FString RefusedURL = FString::Printf(TEXT("http://127.0.0.1:%d/"), FLoopbackHttpServer::FindClosedPort());
	struct FCase
	{
		FString URL;
		bool bStarts;
	};
	// The first five are turned down by ProcessRequest itself, for want of a scheme, of http or
	// https as the scheme, or of a host; the last one starts and fails on connecting. All six end
	// in the same status.
	const FCase Cases[] = {
		{TEXT("blah"), false},
		{TEXT(""), false},
		{TEXT("ftp://127.0.0.1/file"), false},
		{TEXT("file:///etc/hostname"), false},
		{TEXT("http://"), false},
		{RefusedURL, true},
	};
	for (const FCase& Case : Cases)
	{
		auto Record = std::make_shared<FCompletionRecord>();
		FRequestRef Request = MakeRequest(Case.URL, Record, TEXT("POST"));
		// False does not mean that nothing follows: the handler still runs once, so a caller that
		// also acts on the return value would handle the failure twice.
		EXPECT_EQ(Request->ProcessRequest(), Case.bStarts) << TCHAR_TO_UTF8(*Case.URL);
		// Never raised inside ProcessRequest, always later from the ticker.
		EXPECT_EQ(Record->Calls, 0) << TCHAR_TO_UTF8(*Case.URL);
		ASSERT_TRUE(WaitForCompletion(Record)) << TCHAR_TO_UTF8(*Case.URL);
		EXPECT_EQ(Record->Calls, 1);
		EXPECT_FALSE(Record->bWasSuccessful) << TCHAR_TO_UTF8(*Case.URL);
		EXPECT_FALSE(Record->bHadResponse) << TCHAR_TO_UTF8(*Case.URL);
		EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed_ConnectionError) << TCHAR_TO_UTF8(*Case.URL);
		EXPECT_FALSE(Request->GetResponse().IsValid());
	}
}

TEST_F(FHttpRequestTest, TheTimeOutEndsAnExchangeTheServerNeverAnswers)
{
	FLoopbackHttpServer Server(200, FLoopbackHttpServer::EMode::NeverAnswer);
	auto Record = std::make_shared<FCompletionRecord>();
	FRequestRef Request = MakeRequest(Server.GetURL(), Record, TEXT("POST"));
	// Set explicitly, as the module's default of 180 seconds would outlast the 15-second wait
	// below.
	Request->SetTimeout(2.0f);
	EXPECT_FLOAT_EQ(Request->GetTimeout(), 2.0f);
	// Read before ProcessRequest, as the time-out covers connecting too.
	const auto Start = std::chrono::steady_clock::now();
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(WaitForCompletion(Record, 15.0));
	const double Elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();

	EXPECT_EQ(Server.GetRequestCount(), 1) << "the request was sent whole before the wait";
	EXPECT_FALSE(Record->bWasSuccessful);
	EXPECT_FALSE(Record->bHadResponse);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
	// The lower bound leaves a tenth of a second for timer differences, the upper one three
	// seconds for ticking and a busy machine.
	EXPECT_GE(Elapsed, 1.9);
	EXPECT_LT(Elapsed, 5.0);
	// Polled, since the server may notice the close some time after the completion ran.
	EXPECT_TRUE(TickEngineUntil(Engine, [&Server] { return Server.GetConnectionsClosedByClient() == 1; }))
		<< "the timed-out connection is closed";
}

// Covers both halves of the once-per-start rule: no second call from later frames, and one more
// call for a second start.
TEST_F(FHttpRequestTest, CompletionRunsOnceOnTheGameThreadFromTheTicker)
{
	FLoopbackHttpServer Server(200);
	auto Record = std::make_shared<FCompletionRecord>();
	FRequestRef Request = MakeRequest(Server.GetURL(), Record);
	ASSERT_TRUE(Request->ProcessRequest());
	// The transfer runs only when the ticker runs: without frames nothing completes.
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	EXPECT_EQ(Record->Calls, 0);
	ASSERT_TRUE(WaitForCompletion(Record));
	EXPECT_TRUE(Record->bOnGameThread);
	// Twenty more frames give a wrong second completion time to show.
	Engine.TickFrames(20);
	EXPECT_EQ(Record->Calls, 1);

	// A second exchange of the same request completes once more.
	ASSERT_TRUE(Request->ProcessRequest());
	// The refused call returns before it changes Status, Response or the manager, so it adds
	// neither a completion nor a request: both counts below stay at 2.
	EXPECT_FALSE(Request->ProcessRequest()) << "a request in flight cannot start again";
	// WaitForCompletion would return at once here, as Calls is already 1 from the first exchange.
	ASSERT_TRUE(TickEngineUntil(Engine, [&Record] { return Record->Calls == 2; }));
	Engine.TickFrames(20);
	EXPECT_EQ(Record->Calls, 2);
	EXPECT_EQ(Server.GetRequestCount(), 2);
}

TEST_F(FHttpRequestTest, RequestsInFlightCompleteIndependently)
{
	FLoopbackHttpServer Answering(200);
	FLoopbackHttpServer Silent(200, FLoopbackHttpServer::EMode::NeverAnswer);
	auto Stuck = std::make_shared<FCompletionRecord>();
	FRequestRef StuckRequest = MakeRequest(Silent.GetURL(), Stuck, TEXT("POST"));
	// No time-out is set, so the default of 180 seconds applies and this request is still waiting
	// when the other twelve are done.
	ASSERT_TRUE(StuckRequest->ProcessRequest());

	constexpr int32 Count = 12;
	std::vector<std::shared_ptr<FCompletionRecord>> Records;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		auto Record = std::make_shared<FCompletionRecord>();
		FRequestRef Request = MakeRequest(Answering.GetURL(), Record, TEXT("POST"));
		Request->SetContentAsString(FString::Printf(TEXT("report %d"), Index));
		// Not kept by the test: the module holds each request until it completes.
		ASSERT_TRUE(Request->ProcessRequest());
		Records.push_back(Record);
	}
	ASSERT_TRUE(TickEngineUntil(Engine, [&Records]
								{ return std::all_of(Records.begin(), Records.end(), [](const auto& R) { return R->Calls > 0; }); }));
	for (const auto& Record : Records)
	{
		EXPECT_EQ(Record->Calls, 1);
		EXPECT_TRUE(Record->bWasSuccessful);
	}
	std::vector<std::string> Bodies;
	for (const auto& Received : Answering.GetRequests())
	{
		Bodies.push_back(Received.Body);
	}
	// Requests may arrive in any order, and std::unique finds only neighbouring duplicates, so the
	// bodies are sorted first. Twelve entries without a duplicate mean that no report was lost or
	// sent twice.
	std::sort(Bodies.begin(), Bodies.end());
	ASSERT_EQ(Bodies.size(), static_cast<size_t>(Count));
	EXPECT_EQ(std::unique(Bodies.begin(), Bodies.end()), Bodies.end()) << "each report arrived once";

	EXPECT_EQ(Stuck->Calls, 0) << "the unanswered request is still in flight";
	StuckRequest->CancelRequest();
	EXPECT_EQ(Stuck->Calls, 0) << "a cancellation completes from the ticker too";
	ASSERT_TRUE(WaitForCompletion(Stuck));
	EXPECT_FALSE(Stuck->bWasSuccessful);
	EXPECT_EQ(StuckRequest->GetStatus(), EHttpRequestStatus::Failed);
	EXPECT_TRUE(TickEngineUntil(Engine, [&Silent] { return Silent.GetConnectionsClosedByClient() == 1; }));
}

TEST_F(FHttpRequestTest, ARequestStartedFromACompletionCompletesOnALaterTick)
{
	FLoopbackHttpServer Server(200);
	auto Second = std::make_shared<FCompletionRecord>();
	// This address fails without any network traffic, so its completion does not depend on a
	// server's speed and the test can count ticks exactly.
	FRequestRef Follow = MakeRequest(TEXT("blah"), Second);
	auto First = std::make_shared<FCompletionRecord>();
	// Built by hand because MakeRequest binds a handler of its own, and this one has to start
	// Follow.
	FRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(Server.GetURL());
	Request->OnProcessRequestComplete().BindLambda(
		[First, Second, Follow](FHttpRequestPtr, FHttpResponsePtr, bool bWasSuccessful)
		{
			++First->Calls;
			First->bWasSuccessful = bWasSuccessful;
			Follow->ProcessRequest();
			// Not raised from inside the handler, nor later in the same tick.
			EXPECT_EQ(Second->Calls, 0);
		});
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(WaitForCompletion(First));
	EXPECT_EQ(Second->Calls, 0);
	// One tick and not a wait, so a completion that comes any later fails the test too.
	Engine.Tick();
	EXPECT_EQ(Second->Calls, 1);
	EXPECT_TRUE(First->bWasSuccessful);
	EXPECT_FALSE(Second->bWasSuccessful);
}

TEST_F(FHttpRequestTest, AHeaderCannotAddLinesOfItsOwn)
{
	FLoopbackHttpServer Server(200);
	auto Record = std::make_shared<FCompletionRecord>();
	FRequestRef Request = MakeRequest(Server.GetURL(), Record);
	FScopedLogCapture Capture;
	// This value would end its header and begin a new line; the next name does the same with a
	// lone line feed, and the third name holds a colon. Each is refused with one warning, which
	// gives the count of 3.
	Request->SetHeader(TEXT("X-Note"), TEXT("a\r\nInjected: yes"));
	Request->SetHeader(TEXT("X-Bad\nInjected"), TEXT("yes"));
	Request->SetHeader(TEXT("Bad: Name"), TEXT("yes"));
	Request->SetHeader(TEXT("X-Good"), TEXT("fine"));
	EXPECT_EQ(Capture.Count(NAME_None, ELogVerbosity::Warning, TEXT("A header is not set")), 3);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(WaitForCompletion(Record));
	const auto Received = Server.GetRequests();
	ASSERT_EQ(Received.size(), 1u);
	EXPECT_EQ(Received[0].CountHeaders("Injected"), 0);
	EXPECT_EQ(Received[0].CountHeaders("X-Note"), 0);
	EXPECT_EQ(Received[0].Header("X-Good"), "fine");
	// Only X-Good was stored; a refused header leaves no empty entry behind.
	EXPECT_EQ(Request->GetAllHeaders().Num(), 1);
}

// A plain TEST without the fixture, since the engine has to shut down in the middle of the test
// and not after it.
TEST(HttpShutdownTest, RequestsInFlightAreCancelledWhenTheEngineShutsDown)
{
	FLoopbackHttpServer Server(200, FLoopbackHttpServer::EMode::NeverAnswer);
	// Held by the handler as well, so the count stays valid for as long as either side needs it.
	auto Calls = std::make_shared<int32>(0);
	// Declared outside the block, so the status can be read after the engine is gone.
	TSharedPtr<IHttpRequest, ESPMode::ThreadSafe> Request;
	{
		FTestEngine Engine;
		Request = FHttpModule::Get().CreateRequest();
		Request->SetURL(Server.GetURL());
		Request->SetVerb(TEXT("POST"));
		Request->OnProcessRequestComplete().BindLambda([Calls](FHttpRequestPtr, FHttpResponsePtr, bool) { ++*Calls; });
		ASSERT_TRUE(Request->ProcessRequest());
		// Waits until the server has the request, so that there is an open connection for the
		// shutdown to close.
		ASSERT_TRUE(TickEngineUntil(Engine, [&Server] { return Server.GetRequestCount() == 1; }));
	}
	// The connection is closed at shutdown, and no completion runs after it.
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	// Polls with a sleep and a limit of five seconds, as there is no engine left to tick and the
	// server learns of the close in its own time.
	while (Server.GetConnectionsClosedByClient() == 0 && std::chrono::steady_clock::now() < Deadline)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	EXPECT_EQ(Server.GetConnectionsClosedByClient(), 1);
	EXPECT_EQ(*Calls, 0);
	// The test never calls CancelRequest; the shutdown itself moves the status from Processing to
	// Failed.
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
}
} // namespace
