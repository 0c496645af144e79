/*
 * Stores the status code, headers and body of one answer in public fields that are filled
 * directly, while readers go through the const methods of IHttpResponse. Header lookup and
 * formatting use the same functions as the request.
 */
#pragma once

#include "HttpHeaders.h"
#include "Interfaces/IHttpResponse.h"

/** What a libcurl transfer received, filled in by the manager's transfer thread as the transfer runs. */
class FCurlHttpResponse final : public IHttpResponse
{
public:
	FString GetURL() const override { return URL; }
	FString GetHeader(const FString& HeaderName) const override { return FindHttpHeader(Headers, HeaderName); }
	TArray<FString> GetAllHeaders() const override { return FormatHttpHeaders(Headers); }
	FString GetContentType() const override { return GetHeader(TEXT("Content-Type")); }
	int32 GetContentLength() const override { return Content.Num(); }
	const TArray<uint8>& GetContent() const override { return Content; }
	int32 GetResponseCode() const override { return ResponseCode; }
	FString GetContentAsString() const override;
	bool IsContentTruncated() const override { return bContentTruncated; }

	FString URL;
	int32 ResponseCode = 0;
	TArray<FHttpHeader> Headers;
	TArray<uint8> Content;
	/* When set, Content is only the beginning of the body, and GetContentLength gives the kept
	   bytes, not the full size. */
	bool bContentTruncated = false;
};
