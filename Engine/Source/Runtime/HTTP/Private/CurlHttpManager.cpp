#include "CurlHttpManager.h"

#include "Containers/StringConv.h"
#include "Containers/Ticker.h"
#include "Logging/LogMacros.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>

DEFINE_LOG_CATEGORY_STATIC(LogHttp, Log, All);

namespace
{
using FResponseRef = TSharedRef<FCurlHttpResponse, ESPMode::ThreadSafe>;

std::string ToUtf8(const FString& Text)
{
	const FTCHARToUTF8 Utf8(*Text, Text.Len());
	return std::string(Utf8.Get(), static_cast<size_t>(Utf8.Length()));
}

FString FromUtf8(const char* Text, size_t Length)
{
	const FUTF8ToTCHAR Converted(Text, static_cast<int32>(Length));
	return FString(Converted.Length(), Converted.Get());
}

// Only absolute http and https URLs with a host are sent; everything else
// ("blah", "file:///...", "ftp://...") is refused before libcurl sees it.
bool IsHttpUrl(const std::string& Url)
{
	CURLU* const Parsed = curl_url();
	bool bValid = false;
	if (Parsed != nullptr && curl_url_set(Parsed, CURLUPART_URL, Url.c_str(), 0) == CURLUE_OK)
	{
		char* Scheme = nullptr;
		char* Host = nullptr;
		if (curl_url_get(Parsed, CURLUPART_SCHEME, &Scheme, 0) == CURLUE_OK &&
			curl_url_get(Parsed, CURLUPART_HOST, &Host, 0) == CURLUE_OK)
		{
			const std::string SchemeText(Scheme);
			bValid = (SchemeText == "http" || SchemeText == "https") && Host[0] != '\0';
		}
		curl_free(Scheme);
		curl_free(Host);
	}
	curl_url_cleanup(Parsed);
	return bValid;
}

bool IsConnectionError(CURLcode Code)
{
	return Code == CURLE_COULDNT_CONNECT || Code == CURLE_COULDNT_RESOLVE_HOST || Code == CURLE_COULDNT_RESOLVE_PROXY;
}

size_t AppendBody(char* Data, size_t Size, size_t Count, void* User)
{
	TArray<uint8>& Body = *static_cast<TArray<uint8>*>(User);
	const size_t Bytes = Size * Count;
	Body.Append(reinterpret_cast<const uint8*>(Data), static_cast<int32>(Bytes));
	return Bytes;
}
} // namespace

struct FCurlHttpManager::FTransfer
{
	TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe> Request;
	FResponseRef Response = MakeShared<FCurlHttpResponse, ESPMode::ThreadSafe>();
	CURL* Easy = nullptr;
	curl_slist* HeaderList = nullptr;
	// libcurl reads the body from here while the transfer runs.
	std::string Body;
	std::string Url;
	char ErrorText[CURL_ERROR_SIZE] = {};
};

FCurlHttpManager::FCurlHttpManager()
{
	curl_global_init(CURL_GLOBAL_DEFAULT);
	Multi = curl_multi_init();
	Epoll = epoll_create1(EPOLL_CLOEXEC);
	curl_multi_setopt(Multi, CURLMOPT_SOCKETFUNCTION, &FCurlHttpManager::OnSocket);
	curl_multi_setopt(Multi, CURLMOPT_SOCKETDATA, this);
	curl_multi_setopt(Multi, CURLMOPT_TIMERFUNCTION, &FCurlHttpManager::OnTimer);
	curl_multi_setopt(Multi, CURLMOPT_TIMERDATA, this);
	TickHandle = FTicker::GetCoreTicker().AddTicker([this](float DeltaTime) { return Tick(DeltaTime); });
}

FCurlHttpManager::~FCurlHttpManager()
{
	FTicker::GetCoreTicker().RemoveTicker(TickHandle);
	for (auto& Entry : Transfers)
	{
		FTransfer& Transfer = *Entry.second;
		Transfer.Request->SetResult(EHttpRequestStatus::Failed, nullptr);
		curl_multi_remove_handle(Multi, Transfer.Easy);
		curl_easy_cleanup(Transfer.Easy);
		curl_slist_free_all(Transfer.HeaderList);
	}
	Transfers.clear();
	for (const FCompletion& Completion : PendingCompletions)
	{
		Completion.Request->SetResult(Completion.Status, Completion.Response);
	}
	PendingCompletions.clear();
	// Closes the connections libcurl kept for reuse.
	curl_multi_cleanup(Multi);
	close(Epoll);
	curl_global_cleanup();
}

