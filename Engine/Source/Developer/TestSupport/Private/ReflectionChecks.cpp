#include "ReflectionChecks.h"

#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

void ExpectEveryRegisteredTypeRoundTrips()
{
	for (const FString& Error : GetReflectionRegistrationErrors())
	{
		ADD_FAILURE() << "registration: " << TCHAR_TO_UTF8(*Error);
	}
	for (const FString& Failure : CheckReflectionRoundTrip())
	{
		ADD_FAILURE() << "round trip: " << TCHAR_TO_UTF8(*Failure);
	}
}
