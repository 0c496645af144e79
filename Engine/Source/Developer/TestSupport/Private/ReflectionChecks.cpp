/*
 * Turns reflection data into GoogleTest results. One check reports registration errors and
 * round-trip failures one by one; the two flag checks share a template that takes the lookup and
 * the flag reader as callables, so properties and functions are compared in the same way.
 */
#include "ReflectionChecks.h"

#include "UObject/Class.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

void ExpectEveryRegisteredTypeRoundTrips()
{
	for (const FString& Error : GetReflectionRegistrationErrors())
	{
		// ADD_FAILURE does not return, so one run lists every error.
		ADD_FAILURE() << "registration: " << TCHAR_TO_UTF8(*Error);
	}
	for (const FString& Failure : CheckReflectionRoundTrip())
	{
		ADD_FAILURE() << "round trip: " << TCHAR_TO_UTF8(*Failure);
	}
}

namespace
{
/** Each listed member, found by Find, carries its required flags (read by FlagsOf) and none of its refused ones. */
template <typename TFlags, typename TFind, typename TFlagsOf>
void ExpectMemberFlags(std::initializer_list<TExpectedMemberFlags<TFlags>> Members, TFind Find, TFlagsOf FlagsOf)
{
	for (const TExpectedMemberFlags<TFlags>& Expected : Members)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Expected.Name));
		const auto* const Member = Find(FName(Expected.Name));
		// A missing member ends this function, leaving later members unchecked, but the caller
		// carries on.
		ASSERT_NE(Member, nullptr);
		const TFlags Flags = FlagsOf(*Member);
		// All required bits must be present: required 011 against flags 101 leaves 001, which
		// fails.
		EXPECT_EQ(Flags & Expected.Required, Expected.Required);
		EXPECT_EQ(Flags & Expected.Refused, TFlags(0));
	}
}
} // namespace

void ExpectPropertyFlags(const UStruct* Owner, std::initializer_list<TExpectedMemberFlags<EPropertyFlags>> Properties)
{
	ExpectMemberFlags(
		Properties, [Owner](FName Name) { return Owner->FindPropertyByName(Name); },
		[](const FProperty& Property) { return Property.PropertyFlags; });
}

void ExpectFunctionFlags(const UClass* Class, std::initializer_list<TExpectedMemberFlags<EFunctionFlags>> Functions)
{
	ExpectMemberFlags(
		Functions, [Class](FName Name) { return Class->FindFunctionByName(Name); },
		[](const UFunction& Function) { return Function.FunctionFlags; });
}
