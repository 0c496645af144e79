#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

/**
 * Script access to SHA-256 (FIPS 180-4) digests, returned as 64 lower-case hex
 * characters with no prefix or separators. Both functions keep no state
 * between calls and run on the calling thread.
 */
UCLASS()
class KW_UTILS_API UKW_HashingUtils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_HashingUtils, UBlueprintFunctionLibrary)
public:
	/** The digest of exactly the bytes of Bytes, in array order. */
	UFUNCTION(BlueprintCallable)
	static FString SHA256HashBytes(const TArray<uint8>& Bytes);

	/**
	 * The digest of Str's characters up to its first NUL, encoded as UTF-8 (a
	 * surrogate pair as one four-byte sequence), with no terminator and no
	 * byte-order mark. The empty string gives the digest of the empty message.
	 */
	UFUNCTION(BlueprintCallable)
	static FString SHA256HashString(FString Str);
};
