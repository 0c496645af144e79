#pragma once

#include "CoreMinimal.h"
#include "CurlHttpRequest.h"

#include <curl/curl.h>

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

/**
 * Runs the HTTP module's transfers on one libcurl multi handle. The multi
 * loop lives on one transfer thread of the module (never one per request):
 * it takes the transfers the game thread started, lets libcurl work on every
 * ready socket, waits in libcurl's poll until a socket is ready or a new
 * transfer, cancellation or shutdown wakes it, and hands each ended transfer
 * back. The game thread's part runs from the core ticker: it raises the
 * completions of ended transfers, in the order they ended, for at most
 * CompletionBudget of each tick (at least one completion; the rest on the
 * next ticks), and never waits on the transfer thread beyond a short lock.
 *
 * Requests are touched on the game thread only. What the game thread sets up
 * (the request's address, headers and body) is freed by the game thread when
 * the completion is raised. The transfer thread builds the response whole
 * (status, headers and the kept body) and hands it over as it is, so the game
 * thread copies no body; libcurl's handles go back to the transfer thread to
 * be freed.
 *
 * Answers are bounded: at most MaxKeptContentBytes of a body are kept (the
 * rest is read and dropped, and the response says it was cut), and at most
 * MaxConnections connections are open at once; libcurl queues the transfers
 * beyond that until a connection is free. A response counts only once its
 * status line and headers are complete; one that ends inside them is a failure.
 */
class FCurlHttpManager
{
public:
	FCurlHttpManager();
	/** Stops the transfer thread and cancels every transfer without raising its completion. */
	~FCurlHttpManager();
	FCurlHttpManager(const FCurlHttpManager&) = delete;
	FCurlHttpManager& operator=(const FCurlHttpManager&) = delete;

	/** Starts Request's transfer; false (completion still raised on the next tick) when it cannot start. */
	bool StartRequest(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request);
	/** Stops Request's transfer; its completion (failed) follows from the ticker, unless it had already ended. */
	void CancelRequest(FCurlHttpRequest& Request);
	/** How long one tick may spend raising completions (their handlers included). */
	static constexpr std::chrono::microseconds CompletionBudget{20};
	/** How much of a response body is kept. */
	static constexpr int32 MaxKeptContentBytes = 64 * 1024;
	/** How many connections the transfers may hold open at once. */
	static constexpr long MaxConnections = 16;

private:
	struct FSettings;
	struct FTransfer;

	struct FCompletion
	{
		/** Made and freed on the game thread. */
		std::unique_ptr<FSettings> Settings;
		/** Made on the transfer thread and freed there; null when the transfer never started. */
		std::unique_ptr<FTransfer> Transfer;
		EHttpRequestStatus::Type Status = EHttpRequestStatus::Failed;
	};

	bool Tick(float DeltaTime);
	void RaiseCompletions();
	void RaiseCompletion(FCompletion& Completion);

	/** Transfer thread: the multi loop. */
	void RunTransfers();
	/** Transfer thread: a libcurl transfer for Settings, added to the multi handle. */
	void BeginTransfer(std::unique_ptr<FSettings> Settings);
	/** Transfer thread: ends Transfer (out of the multi handle) with Result and hands it to the game thread. */
	void FinishTransfer(std::unique_ptr<FTransfer> Transfer, CURLcode Result);

	CURLM* Multi = nullptr;
	std::thread TransferThread;

	/** Guards everything below, shared by the two threads. */
	mutable std::mutex Mutex;
	std::vector<std::unique_ptr<FSettings>> Starting;
	/** Transfer ids whose transfers are to stop. */
	std::vector<uint64> Cancelling;
	std::vector<FCompletion> Finished;
	/** Transfers whose completions were raised, for the transfer thread to free. */
	std::vector<std::unique_ptr<FTransfer>> Retired;
	bool bStopping = false;

	/** Transfer thread only: the transfers libcurl runs, by easy handle. */
	std::unordered_map<CURL*, std::unique_ptr<FTransfer>> Running;

	/** Game thread only. */
	std::deque<FCompletion> Ready;
	std::vector<FCompletion> NotStarted;
	std::vector<std::unique_ptr<FTransfer>> RetiredThisTick;
	uint64 LastTransferId = 0;
	FDelegateHandle TickHandle;
};
