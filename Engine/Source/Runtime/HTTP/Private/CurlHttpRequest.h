/*
 * Keeps the settings, the state and the result of one request in one object that can be run more
 * than once. The caller's side is the IHttpRequest interface; the manager's side is SetResult,
 * GetHeaders and the transfer id. The object must be owned by a thread-safe shared pointer, as
 * ProcessRequest hands out a shared reference to itself.
 */
#pragma once

#include "CurlHttpResponse.h"
#include "Interfaces/IHttpRequest.h"

/** A request of the libcurl transport: its settings and its state; the manager runs the transfer. */
class FCurlHttpRequest final : public IHttpRequest, public TSharedFromThis<FCurlHttpRequest, ESPMode::ThreadSafe>
{
public:
	FString GetURL() const override { return URL; }
	FString GetHeader(const FString& HeaderName) const override { return FindHttpHeader(Headers, HeaderName); }
	TArray<FString> GetAllHeaders() const override { return FormatHttpHeaders(Headers); }
	FString GetContentType() const override { return GetHeader(TEXT("Content-Type")); }
	int32 GetContentLength() const override { return Content.Num(); }
	const TArray<uint8>& GetContent() const override { return Content; }

	FString GetVerb() const override { return Verb; }
	/* Upper-cased here, so "post" reads back from GetVerb as "POST". */
	void SetVerb(const FString& InVerb) override { Verb = InVerb.ToUpper(); }
	void SetURL(const FString& InURL) override { URL = InURL; }
	void SetContent(const TArray<uint8>& ContentPayload) override { Content = ContentPayload; }
	void SetContentAsString(const FString& ContentString) override;
	void SetHeader(const FString& HeaderName, const FString& HeaderValue) override;
	void SetTimeout(float InTimeoutSecs) override { TimeoutSecs = InTimeoutSecs; }
	/* Zero makes GetTimeout fall back to the module's time-out. */
	void ClearTimeout() override { TimeoutSecs = 0.0f; }
	float GetTimeout() const override;

	bool ProcessRequest() override;
	/* Returned by reference for the caller to bind; starting again does not unbind it, so one
	   handler serves later exchanges too. */
	FHttpRequestCompleteDelegate& OnProcessRequestComplete() override { return CompleteDelegate; }
	void CancelRequest() override;

	EHttpRequestStatus::Type GetStatus() const override { return Status; }
	const FHttpResponsePtr GetResponse() const override { return Response; }

	/** Called by the manager when the transfer ends (or could not start). */
	void SetResult(EHttpRequestStatus::Type InStatus, const TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe>& InResponse);

	const TArray<FHttpHeader>& GetHeaders() const { return Headers; }
	/** The manager's id of this request's latest transfer. */
	uint64 GetTransferId() const { return TransferId; }
	void SetTransferId(uint64 Id) { TransferId = Id; }

private:
	FString Verb = TEXT("GET");
	FString URL;
	TArray<FHttpHeader> Headers;
	TArray<uint8> Content;
	float TimeoutSecs = 0.0f;
	EHttpRequestStatus::Type Status = EHttpRequestStatus::NotStarted;
	uint64 TransferId = 0;
	/* Cleared by ProcessRequest, so an old response is not seen while a new exchange runs. */
	FHttpResponsePtr Response;
	FHttpRequestCompleteDelegate CompleteDelegate;
};
