// 100 bug reports in flight at once against a loopback server. The measured figure is the game
// thread's time: the ReportBug calls plus every frame's core-ticker pass (where the HTTP module
// polls its sockets and raises completions) until all 100 have broadcast. Frames are spaced by a
// millisecond of real time, as a running game spaces them; the spacing is not measured. The
// reference sends the same 100 bodies with blocking libcurl transfers on the calling thread, the
// cost a game thread would carry without the ticker-driven transfer. Counters: the mean, the 99th
// percentile and the largest cost of one frame while the reports run, as elapsed time (which
// includes the scheduler's pauses on a busy machine) and as the game thread's own processor time,
// and the frames a batch took. A second pair files one report whose answer carries 100 MB beside
// the same report answered with two bytes, as the reference: a long answer must not cost the game
// thread's frames more.

#include "BenchmarkEngine.h"
#include "BugDBAPI.h"
#include "Containers/Ticker.h"
#include "LoopbackHttpServer.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Class.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <ctime>
#include <chrono>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

// Counts the reports' completions, bound by name as a script would.
UCLASS()
class UKW_BenchmarkReportCounter : public UObject
{
	DECLARE_UCLASS(UKW_BenchmarkReportCounter, UObject)
public:
	UFUNCTION()
	void OnResult(bool Success) { Successes += Success ? 1 : 0; Completions += 1; }

	int32 Completions = 0;
	int32 Successes = 0;
};

IMPLEMENT_UCLASS(UKW_BenchmarkReportCounter, "/Script/KW_UtilsBenchmarks")
{
	Builder.Function(TEXT("OnResult"), &UKW_BenchmarkReportCounter::OnResult, FUNC_None, {TEXT("Success")});
}

namespace
{
constexpr int32 ReportCount = 100;

using FClock = std::chrono::steady_clock;

double MicrosecondsSince(FClock::time_point Start)
{
	return std::chrono::duration<double, std::micro>(FClock::now() - Start).count();
}

/** The calling thread's processor time, in microseconds. */
double ThreadMicroseconds()
{
	timespec Now = {};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
	return static_cast<double>(Now.tv_sec) * 1e6 + static_cast<double>(Now.tv_nsec) / 1e3;
}

/** Mean, 99th percentile and largest of Costs under Prefix. */
void ReportFrameCosts(benchmark::State& State, const std::string& Prefix, std::vector<double> Costs)
{
	if (Costs.empty())
	{
		return;
	}
	const double Total = std::accumulate(Costs.begin(), Costs.end(), 0.0);
	std::sort(Costs.begin(), Costs.end());
	State.counters[Prefix + "_mean"] = Total / static_cast<double>(Costs.size());
	State.counters[Prefix + "_p99"] = Costs[Costs.size() * 99 / 100];
	State.counters[Prefix + "_max"] = Costs.back();
}

FLoopbackHttpServer& Server()
{
	static FLoopbackHttpServer Instance(200);
	return Instance;
}

/** A server whose every answer carries a body of 100 MB. */
FLoopbackHttpServer& LargeAnswerServer()
{
	static FLoopbackHttpServer Instance(200, FLoopbackHttpServer::EMode::LargeBody, 100 * 1000 * 1000);
	return Instance;
}

// Files Reports reports to Answering per iteration and ticks until all have
// broadcast; the iteration's time is the game thread's.
void RunTickerDrivenReports(benchmark::State& State, FLoopbackHttpServer& Answering, int32 Reports)
{
	BootBenchmarkEngine();
	GConfig->SetString(TEXT("/Script/KW_Utils.BugDB"), TEXT("BugDBURL"), *Answering.GetURL(TEXT("/bugs")), GEngineIni);
	UBugDBAPI* const API = NewObject<UBugDBAPI>();
	API->AddToRoot();
	UKW_BenchmarkReportCounter* const Counter = NewObject<UKW_BenchmarkReportCounter>();
	Counter->AddToRoot();
	API->ReportBugReturnDelegate.AddDynamic(Counter, &UKW_BenchmarkReportCounter::OnResult);

	std::vector<double> FrameCosts;
	std::vector<double> FrameProcessorCosts;
	bool bAllSucceeded = true;
	for (auto _ : State)
	{
		Counter->Completions = 0;
		Counter->Successes = 0;
		const FClock::time_point Start = FClock::now();
		for (int32 Index = 0; Index < Reports; ++Index)
		{
			API->ReportBug(FTransform(FVector(Index, 2.0f * Index, 3.0f)), TEXT("A report from the benchmark."));
		}
		double GameThread = MicrosecondsSince(Start);
		while (Counter->Completions < Reports)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
			const double ProcessorStart = ThreadMicroseconds();
			const FClock::time_point FrameStart = FClock::now();
			FTicker::GetCoreTicker().Tick(1.0f / 60.0f);
			const double Frame = MicrosecondsSince(FrameStart);
			FrameProcessorCosts.push_back(ThreadMicroseconds() - ProcessorStart);
			GameThread += Frame;
			FrameCosts.push_back(Frame);
		}
		bAllSucceeded = bAllSucceeded && Counter->Successes == Reports;
		State.SetIterationTime(GameThread / 1e6);
	}
	if (!bAllSucceeded)
	{
		State.SkipWithError("a report did not complete successfully");
	}
	State.counters["frames_per_batch"] =
		static_cast<double>(FrameCosts.size()) / static_cast<double>(std::max<int64>(State.iterations(), 1));
	ReportFrameCosts(State, "frame_us", MoveTemp(FrameCosts));
	ReportFrameCosts(State, "frame_cpu_us", MoveTemp(FrameProcessorCosts));
	API->RemoveFromRoot();
	Counter->RemoveFromRoot();
}

