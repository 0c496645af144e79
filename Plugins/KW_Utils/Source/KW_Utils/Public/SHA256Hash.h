#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/**
 * A SHA-256 digest's text, as a value scripts can hold. Registered with
 * reflection without members: the string is native only. The hashing
 * functions of UKW_HashingUtils neither take nor return it.
 */
USTRUCT()
struct KW_UTILS_API FSHA256Hash
{
	DECLARE_USTRUCT(FSHA256Hash)

	/** The digest text; empty when constructed. */
	FString Hash;
};
