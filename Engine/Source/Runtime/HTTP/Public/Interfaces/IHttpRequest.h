// IHttpRequest: one HTTP exchange, set up by its caller and run by the HTTP
// module.
//
// Models the engine's IHttpRequest on its libcurl transport. A request is
// made by FHttpModule::CreateRequest, configured, then started with
// ProcessRequest; the module keeps it alive until it completes. Completion is
// always raised later, on the game thread, from the core ticker (never inside
// ProcessRequest), exactly once per ProcessRequest. The result rule:
// bWasSuccessful is true whenever a whole response arrived, whatever its
// status code (a 500 included); it is false when no exchange took place: an
// address that is not a URL ("blah"), a scheme other than http or https, a
// host that cannot be resolved, a refused connection, the time-out, or a
// cancellation. The time-out covers connecting and the whole exchange.
// ProcessRequest, CancelRequest and the setters are game-thread calls.
// Leaves out: progress and header-received delegates, retries, streaming
// bodies, verbs' bodies other than the content set here.
#pragma once

#include "Interfaces/IHttpBase.h"
#include "Delegates/Delegate.h"
#include "Templates/SharedPointer.h"

class IHttpRequest;
class IHttpResponse;

using FHttpRequestPtr = TSharedPtr<IHttpRequest, ESPMode::ThreadSafe>;
using FHttpResponsePtr = TSharedPtr<IHttpResponse, ESPMode::ThreadSafe>;

/** Request, its response (null when none arrived) and whether the exchange took place. */
DECLARE_DELEGATE_ThreeParams(FHttpRequestCompleteDelegate, FHttpRequestPtr, FHttpResponsePtr, bool);

namespace EHttpRequestStatus
{
enum Type
{
	/** Not started yet. */
	NotStarted,
	/** Started and not completed. */
	Processing,
	/** Completed without a whole response (time-out, cancellation, broken exchange). */
	Failed,
	/** Completed without a connection (no URL, unresolvable host, refused). */
	Failed_ConnectionError,
	/** A whole response arrived, whatever its status code. */
	Succeeded
};

inline const TCHAR* ToString(Type Status)
{
	switch (Status)
	{
		case NotStarted:
			return TEXT("NotStarted");
		case Processing:
			return TEXT("Processing");
		case Failed:
			return TEXT("Failed");
		case Failed_ConnectionError:
			return TEXT("ConnectionError");
		case Succeeded:
			return TEXT("Succeeded");
	}
	return TEXT("Unknown");
}
} // namespace EHttpRequestStatus

class HTTP_API IHttpRequest : public IHttpBase
{
public:
	/** "GET" until set. */
	virtual FString GetVerb() const = 0;
	/** The method ("GET", "POST", "PUT", "DELETE", ...), sent upper-case. */
	virtual void SetVerb(const FString& Verb) = 0;
	virtual void SetURL(const FString& URL) = 0;
	/** The body, sent as given. */
	virtual void SetContent(const TArray<uint8>& ContentPayload) = 0;
	/** The body, sent as UTF-8. */
	virtual void SetContentAsString(const FString& ContentString) = 0;
	/**
	 * Sets (replaces) a header. A name or value containing a line break is
	 * refused with a warning, so a header can never add lines of its own.
	 */
	virtual void SetHeader(const FString& HeaderName, const FString& HeaderValue) = 0;
	/** Seconds the whole exchange may take, connecting included; 0 or less restores the default. */
	virtual void SetTimeout(float InTimeoutSecs) = 0;
	virtual void ClearTimeout() = 0;
	/** The time-out in force, in seconds. */
	virtual float GetTimeout() const = 0;

	/**
	 * Starts the exchange. False when it cannot start (a request already in
	 * flight, an address that is not an http or https URL); apart from the
	 * first case its completion still follows, with bWasSuccessful false.
	 */
	virtual bool ProcessRequest() = 0;
	/** Raised once per ProcessRequest, on the game thread. */
	virtual FHttpRequestCompleteDelegate& OnProcessRequestComplete() = 0;
	/** Stops a request in flight; its completion follows with bWasSuccessful false. */
	virtual void CancelRequest() = 0;

	virtual EHttpRequestStatus::Type GetStatus() const = 0;
	/** The response of the last exchange; null before one arrived. */
	virtual const FHttpResponsePtr GetResponse() const = 0;
};
