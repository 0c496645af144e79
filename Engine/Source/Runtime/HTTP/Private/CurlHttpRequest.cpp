/*
 * Holds what a caller sets on a request until ProcessRequest hands the object to the module's
 * manager, which reports back through SetResult. Status guards that path: a second start is
 * refused while it is Processing, and a cancellation is passed on only then. The settings survive
 * an exchange, so the same request can be started again.
 */
#include "CurlHttpRequest.h"

#include "CurlHttpManager.h"
#include "HttpModule.h"
#include "Containers/StringConv.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogHttp, Log, All);

namespace
{
bool HasLineBreak(const FString& Text)
{
	int32 Index = INDEX_NONE;
	return Text.FindChar('\r', Index) || Text.FindChar('\n', Index);
}
} // namespace

void FCurlHttpRequest::SetContentAsString(const FString& ContentString)
{
	// The length is passed both in and out, so a null character inside the text does not cut the
	// body and no terminator is added to it.
	const FTCHARToUTF8 Utf8(*ContentString, ContentString.Len());
	Content.Reset();
	Content.Append(reinterpret_cast<const uint8*>(Utf8.Get()), Utf8.Length());
}

void FCurlHttpRequest::SetHeader(const FString& HeaderName, const FString& HeaderValue)
{
	int32 Colon = INDEX_NONE;
	// A colon ends the name in a header line, so "Bad: Name" would be read as a header called Bad;
	// a value may hold colons.
	if (HeaderName.IsEmpty() || HeaderName.FindChar(':', Colon) || HasLineBreak(HeaderName) || HasLineBreak(HeaderValue))
	{
		UE_LOG(LogHttp, Warning,
			   TEXT("A header is not set: its name is empty or holds a colon, or it holds a line break."));
		return;
	}
	for (FHttpHeader& Header : Headers)
	{
		if (Header.Name.Equals(HeaderName, ESearchCase::IgnoreCase))
		{
			// Only the value changes: setting x-first after X-First keeps the first spelling and
			// its place.
			Header.Value = HeaderValue;
			return;
		}
	}
	Headers.Add(FHttpHeader{HeaderName, HeaderValue});
}

float FCurlHttpRequest::GetTimeout() const
{
	return TimeoutSecs > 0.0f ? TimeoutSecs : FHttpModule::Get().GetHttpTimeout();
}

bool FCurlHttpRequest::ProcessRequest()
{
	if (Status == EHttpRequestStatus::Processing)
	{
		UE_LOG(LogHttp, Warning, TEXT("%s %s is already in flight; ProcessRequest is ignored."), *Verb, *URL);
		return false;
	}
	// Status and Response are set before StartRequest, so a result stored during that call is not
	// overwritten.
	Status = EHttpRequestStatus::Processing;
	Response.Reset();
	return FHttpModule::Get().GetHttpManager().StartRequest(SharedThis(this));
}

void FCurlHttpRequest::CancelRequest()
{
	if (Status == EHttpRequestStatus::Processing)
	{
		FHttpModule::Get().GetHttpManager().CancelRequest(*this);
	}
}

void FCurlHttpRequest::SetResult(EHttpRequestStatus::Type InStatus,
								 const TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe>& InResponse)
{
	Status = InStatus;
	Response = InResponse;
}
