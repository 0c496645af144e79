/*
 * Owns the one manager from StartupModule to ShutdownModule and makes requests that reach it
 * through the module only when they are started or cancelled.
 */
#include "HttpModule.h"

#include "CurlHttpManager.h"
#include "CurlHttpRequest.h"
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FHttpModule, HTTP)

FHttpModule& FHttpModule::Get()
{
	return FModuleManager::LoadModuleChecked<FHttpModule>(TEXT("HTTP"));
}

TSharedRef<IHttpRequest, ESPMode::ThreadSafe> FHttpModule::CreateRequest()
{
	return MakeShared<FCurlHttpRequest, ESPMode::ThreadSafe>();
}

FCurlHttpManager& FHttpModule::GetHttpManager()
{
	// Null before StartupModule and after ShutdownModule, so a request can be started only in
	// between.
	check(HttpManager != nullptr);
	return *HttpManager;
}

void FHttpModule::StartupModule()
{
	HttpManager = std::make_unique<FCurlHttpManager>();
}

void FHttpModule::ShutdownModule()
{
	HttpManager.reset();
}
