/*
 * Decodes the body from UTF-8 by its byte count, since the bytes carry no null terminator.
 */
#include "CurlHttpResponse.h"

#include "Containers/StringConv.h"

FString FCurlHttpResponse::GetContentAsString() const
{
	const FUTF8ToTCHAR Text(reinterpret_cast<const ANSICHAR*>(Content.GetData()), Content.Num());
	return FString(Text.Length(), Text.Get());
}
