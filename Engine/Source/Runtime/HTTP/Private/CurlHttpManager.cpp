#include "CurlHttpManager.h"

#include "Containers/StringConv.h"
#include "Containers/Ticker.h"
#include "Logging/LogMacros.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

DEFINE_LOG_CATEGORY_STATIC(LogHttp, Log, All);

namespace
{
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
} // namespace

/** What the game thread sets up for one transfer. */
struct FCurlHttpManager::FSettings
{
	TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe> Request;
	uint64 Id = 0;
	std::string Url;
	std::string Verb;
	// libcurl reads the body from here while the transfer runs.
	std::string Body;
	std::vector<std::string> HeaderLines;
	long TimeoutMs = 0;
};

/** What the transfer thread keeps and gathers for one transfer. */
struct FCurlHttpManager::FTransfer
{
	std::unique_ptr<FSettings> Settings;
	CURL* Easy = nullptr;
	curl_slist* HeaderList = nullptr;
	/** Made and filled here; handed to the game thread whole when the transfer succeeds. */
	TSharedRef<FCurlHttpResponse, ESPMode::ThreadSafe> Response = MakeShared<FCurlHttpResponse, ESPMode::ThreadSafe>();
	/** Whether the latest response's header block has ended (its empty line arrived). */
	bool bHeadersComplete = false;
	std::string Failure;
	char ErrorText[CURL_ERROR_SIZE] = {};

	/** libcurl's body callback: keeps the start of the body and reads past the rest. */
	static size_t KeepContent(char* Data, size_t Size, size_t Count, void* User)
	{
		FCurlHttpResponse& Kept = *static_cast<FTransfer*>(User)->Response;
		const size_t Received = Size * Count;
		const size_t Room = size_t(MaxKeptContentBytes - Kept.Content.Num());
		const size_t Keeping = std::min(Received, Room);
		Kept.Content.Append(reinterpret_cast<const uint8*>(Data), static_cast<int32>(Keeping));
		Kept.bContentTruncated = Kept.bContentTruncated || Keeping < Received;
		return Received;
	}

	/** libcurl's header callback, called once per whole line: notes where each header block begins and ends. */
	static size_t NoteHeaderLine(char* Data, size_t Size, size_t Count, void* User)
	{
		FTransfer& Transfer = *static_cast<FTransfer*>(User);
		const std::string_view Line(Data, Size * Count);
		if (Line.starts_with("HTTP/"))
		{
			Transfer.bHeadersComplete = false;
		}
		else if (Line == "\r\n" || Line == "\n")
		{
			Transfer.bHeadersComplete = true;
		}
		return Size * Count;
	}

	/** Frees libcurl's handles; a no-op once they are freed. */
	void ReleaseHandles()
	{
		curl_easy_cleanup(Easy);
		curl_slist_free_all(HeaderList);
		Easy = nullptr;
		HeaderList = nullptr;
	}
	~FTransfer() { ReleaseHandles(); }
};

FCurlHttpManager::FCurlHttpManager()
{
	curl_global_init(CURL_GLOBAL_DEFAULT);
	Multi = curl_multi_init();
	curl_multi_setopt(Multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, MaxConnections);
	TransferThread = std::thread([this] { RunTransfers(); });
	TickHandle = FTicker::GetCoreTicker().AddTicker([this](float DeltaTime) { return Tick(DeltaTime); });
}

FCurlHttpManager::~FCurlHttpManager()
{
	FTicker::GetCoreTicker().RemoveTicker(TickHandle);
	{
		std::lock_guard Lock(Mutex);
		bStopping = true;
	}
	curl_multi_wakeup(Multi);
	TransferThread.join();

	// Nothing runs any more: every request still in flight ends failed, silently.
	const auto EndSilently = [](const FSettings& Settings, EHttpRequestStatus::Type Status)
	{ Settings.Request->SetResult(Status == EHttpRequestStatus::Succeeded ? EHttpRequestStatus::Failed : Status, nullptr); };
	for (auto& Entry : Running)
	{
		curl_multi_remove_handle(Multi, Entry.first);
		EndSilently(*Entry.second->Settings, EHttpRequestStatus::Failed);
	}
	for (const auto& Settings : Starting)
	{
		EndSilently(*Settings, EHttpRequestStatus::Failed);
	}
	for (const auto* Completions : {&Finished, &NotStarted})
	{
		for (const FCompletion& Completion : *Completions)
		{
			EndSilently(*Completion.Settings, Completion.Status);
		}
	}
	for (const FCompletion& Completion : Ready)
	{
		EndSilently(*Completion.Settings, Completion.Status);
	}
	Running.clear();
	Starting.clear();
	Finished.clear();
	NotStarted.clear();
	Ready.clear();
	Retired.clear();
	// Closes the connections libcurl kept for reuse.
	curl_multi_cleanup(Multi);
	curl_global_cleanup();
}

