// Checks every type registered in the test binary: no registration errors,
// a default object for every class, and every reflected property exported
// from it and imported back unchanged. Needs a running engine. Also checks
// the flags single members are registered with.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include <initializer_list>

class UClass;
class UStruct;

/** Adds one gtest failure per registration error or per property that does not round-trip. */
void ExpectEveryRegisteredTypeRoundTrips();

/** A reflected member by name, with the flags it must carry and those it must not. */
template <typename TFlags>
struct TExpectedMemberFlags
{
	const TCHAR* Name;
	TFlags Required;
	TFlags Refused;
};

/** Adds one gtest failure per listed property that Owner lacks, or that misses a required or has a refused flag. */
void ExpectPropertyFlags(const UStruct* Owner, std::initializer_list<TExpectedMemberFlags<EPropertyFlags>> Properties);

/** The same for functions of Class (its own or inherited). */
void ExpectFunctionFlags(const UClass* Class, std::initializer_list<TExpectedMemberFlags<EFunctionFlags>> Functions);
