// IHttpResponse: what a server answered to a request.
//
// Models the engine's IHttpResponse: the status code, headers and body of the
// final response (an interim "100 Continue" is not kept). Leaves out:
// progress and partial bodies. Adds: a body is kept only up to a bound (no
// client of the game reads a long one), and the response says when it was cut.
#pragma once

#include "Interfaces/IHttpBase.h"

class HTTP_API IHttpResponse : public IHttpBase
{
public:
	/** The status code, such as 200 or 500. */
	virtual int32 GetResponseCode() const = 0;
	/** The body decoded from UTF-8. */
	virtual FString GetContentAsString() const = 0;
	/** Whether the body was longer than the HTTP module keeps and is only its beginning. */
	virtual bool IsContentTruncated() const = 0;
};
