// IHttpBase: what a request and a response both carry: an address, headers
// and a body.
//
// Models the engine's IHttpBase. Leaves out: URL parameter parsing.
#pragma once

#include "CoreMinimal.h"

class HTTP_API IHttpBase
{
public:
	virtual ~IHttpBase() = default;

	/** The address the request goes to (for a response: the address it came from). */
	virtual FString GetURL() const = 0;
	/** The value of the header HeaderName (names ignore case); empty when absent. */
	virtual FString GetHeader(const FString& HeaderName) const = 0;
	/** Every header as "Name: Value", in the order set or received. */
	virtual TArray<FString> GetAllHeaders() const = 0;
	/** The "Content-Type" header. */
	virtual FString GetContentType() const = 0;
	/** The body's size in bytes. */
	virtual int32 GetContentLength() const = 0;
	/** The body's bytes. */
	virtual const TArray<uint8>& GetContent() const = 0;
};
