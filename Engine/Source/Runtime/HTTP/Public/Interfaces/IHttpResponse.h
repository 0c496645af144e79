// IHttpResponse: what a server answered to a request.
//
// Models the engine's IHttpResponse: the status code, headers and body of the
// final response (an interim "100 Continue" is not kept). Leaves out:
// progress and partial bodies.
#pragma once

#include "Interfaces/IHttpBase.h"

class HTTP_API IHttpResponse : public IHttpBase
{
public:
	/** The status code, such as 200 or 500. */
	virtual int32 GetResponseCode() const = 0;
	/** The body decoded from UTF-8. */
	virtual FString GetContentAsString() const = 0;
};