bool FCurlHttpManager::StartRequest(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request)
{
	auto Transfer = std::make_unique<FTransfer>(FTransfer{Request});
	Transfer->Url = ToUtf8(Request->GetURL());
	if (!IsHttpUrl(Transfer->Url))
	{
		UE_LOG(LogHttp, Warning, TEXT("%s request not sent: '%s' is not an http or https URL."), *Request->GetVerb(),
			   *Request->GetURL());
		QueueCompletion(Request, EHttpRequestStatus::Failed_ConnectionError);
		return false;
	}

	CURL* const Easy = curl_easy_init();
	Transfer->Easy = Easy;
	Transfer->Response->URL = Request->GetURL();
	const std::string Verb = ToUtf8(Request->GetVerb());
	const TArray<uint8>& Content = Request->GetContent();
	Transfer->Body.assign(reinterpret_cast<const char*>(Content.GetData()), static_cast<size_t>(Content.Num()));
	const long TimeoutMs = std::lround(static_cast<double>(Request->GetTimeout()) * 1000.0);

	curl_easy_setopt(Easy, CURLOPT_URL, Transfer->Url.c_str());
	curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
	curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
	curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, TimeoutMs);
	curl_easy_setopt(Easy, CURLOPT_CONNECTTIMEOUT_MS, TimeoutMs);
	curl_easy_setopt(Easy, CURLOPT_PRIVATE, Transfer.get());
	curl_easy_setopt(Easy, CURLOPT_ERRORBUFFER, Transfer->ErrorText);
	curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &AppendBody);
	curl_easy_setopt(Easy, CURLOPT_WRITEDATA, &Transfer->Response->Content);
	if (Verb == "GET")
	{
		curl_easy_setopt(Easy, CURLOPT_HTTPGET, 1L);
	}
	else if (Verb == "HEAD")
	{
		curl_easy_setopt(Easy, CURLOPT_NOBODY, 1L);
	}
	else
	{
		// The body goes with every other verb, an empty one included.
		curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, Transfer->Body.data());
		curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Transfer->Body.size()));
		if (Verb != "POST")
		{
			curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, Verb.c_str());
		}
	}
	for (const FHttpHeader& Header : Request->GetHeaders())
	{
		Transfer->HeaderList = curl_slist_append(Transfer->HeaderList, ToUtf8(Header.Name + TEXT(": ") + Header.Value).c_str());
	}
	// The body follows the headers at once: no "Expect: 100-continue" round trip.
	Transfer->HeaderList = curl_slist_append(Transfer->HeaderList, "Expect:");
	curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Transfer->HeaderList);

	if (curl_multi_add_handle(Multi, Easy) != CURLM_OK)
	{
		UE_LOG(LogHttp, Warning, TEXT("%s %s could not be started."), *Request->GetVerb(), *Request->GetURL());
		curl_easy_cleanup(Easy);
		curl_slist_free_all(Transfer->HeaderList);
		QueueCompletion(Request, EHttpRequestStatus::Failed);
		return false;
	}
	Transfers.emplace(Easy, std::move(Transfer));
	return true;
}

void FCurlHttpManager::CancelRequest(FCurlHttpRequest& Request)
{
	for (auto& Entry : Transfers)
	{
		if (&Entry.second->Request.Get() == &Request)
		{
			const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe> Cancelled = Entry.second->Request;
			EndTransfer(*Entry.second, false);
			Transfers.erase(Entry.first);
			QueueCompletion(Cancelled, EHttpRequestStatus::Failed);
			return;
		}
	}
}

int32 FCurlHttpManager::GetNumRequestsInFlight() const
{
	return static_cast<int32>(Transfers.size() + PendingCompletions.size());
}

bool FCurlHttpManager::Tick(float DeltaTime)
{
	if (!Transfers.empty())
	{
		HandleReadySockets();
		HandleDueTimer();
		CollectFinishedTransfers();
	}
	RaiseCompletions();
	return true;
}

void FCurlHttpManager::HandleReadySockets()
{
	constexpr int MaxEvents = 64;
	epoll_event Events[MaxEvents];
	int Ready = 0;
	do
	{
		Ready = epoll_wait(Epoll, Events, MaxEvents, 0);
		for (int Index = 0; Index < Ready; ++Index)
		{
			int Flags = 0;
			Flags |= (Events[Index].events & EPOLLIN) != 0 ? CURL_CSELECT_IN : 0;
			Flags |= (Events[Index].events & EPOLLOUT) != 0 ? CURL_CSELECT_OUT : 0;
			Flags |= (Events[Index].events & (EPOLLERR | EPOLLHUP)) != 0 ? CURL_CSELECT_ERR : 0;
			int Running = 0;
			curl_multi_socket_action(Multi, Events[Index].data.fd, Flags, &Running);
		}
	} while (Ready == MaxEvents);
}

void FCurlHttpManager::HandleDueTimer()
{
	if (TimerDue.has_value() && std::chrono::steady_clock::now() >= *TimerDue)
	{
		// libcurl sets the next timer from inside the call.
		TimerDue.reset();
		int Running = 0;
		curl_multi_socket_action(Multi, CURL_SOCKET_TIMEOUT, 0, &Running);
	}
}

