/*
 * Searches and formats header arrays by a plain scan in stored order, so a repeated name yields
 * its first value, and a missing header looks the same as an empty one.
 */
#include "HttpHeaders.h"

FString FindHttpHeader(const TArray<FHttpHeader>& Headers, const FString& Name)
{
	for (const FHttpHeader& Header : Headers)
	{
		if (Header.Name.Equals(Name, ESearchCase::IgnoreCase))
		{
			return Header.Value;
		}
	}
	return FString();
}

TArray<FString> FormatHttpHeaders(const TArray<FHttpHeader>& Headers)
{
	TArray<FString> Result;
	Result.Reserve(Headers.Num());
	for (const FHttpHeader& Header : Headers)
	{
		Result.Add(Header.Name + TEXT(": ") + Header.Value);
	}
	return Result;
}