bool FCurlHttpManager::StartRequest(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request)
{
	auto Settings = std::make_unique<FSettings>(FSettings{Request});
	Settings->Id = ++LastTransferId;
	Request->SetTransferId(Settings->Id);
	Settings->Url = ToUtf8(Request->GetURL());
	if (!IsHttpUrl(Settings->Url))
	{
		UE_LOG(LogHttp, Warning, TEXT("%s request not sent: '%s' is not an http or https URL."), *Request->GetVerb(),
			   *Request->GetURL());
		NotStarted.push_back(FCompletion{std::move(Settings), nullptr, EHttpRequestStatus::Failed_ConnectionError});
		return false;
	}
	Settings->Verb = ToUtf8(Request->GetVerb());
	const TArray<uint8>& Content = Request->GetContent();
	Settings->Body.assign(reinterpret_cast<const char*>(Content.GetData()), static_cast<size_t>(Content.Num()));
	for (const FHttpHeader& Header : Request->GetHeaders())
	{
		Settings->HeaderLines.push_back(ToUtf8(Header.Name + TEXT(": ") + Header.Value));
	}
	// The body follows the headers at once: no "Expect: 100-continue" round trip.
	Settings->HeaderLines.push_back("Expect:");
	Settings->TimeoutMs = std::lround(static_cast<double>(Request->GetTimeout()) * 1000.0);
	{
		std::lock_guard Lock(Mutex);
		Starting.push_back(std::move(Settings));
	}
	curl_multi_wakeup(Multi);
	return true;
}

void FCurlHttpManager::CancelRequest(FCurlHttpRequest& Request)
{
	{
		std::lock_guard Lock(Mutex);
		Cancelling.push_back(Request.GetTransferId());
	}
	curl_multi_wakeup(Multi);
}

bool FCurlHttpManager::Tick(float DeltaTime)
{
	RaiseCompletions();
	return true;
}

void FCurlHttpManager::RaiseCompletions()
{
	// Completions queued before this tick, in the order their transfers ended;
	// one a handler causes (a request it starts or cancels) waits for a later tick.
	for (FCompletion& Completion : NotStarted)
	{
		Ready.push_back(std::move(Completion));
	}
	NotStarted.clear();
	{
		std::lock_guard Lock(Mutex);
		for (FCompletion& Completion : Finished)
		{
			Ready.push_back(std::move(Completion));
		}
		Finished.clear();
	}
	// Many transfers can end together: past the budget the rest wait for the
	// next ticks, so one frame never carries them all (one is always raised).
	const auto Start = std::chrono::steady_clock::now();
	while (!Ready.empty())
	{
		FCompletion Completion = std::move(Ready.front());
		Ready.pop_front();
		RaiseCompletion(Completion);
		if (Completion.Transfer)
		{
			RetiredThisTick.push_back(std::move(Completion.Transfer));
		}
		if (std::chrono::steady_clock::now() - Start >= CompletionBudget)
		{
			break;
		}
	}
	if (!RetiredThisTick.empty())
	{
		std::lock_guard Lock(Mutex);
		for (std::unique_ptr<FTransfer>& Transfer : RetiredThisTick)
		{
			Retired.push_back(std::move(Transfer));
		}
		RetiredThisTick.clear();
	}
}

void FCurlHttpManager::RaiseCompletion(FCompletion& Completion)
{
	const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe> Request = Completion.Settings->Request;
	TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe> Response;
	if (const FTransfer* const Transfer = Completion.Transfer.get())
	{
		if (!Transfer->Failure.empty())
		{
			UE_LOG(LogHttp, Warning, TEXT("%s %s failed: %s"), *Request->GetVerb(), *Request->GetURL(),
				   *FromUtf8(Transfer->Failure.data(), Transfer->Failure.size()));
		}
		if (Completion.Status == EHttpRequestStatus::Succeeded)
		{
			Response = Transfer->Response;
		}
	}
	// The settings (and the body libcurl read) are the game thread's to free.
	Completion.Settings.reset();
	Request->SetResult(Completion.Status, Response);
	Request->OnProcessRequestComplete().ExecuteIfBound(Request, Response,
													   Completion.Status == EHttpRequestStatus::Succeeded);
}

void FCurlHttpManager::RunTransfers()
{
	std::vector<std::unique_ptr<FSettings>> NewTransfers;
	std::vector<uint64> Cancellations;
	std::vector<std::unique_ptr<FTransfer>> ToFree;
	for (;;)
	{
		{
			std::lock_guard Lock(Mutex);
			if (bStopping)
			{
				return;
			}
			NewTransfers.swap(Starting);
			Cancellations.swap(Cancelling);
			ToFree.swap(Retired);
		}
		ToFree.clear();
		for (std::unique_ptr<FSettings>& Settings : NewTransfers)
		{
			BeginTransfer(std::move(Settings));
		}
		NewTransfers.clear();
		for (const uint64 Cancelled : Cancellations)
		{
			for (auto It = Running.begin(); It != Running.end(); ++It)
			{
				if (It->second->Settings->Id == Cancelled)
				{
					std::unique_ptr<FTransfer> Transfer = std::move(It->second);
					Running.erase(It);
					curl_multi_remove_handle(Multi, Transfer->Easy);
					FinishTransfer(std::move(Transfer), CURLE_ABORTED_BY_CALLBACK);
					break;
				}
			}
		}
		Cancellations.clear();

		int StillRunning = 0;
		curl_multi_perform(Multi, &StillRunning);
		int Remaining = 0;
		while (CURLMsg* const Message = curl_multi_info_read(Multi, &Remaining))
		{
			const auto Found = Message->msg == CURLMSG_DONE ? Running.find(Message->easy_handle) : Running.end();
			if (Found == Running.end())
			{
				continue;
			}
			const CURLcode Result = Message->data.result;
			std::unique_ptr<FTransfer> Transfer = std::move(Found->second);
			Running.erase(Found);
			curl_multi_remove_handle(Multi, Transfer->Easy);
			FinishTransfer(std::move(Transfer), Result);
		}
		// Wakes for ready sockets, libcurl's own timers and curl_multi_wakeup.
		curl_multi_poll(Multi, nullptr, 0, 1000, nullptr);
	}
}

