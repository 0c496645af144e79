// FHttpModule: the HTTP module, which makes requests and runs them.
//
// Models the engine's FHttpModule on Linux, where the transport is libcurl.
// Every request in flight is a transfer of one libcurl multi handle, whose
// loop runs on the module's one HTTP transfer thread (there is no thread per
// request); the game thread never waits for the network. The core ticker
// hands the transfers that ended back to the game thread and raises their
// completions there.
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
