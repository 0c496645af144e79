/*
 * Hands the registered types to a shared round-trip check while a test engine is alive.
 */
#include "ReflectionChecks.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

TEST(FEngineReflectionTest, EveryRegisteredTypeRoundTrips)
{
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
}
