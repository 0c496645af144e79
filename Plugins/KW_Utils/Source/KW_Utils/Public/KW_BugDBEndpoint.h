#pragma once

#include "CoreMinimal.h"

/**
 * Where bug reports are posted and the access key they carry. Both are
 * settings of the engine configuration, section "/Script/KW_Utils.BugDB":
 * `BugDBURL` falls back to the placeholder "blah", which is not an address;
 * `BugDBKey` has no built-in value (unset means an empty key) and is never
 * logged.
 */
struct KW_UTILS_API FKW_BugDBEndpoint
{
	/** Reads both settings from the engine configuration. */
	static FKW_BugDBEndpoint Load();

	FString BugDBURL;
	FString BugDBKey;

	static constexpr const TCHAR* ConfigSection = TEXT("/Script/KW_Utils.BugDB");
	static constexpr const TCHAR* PlaceholderURL = TEXT("blah");
};
