// Engine strings in test expectations: gtest prints FString and FName as
// UTF-8, and ExactlyEqual compares case-sensitively where FString's == would
// ignore case.
#pragma once

#include "CoreMinimal.h"

#include <ostream>

inline void PrintTo(const FString& String, std::ostream* Stream)
{
	*Stream << '"' << TCHAR_TO_UTF8(*String) << '"';
}

inline void PrintTo(const FName& Name, std::ostream* Stream)
{
	*Stream << TCHAR_TO_UTF8(*Name.ToString());
}

/** True when both strings have exactly the same code units. */
inline bool ExactlyEqual(const FString& A, const FString& B)
{
	return A.Equals(B, ESearchCase::CaseSensitive);
}
