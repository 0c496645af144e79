#pragma once

#include "CoreMinimal.h"

/**
 * Where bug reports are posted and the access key they carry. Both are
 * settings of the engine configuration, section "/Script/KW_Utils.BugDB":
 * `BugDBURL` falls back to the placeholder "blah", which is not an address,
 * and `BugDBKey` to a placeholder of 10 lower-case letters that no database
 * accepts: the real endpoint and key are deployment settings, never in the
 * repository. The key is never logged.
 */
struct KW_UTILS_API FKW_BugDBEndpoint
{
	/** Reads both settings from the engine configuration. */
	static FKW_BugDBEndpoint Load();

	FString BugDBURL;
	FString BugDBKey;

	static constexpr const TCHAR* ConfigSection = TEXT("/Script/KW_Utils.BugDB");
	static constexpr const TCHAR* PlaceholderURL = TEXT("blah");
	static constexpr const TCHAR* PlaceholderKey = TEXT("nokeygiven");
};
