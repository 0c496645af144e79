/*
 * Loads the bug database URL and key from the engine ini, keeping the built-in value for an entry
 * that is absent.
 */
#include "KW_BugDBEndpoint.h"

#include "Misc/ConfigCacheIni.h"

FKW_BugDBEndpoint FKW_BugDBEndpoint::Load()
{
	FKW_BugDBEndpoint Endpoint;
	Endpoint.BugDBURL = PlaceholderURL;
	Endpoint.BugDBKey = PlaceholderKey;
	if (GConfig != nullptr)
	{
		GConfig->GetString(ConfigSection, TEXT("BugDBURL"), Endpoint.BugDBURL, GEngineIni);
		GConfig->GetString(ConfigSection, TEXT("BugDBKey"), Endpoint.BugDBKey, GEngineIni);
	}
	return Endpoint;
}