void FCurlHttpManager::BeginTransfer(std::unique_ptr<FSettings> Settings)
{
	auto Transfer = std::make_unique<FTransfer>();
	Transfer->Settings = std::move(Settings);
	const FSettings& Set = *Transfer->Settings;
	CURL* const Easy = curl_easy_init();
	Transfer->Easy = Easy;
	curl_easy_setopt(Easy, CURLOPT_URL, Set.Url.c_str());
	curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
	curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
	curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, Set.TimeoutMs);
	curl_easy_setopt(Easy, CURLOPT_CONNECTTIMEOUT_MS, Set.TimeoutMs);
	curl_easy_setopt(Easy, CURLOPT_ERRORBUFFER, Transfer->ErrorText);
	curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &FTransfer::KeepContent);
	curl_easy_setopt(Easy, CURLOPT_WRITEDATA, Transfer.get());
	curl_easy_setopt(Easy, CURLOPT_HEADERFUNCTION, &FTransfer::NoteHeaderLine);
	curl_easy_setopt(Easy, CURLOPT_HEADERDATA, Transfer.get());
	if (Set.Verb == "GET")
	{
		curl_easy_setopt(Easy, CURLOPT_HTTPGET, 1L);
	}
	else if (Set.Verb == "HEAD")
	{
		curl_easy_setopt(Easy, CURLOPT_NOBODY, 1L);
	}
	else
	{
		// The body goes with every other verb, an empty one included.
		curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, Set.Body.data());
		curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Set.Body.size()));
		if (Set.Verb != "POST")
		{
			curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, Set.Verb.c_str());
		}
	}
	for (const std::string& Line : Set.HeaderLines)
	{
		Transfer->HeaderList = curl_slist_append(Transfer->HeaderList, Line.c_str());
	}
	curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Transfer->HeaderList);
	if (curl_multi_add_handle(Multi, Easy) != CURLM_OK)
	{
		FinishTransfer(std::move(Transfer), CURLE_FAILED_INIT);
		return;
	}
	Running.emplace(Easy, std::move(Transfer));
}

void FCurlHttpManager::FinishTransfer(std::unique_ptr<FTransfer> Transfer, CURLcode Result)
{
	FCompletion Completion;
	if (Result == CURLE_OK && !Transfer->bHeadersComplete)
	{
		Completion.Status = EHttpRequestStatus::Failed;
		Transfer->Failure = "the response ended before its status line and headers did";
	}
	else if (Result == CURLE_OK)
	{
		FCurlHttpResponse& Response = *Transfer->Response;
		Response.URL = FromUtf8(Transfer->Settings->Url.data(), Transfer->Settings->Url.size());
		long ResponseCode = 0;
		curl_easy_getinfo(Transfer->Easy, CURLINFO_RESPONSE_CODE, &ResponseCode);
		Response.ResponseCode = static_cast<int32>(ResponseCode);
		// The headers of the final response only (origin -1: the last request).
		curl_header* Previous = nullptr;
		while (curl_header* const Header = curl_easy_nextheader(Transfer->Easy, CURLH_HEADER, -1, Previous))
		{
			Response.Headers.Add(FHttpHeader{FromUtf8(Header->name, std::strlen(Header->name)),
											 FromUtf8(Header->value, std::strlen(Header->value))});
			Previous = Header;
		}
		Completion.Status = EHttpRequestStatus::Succeeded;
	}
	else
	{
		Completion.Status = IsConnectionError(Result) ? EHttpRequestStatus::Failed_ConnectionError
													  : EHttpRequestStatus::Failed;
		// A cancellation is the caller's own doing, not a failure to report.
		if (Result != CURLE_ABORTED_BY_CALLBACK)
		{
			Transfer->Failure = Transfer->ErrorText[0] != '\0' ? Transfer->ErrorText : curl_easy_strerror(Result);
		}
	}
	Transfer->ReleaseHandles();
	Completion.Settings = std::move(Transfer->Settings);
	Completion.Transfer = std::move(Transfer);
	std::lock_guard Lock(Mutex);
	Finished.push_back(std::move(Completion));
}