void FCurlHttpManager::CollectFinishedTransfers()
{
	int Remaining = 0;
	while (CURLMsg* const Message = curl_multi_info_read(Multi, &Remaining))
	{
		if (Message->msg != CURLMSG_DONE)
		{
			continue;
		}
		const auto Found = Transfers.find(Message->easy_handle);
		if (Found == Transfers.end())
		{
			continue;
		}
		FTransfer& Transfer = *Found->second;
		const CURLcode Result = Message->data.result;
		const bool bSucceeded = Result == CURLE_OK;
		if (!bSucceeded)
		{
			const char* const Reason = Transfer.ErrorText[0] != '\0' ? Transfer.ErrorText : curl_easy_strerror(Result);
			UE_LOG(LogHttp, Warning, TEXT("%s %s failed: %s"), *Transfer.Request->GetVerb(),
				   *Transfer.Request->GetURL(), *FromUtf8(Reason, std::strlen(Reason)));
		}
		const EHttpRequestStatus::Type Status = bSucceeded			   ? EHttpRequestStatus::Succeeded
												: IsConnectionError(Result) ? EHttpRequestStatus::Failed_ConnectionError
																			: EHttpRequestStatus::Failed;
		const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe> Request = Transfer.Request;
		const TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe> Response = EndTransfer(Transfer, bSucceeded);
		Transfers.erase(Found);
		QueueCompletion(Request, Status, Response);
	}
}

TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe> FCurlHttpManager::EndTransfer(FTransfer& Transfer, bool bSucceeded)
{
	TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe> Response;
	if (bSucceeded)
	{
		long Code = 0;
		curl_easy_getinfo(Transfer.Easy, CURLINFO_RESPONSE_CODE, &Code);
		Transfer.Response->ResponseCode = static_cast<int32>(Code);
		// The headers of the final response only (origin -1: the last request).
		curl_header* Previous = nullptr;
		while (curl_header* const Header = curl_easy_nextheader(Transfer.Easy, CURLH_HEADER, -1, Previous))
		{
			Transfer.Response->Headers.Add(FHttpHeader{FromUtf8(Header->name, std::strlen(Header->name)),
													   FromUtf8(Header->value, std::strlen(Header->value))});
			Previous = Header;
		}
		Response = Transfer.Response;
	}
	curl_multi_remove_handle(Multi, Transfer.Easy);
	curl_easy_cleanup(Transfer.Easy);
	curl_slist_free_all(Transfer.HeaderList);
	Transfer.Easy = nullptr;
	Transfer.HeaderList = nullptr;
	return Response;
}

void FCurlHttpManager::QueueCompletion(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request,
									   EHttpRequestStatus::Type Status,
									   const TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe>& Response)
{
	PendingCompletions.push_back(FCompletion{Request, Status, Response});
}

void FCurlHttpManager::RaiseCompletions()
{
	// A handler may start or cancel requests: those completions wait for the next tick.
	std::vector<FCompletion> Completions;
	Completions.swap(PendingCompletions);
	for (const FCompletion& Completion : Completions)
	{
		Completion.Request->SetResult(Completion.Status, Completion.Response);
		const FHttpRequestPtr Request = Completion.Request;
		Completion.Request->OnProcessRequestComplete().ExecuteIfBound(Request, Completion.Response,
																	   Completion.Status == EHttpRequestStatus::Succeeded);
	}
}

int FCurlHttpManager::OnSocket(CURL* Easy, curl_socket_t Socket, int What, void* User, void* SocketData)
{
	FCurlHttpManager& Manager = *static_cast<FCurlHttpManager*>(User);
	if (What == CURL_POLL_REMOVE)
	{
		// The socket may already be closed, which removed it from the set.
		epoll_ctl(Manager.Epoll, EPOLL_CTL_DEL, Socket, nullptr);
		return 0;
	}
	epoll_event Event = {};
	Event.data.fd = Socket;
	Event.events = (What == CURL_POLL_IN || What == CURL_POLL_INOUT ? EPOLLIN : 0u) |
				   (What == CURL_POLL_OUT || What == CURL_POLL_INOUT ? EPOLLOUT : 0u);
	if (epoll_ctl(Manager.Epoll, EPOLL_CTL_MOD, Socket, &Event) != 0)
	{
		epoll_ctl(Manager.Epoll, EPOLL_CTL_ADD, Socket, &Event);
	}
	return 0;
}

int FCurlHttpManager::OnTimer(CURLM* Multi, long TimeoutMs, void* User)
{
	FCurlHttpManager& Manager = *static_cast<FCurlHttpManager*>(User);
	if (TimeoutMs < 0)
	{
		Manager.TimerDue.reset();
	}
	else
	{
		Manager.TimerDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
	}
	return 0;
}
