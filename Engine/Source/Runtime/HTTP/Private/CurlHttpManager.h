#pragma once

#include "CoreMinimal.h"
#include "CurlHttpRequest.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

/**
 * Runs the HTTP module's transfers on one libcurl multi handle, from the core
 * ticker. libcurl tells the manager which sockets it waits on (kept in an
 * epoll set) and when it next wants time; each tick polls the set without
 * waiting, hands the ready sockets and a due timer to libcurl, then raises the
 * completions of the transfers that ended, in the order they ended. Game
 * thread only.
 */
class FCurlHttpManager
{
public:
	FCurlHttpManager();
	/** Cancels every transfer in flight without raising its completion. */
	~FCurlHttpManager();
	FCurlHttpManager(const FCurlHttpManager&) = delete;
	FCurlHttpManager& operator=(const FCurlHttpManager&) = delete;

	/** Starts Request's transfer; false (completion still raised on the next tick) when it cannot start. */
	bool StartRequest(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request);
	/** Stops Request's transfer; its completion (failed) is raised on the next tick. */
	void CancelRequest(FCurlHttpRequest& Request);
	/** Requests started and not completed yet, pending completions included. */
	int32 GetNumRequestsInFlight() const;

private:
	struct FTransfer;
	struct FCompletion
	{
		TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe> Request;
		EHttpRequestStatus::Type Status;
		TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe> Response;
	};

	bool Tick(float DeltaTime);
	void HandleReadySockets();
	void HandleDueTimer();
	void CollectFinishedTransfers();
	void RaiseCompletions();
	/** Detaches and frees Transfer; the response it gathered when Status is Succeeded. */
	TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe> EndTransfer(FTransfer& Transfer, bool bSucceeded);
	void QueueCompletion(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request,
						 EHttpRequestStatus::Type Status,
						 const TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe>& Response = nullptr);

	static int OnSocket(CURL* Easy, curl_socket_t Socket, int What, void* User, void* SocketData);
	static int OnTimer(CURLM* Multi, long TimeoutMs, void* User);

	CURLM* Multi = nullptr;
	int Epoll = -1;
	std::optional<std::chrono::steady_clock::time_point> TimerDue;
	std::unordered_map<CURL*, std::unique_ptr<FTransfer>> Transfers;
	std::vector<FCompletion> PendingCompletions;
	FDelegateHandle TickHandle;
};