void BM_HundredReportsTickerDriven(benchmark::State& State)
{
	RunTickerDrivenReports(State, Server(), ReportCount);
}
BENCHMARK(BM_HundredReportsTickerDriven)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One report whose answer carries 100 MB, beside the same report answered
// with two bytes: the frames' costs (frame_us_max above all) should not differ.
void BM_OneReportWithA100MBAnswer(benchmark::State& State)
{
	RunTickerDrivenReports(State, LargeAnswerServer(), 1);
}
BENCHMARK(BM_OneReportWithA100MBAnswer)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_OneReportWithATwoByteAnswerReference(benchmark::State& State)
{
	RunTickerDrivenReports(State, Server(), 1);
}
BENCHMARK(BM_OneReportWithATwoByteAnswerReference)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

size_t DiscardBody(char*, size_t Size, size_t Count, void*)
{
	return Size * Count;
}

void BM_HundredReportsBlockingReference(benchmark::State& State)
{
	// The body ReportBug sends, taken from the server.
	std::string Body(400, 'x');
	const auto Received = Server().GetRequests();
	if (!Received.empty())
	{
		Body = Received.front().Body;
	}
	const std::string URL = "http://127.0.0.1:" + std::to_string(Server().GetPort()) + "/bugs";
	bool bAllSucceeded = true;
	for (auto _ : State)
	{
		const FClock::time_point Start = FClock::now();
		for (int32 Index = 0; Index < ReportCount; ++Index)
		{
			CURL* const Easy = curl_easy_init();
			curl_slist* Headers = curl_slist_append(nullptr, "Content-Type: application/json");
			Headers = curl_slist_append(Headers, "Expect:");
			curl_easy_setopt(Easy, CURLOPT_URL, URL.c_str());
			curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Headers);
			curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, Body.c_str());
			curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Body.size()));
			curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, 2000L);
			curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
			curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &DiscardBody);
			bAllSucceeded = bAllSucceeded && curl_easy_perform(Easy) == CURLE_OK;
			curl_slist_free_all(Headers);
			curl_easy_cleanup(Easy);
		}
		State.SetIterationTime(MicrosecondsSince(Start) / 1e6);
	}
	if (!bAllSucceeded)
	{
		State.SkipWithError("a blocking transfer failed");
	}
}
BENCHMARK(BM_HundredReportsBlockingReference)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace
