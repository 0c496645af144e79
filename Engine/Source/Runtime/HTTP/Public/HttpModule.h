// FHttpModule: the HTTP module, which makes requests and runs them.
//
// Models the engine's FHttpModule on Linux, where the transport is libcurl.
// Every request in flight is a transfer of one libcurl multi handle, driven
// from the core ticker on the game thread without ever blocking it: each tick
// asks the operating system which of the transfers' sockets are ready
// (without waiting), lets libcurl work on those only, and raises the
// completions of the transfers that ended. There is no thread per request.
// When the module shuts down (engine exit) every request in flight is
// cancelled: its connection is closed, its status becomes Failed and no
// completion is raised any more, as no game code runs after that point.
// Leaves out: proxies, the HTTP configuration sections, per-domain limits and
// the request-retry system.
#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IHttpRequest.h"
#include "Modules/ModuleInterface.h"

#include <memory>

class FCurlHttpManager;

class HTTP_API FHttpModule : public IModuleInterface
{
public:
	/** The module, loaded on first use. */
	static FHttpModule& Get();

	/** A new request, not started; "GET" with no headers and no body. */
	TSharedRef<IHttpRequest, ESPMode::ThreadSafe> CreateRequest();

	/** The time-out of requests that set none, in seconds. */
	float GetHttpTimeout() const { return HttpTimeout; }

	/** The manager that runs this module's transfers (the module's own; game code never needs it). */
	FCurlHttpManager& GetHttpManager();

	void StartupModule() override;
	void ShutdownModule() override;

private:
	std::unique_ptr<FCurlHttpManager> HttpManager;
	float HttpTimeout = 180.0f;
};
