// For tests and benchmarks only: a small HTTP/1.1 server on 127.0.0.1,
// started on a free port by its constructor and stopped by its destructor.
// It reads each request whole (request line, headers, a Content-Length body),
// records it, and then answers as its mode says, always with "Connection:
// close", or never answers and only notes when the client closes the
// connection. Any number of connections are served at once, from one thread
// of the server's own, which also notes the most that were open at once.
#pragma once

#include "CoreMinimal.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class FTestEngine;

class FLoopbackHttpServer
{
public:
	enum class EMode
	{
		/** Every request gets the configured status and the body "ok". */
		Answer,
		/** Connections are accepted and read, never answered. */
		NeverAnswer,
		/** Every request gets the configured status and a body of BodyBytes bytes. */
		LargeBody,
		/**
		 * Every request gets the configured status and a chunked body that never
		 * ends: the server sends BodyBytes bytes of it (in whole chunks) and then only waits.
		 */
		EndlessChunkedBody,
		/** Every answer is Answer's cut after its first BodyBytes bytes, and the connection closes. */
		CutShort
	};

	/** One request as the server received it. */
	struct FReceivedRequest
	{
		std::string Method;
		std::string Target;
		std::vector<std::pair<std::string, std::string>> Headers;
		std::string Body;
		/** The value of the first header named Name (ignoring case); empty when absent. */
		std::string Header(const std::string& Name) const;
		/** How many headers are named Name (ignoring case). */
		int CountHeaders(const std::string& Name) const;
	};

	explicit FLoopbackHttpServer(int InStatusCode = 200, EMode InMode = EMode::Answer, int64 InBodyBytes = 0);
	~FLoopbackHttpServer();
	FLoopbackHttpServer(const FLoopbackHttpServer&) = delete;
	FLoopbackHttpServer& operator=(const FLoopbackHttpServer&) = delete;

	int GetPort() const { return Port; }
	/** "http://127.0.0.1:<port>" followed by Path. */
	FString GetURL(const FString& Path = TEXT("/")) const;

	/** Every whole request received so far, in arrival order. */
	std::vector<FReceivedRequest> GetRequests() const;
	int GetRequestCount() const;
	/** Connections the client closed before the server did. */
	int GetConnectionsClosedByClient() const { return ClosedByClient.load(); }
	/** The most connections that were open at once. */
	int GetMostConnectionsAtOnce() const { return MostConnectionsAtOnce.load(); }

	/** A loopback port on which nothing listens (a connection to it is refused). */
	static int FindClosedPort();

private:
	struct FConnection;
	void Serve();
	/** Reads what Connection's socket holds; false once the connection is done with. */
	bool ReadFrom(FConnection& Connection);
	/** Queues the answer to the request Connection holds, as the mode says. */
	void Answer(FConnection& Connection) const;
	/** Sends what Connection has to send; false once the connection is done with. */
	bool SendTo(FConnection& Connection) const;

	int StatusCode;
	EMode Mode;
	int64 BodyBytes;
	int ListenSocket = -1;
	int WakePipe[2] = {-1, -1};
	int Port = 0;
	std::thread Thread;
	mutable std::mutex Mutex;
	std::vector<FReceivedRequest> Requests;
	std::atomic<int> ClosedByClient{0};
	std::atomic<int> MostConnectionsAtOnce{0};
};

/**
 * Ticks Engine (one default frame, then a millisecond of real time) until
 * Condition holds or RealSeconds of real time have passed; returns whether it held.
 */
bool TickEngineUntil(FTestEngine& Engine, const TFunction<bool()>& Condition, double RealSeconds = 10.0);
