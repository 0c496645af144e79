// Checks how scripts see a class's functions: each listed function is
// registered with the flags it must carry, is pure or not as listed, and has
// its parameters (the return value aside) under the listed names in order.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include <initializer_list>

class UClass;

/** One function as scripts see it. */
struct FExpectedScriptFunction
{
	const TCHAR* Name;
	bool bPure;
	std::initializer_list<const TCHAR*> Parameters;
};

/** Adds one gtest failure per function of Functions that Class lacks or registers otherwise. */
void ExpectScriptFunctions(const UClass* Class, EFunctionFlags RequiredFlags,
						   std::initializer_list<FExpectedScriptFunction> Functions);
