#pragma once

#include "CoreMinimal.h"

/** One header line of a request or a response. */
struct FHttpHeader
{
	FString Name;
	FString Value;
};

/** The value of the first header named Name (ignoring case); empty when there is none. */
FString FindHttpHeader(const TArray<FHttpHeader>& Headers, const FString& Name);

/** Every header as "Name: Value", in order. */
TArray<FString> FormatHttpHeaders(const TArray<FHttpHeader>& Headers);
