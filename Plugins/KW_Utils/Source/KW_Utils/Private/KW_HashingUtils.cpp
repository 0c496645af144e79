/*
 * Gives Blueprint SHA-256 digests of byte arrays and strings as lowercase hex text. Strings are
 * hashed as UTF-8, so the result matches hashing those same bytes through SHA256HashBytes.
 */
#include "KW_HashingUtils.h"

#include "Hashing/KW_SHA256.h"

IMPLEMENT_UCLASS(UKW_HashingUtils, "/Script/KW_Utils")
{
	Builder.Function(TEXT("SHA256HashBytes"), &UKW_HashingUtils::SHA256HashBytes, FUNC_BlueprintCallable,
					 {TEXT("Bytes")});
	Builder.Function(TEXT("SHA256HashString"), &UKW_HashingUtils::SHA256HashString, FUNC_BlueprintCallable,
					 {TEXT("Str")});
}

namespace
{
FString DigestText(const FKW_SHA256Digest& Digest)
{
	ANSICHAR Text[KW_SHA256_HexLength + 1];
	KW_ToHexLower(Digest, Text);
	// The length is given explicitly, so the conversion does not search for a terminator.
	const FUTF8ToTCHAR Converted(Text, int32(KW_SHA256_HexLength));
	return FString(Converted.Length(), Converted.Get());
}
} // namespace

FString UKW_HashingUtils::SHA256HashBytes(const TArray<uint8>& Bytes)
{
	return DigestText(KW_SHA256_HashBytes(Bytes.GetData(), SIZE_T(Bytes.Num())));
}

FString UKW_HashingUtils::SHA256HashString(FString Str)
{
	// The converter reads up to the first NUL, so characters after an embedded
	// NUL never reach the hash.
	const FTCHARToUTF8 Utf8(*Str);
	// Length counts UTF-8 bytes, not characters; an accented letter may add two.
	return DigestText(KW_SHA256_HashBytes(reinterpret_cast<const uint8*>(Utf8.Get()), SIZE_T(Utf8.Length())));
}
